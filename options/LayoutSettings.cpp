#include "LayoutSettings.h"

#include "OptionStore.h"
#include "SettingsKeys.h"

LayoutOptions LayoutSettings::load() {
    LayoutOptions options;
    const LayoutOptions defaults;
    // An absent key reads as an empty text, which no option accepts: the default stays.
    auto read = [](QLatin1StringView key) { return OptionStore::read(key, QString()); };
    options.align = LayoutOptions::parseAlign(read(SettingsKeys::Align)).value_or(defaults.align);
    options.gap = LayoutOptions::parseWholeNumber(read(SettingsKeys::Gap), 0, LayoutOptions::MaxSpacing)
                      .value_or(defaults.gap);
    options.margin = LayoutOptions::parseWholeNumber(read(SettingsKeys::Margin), 0, LayoutOptions::MaxSpacing)
                         .value_or(defaults.margin);
    if (!LayoutOptions::parseBackground(read(SettingsKeys::Background), &options.transparent,
                                        &options.background)) {
        options.transparent = defaults.transparent;
        options.background = defaults.background;
    }
    options.commonSize =
        LayoutOptions::parseCommonSize(read(SettingsKeys::CommonSize)).value_or(defaults.commonSize);
    options.commonSizePixels = LayoutOptions::parseWholeNumber(read(SettingsKeys::CommonSizePixels), 0,
                                                               LayoutOptions::MaxCommonSizePixels)
                                   .value_or(defaults.commonSizePixels);
    options.wrapAfter =
        LayoutOptions::parseWholeNumber(read(SettingsKeys::WrapAfter), 0, LayoutOptions::MaxWrapAfter)
            .value_or(defaults.wrapAfter);
    options.stitch = LayoutOptions::parseSwitch(read(SettingsKeys::Stitch)).value_or(defaults.stitch);
    return options;
}

void LayoutSettings::save(const LayoutOptions& options) {
    OptionStore::write({
        {SettingsKeys::Align, LayoutOptions::alignText(options.align)},
        {SettingsKeys::Gap, QString::number(options.gap)},
        {SettingsKeys::Margin, QString::number(options.margin)},
        {SettingsKeys::Background, options.backgroundText()},
        {SettingsKeys::CommonSize, LayoutOptions::commonSizeText(options.commonSize)},
        {SettingsKeys::CommonSizePixels, QString::number(options.commonSizePixels)},
        {SettingsKeys::WrapAfter, QString::number(options.wrapAfter)},
        {SettingsKeys::Stitch, LayoutOptions::switchText(options.stitch)},
    });
}
