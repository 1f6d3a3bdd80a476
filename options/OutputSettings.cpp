/*
 * Maps the output options to their four keys and back, the same way LayoutSettings does. Each
 * number is parsed within its bound, and a default-constructed OutputOptions supplies the value
 * for any key that fails.
 */
#include "OutputSettings.h"

#include "SettingsKeys.h"
#include "core/OptionTexts.h"

OutputOptions OutputSettings::load() {
    return fromTexts(OptionStore::readOption);
}

OutputOptions OutputSettings::fromTexts(const OptionStore::Reader& read) {
    OutputOptions options;
    const OutputOptions defaults;
    // 0 is inside the range for batch size and page length, the value the keys use for off and for
    // one file.
    options.batchSize =
        OptionTexts::parseWholeNumber(read(SettingsKeys::BatchSize), 0, OutputOptions::MaxBatchSize)
            .value_or(defaults.batchSize);
    // The format name is parsed by OutputFormat itself; a name it rejects leaves the default
    // format.
    options.format = OutputFormat::parse(read(SettingsKeys::OutputFormat)).value_or(defaults.format);
    // Quality accepts 0 through MaxQuality, so a stored 0 survives loading.
    options.quality = OptionTexts::parseWholeNumber(read(SettingsKeys::Quality), 0, OutputFormat::MaxQuality)
                          .value_or(defaults.quality);
    options.pageLength =
        OptionTexts::parseWholeNumber(read(SettingsKeys::PageLength), 0, OutputOptions::MaxPageLength)
            .value_or(defaults.pageLength);
    return options;
}

void OutputSettings::save(const OutputOptions& options) {
    OptionStore::write(texts(options));
}

// The format is written by its own text(), the text OutputFormat::parse is given when loading.
OptionStore::Texts OutputSettings::texts(const OutputOptions& options) {
    return {
        {SettingsKeys::BatchSize, QString::number(options.batchSize)},
        {SettingsKeys::OutputFormat, options.format.text()},
        {SettingsKeys::Quality, QString::number(options.quality)},
        {SettingsKeys::PageLength, QString::number(options.pageLength)},
    };
}
