#pragma once

#include "OptionStore.h"
#include "core/StitchOptions.h"

// Stitching in the per-user settings store beside the other options: "Stitch" (True|False). The seams
// the user set are kept for the session only and never stored. A key that is missing or holds a text
// the options do not accept reads as the default.
class StitchSettings {
public:
    static StitchOptions load();
    static void save(const StitchOptions& options);

    // The same keys and texts apart from the store, as LayoutSettings gives them.
    static OptionStore::Texts texts(const StitchOptions& options);
    static StitchOptions fromTexts(const OptionStore::Reader& read);
};
