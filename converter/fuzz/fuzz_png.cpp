// libFuzzer target for the Png reader (see FuzzInput.h for what is exercised).
#include "FuzzInput.h"

extern "C" int NCONVERT_FUZZ_ENTRY(png)(const uint8_t* data, size_t size) {
    nconvert::fuzz::convertBytes(nconvert::fuzz::Reader::Png, data, size);
    return 0;
}
