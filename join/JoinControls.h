#pragma once

#include <QString>

class PictureBox;
class QWidget;
struct JoinFailure;

// What a running join drives on its front end: the progress, the turns of the event loop, the
// question whether to go on, the drawing surfaces, and where its failures are told. What to join
// comes in the JoinRequest; tests and the benchmark drive a real join through this without clicking.
class JoinControls {
public:
    virtual ~JoinControls() = default;

    virtual void setProgress(double percent) = 0; // ProgressBar1
    virtual void processEvents() = 0;
    // True once the user has closed the window (or interrupted the run): the join then ends at once,
    // quietly and without a result.
    virtual bool stopRequested() const { return false; }

    virtual PictureBox& pictFinal() = 0; // the canvas
    virtual PictureBox& newpic() = 0;    // the reduced copy
    virtual PictureBox& Creator() = 0;   // the full-size picture in reduced mode

    // The window that owns the error reports.
    virtual QWidget* reportOwner() = 0;
    // Tells one failure as the join meets it; by default as an error report box over reportOwner().
    virtual void failed(const JoinFailure& failure);
    // Tells something the user should know about a result that was written, such as a transparent
    // background filled in a format without transparency; by default as an information box.
    virtual void notice(const QString& text);
};
