/*
 * Maps the single stitching switch to its key and back. When the stored text is not accepted by
 * parseSwitch, it falls back to StitchOptions' default.
 */
#include "StitchSettings.h"

#include "SettingsKeys.h"
#include "core/OptionTexts.h"

StitchOptions StitchSettings::load() {
    return fromTexts(OptionStore::readOption);
}

StitchOptions StitchSettings::fromTexts(const OptionStore::Reader& read) {
    StitchOptions options;
    options.on = OptionTexts::parseSwitch(read(SettingsKeys::Stitch)).value_or(StitchOptions().on);
    return options;
}

void StitchSettings::save(const StitchOptions& options) {
    OptionStore::write(texts(options));
}

OptionStore::Texts StitchSettings::texts(const StitchOptions& options) {
    return {{SettingsKeys::Stitch, OptionTexts::switchText(options.on)}};
}
