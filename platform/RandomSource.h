#pragma once

// Uniform draws in [0, 1); behind an interface so that tests can force a draw.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};
