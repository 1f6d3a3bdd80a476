#pragma once

#include <stdexcept>
#include <string>

namespace nconvert {

// Carries the one-line reason that main() prints; every failure path throws this. Line breaks in
// a decoder library's message are joined, so the reason stays on one line.
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(const std::string& message) : std::runtime_error(oneLine(message)) {}

private:
    static std::string oneLine(std::string text) {
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
            text.pop_back();
        for (char& c : text)
            if (c == '\n' || c == '\r' || c == '\t') c = ' ';
        return text;
    }
};

} // namespace nconvert
