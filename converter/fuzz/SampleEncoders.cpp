/*
 * Builds sample files in memory with each format's own library. giflib and libheif write through
 * callbacks that append to a Bytes. libwebp encodes a still and wraps it with its mux for metadata
 * or animation. libtiff writes a temporary file that is read back and deleted. libjpeg writes to a
 * memory destination. The GIF, WebP, TIFF and HEIF builders return empty Bytes when any library
 * call fails.
 */
#include "SampleEncoders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gif_lib.h>
#include <libheif/heif.h>
#include <tiffio.h>
#include <unistd.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <jpeglib.h>

namespace nconvert::samples {

namespace {

// giflib's write callback: it appends everything and returns `length` to report a full write.
int writeToBytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

bool putGifFrame(GifFileType* gif, const SampleEncoders::GifPicture& p, bool inverted) {
    if (p.transparent >= 0 || p.frames > 1) {
        // The four control bytes are: packed flags (bit 0 marks a transparent index), a delay of
        // 10 hundredths of a second in two bytes, and the transparent index.
        const GifByteType control[4] = {GifByteType(p.transparent >= 0 ? 1 : 0), 10, 0,
                                        GifByteType(p.transparent >= 0 ? p.transparent : 0)};
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_ERROR) return false;
    }
    if (EGifPutImageDesc(gif, p.left, p.top, p.width, p.height, p.interlaced, nullptr) == GIF_ERROR)
        return false;
    std::vector<GifPixelType> line(size_t(p.width));
    // Interlaced passes as start row and step: for 10 rows this gives 0, 8; then 4; then 2, 6;
    // then 1, 3, 5, 7, 9.
    static const int start[] = {0, 4, 2, 1};
    static const int step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < (p.interlaced ? 4 : 1); ++pass)
        for (int y = p.interlaced ? start[pass] : 0; y < p.height; y += p.interlaced ? step[pass] : 1) {
            for (int x = 0; x < p.width; ++x) {
                const GifPixelType v = p.indices[size_t(y * p.width + x)];
                // Inverted frames map index v to palette.size() - 1 - v, so with 4 colours 0
                // becomes 3 and 1 becomes 2, and later frames differ from the first.
                line[size_t(x)] = inverted ? GifPixelType(p.palette.size() - 1 - v) : v;
            }
            if (EGifPutLine(gif, line.data(), p.width) == GIF_ERROR) return false;
        }
    return true;
}

} // namespace

Bytes SampleEncoders::gif(const GifPicture& p) {
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, writeToBytes, &error);
    if (!gif) return {};
    int bits = 1;
    // The smallest bit count, at least 1, whose colour table holds the palette: 5 colours need 3
    // bits, a table of 8.
    while ((1u << bits) < p.palette.size())
        ++bits;
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    // Palette entries are 0xRRGGBB.
    for (size_t i = 0; i < p.palette.size(); ++i)
        map->Colors[i] = {GifByteType(p.palette[i] >> 16), GifByteType(p.palette[i] >> 8),
                          GifByteType(p.palette[i])};
    // true selects GIF89, the version that allows the graphic control extension.
    EGifSetGifVersion(gif, true);
    // A screen size of 0 falls back to the frame's own size.
    bool ok = EGifPutScreenDesc(gif, p.screenWidth ? p.screenWidth : p.width,
                                p.screenHeight ? p.screenHeight : p.height, bits, 0, map) != GIF_ERROR;
    for (int f = 0; ok && f < p.frames; ++f)
        ok = putGifFrame(gif, p, f > 0);
    GifFreeMapObject(map);
    // Closing flushes the encoder and frees `gif`; a failure here also makes the result empty.
    if (EGifCloseFile(gif, &error) == GIF_ERROR) ok = false;
    return ok ? out : Bytes{};
}

