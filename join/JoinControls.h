#pragma once

#include "core/LayoutOptions.h"

#include <QString>

class PictureBox;
class QWidget;

// What the join reads and drives on the main window, live, at the moments it needs them. The window
// adapts itself to this; tests and the benchmark drive a real join through it without clicking.
class JoinControls {
public:
    virtual ~JoinControls() = default;

    virtual int itemCount() const = 0;
    // The full path in list position `position` (from 1); throws PlatformError when there is none.
    virtual QString itemText(int position) const = 0;
    virtual int sliderValue() const = 0;          // Slider2, per cent
    virtual bool reducedSizeSelected() const = 0; // Option7
    virtual QString outputFolderText() const = 0; // Text1
    virtual void setProgress(double percent) = 0; // ProgressBar1
    virtual void processEvents() = 0;
    // The layout beyond direction and size, read once when the join starts; the design by default.
    virtual LayoutOptions layoutOptions() const { return LayoutOptions(); }
    // True once the user has closed the window: the join then ends at once, quietly and without
    // a result.
    virtual bool stopRequested() const { return false; }

    virtual PictureBox& pictFinal() = 0; // the canvas
    virtual PictureBox& newpic() = 0;    // the reduced copy
    virtual PictureBox& Creator() = 0;   // the full-size picture in reduced mode

    // The window that owns the error reports.
    virtual QWidget* reportOwner() = 0;
};
