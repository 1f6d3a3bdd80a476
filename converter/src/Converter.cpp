/*
 * Picks a reader by sniffing the input's first bytes, optionally wraps it so alpha is flattened,
 * and streams its rows into the writer for the requested format through an OutputFile. The order
 * in convert() matters. The kept-profile setting is made before any reader is opened. The profile
 * file is written only after encoding has finished. The output is committed last, so a failure at
 * any earlier step throws before the result is put in place. Finally the reader is asked whether
 * the input held further pictures, and that becomes the returned note.
 */
#include "Converter.h"

#include "BmpReader.h"
#include "BmpWriter.h"
#include "ColourTransform.h"
#include "ConvertError.h"
#include "FlattenedRows.h"
#include "GifReader.h"
#include "HeifReader.h"
#include "ImageFormatSniffer.h"
#include "InputFile.h"
#include "JpegReader.h"
#include "JpegWriter.h"
#include "OutputFile.h"
#include "Palette.h"
#include "PngReader.h"
#include "PngWriter.h"
#include "TiffReader.h"
#include "WebpReader.h"
#include "WebpWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace nconvert {

// Only a dot inside the last path component counts as an extension: "dir.v2/photo" becomes
// "dir.v2/photo.png", while "a/b.jpeg" becomes "a/b.png".
std::string Converter::outputPathFor(const std::string& input, Output format) {
    const char* ext = format == Output::Bmp    ? "bmp"
                      : format == Output::Png  ? "png"
                      : format == Output::Jpeg ? "jpg"
                                               : "webp";
    const size_t slash = input.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = input.rfind('.');
    if (dot == std::string::npos || dot < nameStart) return input + "." + ext;
    return input.substr(0, dot + 1) + ext;
}

std::unique_ptr<RowSource> Converter::openSource(const InputFile& file, const Limits& limits) {
    // A file shorter than kBytesNeeded still sniffs, because only `got` bytes are passed on and
    // the rest stay zero.
    uint8_t head[ImageFormatSniffer::kBytesNeeded] = {};
    const size_t got = file.readAt(head, sizeof head, 0);
    if (got == 0) throw ConvertError("empty file");
    switch (ImageFormatSniffer::sniff(head, got)) {
    case ImageFormat::Png:
        return std::make_unique<PngReader>(file, limits);
    case ImageFormat::Bmp:
        return std::make_unique<BmpReader>(file, limits);
    case ImageFormat::Jpeg:
        return std::make_unique<JpegReader>(file, limits);
    case ImageFormat::Gif:
        return std::make_unique<GifReader>(file, limits);
    case ImageFormat::Webp:
        return std::make_unique<WebpReader>(file, limits);
    case ImageFormat::Tiff:
        return std::make_unique<TiffReader>(file, limits);
    case ImageFormat::Heif:
        return std::make_unique<HeifReader>(file, limits);
    case ImageFormat::Unknown:
        break;
    }
    throw ConvertError("not a PNG, BMP, JPEG, GIF, WebP, TIFF, HEIC or AVIF file");
}

namespace {

// NCONVERT_THREADS=N (1-256) encodes the PNG on N threads instead of one per core: the output is
// the same either way, which the tests check with it.
unsigned threadsAsked() {
    // Returns 0 when the variable is unset, is not a number, or lies outside 1-256; that 0 is
    // passed on to PngWriter as it is.
    const char* value = std::getenv("NCONVERT_THREADS");
    const long n = value ? std::strtol(value, nullptr, 10) : 0;
    return n >= 1 && n <= 256 ? unsigned(n) : 0;
}

// The kept profile, written whole before the result is renamed into place.
void writeKeptProfile(const std::string& path) {
    const std::string& profile = ColourTransform::keptProfile();
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(profile.data(), 1, profile.size(), f) == profile.size();
    // The file is closed even after a short write, and success needs both the full write and a
    // clean close.
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok) throw ConvertError("cannot write the colour profile to " + path + ": " + std::strerror(errno));
}

} // namespace

std::string Converter::convert(const std::string& input, const Request& request, const Limits& limits) {
    // This is set on every call, so a previous conversion's choice does not carry over to this
    // picture's colour handling.
    ColourTransform::keepRgbSpaces(!request.keptProfilePath.empty());
    InputFile file(input);
    std::unique_ptr<RowSource> opened = openSource(file, limits);
    std::unique_ptr<FlattenedRows> flattened;
    if (request.flattenOn) flattened = std::make_unique<FlattenedRows>(*opened, *request.flattenOn);
    RowSource& source = flattened ? *flattened : *opened;
    // Flattened rows have no alpha left, so alpha is kept only for unflattened sources.
    const bool alpha = request.keepAlpha && !flattened;
    // A result is kept; a bitmap is a working file the program reads once.
    OutputFile out(request.outputPath.empty() ? outputPathFor(input, request.format) : request.outputPath,
                   request.format == Output::Bmp ? OutputFile::Durability::Working
                                                 : OutputFile::Durability::Durable);
    switch (request.format) {
    case Output::Bmp:
        BmpWriter::write(source, out, alpha);
        break;
    case Output::Png: {
        PngWriter::Options options;
        options.alpha = alpha;
        // An explicit thread count in the request takes precedence over the environment variable.
        options.threads = request.threads != 0 ? request.threads : threadsAsked();
        options.iccProfile = request.iccProfile;
        // A bitmap (the join's canvas) of few colours becomes a palette PNG. It is read once more
        // to count them, which costs little beside the encoding; other formats would decode twice.
        std::optional<Palette> palette;
        // A second BmpReader over the same file counts the colours, leaving the streaming reader's
        // position untouched. Palette::of may return no palette, and then a normal PNG is written.
        if (!alpha && !flattened && dynamic_cast<const BmpReader*>(opened.get())) {
            BmpReader counting(file, limits);
            palette = Palette::of(counting);
        }
        if (palette) options.palette = &*palette;
        PngWriter::write(source, out, options);
        break;
    }
    case Output::Jpeg:
        JpegWriter::write(source, out, request.quality, request.iccProfile);
        break;
    case Output::Webp:
        WebpWriter::write(source, out, request.quality, alpha, request.iccProfile);
        break;
    }
    // If this throws, commit() is never reached.
    if (!request.keptProfilePath.empty()) writeKeptProfile(request.keptProfilePath);
    out.commit();
    // Asked after writing, once the reader has gone through the input. An empty answer means the
    // file held a single picture.
    const std::string later = opened->laterPictures();
    return later.empty() ? std::string() : "holds more than one " + later + "; only the first is used";
}

} // namespace nconvert
