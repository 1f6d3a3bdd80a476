#pragma once

class PictureBox;
class QProgressBar;
class QWidget;

// What FormJoinControls drives of the window while a join runs: its progress bar, its drawing
// surfaces, the window that owns the join's reports, and whether the window is closing.
class JoinControlsHost {
public:
    virtual ~JoinControlsHost() = default;

    virtual QWidget* hostWindow() = 0;
    // True once the window was closed: the join then ends without another word.
    virtual bool Closing() const = 0;
    virtual QProgressBar& progressBar() = 0;   // ProgressBar1
    virtual PictureBox& canvas() = 0;          // pictFinal
    virtual PictureBox& reducedCopy() = 0;     // newpic
    virtual PictureBox& fullSizePicture() = 0; // Creator
};
