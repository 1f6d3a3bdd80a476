#pragma once

#include <cstddef>
#include <cstdint>

namespace nconvert::fuzz {

enum class Reader { Bmp, Png, Jpeg, Gif, Webp, Tiff, Heif };

// Feeds bytes to one reader through an in-memory file and streams every row through the writer
// the program would use for it (BMP -> PNG, the others -> BMP), discarding the output.
// Returns whether the conversion succeeded; failures must be clean ConvertErrors.
bool convertBytes(Reader reader, const uint8_t* data, size_t size);

// Outcome of the most recent convertBytes call, for the corpus replay to check expectations.
extern bool g_lastSucceeded;

// The fuzzers skip CRC/Adler-32 checks so mutations are not all rejected at the first chunk;
// the corpus replay turns the checks on, since its bad-* files include wrong checksums.
extern bool g_checkChecksums;

} // namespace nconvert::fuzz

// The replay executable links every entry point, so each gets its own name there.
#ifdef NCONVERT_FUZZ_REPLAY
#define NCONVERT_FUZZ_ENTRY(kind) nconvert_fuzz_##kind
#else
#define NCONVERT_FUZZ_ENTRY(kind) LLVMFuzzerTestOneInput
#endif
