// libFuzzer target for the Webp reader (see FuzzInput.h for what is exercised).
#include "FuzzInput.h"

extern "C" int NCONVERT_FUZZ_ENTRY(webp)(const uint8_t* data, size_t size) {
    nconvert::fuzz::convertBytes(nconvert::fuzz::Reader::Webp, data, size);
    return 0;
}
