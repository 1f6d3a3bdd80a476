/*
 * Turns the layout options into one text per settings key and back. fromTexts asks a Reader for
 * each key, parses the text with that option's parser and bounds, and takes the value of a
 * default-constructed LayoutOptions wherever parsing gives nothing. load hands it the store's
 * reader, so the store and a saved list go through the same path. texts gives the reverse mapping,
 * and save writes all of it in one store write, so texts and fromTexts must name the same keys.
 */
#include "LayoutSettings.h"

#include "OptionStore.h"
#include "SettingsKeys.h"
#include "core/OptionTexts.h"

namespace {
// Captions and frames, each key on its own.
void loadCaptionsAndFrames(LayoutOptions& options, const OptionStore::Reader& read) {
    // A fresh LayoutOptions supplies the fallback for each caption or frame key that is missing or
    // rejected.
    const LayoutOptions defaults;
    // The fallback stands wherever parseWholeNumber gives no value for the key's text within
    // minimum to maximum. For example, a CaptionSize text that is rejected leaves
    // defaults.captionSize.
    auto number = [&](QLatin1StringView key, int minimum, int maximum, int fallback) {
        return OptionTexts::parseWholeNumber(read(key), minimum, maximum).value_or(fallback);
    };
    options.caption = LayoutOptions::parseCaption(read(SettingsKeys::Caption)).value_or(defaults.caption);
    // The pattern is taken unchecked, exactly as the reader gives it. An absent key read through
    // readOption therefore leaves it empty, not at its default.
    options.captionPattern = read(SettingsKeys::CaptionPattern);
    options.captionSize = number(SettingsKeys::CaptionSize, LayoutOptions::MinCaptionSize,
                                 LayoutOptions::MaxCaptionSize, defaults.captionSize);
    options.captionColour =
        LayoutOptions::parseColour(read(SettingsKeys::CaptionColour)).value_or(defaults.captionColour);
    // Border and corner radius share the MaxFrame bound, and both start at 0.
    options.border = number(SettingsKeys::Border, 0, LayoutOptions::MaxFrame, defaults.border);
    options.borderColour =
        LayoutOptions::parseColour(read(SettingsKeys::BorderColour)).value_or(defaults.borderColour);
    options.cornerRadius =
        number(SettingsKeys::CornerRadius, 0, LayoutOptions::MaxFrame, defaults.cornerRadius);
    options.shadow = number(SettingsKeys::Shadow, 0, LayoutOptions::MaxShadow, defaults.shadow);
}
} // namespace

LayoutOptions LayoutSettings::load() {
    return fromTexts(OptionStore::readOption);
}

LayoutOptions LayoutSettings::fromTexts(const OptionStore::Reader& read) {
    LayoutOptions options;
    const LayoutOptions defaults;
    options.align = LayoutOptions::parseAlign(read(SettingsKeys::Align)).value_or(defaults.align);
    options.gap = OptionTexts::parseWholeNumber(read(SettingsKeys::Gap), 0, LayoutOptions::MaxSpacing)
                      .value_or(defaults.gap);
    options.margin = OptionTexts::parseWholeNumber(read(SettingsKeys::Margin), 0, LayoutOptions::MaxSpacing)
                         .value_or(defaults.margin);
    // parseBackground fills both fields through the pointers. On a false return, both are set back
    // to the defaults together, whatever it may have written into them.
    if (!LayoutOptions::parseBackground(read(SettingsKeys::Background), &options.transparent,
                                        &options.background)) {
        options.transparent = defaults.transparent;
        options.background = defaults.background;
    }
    options.commonSize =
        LayoutOptions::parseCommonSize(read(SettingsKeys::CommonSize)).value_or(defaults.commonSize);
    // The pixel side is read whatever CommonSize holds.
    options.commonSizePixels = OptionTexts::parseWholeNumber(read(SettingsKeys::CommonSizePixels), 0,
                                                             LayoutOptions::MaxCommonSizePixels)
                                   .value_or(defaults.commonSizePixels);
    // 0 lies inside the accepted range, so a stored 0 is kept as it is.
    options.wrapAfter =
        OptionTexts::parseWholeNumber(read(SettingsKeys::WrapAfter), 0, LayoutOptions::MaxWrapAfter)
            .value_or(defaults.wrapAfter);
    // The caption and frame keys come last and fill the same options from the same reader.
    loadCaptionsAndFrames(options, read);
    return options;
}

void LayoutSettings::save(const LayoutOptions& options) {
    OptionStore::write(texts(options));
}

// Numbers are written in decimal by QString::number. The enumerated and colour options use
// LayoutOptions' own text functions, and the pattern is written unchanged.
OptionStore::Texts LayoutSettings::texts(const LayoutOptions& options) {
    return {
        {SettingsKeys::Align, LayoutOptions::alignText(options.align)},
        {SettingsKeys::Gap, QString::number(options.gap)},
        {SettingsKeys::Margin, QString::number(options.margin)},
        {SettingsKeys::Background, options.backgroundText()},
        {SettingsKeys::CommonSize, LayoutOptions::commonSizeText(options.commonSize)},
        {SettingsKeys::CommonSizePixels, QString::number(options.commonSizePixels)},
        {SettingsKeys::WrapAfter, QString::number(options.wrapAfter)},
        {SettingsKeys::Caption, LayoutOptions::captionText(options.caption)},
        {SettingsKeys::CaptionPattern, options.captionPattern},
        {SettingsKeys::CaptionSize, QString::number(options.captionSize)},
        {SettingsKeys::CaptionColour, LayoutOptions::colourText(options.captionColour)},
        {SettingsKeys::Border, QString::number(options.border)},
        {SettingsKeys::BorderColour, LayoutOptions::colourText(options.borderColour)},
        {SettingsKeys::CornerRadius, QString::number(options.cornerRadius)},
        {SettingsKeys::Shadow, QString::number(options.shadow)},
    };
}
