#pragma once

#include "OptionStore.h"
#include "core/LayoutOptions.h"

// The layout options in the per-user settings store, beside the other options: one key each
// ("Align", "Gap", "Margin", "Background", "CommonSize", "CommonSizePixels", "WrapAfter", and for
// captions and frames "Caption", "CaptionPattern", "CaptionSize", "CaptionColour", "Border",
// "BorderColour", "CornerRadius", "Shadow"). A key that is missing or holds a text the options do not
// accept reads as that option's default. OutputSettings and StitchSettings do the same for theirs.
class LayoutSettings {
public:
    static LayoutOptions load();
    // Writes every key in one write of the store, so that the stored values always describe one
    // consistent moment.
    static void save(const LayoutOptions& options);

    // The same keys and texts apart from the store, for a document that carries the options (a
    // saved list): every option's key with its text, and the options read back from such texts.
    static OptionStore::Texts texts(const LayoutOptions& options);
    static LayoutOptions fromTexts(const OptionStore::Reader& read);
};
