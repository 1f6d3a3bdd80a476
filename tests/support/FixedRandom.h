#pragma once

#include "platform/RandomSource.h"

// Gives the same draw every time.
class FixedRandom : public RandomSource {
public:
    explicit FixedRandom(double drawn = 0.5) : value(drawn) {}
    double value;
    int draws = 0;
    double next() override {
        ++draws;
        return value;
    }
};
