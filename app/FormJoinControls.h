#pragma once

#include "join/JoinControls.h"

class Form1;

// The main window as the join engine drives it: its progress bar, its event loop, its closing, its
// drawing surfaces and its error reports.
class FormJoinControls : public JoinControls {
public:
    explicit FormJoinControls(Form1& form) : m_form(form) {}

    void setProgress(double percent) override;
    void processEvents() override;
    bool stopRequested() const override;
    PictureBox& pictFinal() override;
    PictureBox& newpic() override;
    PictureBox& Creator() override;
    QWidget* reportOwner() override;

private:
    Form1& m_form;
};
