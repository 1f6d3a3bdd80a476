/*
 * Decodes a HEIF or AVIF primary picture through libheif, whose entry points are looked up at run
 * time on first use. A Cursor over the InputFile feeds libheif's reader callbacks, and Held frees
 * libheif's objects on every exit. The constructor checks the claimed size against the limits and
 * the file's length, decodes to interleaved RGB(A), copies or rescales the samples into the stored
 * rows, then builds a colour transform from an ICC profile or an nclx description and calls
 * finish.
 */
#include "HeifReader.h"

#include "ConvertError.h"
#include "InputFile.h"
#include "SharedLibrary.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <libheif/heif.h>
#include <string>
#include <vector>

namespace nconvert {

namespace {

// The libheif entry points used; their types come from heif.h.
struct LibHeif {
    // Each member has exactly the type of the libheif function it will point to, so the calls are
    // checked at compile time.
    decltype(&heif_init) init = nullptr;
    decltype(&heif_context_alloc) contextAlloc = nullptr;
    decltype(&heif_context_free) contextFree = nullptr;
    decltype(&heif_context_read_from_reader) readFromReader = nullptr;
    decltype(&heif_context_set_maximum_image_size_limit) setMaximumSize = nullptr;
    decltype(&heif_context_get_primary_image_handle) primaryHandle = nullptr;
    decltype(&heif_image_handle_release) handleRelease = nullptr;
    decltype(&heif_image_handle_get_width) handleWidth = nullptr;
    decltype(&heif_image_handle_get_height) handleHeight = nullptr;
    decltype(&heif_image_handle_has_alpha_channel) hasAlpha = nullptr;
    decltype(&heif_image_handle_get_luma_bits_per_pixel) lumaBits = nullptr;
    decltype(&heif_image_handle_get_color_profile_type) profileType = nullptr;
    decltype(&heif_image_handle_get_raw_color_profile_size) profileSize = nullptr;
    decltype(&heif_image_handle_get_raw_color_profile) rawProfile = nullptr;
    decltype(&heif_image_handle_get_nclx_color_profile) nclxProfile = nullptr;
    decltype(&heif_nclx_color_profile_free) nclxFree = nullptr;
    decltype(&heif_decode_image) decode = nullptr;
    decltype(&heif_image_release) imageRelease = nullptr;
    decltype(&heif_image_get_width) imageWidth = nullptr;
    decltype(&heif_image_get_height) imageHeight = nullptr;
    decltype(&heif_image_get_bits_per_pixel_range) bitsRange = nullptr;
    decltype(&heif_image_get_plane_readonly) plane = nullptr;
};

const LibHeif& libHeif() {
    static LibHeif api;
    static bool loaded = false;
    // loaded is set only after every lookup and init succeed, so a failed attempt throws again on
    // the next call rather than handing out null pointers.
    if (loaded) return api;
    void* lib = SharedLibrary::open("libheif.so.1");
    if (!lib) throw ConvertError("HEIC and AVIF support needs libheif (libheif.so.1 not installed)");
    using L = SharedLibrary;
    // All lookups are chained with &&, so the first missing symbol stops the chain and the whole
    // library is refused.
    if (!(L::lookUp(lib, "heif_init", api.init) && L::lookUp(lib, "heif_context_alloc", api.contextAlloc) &&
          L::lookUp(lib, "heif_context_free", api.contextFree) &&
          L::lookUp(lib, "heif_context_read_from_reader", api.readFromReader) &&
          L::lookUp(lib, "heif_context_set_maximum_image_size_limit", api.setMaximumSize) &&
          L::lookUp(lib, "heif_context_get_primary_image_handle", api.primaryHandle) &&
          L::lookUp(lib, "heif_image_handle_release", api.handleRelease) &&
          L::lookUp(lib, "heif_image_handle_get_width", api.handleWidth) &&
          L::lookUp(lib, "heif_image_handle_get_height", api.handleHeight) &&
          L::lookUp(lib, "heif_image_handle_has_alpha_channel", api.hasAlpha) &&
          L::lookUp(lib, "heif_image_handle_get_luma_bits_per_pixel", api.lumaBits) &&
          L::lookUp(lib, "heif_image_handle_get_color_profile_type", api.profileType) &&
          L::lookUp(lib, "heif_image_handle_get_raw_color_profile_size", api.profileSize) &&
          L::lookUp(lib, "heif_image_handle_get_raw_color_profile", api.rawProfile) &&
          L::lookUp(lib, "heif_image_handle_get_nclx_color_profile", api.nclxProfile) &&
          L::lookUp(lib, "heif_nclx_color_profile_free", api.nclxFree) &&
          L::lookUp(lib, "heif_decode_image", api.decode) &&
          L::lookUp(lib, "heif_image_release", api.imageRelease) &&
          L::lookUp(lib, "heif_image_get_width", api.imageWidth) &&
          L::lookUp(lib, "heif_image_get_height", api.imageHeight) &&
          L::lookUp(lib, "heif_image_get_bits_per_pixel_range", api.bitsRange) &&
          L::lookUp(lib, "heif_image_get_plane_readonly", api.plane)))
        throw ConvertError("HEIC and AVIF support needs libheif 1.13 or later");
    // Registers the decoder plugins where libheif keeps them apart (libde265, dav1d, aom).
    api.init(nullptr);
    loaded = true;
    return api;
}

// A picture past kLargePixels (a grid of tiles, as a rule) that holds less than a byte for every
// kMostPixelsPerByte pixels is refused before it is decoded: tiles that are not there, or one tile
// named over and over, would take gigabytes and minutes. Smaller pictures, flat screenshots whose
// few bytes stand for millions of pixels among them, are decoded whatever their size on disk.
constexpr uint64_t kLargePixels = uint64_t(1) << 26;
// 1 << 26 is 67,108,864 pixels. For example, 20000 x 20000 (400M pixels) from a 100 KiB file is
// refused, since 102,400 x 1024 is about 105M; 10000 x 10000 from 200 KiB passes, since that
// allows about 210M.
constexpr uint64_t kMostPixelsPerByte = 1024;

// The reader state libheif passes back to each callback: which file, and where the next read
// starts.
struct Cursor {
    const InputFile* file;
    uint64_t offset;
};

int64_t position(void* c) {
    return int64_t(static_cast<Cursor*>(c)->offset);
}
// These callbacks return 0 for success and non-zero for failure; a short read counts as failure
// and leaves the offset unmoved.
int readBytes(void* out, size_t size, void* user) {
    auto* c = static_cast<Cursor*>(user);
    if (c->file->readAt(out, size, c->offset) != size) return 1;
    c->offset += size;
    return 0;
}
// A seek to exactly the file size is allowed; a negative position or one past the end is refused.
int seekTo(int64_t at, void* user) {
    auto* c = static_cast<Cursor*>(user);
    if (at < 0 || uint64_t(at) > c->file->size()) return 1;
    c->offset = uint64_t(at);
    return 0;
}
// The whole file is already available, so a size is either reached at once or lies beyond the end;
// libheif is never asked to wait.
heif_reader_grow_status growTo(int64_t size, void* user) {
    return size >= 0 && uint64_t(size) <= static_cast<Cursor*>(user)->file->size()
               ? heif_reader_grow_status_size_reached
               : heif_reader_grow_status_size_beyond_eof;
}

// Frees whatever libheif handed out, whichever way the reader is left.
struct Held {
    heif_context* context = nullptr;
    heif_image_handle* handle = nullptr;
    heif_image* image = nullptr;
    // Released in reverse order of acquisition: the image, then the handle, then the context.
    // libHeif() is already loaded here because the constructor called it first.
    ~Held() {
        const LibHeif& h = libHeif();
        if (image) h.imageRelease(image);
        if (handle) h.handleRelease(handle);
        if (context) h.contextFree(context);
    }
};

void check(const heif_error& e) {
    if (e.code == heif_error_Ok) return;
    // libheif's own limits refuse a size as if memory had run out: it is the file that lies.
    if (e.subcode == heif_suberror_Security_limit_exceeded)
        throw ConvertError("the HEIF claims a larger size than any picture may have");
    // An allocation failure inside libheif is raised as the standard out-of-memory exception, like
    // one in this program.
    if (e.code == heif_error_Memory_allocation_error) throw std::bad_alloc();
    const std::string text = e.message && e.message[0] ? e.message : "unknown error";
    if (e.code == heif_error_Unsupported_feature || e.code == heif_error_Unsupported_filetype ||
        e.code == heif_error_Decoder_plugin_error)
        throw ConvertError("unsupported HEIF picture: " + text);
    throw ConvertError("corrupt HEIF: " + text);
}

} // namespace

HeifReader::HeifReader(const InputFile& file, const Limits& limits) {
    const LibHeif& h = libHeif();
    // The first field is the reader interface version; the struct is static because libheif only
    // reads it, while the per-file state travels in cursor.
    static const heif_reader reader{1, position, readBytes, seekTo, growTo};
    Cursor cursor{&file, 0};
    Held held;
    held.context = h.contextAlloc();
    if (!held.context) throw std::bad_alloc();
    // libheif takes an int, so the limit is clamped to INT_MAX before the cast.
    h.setMaximumSize(held.context, int(std::min<uint32_t>(limits.maxDimension, INT_MAX)));
    check(h.readFromReader(held.context, &reader, &cursor, nullptr));
    check(h.primaryHandle(held.context, &held.handle));
    const int w = h.handleWidth(held.handle);
    const int hgt = h.handleHeight(held.handle);
    const bool alpha = h.hasAlpha(held.handle) != 0;
    // Any luma depth above 8 bits gives Rgba16, even without alpha, since Rgb16 is not used here.
    const bool wide = h.lumaBits(held.handle) > 8;
    const Layout layout = wide ? Layout::Rgba16 : alpha ? Layout::Rgba8 : Layout::Rgb8;
    // Checked before decoding, which holds the picture more than once.
    if (w <= 0 || hgt <= 0) throw ConvertError("HEIF picture has no pixels");
    // Nor is a large size decoded that the file is far too small to hold.
    const uint64_t claimed = uint64_t(w) * uint64_t(hgt);
    // Both conditions must hold: small pictures pass regardless of file size, and large ones need
    // enough bytes.
    if (claimed > kLargePixels && claimed > file.size() * kMostPixelsPerByte)
        throw ConvertError("the HEIF claims " + std::to_string(w) + " x " + std::to_string(hgt) +
                           " pixels but holds only " + std::to_string(file.size()) + " bytes");
    // allocate applies maxDimension and maxDecodedBytes before decoding, which holds the picture
    // more than once.
    allocate(uint32_t(w), uint32_t(hgt), layout, limits, "HEIF");

    // The chroma asked for matches layout byte for byte, so 8-bit rows can be copied without
    // conversion.
    const heif_chroma chroma =
        wide    ? (alpha ? heif_chroma_interleaved_RRGGBBAA_LE : heif_chroma_interleaved_RRGGBB_LE)
        : alpha ? heif_chroma_interleaved_RGBA
                : heif_chroma_interleaved_RGB;
    check(h.decode(held.handle, &held.image, heif_colorspace_RGB, chroma, nullptr));
    // The stored rows were sized from the handle, so a decode of another size would overrun or
    // leave rows unfilled.
    if (h.imageWidth(held.image, heif_channel_interleaved) != w ||
        h.imageHeight(held.image, heif_channel_interleaved) != hgt)
        throw ConvertError("corrupt HEIF: decoded size differs from the stated one");
    int stride = 0;
    const uint8_t* pixels = h.plane(held.image, heif_channel_interleaved, &stride);
    const size_t channels = alpha ? 4 : 3;
    const size_t rowBytes = size_t(w) * channels * (wide ? 2 : 1);
    // A stride shorter than a row would make rows overlap or read past the plane.
    if (!pixels || stride < 0 || size_t(stride) < rowBytes) throw ConvertError("corrupt HEIF: no pixels");
    const int bits = wide ? h.bitsRange(held.image, heif_channel_interleaved) : 8;
    // A bit range outside 1 to 16 is taken as full 16-bit; 10 bits give top = 1023.
    const uint32_t top = bits > 0 && bits <= 16 ? (1u << bits) - 1 : 65535u;
    for (int y = 0; y < hgt; ++y) {
        const uint8_t* in = pixels + size_t(y) * size_t(stride);
        uint8_t* out = storedRow(uint32_t(y));
        if (!wide) {
            std::memcpy(out, in, rowBytes);
            continue;
        }
        // 10- or 12-bit samples, little-endian, spread over the 16-bit range; opaque without alpha.
        for (size_t x = 0; x < size_t(w); ++x) {
            uint16_t v[4] = {0, 0, 0, 65535};
            for (size_t k = 0; k < channels; ++k) {
                const size_t at = 2 * (x * channels + k);
                // Two bytes, low byte first, clamped to top so a stray high value cannot exceed
                // 65535 after scaling.
                const uint32_t s = std::min<uint32_t>(uint32_t(in[at]) | uint32_t(in[at + 1]) << 8, top);
                // Rounded rescale to the 16-bit range: with top 1023, 1023 becomes 65535 and 512
                // becomes (512 x 65535 + 511) / 1023 = 32800.
                v[k] = uint16_t((s * 65535u + top / 2) / top);
            }
            // Always 8 bytes per pixel, matching Rgba16; with three channels, v[3] stays 65535,
            // fully opaque.
            std::memcpy(out + 8 * x, v, sizeof v);
        }
    }

    std::unique_ptr<ColourTransform> colour;
    const heif_color_profile_type type = h.profileType(held.handle);
    // An embedded ICC profile takes precedence; the nclx description is consulted only when there
    // is none.
    if (type == heif_color_profile_type_prof || type == heif_color_profile_type_rICC) {
        std::vector<uint8_t> icc(h.profileSize(held.handle));
        // An empty or unreadable profile leaves colour null, so the samples are kept as decoded.
        if (!icc.empty() && h.rawProfile(held.handle, icc.data()).code == heif_error_Ok)
            colour = ColourTransform::fromIcc(icc.data(), icc.size(), layout, false, file.name());
    } else if (heif_color_profile_nclx* nclx = nullptr;
               h.nclxProfile(held.handle, &nclx).code == heif_error_Ok && nclx) {
        // Without an ICC profile, the colour description's primaries and curve say the same.
        colour = ColourTransform::fromNclx(int(nclx->color_primaries), int(nclx->transfer_characteristics),
                                           layout, file.name());
        // Freed only after its two fields have been copied out.
        h.nclxFree(nclx);
    }
    // Orientation 1: the rows are handed out as libheif decoded them.
    finish(std::move(colour), 1);
}

} // namespace nconvert
