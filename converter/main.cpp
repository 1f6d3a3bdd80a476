// nconvert: converts one picture to BMP or PNG next to itself.
// Usage: nconvert [-alpha] -out bmp|png FILE   (-alpha keeps transparency instead of blending it on white)
#include "ConvertError.h"
#include "Converter.h"

#include <cstdio>
#include <cstring>
#include <new>

int main(int argc, char** argv) {
    using nconvert::Converter;
    const bool keepAlpha = argc == 5 && std::strcmp(argv[1], "-alpha") == 0;
    if (keepAlpha) {
        --argc;
        ++argv;
    }
    if (argc != 4 || std::strcmp(argv[1], "-out") != 0 ||
        (std::strcmp(argv[2], "bmp") != 0 && std::strcmp(argv[2], "png") != 0)) {
        std::fprintf(stderr, "usage: nconvert [-alpha] -out bmp|png FILE\n");
        return 2;
    }
    const auto format = std::strcmp(argv[2], "bmp") == 0 ? Converter::Output::Bmp : Converter::Output::Png;
    try {
        Converter::convert(argv[3], format, nconvert::Limits{}, keepAlpha);
        return 0;
    } catch (const nconvert::ConvertError& e) {
        std::fprintf(stderr, "nconvert: %s: %s\n", argv[3], e.what());
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "nconvert: %s: out of memory\n", argv[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nconvert: %s: %s\n", argv[3], e.what());
    }
    return 1;
}
