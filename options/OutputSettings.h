#pragma once

#include "OptionStore.h"
#include "core/OutputOptions.h"

// How the result is written, in the per-user settings store beside the other options: "OutputFormat",
// "Quality", "PageLength" and "BatchSize". A key that is missing or holds a text the options do not
// accept reads as that option's default.
class OutputSettings {
public:
    static OutputOptions load();
    // Writes every key in one write of the store.
    static void save(const OutputOptions& options);

    // The same keys and texts apart from the store, as LayoutSettings gives them.
    static OptionStore::Texts texts(const OutputOptions& options);
    static OutputOptions fromTexts(const OptionStore::Reader& read);
};
