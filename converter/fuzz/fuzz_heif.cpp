// libFuzzer target for the Heif reader (see FuzzInput.h for what is exercised).
#include "FuzzInput.h"

extern "C" int NCONVERT_FUZZ_ENTRY(heif)(const uint8_t* data, size_t size) {
    nconvert::fuzz::convertBytes(nconvert::fuzz::Reader::Heif, data, size);
    return 0;
}
