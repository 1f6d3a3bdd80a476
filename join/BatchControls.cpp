/*
 * Rescales a batch's percent into its share of the whole join.
 */
#include "BatchControls.h"

void BatchControls::setProgress(double percent) {
    m_whole.setProgress((m_offset + percent / 100.0 * m_count) / m_total * 100.0);
}
