#pragma once

#include "JoinControls.h"
#include "JoinFailure.h"

// The controls of one batch's join, driving those of the whole batched join: its progress is its share
// of the whole, and each failure is told as the whole list sees it, with its batch and the picture's
// place in the whole list.
class BatchControls : public JoinControls {
public:
    // Batch `batch` (from 1) of `total` pictures holds `count` of them, the first after `offset` others.
    BatchControls(JoinControls& whole, int batch, int offset, int count, int total)
        : m_whole(whole), m_batch(batch), m_offset(offset), m_count(count), m_total(total) {}

    void setProgress(double percent) override;
    void processEvents() override { m_whole.processEvents(); }
    bool stopRequested() const override { return m_whole.stopRequested(); }
    PictureBox& pictFinal() override { return m_whole.pictFinal(); }
    PictureBox& newpic() override { return m_whole.newpic(); }
    PictureBox& Creator() override { return m_whole.Creator(); }
    QWidget* reportOwner() override { return m_whole.reportOwner(); }
    void failed(const JoinFailure& failure) override { m_whole.failed(inWhole(failure)); }

    JoinFailure inWhole(const JoinFailure& failure) const { return failure.inBatch(m_batch, m_offset); }

private:
    JoinControls& m_whole;
    int m_batch;
    int m_offset;
    int m_count;
    int m_total;
};
