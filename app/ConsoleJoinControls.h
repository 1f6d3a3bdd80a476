#pragma once

#include "join/JoinControls.h"
#include "join/PictureBox.h"

#include <functional>

// The join's controls for a run without a window: the drawing surfaces at the window's sizes, the
// progress handed to whoever shows it, each failure to whoever tells it, and Ctrl+C or SIGTERM as
// the request to stop.
class ConsoleJoinControls : public JoinControls {
public:
    ConsoleJoinControls(std::function<void(double)> progress, std::function<void(const JoinFailure&)> failed);

    void setProgress(double percent) override;
    void processEvents() override;
    bool stopRequested() const override;
    PictureBox& pictFinal() override { return m_pictFinal; }
    PictureBox& newpic() override { return m_newpic; }
    PictureBox& Creator() override { return m_creator; }
    QWidget* reportOwner() override { return nullptr; }
    void failed(const JoinFailure& failure) override { m_failed(failure); }
    void notice(const QString& text) override; // on standard error

private:
    std::function<void(double)> m_progress;
    std::function<void(const JoinFailure&)> m_failed;
    PictureBox m_pictFinal;
    PictureBox m_newpic;
    PictureBox m_creator;
};
