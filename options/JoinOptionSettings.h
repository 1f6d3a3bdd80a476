#pragma once

#include "OptionStore.h"
#include "core/LayoutOptions.h"
#include "core/OutputOptions.h"
#include "core/StitchOptions.h"

// Every option of a join beyond the direction and the size (LayoutSettings, OutputSettings and
// StitchSettings together) as one list of keys and texts: what the window stores in one write of the
// settings, and what a saved list carries.
class JoinOptionSettings {
public:
    static OptionStore::Texts texts(const LayoutOptions& layout, const OutputOptions& output,
                                    const StitchOptions& stitching);
};
