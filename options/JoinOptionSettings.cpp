/*
 * Concatenates the layout, output and stitch settings texts into one list, in that order.
 */
#include "JoinOptionSettings.h"

#include "LayoutSettings.h"
#include "OutputSettings.h"
#include "StitchSettings.h"

OptionStore::Texts JoinOptionSettings::texts(const LayoutOptions& layout, const OutputOptions& output,
                                             const StitchOptions& stitching) {
    return LayoutSettings::texts(layout) + OutputSettings::texts(output) + StitchSettings::texts(stitching);
}
