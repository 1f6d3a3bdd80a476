#pragma once

#include "app/JoinControlsHost.h"
#include "join/JoinControls.h"

// The main window as the join engine drives it: its progress bar, its event loop, its closing, its
// drawing surfaces and its error reports.
class FormJoinControls : public JoinControls {
public:
    explicit FormJoinControls(JoinControlsHost& window) : m_window(window) {}

    void setProgress(double percent) override;
    void processEvents() override;
    bool stopRequested() const override;
    PictureBox& pictFinal() override;
    PictureBox& newpic() override;
    PictureBox& Creator() override;
    QWidget* reportOwner() override;

private:
    JoinControlsHost& m_window;
};
