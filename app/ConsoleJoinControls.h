#pragma once

#include "join/JoinControls.h"
#include "join/PictureBox.h"

#include <QStringList>

#include <functional>

// The join's controls for a run without a window: the list, the size choice and the output folder
// as the command line gave them, the drawing surfaces of the window's design, and the progress bar
// handed to whoever shows it.
class ConsoleJoinControls : public JoinControls {
public:
    // `reducePercent` 0 is full size.
    ConsoleJoinControls(const QStringList& items, const QString& outputFolder, int reducePercent,
                        std::function<void(double)> progress);

    int itemCount() const override { return int(m_items.size()); }
    QString itemText(int position) const override;
    int sliderValue() const override { return m_reducePercent > 0 ? m_reducePercent : 100; }
    bool reducedSizeSelected() const override { return m_reducePercent > 0; }
    QString outputFolderText() const override { return m_outputFolder; }
    void setProgress(double percent) override;
    void processEvents() override;
    PictureBox& pictFinal() override { return m_pictFinal; }
    PictureBox& newpic() override { return m_newpic; }
    PictureBox& Creator() override { return m_creator; }
    QWidget* reportOwner() override { return nullptr; }
    LayoutOptions layoutOptions() const override { return m_layout; }
    void setLayoutOptions(const LayoutOptions& layout) { m_layout = layout; }

    // The list position the join read last (from 1; 0 before the first).
    int currentPosition() const { return m_current; }

private:
    QStringList m_items;
    QString m_outputFolder;
    int m_reducePercent;
    std::function<void(double)> m_progress;
    mutable int m_current = 0;
    LayoutOptions m_layout;
    PictureBox m_pictFinal;
    PictureBox m_newpic;
    PictureBox m_creator;
};
