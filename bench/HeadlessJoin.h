#pragma once

#include "core/LayoutOptions.h"
#include "core/StitchOptions.h"
#include "join/JoinControls.h"
#include "join/PictureBox.h"

#include <QStringList>

// A real join without the window, through the engine's front door: the three drawing surfaces, and
// the failures kept so that a failed step fails the run.
class HeadlessJoin : public JoinControls {
public:
    HeadlessJoin(const QStringList& items, const QString& outputFolder);

    // The layout the next runs use (the default unless set).
    void setLayout(const LayoutOptions& layout) { m_layout = layout; }
    // Stitching in the next runs (off unless set).
    void setStitching(const StitchOptions& stitching) { m_stitching = stitching; }
    // Runs the join into the output folder; returns the seconds it took.
    double run(bool vertical);
    // The failures told (one line each).
    const QStringList& messages() const { return m_messages; }

    void setProgress(double percent) override { m_progress = percent; }
    void processEvents() override;
    PictureBox& pictFinal() override { return m_pictFinal; }
    PictureBox& newpic() override { return m_newpic; }
    PictureBox& Creator() override { return m_creator; }
    QWidget* reportOwner() override { return nullptr; }
    void failed(const JoinFailure& failure) override;

private:
    QStringList m_items;
    QString m_outputFolder;
    LayoutOptions m_layout;
    StitchOptions m_stitching;
    double m_progress = 0;
    QStringList m_messages;
    PictureBox m_pictFinal;
    PictureBox m_newpic;
    PictureBox m_creator;
};
