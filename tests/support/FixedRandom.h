#pragma once

#include "platform/RandomSource.h"

// Gives the same draw every time.
class FixedRandom : public RandomSource {
public:
    explicit FixedRandom(double value = 0.5) : value(value) {}
    double value;
    int draws = 0;
    double next() override {
        ++draws;
        return value;
    }
};
