// libFuzzer target for the Tiff reader (see FuzzInput.h for what is exercised).
#include "FuzzInput.h"

extern "C" int NCONVERT_FUZZ_ENTRY(tiff)(const uint8_t* data, size_t size) {
    nconvert::fuzz::convertBytes(nconvert::fuzz::Reader::Tiff, data, size);
    return 0;
}
