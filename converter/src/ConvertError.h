#pragma once

#include <stdexcept>
#include <string>

namespace nconvert {

// Carries the one-line reason that main() prints; every failure path throws this.
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace nconvert
