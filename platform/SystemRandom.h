#pragma once

#include "RandomSource.h"

// Draws from Qt's global generator, which is seeded anew at every start of the program.
class SystemRandom : public RandomSource {
public:
    double next() override;
};
