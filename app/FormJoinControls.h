#pragma once

#include "join/JoinControls.h"

class Form1;

// The main window's controls as the join engine sees them.
class FormJoinControls : public JoinControls {
public:
    explicit FormJoinControls(Form1& form) : m_form(form) {}

    int itemCount() const override;
    QString itemText(int position) const override;
    int sliderValue() const override;
    bool reducedSizeSelected() const override;
    QString outputFolderText() const override;
    void setProgress(double percent) override;
    void processEvents() override;
    LayoutOptions layoutOptions() const override;
    bool stopRequested() const override;
    PictureBox& pictFinal() override;
    PictureBox& newpic() override;
    PictureBox& Creator() override;
    QWidget* reportOwner() override;

private:
    Form1& m_form;
};