Bytes SampleEncoders::webp(int w, int h, const Bytes& rgba, bool lossless, int quality, const Bytes& exif,
                           const Bytes& icc, int frames) {
    uint8_t* encoded = nullptr;
    // Rows are w * 4 bytes of RGBA; `quality` matters only for lossy encoding.
    const size_t size = lossless ? WebPEncodeLosslessRGBA(rgba.data(), w, h, w * 4, &encoded)
                                 : WebPEncodeRGBA(rgba.data(), w, h, w * 4, float(quality), &encoded);
    if (size == 0) return {};
    const Bytes still(encoded, encoded + size);
    WebPFree(encoded);
    // With no metadata and a single frame, the plain encoded still is returned without a mux.
    if (exif.empty() && icc.empty() && frames == 1) return still;
    WebPMux* mux = WebPMuxNew();
    const WebPData image{still.data(), still.size()};
    bool ok = true;
    if (frames == 1) {
        ok = WebPMuxSetImage(mux, &image, 1) == WEBP_MUX_OK;
    } else {
        for (int f = 0; ok && f < frames; ++f) {
            const WebPMuxFrameInfo frame{
                image, 0, 0, 100, WEBP_CHUNK_ANMF, WEBP_MUX_DISPOSE_NONE, WEBP_MUX_NO_BLEND, {}};
            ok = WebPMuxPushFrame(mux, &frame, 1) == WEBP_MUX_OK;
        }
        // Background colour 0xffffffff and a loop count of 0, which means repeat forever.
        const WebPMuxAnimParams params{0xffffffffu, 0};
        ok = ok && WebPMuxSetAnimationParams(mux, &params) == WEBP_MUX_OK;
    }
    const WebPData exifData{exif.data(), exif.size()};
    const WebPData iccData{icc.data(), icc.size()};
    if (ok && !exif.empty()) ok = WebPMuxSetChunk(mux, "EXIF", &exifData, 1) == WEBP_MUX_OK;
    if (ok && !icc.empty()) ok = WebPMuxSetChunk(mux, "ICCP", &iccData, 1) == WEBP_MUX_OK;
    WebPData assembled{};
    ok = ok && WebPMuxAssemble(mux, &assembled) == WEBP_MUX_OK;
    WebPMuxDelete(mux);
    // The bytes are copied before WebPDataClear releases the assembled buffer.
    Bytes out = ok ? Bytes(assembled.bytes, assembled.bytes + assembled.size) : Bytes{};
    WebPDataClear(&assembled);
    return out;
}

namespace {

// One page (directory) of the TIFF open in `t`.
bool writeTiffPage(TIFF* t, const SampleEncoders::TiffPicture& p) {
    // Sets the page's tags, packs the samples into rows of rowBytes each, then writes them as
    // 16x16 tiles, as one plane per channel, or as contiguous strips.
    bool ok = true;
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(p.width));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(p.height));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(p.bits));
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, uint16_t(p.perPixel));
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, uint16_t(p.photometric));
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, p.separate ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ORIENTATION, uint16_t(p.orientation));
    TIFFSetField(t, TIFFTAG_COMPRESSION, p.deflate ? COMPRESSION_ADOBE_DEFLATE : COMPRESSION_NONE);
    TIFFSetField(t, TIFFTAG_SAMPLEFORMAT, uint16_t(p.sampleFormat));
    if (p.predictor) TIFFSetField(t, TIFFTAG_PREDICTOR, uint16_t(p.predictor));
    if (p.extra) {
        const uint16_t kind = uint16_t(p.extra);
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &kind);
    }
    if (!p.colourMap.empty()) {
        // The colour map holds 2^bits entries for each channel, stored red, then green, then blue:
        // for 4 bits, three runs of 16.
        const size_t n = size_t(1) << p.bits;
        TIFFSetField(t, TIFFTAG_COLORMAP, p.colourMap.data(), p.colourMap.data() + n,
                     p.colourMap.data() + 2 * n);
    }
    // Bytes per row, rounded up: 3 one-bit samples need (3 + 7) / 8 = 1 byte.
    const size_t rowBytes = (size_t(p.width) * p.perPixel * p.bits + 7) / 8;
    std::vector<uint8_t> packed(rowBytes * size_t(p.height));
    // Ready-made bytes in `raw` replace the packing below, and the loop condition then skips it.
    if (!p.raw.empty()) packed = p.raw;
    for (size_t i = 0; p.raw.empty() && i < size_t(p.width) * p.perPixel * size_t(p.height); ++i) {
        const size_t row = i / (size_t(p.width) * p.perPixel), col = i % (size_t(p.width) * p.perPixel);
        uint8_t* r = packed.data() + row * rowBytes;
        if (p.bits == 16)
            std::memcpy(r + col * 2, &p.samples[i], 2);
        else if (p.bits == 8)
            r[col] = uint8_t(p.samples[i]);
        else
            r[col * p.bits / 8] |= uint8_t(p.samples[i] << (8 - p.bits - col * p.bits % 8));
    }
    if (p.tiled) {
        // Edge tiles are zero-padded: a width of 20 gives tiles at x 0 and 16, the second copying
        // 4 pixels.
        TIFFSetField(t, TIFFTAG_TILEWIDTH, 16u);
        TIFFSetField(t, TIFFTAG_TILELENGTH, 16u);
        const size_t px = size_t(p.perPixel) * p.bits / 8; // tiled samples: 8 or 16 bits only
        std::vector<uint8_t> tile(16 * 16 * px);
        for (int ty = 0; ok && ty < p.height; ty += 16)
            for (int tx = 0; ok && tx < p.width; tx += 16) {
                std::fill(tile.begin(), tile.end(), 0);
                for (int y = ty; y < std::min(ty + 16, p.height); ++y)
                    std::memcpy(tile.data() + size_t(y - ty) * 16 * px,
                                packed.data() + size_t(y) * rowBytes + tx * px,
                                size_t(std::min(16, p.width - tx)) * px);
                ok = TIFFWriteTile(t, tile.data(), uint32_t(tx), uint32_t(ty), 0, 0) >= 0;
            }
    } else if (p.separate) {
        // Channel c is gathered from the packed rows into `plane` and written as its own scanlines
        // with sample index c. This path handles only 8- and 16-bit samples.
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 4u);
        const size_t bytes = size_t(p.bits) / 8, px = size_t(p.perPixel) * bytes;
        std::vector<uint8_t> plane(size_t(p.width) * bytes);
        for (int c = 0; ok && c < p.perPixel; ++c)
            for (int y = 0; ok && y < p.height; ++y) {
                for (int x = 0; x < p.width; ++x)
                    std::memcpy(plane.data() + size_t(x) * bytes,
                                packed.data() + size_t(y) * rowBytes + size_t(x) * px + size_t(c) * bytes,
                                bytes);
                ok = TIFFWriteScanline(t, plane.data(), uint32_t(y), uint16_t(c)) >= 0;
            }
    } else {
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 4u);
        for (int y = 0; ok && y < p.height; ++y)
            ok = TIFFWriteScanline(t, packed.data() + size_t(y) * rowBytes, uint32_t(y), 0) >= 0;
    }
    return ok;
}

} // namespace

