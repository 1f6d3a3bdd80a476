#pragma once

#include "join/JoinControls.h"
#include "join/PictureBox.h"
#include "platform/Dialogs.h"

#include <QStringList>

// A real join without the window: the engine's controls as plain values, the three drawing
// surfaces, and message boxes answered and kept so that a failed step fails the run.
class HeadlessJoin : public JoinControls, public Dialogs {
public:
    HeadlessJoin(const QStringList& items, const QString& outputFolder);
    ~HeadlessJoin() override;

    // Runs JoinImages into the output folder; returns the seconds it took.
    double run(bool vertical);
    // The message boxes shown (one line each).
    const QStringList& messages() const { return m_messages; }

    int itemCount() const override { return int(m_items.size()); }
    QString itemText(int position) const override;
    int sliderValue() const override { return 100; }
    bool reducedSizeSelected() const override { return false; }
    QString outputFolderText() const override { return m_outputFolder; }
    void setProgress(double percent) override { m_progress = percent; }
    void processEvents() override;
    PictureBox& pictFinal() override { return m_pictFinal; }
    PictureBox& newpic() override { return m_newpic; }
    PictureBox& Creator() override { return m_creator; }
    QWidget* reportOwner() override { return nullptr; }

    Answer messageBox(QWidget* owner, const QString& text, const QString& caption, Buttons buttons,
                      Icon icon) override;
    QString openFiles(QWidget*, const OpenFileRequest&) override { return {}; }
    QString browseForFolder(QWidget*, const QString&) override { return {}; }

private:
    QStringList m_items;
    QString m_outputFolder;
    double m_progress = 0;
    QStringList m_messages;
    PictureBox m_pictFinal;
    PictureBox m_newpic;
    PictureBox m_creator;
};
