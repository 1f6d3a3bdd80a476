#pragma once

#include "JoinReport.h"
#include "JoinRequest.h"

class JoinControls;

// The join engine: every listed image through the converter into a bitmap, optionally reduced, placed
// left to right or top to bottom on one canvas, written out as joined.png, .jpg or .webp (or numbered
// parts when a left-to-right strip would pass the width limit).
class modJoinImages {
public:
    // The one way into the engine, for the window and the command line alike: runs the join that
    // `request` asks for, driving `form` as it goes. Each failure is told through form.failed() as
    // it is met (the window shows the error report of "modJoinImages.JoinImages" with the failing
    // step's number); the join carries on, and answers what it wrote and what failed.
    static JoinReport JoinImages(JoinControls& form, const JoinRequest& request);
};