Bytes SampleEncoders::tiff(const TiffPicture& p) {
    // mkstemp makes a unique name. The descriptor is closed because TIFFOpen opens the file by
    // path.
    char path[] = "/tmp/nconvert-sample-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return {};
    close(fd);
    TIFF* t = TIFFOpen(path, "w");
    bool ok = t != nullptr;
    if (ok) {
        // At least one page, all showing the same picture. A directory is written after every page
        // but the last, which TIFFClose writes: with 3 pages, after pages 0 and 1.
        for (int page = 0; ok && page < std::max(1, p.pages); ++page)
            ok = writeTiffPage(t, p) && (page + 1 == std::max(1, p.pages) || TIFFWriteDirectory(t));
        TIFFClose(t);
    }
    Bytes out;
    // The file is read back only on success and deleted in every case.
    if (FILE* f = ok ? std::fopen(path, "rb") : nullptr) {
        uint8_t buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            out.insert(out.end(), buffer, buffer + n);
        std::fclose(f);
    }
    unlink(path);
    return out;
}

namespace {

// libheif's writer callback appends each block and always reports success.
heif_error appendBytes(heif_context*, const void* data, size_t size, void* user) {
    auto* out = static_cast<Bytes*>(user);
    out->insert(out->end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

} // namespace

// Encodes 8-bit interleaved RGB as AVIF or HEIC. Each row is copied at the plane's own stride,
// which may exceed w * 3.
Bytes SampleEncoders::heif(int w, int h, const Bytes& rgb, bool avif, int quality, int nclxPrimaries) {
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_image* image = nullptr;
    Bytes out;
    bool ok = heif_context_get_encoder_for_format(
                  context, avif ? heif_compression_AV1 : heif_compression_HEVC, &encoder)
                  .code == heif_error_Ok;
    ok = ok && heif_image_create(w, h, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image).code ==
                   heif_error_Ok;
    ok = ok && heif_image_add_plane(image, heif_channel_interleaved, w, h, 8).code == heif_error_Ok;
    if (ok) {
        int stride = 0;
        uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
        for (int y = 0; y < h; ++y)
            std::memcpy(plane + size_t(y) * size_t(stride), rgb.data() + size_t(y) * size_t(w) * 3,
                        size_t(w) * 3);
        heif_encoder_set_lossy_quality(encoder, quality);
        heif_color_profile_nclx* nclx = heif_nclx_color_profile_alloc();
        // With nonzero nclxPrimaries, the profile gets those primaries, the sRGB transfer, the
        // BT.601 matrix and full range.
        if (nclxPrimaries && nclx) {
            nclx->color_primaries = heif_color_primaries(nclxPrimaries);
            nclx->transfer_characteristics = heif_transfer_characteristic_IEC_61966_2_1;
            nclx->matrix_coefficients = heif_matrix_coefficients_ITU_R_BT_601_6;
            nclx->full_range_flag = 1;
            ok = heif_image_set_nclx_color_profile(image, nclx).code == heif_error_Ok;
        }
        heif_encoding_options* options = heif_encoding_options_alloc();
        // The encoder is told to write the same nclx profile.
        if (nclxPrimaries && options) options->output_nclx_profile = nclx;
        ok = ok && heif_context_encode_image(context, image, encoder, options, nullptr).code == heif_error_Ok;
        heif_encoding_options_free(options);
        // The profile and options are freed only after encoding, which is the last use of both.
        heif_nclx_color_profile_free(nclx);
    }
    heif_writer writer{1, appendBytes};
    // The file is written only if every earlier step succeeded.
    ok = ok && heif_context_write(context, &writer, &out).code == heif_error_Ok;
    if (image) heif_image_release(image);
    if (encoder) heif_encoder_release(encoder);
    heif_context_free(context);
    return ok ? out : Bytes{};
}

namespace {

// A JPEG of `components` samples a pixel in `in`, made in memory by libjpeg: `setUp` chooses what
// differs from its defaults; `icc`, when given, is embedded.
Bytes compressJpeg(int w, int h, int components, J_COLOR_SPACE in, const Bytes& samples,
                   const std::function<void(jpeg_compress_struct&)>& setUp, const Bytes& icc = {}) {
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* data = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &data, &size);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = components;
    c.in_color_space = in;
    // jpeg_set_defaults reads in_color_space, so it must follow the fields above. setUp runs after
    // it so its choices override the defaults.
    jpeg_set_defaults(&c);
    setUp(c);
    jpeg_start_compress(&c, TRUE);
    // The ICC profile goes after start_compress and before the first scanline, where libjpeg
    // accepts markers.
    if (!icc.empty()) jpeg_write_icc_profile(&c, icc.data(), unsigned(icc.size()));
    for (int y = 0; y < h; ++y) {
        // libjpeg takes non-const rows; the samples are only read.
        JSAMPROW row = const_cast<JSAMPLE*>(samples.data() + size_t(y) * size_t(w) * size_t(components));
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    Bytes out(data, data + size);
    jpeg_destroy_compress(&c);
    // The memory destination's buffer is released with free once copied into `out`.
    std::free(data);
    return out;
}

} // namespace

Bytes SampleEncoders::cmykJpeg(int w, int h, const Bytes& inks, bool adobe, bool ycck, const Bytes& icc) {
    return compressJpeg(
        w, h, 4, JCS_CMYK, inks,
        [&](jpeg_compress_struct& c) {
            // The input stays CMYK; `ycck` only chooses the colour space stored in the file.
            jpeg_set_colorspace(&c, ycck ? JCS_YCCK : JCS_CMYK);
            c.write_Adobe_marker = adobe ? TRUE : FALSE;
            jpeg_set_quality(&c, 95, TRUE);
        },
        icc);
}

Bytes SampleEncoders::rgbJpeg(int w, int h, const Bytes& rgb, int quality, bool fullColour, bool optimise,
                              bool fastDct) {
    return compressJpeg(w, h, 3, JCS_RGB, rgb, [&](jpeg_compress_struct& c) {
        jpeg_set_quality(&c, quality, TRUE);
        // Sampling factors of 1 for every component turn off chroma subsampling.
        if (fullColour)
            for (int i = 0; i < c.num_components; ++i)
                c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
        c.optimize_coding = optimise ? TRUE : FALSE;
        // Chooses between the fast integer DCT and the slower, accurate one.
        c.dct_method = fastDct ? JDCT_IFAST : JDCT_ISLOW;
    });
}

} // namespace nconvert::samples
