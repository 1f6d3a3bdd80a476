/*
 * Encodes a RowSource to WebP. Rows are copied a band at a time into a libwebp ARGB picture, and
 * the encoder is set lossless or lossy from the quality. libwebp's output goes through a callback,
 * either straight to the OutputFile or, when an ICC profile is given, into a buffer. That buffer
 * is then written out again behind a VP8X header and an ICCP chunk. PictureOwner holds the
 * picture, the destination and any write error, and the callback reaches it through custom_ptr.
 */
#include "WebpWriter.h"

#include "ConvertError.h"
#include "OutputFile.h"
#include "RowSource.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <vector>
#include <webp/encode.h>

namespace nconvert {

namespace {

// Ties the public side limit to libwebp's own, so a mismatch fails the build.
static_assert(WebpWriter::kMaxSide == WEBP_MAX_DIMENSION);

constexpr uint32_t kBandRows = 64;

struct PictureOwner {
    WebPPicture picture{};
    OutputFile* out = nullptr; // where libwebp's bytes go; null: into `held`
    std::vector<uint8_t> held; // the encoded file, when a profile is to go into it
    std::exception_ptr writeError;
    // Frees the picture's pixels on every exit from write, including throws.
    ~PictureOwner() { WebPPictureFree(&picture); }
};

// libwebp hands its bytes here as it makes them; a file error stops the encoder and is thrown later.
extern "C" int writeToFile(const uint8_t* data, size_t size, const WebPPicture* picture) {
    auto* owner = static_cast<PictureOwner*>(picture->custom_ptr);
    try {
        if (owner->out)
            owner->out->write(data, size);
        else
            owner->held.insert(owner->held.end(), data, data + size);
        return 1;
    } catch (...) {
        owner->writeError = std::current_exception();
        return 0;
    }
}

WebPConfig configFor(int quality) {
    WebPConfig config;
    // Quality 0 takes the plain defaults and then turns lossless on; 1 to 100 uses the default
    // preset, lossy, at that quality.
    const bool ok = quality == 0 ? WebPConfigInit(&config) != 0
                                 : WebPConfigPreset(&config, WEBP_PRESET_DEFAULT, float(quality)) != 0;
    if (!ok) throw ConvertError("WebP encoder unavailable");
    config.lossless = quality == 0 ? 1 : 0; // lossless at the encoder's default effort
    if (!WebPValidateConfig(&config)) throw ConvertError("WebP encoder refused its settings");
    return config;
}

// The source's rows into the picture's ARGB words, a band at a time.
void fillPicture(RowSource& source, WebPPicture& picture, bool alpha) {
    const uint32_t width = source.width();
    const size_t channels = alpha ? 4 : 3;
    // The band holds at most 64 rows; a picture with no rows leaves it empty and skips the loop.
    std::vector<uint8_t> band(size_t(width) * channels * std::min<uint32_t>(kBandRows, source.height()));
    for (uint32_t y = 0; y < source.height();) {
        const uint32_t take = std::min(kBandRows, source.height() - y);
        if (alpha)
            source.readRowsRgba(band.data(), take);
        else
            source.readRows(band.data(), take);
        const uint8_t* p = band.data();
        for (uint32_t row = 0; row < take; ++row, ++y) {
            uint32_t* argb = picture.argb + size_t(y) * size_t(picture.argb_stride);
            for (uint32_t x = 0; x < width; ++x, p += channels)
                argb[x] =
                    uint32_t(alpha ? p[3] : 255) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
    }
}

void putLe(std::vector<uint8_t>& to, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        to.push_back(uint8_t(value >> (8 * i)));
}

// libwebp's file with an ICCP chunk: the extended format's VP8X header (a fresh one, or libwebp's own
// with the ICC flag), the profile, then libwebp's other chunks as they were.
void writeWithProfile(const std::vector<uint8_t>& file, OutputFile& out, uint32_t width, uint32_t height,
                      bool alpha, std::string_view icc) {
    if (file.size() < 20 || icc.size() > 0xFFFFFF00u) throw ConvertError("WebP encoder failed");
    size_t rest = 12; // past "RIFF", its size and "WEBP"
    uint8_t flags = alpha ? 0x10 : 0;
    if (std::memcmp(file.data() + 12, "VP8X", 4) == 0) {
        flags |= file[20];
        // libwebp's own VP8X chunk is skipped whole, 8 header bytes and 10 of payload, after its
        // flags are kept.
        rest = 12 + 8 + 10;
    }
    std::vector<uint8_t> head = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', 'X'};
    putLe(head, 10, 4);
    // 0x20 sets the ICC flag, beside 0x10 for alpha and any flags from libwebp's VP8X.
    putLe(head, uint32_t(flags | 0x20), 4); // the flags and three reserved bytes
    putLe(head, width - 1, 3);
    putLe(head, height - 1, 3);
    head.insert(head.end(), {'I', 'C', 'C', 'P'});
    putLe(head, uint32_t(icc.size()), 4);
    const size_t padding = icc.size() % 2;
    // The RIFF size counts everything after its first 8 bytes, so head's 38 bytes add 30. Example:
    // a 3145-byte profile (1 padding byte) before a 1000-byte plain file gives 30 + 3145 + 1 + 988
    // = 4164.
    const uint64_t riffSize = head.size() - 8 + icc.size() + padding + (file.size() - rest);
    if (riffSize > 0xFFFFFFFEu) throw ConvertError("WebP result too large for its profile");
    for (int i = 0; i < 4; ++i)
        head[4 + size_t(i)] = uint8_t(riffSize >> (8 * i));
    out.write(head.data(), head.size());
    out.write(icc.data(), icc.size());
    static const uint8_t zero = 0;
    if (padding) out.write(&zero, 1);
    out.write(file.data() + rest, file.size() - rest);
}

} // namespace

void WebpWriter::write(RowSource& source, OutputFile& out, int quality, bool alpha,
                       std::string_view iccProfile) {
    const uint32_t width = source.width();
    const uint32_t height = source.height();
    if (width > kMaxSide || height > kMaxSide)
        throw ConvertError("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                           " px is larger than WebP's " + std::to_string(kMaxSide) + " px a side");
    WebPConfig config = configFor(quality);
    PictureOwner owner;
    if (!WebPPictureInit(&owner.picture)) throw ConvertError("WebP encoder unavailable");
    WebPPicture& picture = owner.picture;
    picture.use_argb = 1;
    picture.width = int(width);
    picture.height = int(height);
    if (!WebPPictureAlloc(&picture)) throw std::bad_alloc();
    fillPicture(source, picture, alpha);

    // With a profile, the encoded file is held in memory, because its header is rebuilt before
    // anything reaches out.
    owner.out = iccProfile.empty() ? &out : nullptr;
    picture.writer = writeToFile;
    picture.custom_ptr = &owner;
    if (WebPEncode(&config, &picture)) {
        if (!iccProfile.empty()) writeWithProfile(owner.held, out, width, height, alpha, iccProfile);
        return;
    }
    // A file error from the callback is rethrown ahead of the encoder's own error code.
    if (owner.writeError) std::rethrow_exception(owner.writeError);
    if (picture.error_code == VP8_ENC_ERROR_OUT_OF_MEMORY ||
        picture.error_code == VP8_ENC_ERROR_BITSTREAM_OUT_OF_MEMORY)
        throw std::bad_alloc();
    throw ConvertError("WebP encoder failed (error " + std::to_string(int(picture.error_code)) + ")");
}

} // namespace nconvert
