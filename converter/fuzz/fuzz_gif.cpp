// libFuzzer target for the Gif reader (see FuzzInput.h for what is exercised).
#include "FuzzInput.h"

extern "C" int NCONVERT_FUZZ_ENTRY(gif)(const uint8_t* data, size_t size) {
    nconvert::fuzz::convertBytes(nconvert::fuzz::Reader::Gif, data, size);
    return 0;
}
