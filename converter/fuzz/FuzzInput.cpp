/*
 * Runs one converter reader over fuzz bytes. It copies them into an anonymous in-memory file, sets
 * tight Limits, and streams the decoded rows into a writer bound to /dev/null. g_lastSucceeded is
 * cleared on entry and set only once the writer returns. A ConvertError is swallowed as the
 * expected outcome, and any other exception leaves the function.
 */
#include "FuzzInput.h"

#include "BmpReader.h"
#include "BmpWriter.h"
#include "ConvertError.h"
#include "GifReader.h"
#include "HeifReader.h"
#include "InputFile.h"
#include "JpegReader.h"
#include "OutputFile.h"
#include "PngReader.h"
#include "PngWriter.h"
#include "TiffReader.h"
#include "WebpReader.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/mman.h>
#include <unistd.h>

namespace nconvert::fuzz {

bool g_lastSucceeded = false;
bool g_checkChecksums = false;

namespace {

// Small enough that libFuzzer's default 2 GB RSS limit and timeouts are never reached by
// inputs that are merely large, yet big enough to reach every code path.
Limits fuzzLimits() {
    // Caps the picture at 4096 rows and columns and 16 MiB of decoded data.
    Limits l;
    l.maxDimension = 4096;
    l.maxStreamedHeight = 4096;
    l.maxDecodedBytes = 16u << 20;
    // Checksums are ignored unless g_checkChecksums was set before the call.
    l.ignoreChecksums = !g_checkChecksums;
    return l;
}

int memoryFile(const uint8_t* data, size_t size) {
    // Any failure to create or fill the in-memory file aborts, since the input could not be tested
    // at all.
    const int fd = ::memfd_create("nconvert-fuzz", MFD_CLOEXEC);
    if (fd < 0) std::abort();
    size_t done = 0;
    // write may take fewer bytes than asked, so the loop continues until all `size` bytes are in.
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) std::abort();
        done += size_t(n);
    }
    return fd;
}

} // namespace

bool convertBytes(Reader reader, const uint8_t* data, size_t size) {
    // Opened once on the first call and shared by every later call; it is never closed.
    static const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    g_lastSucceeded = false;
    InputFile file(memoryFile(data, size), "fuzz-input");
    const Limits limits = fuzzLimits();
    try {
        OutputFile out(devNull);
        switch (reader) {
        case Reader::Bmp: {
            BmpReader source(file, limits);
            PngWriter::write(source, out);
            break;
        }
        case Reader::Png: {
            PngReader source(file, limits);
            BmpWriter::write(source, out);
            break;
        }
        case Reader::Jpeg: {
            JpegReader source(file, limits);
            BmpWriter::write(source, out);
            break;
        }
        case Reader::Gif: {
            GifReader source(file, limits);
            BmpWriter::write(source, out, true);
            break;
        }
        case Reader::Webp: {
            WebpReader source(file, limits);
            BmpWriter::write(source, out);
            break;
        }
        case Reader::Tiff: {
            TiffReader source(file, limits);
            BmpWriter::write(source, out, true);
            break;
        }
        case Reader::Heif: {
            HeifReader source(file, limits);
            BmpWriter::write(source, out);
            break;
        }
        }
        // Reached only when the reader and writer both finished without throwing.
        g_lastSucceeded = true;
    } catch (const ConvertError&) {
        // A clean, reported failure is the expected outcome for hostile input.
    }
    return g_lastSucceeded;
}

} // namespace nconvert::fuzz
