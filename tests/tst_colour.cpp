// Colour-tagged pictures through the real nconvert executable: PNG gamma, chromaticities and ICC
// profiles, JPEG and WebP ICC profiles are converted to sRGB; sRGB-tagged and untagged pictures keep
// their bytes; damaged profiles are ignored with one warning. Profiles are made here with Little CMS, and
// expected values come from closed-form sRGB maths or from an unoptimised floating-point Little
// CMS transform, not from the converter's 8- and 16-bit path.
#include "SampleEncoders.h"
#include "support/ConverterRun.h"
#include "support/FileBytes.h"
#include "support/LcmsProfiles.h"

#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <lcms2.h>
#include <libheif/heif.h>
#include <png.h>
#include <vector>
#include <webp/decode.h>
#include <webp/mux.h>
#include <zlib.h>

namespace {

RunResult convertToPng(const QString& path) {
    return runProgram(QStringLiteral(NCONVERT_PATH), {"-out", "png", path});
}

// Standard sRGB transfer function applied to linear light, clamped to 0..1 first so the power
// never sees a negative or oversized value. Example: 0.5 gives 1.055 × 0.5^(1/2.4) − 0.055 ≈
// 0.7354, which is 188 of 255; values at or below 0.0031308 take the straight segment, 12.92 ×
// linear.
double srgbEncode(double linear) {
    linear = std::clamp(linear, 0.0, 1.0);
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

// Four bytes, most significant first, as PNG chunk fields and ICC headers store integers; 100000
// becomes 00 01 86 A0.
QByteArray be32(uint32_t v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char(v >> (24 - 8 * i));
    return b;
}

// Colour chunks as raw bytes, so damaged profiles reach the file unchecked by the PNG writer.
struct Chunk {
    // Four-letter chunk type; png_write_chunk reads exactly four bytes from it, so no terminator
    // is needed.
    const char* type;
    // The chunk body only; libpng adds the length and CRC around it.
    QByteArray data;
};

// PNG's gAMA holds 100000 divided by the decoding exponent: 100000 is linear (exponent 1.0), 55556
// is exponent 1.8 and 45455 is exponent 2.2.
Chunk gamaChunk(uint32_t gamma) {
    return {"gAMA", be32(gamma)};
}

// iCCP's body is a profile name ending in NUL (the 5-byte QByteArray keeps the terminator of
// "test"), a zero compression-method byte, then the zlib stream. compressBound gives the
// worst-case size, compress2 shrinks `size` to the bytes it produced, and left() drops the unused
// tail.
Chunk iccpChunk(const QByteArray& profile) {
    uLongf size = compressBound(uLong(profile.size()));
    QByteArray packed(int(size), '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
              reinterpret_cast<const Bytef*>(profile.constData()), uLong(profile.size()), 9);
    return {"iCCP", QByteArray("test", 5) + QByteArray(1, '\0') + packed.left(int(size))};
}

// `samples` row-major, 1 to 4 per pixel by colour type; 8- or 16-bit.
bool writePng(const QString& path, int w, int h, int colourType, int depth,
              const std::vector<uint16_t>& samples, const std::vector<Chunk>& chunks) {
    FILE* f = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by longjmp back to this point; the structs and the file are released
    // and false is returned, so the caller's QVERIFY fails instead of the test process ending.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), depth, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Extra chunks go after png_write_info and before the first row, so they precede IDAT, where
    // PNG requires colour chunks to be.
    for (const Chunk& c : chunks)
        png_write_chunk(png, reinterpret_cast<png_const_bytep>(c.type),
                        reinterpret_cast<png_const_bytep>(c.data.constData()), size_t(c.data.size()));
    // Samples per pixel by PNG colour type: 0 grey, 4 grey with alpha, 2 RGB, and any other type
    // is counted as 4, which is right for 6 (RGBA).
    const int channels = colourType == 0 ? 1 : colourType == 4 ? 2 : colourType == 2 ? 3 : 4;
    std::vector<uint8_t> row(size_t(w) * channels * (depth / 8));
    for (int y = 0; y < h; ++y) {
        // At 16 bits each sample is stored high byte first, PNG's byte order; at 8 bits only the
        // low byte of each uint16_t is kept, so callers pass 0..255 there.
        for (int i = 0; i < w * channels; ++i) {
            const uint16_t v = samples[size_t(y) * w * channels + i];
            if (depth == 16)
                row[2 * i] = uint8_t(v >> 8), row[2 * i + 1] = uint8_t(v);
            else
                row[i] = uint8_t(v);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // fclose's result is checked because buffered bytes reach the file only when it is closed.
    return std::fclose(f) == 0;
}

// An 8-bit RGB picture of 256 x 4 pixels in which every channel takes every value, and strong
// colours that Display P3 holds and sRGB does not.
std::vector<uint16_t> rgbRamp(int* w, int* h) {
    *w = 256, *h = 4;
    // Three samples per pixel, R then G then B, row-major, as writePng expects for colour type 2.
    std::vector<uint16_t> s;
    for (int y = 0; y < *h; ++y)
        for (int x = 0; x < *w; ++x) {
            // Red walks 0..255 across each row.
            s.push_back(uint16_t(x));
            // Multiplying by the odd number 7 permutes 0..255 modulo 256, so each row still holds
            // every green value, while the y term shifts the rows apart; at x = 10, y = 1 green is
            // 120.
            s.push_back(uint16_t((x * 7 + y * 50) & 255));
            // Blue runs downwards, shifted per row; at x = 10, y = 1 it is (245 + 30) & 255 = 19.
            s.push_back(uint16_t((255 - x + y * 30) & 255));
        }
    return s;
}

// Expected sRGB bytes of 8-bit RGB samples from an unoptimised double-precision transform.
std::vector<int> throughProfile(const QByteArray& profile, const std::vector<int>& rgb) {
    // The source is the given profile and the destination Little CMS's built-in sRGB; both are
    // closed after this single transform.
    cmsHPROFILE in = cmsOpenProfileFromMem(profile.constData(), cmsUInt32Number(profile.size()));
    cmsHPROFILE out = cmsCreate_sRGBProfile();
    cmsHTRANSFORM t =
        cmsCreateTransform(in, TYPE_RGB_DBL, out, TYPE_RGB_DBL, INTENT_PERCEPTUAL, cmsFLAGS_NOOPTIMIZE);
    std::vector<double> values(rgb.begin(), rgb.end());
    // 8-bit values scaled to 0..1, the range the double-precision RGB formats use.
    for (double& v : values)
        v /= 255.0;
    // Transformed in place; the pixel count is the sample count over three, so `rgb` must hold
    // whole triples.
    cmsDoTransform(t, values.data(), values.data(), cmsUInt32Number(values.size() / 3));
    cmsDeleteTransform(t);
    cmsCloseProfile(in);
    cmsCloseProfile(out);
    std::vector<int> result;
    for (double v : values)
        result.push_back(int(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)));
    return result;
}

// The output's samples as R, G, B ints, row-major.
std::vector<int> outputSamples(const QString& png) {
    // RGB32 drops alpha, so only colour channels are compared; an unreadable file gives a null
    // image and therefore an empty vector, which callers catch with empty() or by the size check
    // in firstDifference.
    const QImage image = QImage(png).convertToFormat(QImage::Format_RGB32);
    std::vector<int> s;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            s.insert(s.end(), {qRed(p), qGreen(p), qBlue(p)});
        }
    return s;
}

// 8-bit R G B samples as an AVIF whose nclx description names `primaries`.
QByteArray avifOf(int w, int h, const std::vector<uint16_t>& samples, int primaries) {
    const auto bytes =
        nconvert::samples::SampleEncoders::heif(w, h, {samples.begin(), samples.end()}, true, 90, primaries);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Likewise as a lossless WebP that carries the ICC profile `icc`.
QByteArray webpOf(int w, int h, const std::vector<uint16_t>& samples, const QByteArray& icc) {
    nconvert::samples::Bytes rgba;
    // Each RGB triple gains an opaque alpha of 255 to form the RGBA input the encoder takes.
    for (size_t i = 0; i < samples.size(); i += 3)
        rgba.insert(rgba.end(), {uint8_t(samples[i]), uint8_t(samples[i + 1]), uint8_t(samples[i + 2]), 255});
    const auto bytes =
        nconvert::samples::SampleEncoders::webp(w, h, rgba, true, 90, {}, {icc.begin(), icc.end()});
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// The 8-bit RGB samples libheif decodes, without any colour conversion; empty unless the file
// describes its colours by an nclx box with these primaries alone, without an ICC profile.
std::vector<uint16_t> decodedNclxOnly(const QByteArray& file, int primaries) {
    // Stays empty on every failure path, so callers detect a wrong or unreadable file by its size.
    std::vector<uint16_t> samples;
    heif_context* context = heif_context_alloc();
    heif_image_handle* handle = nullptr;
    heif_image* image = nullptr;
    heif_color_profile_nclx* nclx = nullptr;
    // The && chain stops at the first failing step: read the file, get the primary image, require
    // a colour profile of type nclx (an image carrying an ICC profile reports another type), fetch
    // the nclx struct, compare its primaries, then decode to interleaved RGB. The bytes are read
    // without a copy, so `file` must outlive the context, which it does within this call.
    if (heif_context_read_from_memory_without_copy(context, file.constData(), size_t(file.size()), nullptr)
                .code == heif_error_Ok &&
        heif_context_get_primary_image_handle(context, &handle).code == heif_error_Ok &&
        heif_image_handle_get_color_profile_type(handle) == heif_color_profile_type_nclx &&
        heif_image_handle_get_nclx_color_profile(handle, &nclx).code == heif_error_Ok &&
        int(nclx->color_primaries) == primaries &&
        heif_decode_image(handle, &image, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr).code ==
            heif_error_Ok) {
        int stride = 0;
        // The stride may be wider than w × 3 bytes, so each row is copied separately from its own
        // start.
        const uint8_t* plane = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
        const int w = heif_image_get_width(image, heif_channel_interleaved);
        for (int y = 0; plane && y < heif_image_get_height(image, heif_channel_interleaved); ++y)
            samples.insert(samples.end(), plane + y * stride, plane + y * stride + w * 3);
    }
    // Each object is released only if its step was reached, and the context last, after everything
    // taken from it.
    if (nclx) heif_nclx_color_profile_free(nclx);
    if (image) heif_image_release(image);
    if (handle) heif_image_handle_release(handle);
    heif_context_free(context);
    return samples;
}

// A profile's description, as Little CMS reads it.
QString profileName(const QByteArray& icc) {
    cmsHPROFILE profile = cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size()));
    // Zero-filled so that a profile that fails to open, or has no description, yields an empty
    // string rather than garbage.
    char text[256] = {};
    if (profile) cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", text, sizeof text);
    if (profile) cmsCloseProfile(profile);
    return QString::fromLatin1(text);
}

// Returns an empty string when the vectors are the same length and every sample lies within
// `tolerance`; otherwise it describes the first mismatch. Samples are R, G, B triples, so sample 7
// is pixel 7 / 3 = 2, its green.
QString firstDifference(const std::vector<int>& got, const std::vector<int>& want, int tolerance) {
    if (got.size() != want.size())
        return QStringLiteral("%1 samples, expected %2").arg(got.size()).arg(want.size());
    for (size_t i = 0; i < got.size(); ++i)
        if (std::abs(got[i] - want[i]) > tolerance)
            return QStringLiteral("sample %1 (pixel %2): %3, expected %4")
                .arg(i)
                .arg(i / 3)
                .arg(got[i])
                .arg(want[i]);
    return {};
}

// Splices an ICC profile into a JPEG after its first segment, as APP2 segments split at `splitAt`;
// `reversed` stores the second part first (readers must follow the sequence numbers).
QByteArray withIccSegments(const QByteArray& jpeg, const QByteArray& profile, int splitAt, bool reversed) {
    // Each segment body is "ICC_PROFILE" with its NUL (12 bytes), the one-based sequence number,
    // the segment count (always 2 here), then that part of the profile.
    auto segment = [&](int seq, const QByteArray& part) {
        QByteArray body = QByteArray("ICC_PROFILE", 12) + char(seq) + char(2) + part;
        // The length field counts its own two bytes and the body but not the FF E2 marker, so a
        // part may hold at most 65535 − 16 bytes.
        const int length = body.size() + 2;
        return QByteArray("\xFF\xE2", 2) + char(length >> 8) + char(length & 0xff) + body;
    };
    const QByteArray first = segment(1, profile.left(splitAt));
    const QByteArray second = segment(2, profile.mid(splitAt));
    // Bytes 4 and 5 hold the first segment's big-endian length, after the two SOI bytes and that
    // segment's two-byte marker, so 4 + length is where it ends and the APP2 pair goes in; a
    // length of 16 puts them at byte 20.
    const int app0End = 4 + (uint8_t(jpeg[4]) << 8 | uint8_t(jpeg[5]));
    return jpeg.left(app0End) + (reversed ? second + first : first + second) + jpeg.mid(app0End);
}

// Each damage uses the ICC header layout: bytes 36 to 39 hold the profile signature, byte 128
// starts the big-endian tag count, and 12-byte tag entries follow from byte 132. Any other `how`,
// such as "segment missing", returns the profile unchanged.
QByteArray damaged(QByteArray profile, const QString& how) {
    if (how == "bad signature") profile.replace(36, 4, "xxxx");
    // 160 bytes keeps the 128-byte header and the tag count but cuts into the tag table and loses
    // all tag data.
    if (how == "truncated") profile.truncate(160);
    if (how == "tags past the end") {
        // Every tag offset points far beyond the profile.
        const int count = uint8_t(profile[131]);
        // Each entry is signature, offset, size; +4 targets the offset field. Only the count's low
        // byte was read, so this covers profiles with fewer than 256 tags.
        for (int i = 0; i < count; ++i)
            profile.replace(132 + 12 * i + 4, 4, be32(0x7ffffff0u));
    }
    return profile;
}

// Qt reads no WebP here: libwebp's own mux reads the ICCP chunk back and its decoder the pixels.
QImage readWebp(const QByteArray& file, QByteArray* icc) {
    const WebPData data{reinterpret_cast<const uint8_t*>(file.constData()), size_t(file.size())};
    // With copy_data 0 the mux refers to the file's bytes instead of copying them, so the ICC
    // chunk is copied into a QByteArray before WebPMuxDelete; without an ICCP chunk `icc` is left
    // as it was.
    WebPMux* mux = WebPMuxCreate(&data, 0);
    WebPData chunk{};
    if (mux && WebPMuxGetChunk(mux, "ICCP", &chunk) == WEBP_MUX_OK)
        *icc = QByteArray(reinterpret_cast<const char*>(chunk.bytes), qsizetype(chunk.size));
    WebPMuxDelete(mux);
    int w = 0, h = 0;
    uint8_t* rgba = WebPDecodeRGBA(data.bytes, data.size, &w, &h);
    if (!rgba) return QImage();
    // The QImage wraps libwebp's buffer without owning it; convertToFormat makes the copy that
    // survives WebPFree.
    const QImage image =
        QImage(rgba, w, h, w * 4, QImage::Format_RGBA8888).convertToFormat(QImage::Format_ARGB32);
    WebPFree(rgba);
    return image;
}

} // namespace

// Slots ending in _data fill the table of rows for the slot of the same name, and QtTest runs that
// slot once per row; slots without one run once.
class TestColour : public QObject {
    Q_OBJECT

private slots:
    void gammaPngs_data();
    void gammaPngs();
    void displayP3Pictures_data();
    void displayP3Pictures();
    void srgbTaggedKeepBytes_data();
    void srgbTaggedKeepBytes();
    void nclxSrgbKeepsSamples();
    void damagedProfiles_data();
    void damagedProfiles();
    void jpegProfileInTwoSegments_data();
    void jpegProfileInTwoSegments();
    void exifColourSpace_data();
    void exifColourSpace();
    void embeddedProfile_data();
    void embeddedProfile();
    void embeddedProfileRefused();
    void keptColour_data();
    void keptColour();

private:
    // One temporary directory for every slot, removed with the object. File names carry the data
    // tag so rows do not overwrite each other, except the shared exif-plain input, which each
    // exifColourSpace row writes again.
    QTemporaryDir m_dir;
};

void TestColour::gammaPngs_data() {
    QTest::addColumn<int>("colourType");
    QTest::addColumn<int>("depth");
    QTest::addColumn<uint32_t>("gama");
    QTest::addColumn<double>("decodingExponent");
    // Columns: PNG colour type (0 grey, 2 RGB, 6 RGBA), bit depth, the gAMA value and the decoding
    // exponent it stands for.
    QTest::newRow("linear RGB 8-bit") << 2 << 8 << 100000u << 1.0;
    QTest::newRow("gamma 1.8 RGB 8-bit") << 2 << 8 << 55556u << 1.8;
    QTest::newRow("linear grey 8-bit") << 0 << 8 << 100000u << 1.0;
    QTest::newRow("linear RGB 16-bit") << 2 << 16 << 100000u << 1.0;
    QTest::newRow("linear RGBA 8-bit") << 6 << 8 << 100000u << 1.0;
    QTest::newRow("gamma 1.8 RGBA 16-bit") << 6 << 16 << 55556u << 1.8;
}

// sample^exponent is the light; sRGB-encode it, then flatten onto white in sRGB.
void TestColour::gammaPngs() {
    QFETCH(int, colourType);
    QFETCH(int, depth);
    QFETCH(uint32_t, gama);
    QFETCH(double, decodingExponent);
    // Colour type 6 falls through to four samples per pixel.
    const int channels = colourType == 0 ? 1 : colourType == 2 ? 3 : 4;
    const double maxValue = depth == 16 ? 65535.0 : 255.0;
    const int w = 256, h = 3;
    std::vector<uint16_t> samples;
    std::vector<int> expected;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The fourth value is alpha; row 0 stays fully opaque, so that row checks the curve
            // without flattening.
            const uint32_t v[4] = {uint32_t(x), uint32_t((x * 5 + y * 70) & 255),
                                   uint32_t((255 - x + y * 9) & 255),
                                   uint32_t(y == 0 ? 255 : (x * 3 + y * 40) & 255)};
            uint16_t s[4];
            for (int c = 0; c < 4; ++c)
                s[c] = uint16_t(depth == 16 ? v[c] * 257 + (c == 3 ? 0 : y) : v[c]);
            samples.insert(samples.end(), s, s + channels);
            // Without an alpha channel every pixel counts as opaque.
            const double alpha = colourType == 6 ? s[3] / maxValue : 1.0;
            for (int c = 0; c < 3; ++c) {
                // Grey uses its single sample for all three output channels.
                const double sample = s[colourType == 0 ? 0 : c] / maxValue;
                const double encoded = srgbEncode(std::pow(sample, decodingExponent));
                // Flattening mixes with white in encoded sRGB, not in linear light. Example,
                // linear 8-bit, opaque, sample 128: 128 / 255 ≈ 0.502, srgbEncode gives ≈ 0.7366,
                // × 255 rounds to 188.
                expected.push_back(int(std::lround(255.0 * (encoded * alpha + (1.0 - alpha)))));
            }
        }
    const QString path = m_dir.filePath(QStringLiteral("gamma-%1.png").arg(QTest::currentDataTag()));
    QVERIFY(writePng(path, w, h, colourType, depth, samples, {gamaChunk(gama)}));
    // The converted PNG replaces the input of the same name, so `path` is read back below.
    const RunResult r = convertToPng(path);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.stdErr, QByteArray());
    // Tolerance 1 absorbs the converter's integer rounding against the double-precision
    // expectation.
    const QString diff = firstDifference(outputSamples(path), expected, 1);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TestColour::displayP3Pictures_data() {
    // "png-cicp" is a PNG that carries cICP instead of iCCP.
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("viaGamaToo");
    QTest::newRow("PNG, iCCP alone") << "png" << false;
    // An ICC profile takes precedence over a gamma in the same file.
    QTest::newRow("PNG, iCCP with a linear gAMA") << "png" << true;
    QTest::newRow("lossless WebP, ICCP") << "webp" << false;
    // Display P3 named by its nclx colour description alone, as phones and encoders write it.
    QTest::newRow("AVIF, nclx primaries 12") << "avif" << false;
    // The same description in PNG's cICP chunk, which takes precedence over a gamma.
    QTest::newRow("PNG, cICP primaries 12 with a linear gAMA") << "png-cicp" << true;
}

void TestColour::displayP3Pictures() {
    QFETCH(QString, format);
    QFETCH(bool, viaGamaToo);
    // The same profile bytes tag the input and compute the expected values.
    const QByteArray p3 = saveProfile(displayP3());
    int w = 0, h = 0;
    std::vector<uint16_t> samples = rgbRamp(&w, &h);
    const QString name = QStringLiteral("p3-%1").arg(QTest::currentDataTag());
    // The format string becomes the extension as it stands, "png-cicp" included; the output is
    // looked up under name + ".png" in every case.
    const QString path = m_dir.filePath(name + "." + format);
    if (format == "avif") {
        const QByteArray avif = avifOf(w, h, samples, 12);
        QVERIFY(writeBytes(path, avif));
        // Lossy: the expected values start from the samples the file holds.
        samples = decodedNclxOnly(avif, 12);
        QCOMPARE(samples.size(), size_t(w * h * 3));
    } else if (format == "webp") {
        QVERIFY(writeBytes(path, webpOf(w, h, samples, p3)));
    } else {
        // The cICP body's first byte, 12, is the primaries the row names, as in the AVIF row; the
        // Display P3 profile gives the expected values for both.
        std::vector<Chunk> chunks{format == "png-cicp" ? Chunk{"cICP", QByteArray("\x0c\x0d\x00\x01", 4)}
                                                       : iccpChunk(p3)};
        // The linear gAMA must be ignored; if it were applied, the output would move far beyond
        // the tolerance.
        if (viaGamaToo) chunks.push_back(gamaChunk(100000));
        QVERIFY(writePng(path, w, h, 2, 8, samples, chunks));
    }
    const RunResult r = convertToPng(path);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.stdErr, QByteArray());
    const std::vector<int> expected = throughProfile(p3, std::vector<int>(samples.begin(), samples.end()));
    // Guards against a vacuous pass in which an unconverted output would match.
    QVERIFY(expected != std::vector<int>(samples.begin(), samples.end())); // P3 is not sRGB
    const QString diff =
        firstDifference(outputSamples(m_dir.filePath(name + QStringLiteral(".png"))), expected, 1);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TestColour::srgbTaggedKeepBytes_data() {
    QTest::addColumn<int>("tag");
    QTest::newRow("sRGB chunk") << 0;
    QTest::newRow("gAMA 1/2.2") << 1;
    QTest::newRow("gAMA 1/2.2 with sRGB cHRM") << 2;
    QTest::newRow("iCCP Little CMS sRGB") << 3;
    QTest::newRow("sRGB chunk over a linear gAMA") << 4;
}

// Tagged as sRGB means the same as untagged: the output is the untagged file's, byte for byte.
void TestColour::srgbTaggedKeepBytes() {
    QFETCH(int, tag);
    int w = 0, h = 0;
    const std::vector<uint16_t> samples = rgbRamp(&w, &h);
    QByteArray chrm;
    // Eight big-endian numbers: white point, then red, green and blue x and y, each scaled by
    // 100000, the values the row calls sRGB's.
    for (uint32_t v : {31270u, 32900u, 64000u, 33000u, 30000u, 60000u, 15000u, 6000u})
        chrm += be32(v);
    std::vector<Chunk> chunks;
    // The sRGB chunk's single byte is its rendering intent, 0 here.
    if (tag == 0) chunks = {{"sRGB", QByteArray(1, '\0')}};
    if (tag == 1) chunks = {gamaChunk(45455)};
    if (tag == 2) chunks = {gamaChunk(45455), {"cHRM", chrm}};
    if (tag == 3) chunks = {iccpChunk(saveProfile(cmsCreate_sRGBProfile()))};
    if (tag == 4) chunks = {{"sRGB", QByteArray(1, '\0')}, gamaChunk(100000)};
    const QString untagged = m_dir.filePath(QStringLiteral("plain-%1.png").arg(tag));
    const QString tagged = m_dir.filePath(QStringLiteral("srgb-%1.png").arg(tag));
    QVERIFY(writePng(untagged, w, h, 2, 8, samples, {}));
    QVERIFY(writePng(tagged, w, h, 2, 8, samples, chunks));
    // Confirms the chunks reached the tagged file, so the final equality is not between two
    // identical inputs.
    QVERIFY(readAll(untagged) != readAll(tagged));
    for (const QString& path : {untagged, tagged}) {
        const RunResult r = convertToPng(path);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.stdErr, QByteArray());
    }
    // These paths now hold the converter's outputs, which replaced the inputs of the same names.
    const QByteArray out = readAll(untagged);
    QVERIFY(!out.isEmpty());
    QVERIFY(out == readAll(tagged));
}

// An AVIF whose nclx description names sRGB (BT.709 primaries, sRGB's curve) keeps the samples
// libheif decodes, exactly, and never loads Little CMS.
void TestColour::nclxSrgbKeepsSamples() {
    int w = 0, h = 0;
    const std::vector<uint16_t> ramp = rgbRamp(&w, &h);
    // Primaries 1 are BT.709's, the ones sRGB uses.
    const QByteArray avif = avifOf(w, h, ramp, 1);
    const QString path = m_dir.filePath(QStringLiteral("nclx-srgb.avif"));
    QVERIFY(writeBytes(path, avif));
    // A full-sized result confirms nclx primaries 1 with no ICC profile; these decoded samples are
    // the exact reference.
    const std::vector<uint16_t> decoded = decodedNclxOnly(avif, 1);
    QCOMPARE(decoded.size(), size_t(w * h * 3));
    const RunResult r = runProgram(QStringLiteral(NCONVERT_PATH), {"-out", "png", path});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.stdErr, QByteArray());
    // Tolerance 0: any colour conversion at all would show.
    const QString diff = firstDifference(outputSamples(m_dir.filePath(QStringLiteral("nclx-srgb.png"))),
                                         std::vector<int>(decoded.begin(), decoded.end()), 0);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TestColour::damagedProfiles_data() {
    QTest::addColumn<bool>("jpeg");
    QTest::addColumn<QString>("damage");
    // Three damages for each of PNG and JPEG, plus one JPEG-only row.
    for (bool jpeg : {false, true})
        for (const char* damage : {"bad signature", "truncated", "tags past the end"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(jpeg ? "JPEG" : "PNG", damage)))
                << jpeg << QString::fromLatin1(damage);
    QTest::newRow("JPEG, a segment missing") << true << QStringLiteral("segment missing");
}

// A damaged profile costs one warning line, never the picture: it converts as untagged.
void TestColour::damagedProfiles() {
    QFETCH(bool, jpeg);
    QFETCH(QString, damage);
    // For "segment missing" damaged() returns the profile intact; the JPEG branch below removes a
    // segment instead.
    const QByteArray bad = damaged(saveProfile(displayP3()), damage);
    // The data tag's first character, 'P' or 'J', is passed to QString::number as its character
    // code (80 or 74), and the damage text's hash is appended, so each row writes its own files.
    const QString tag = QString::number(QTest::currentDataTag()[0]) + QString::number(qHash(damage));
    const QString untagged = m_dir.filePath("untagged-" + tag + (jpeg ? ".jpg" : ".png"));
    const QString tagged = m_dir.filePath("damaged-" + tag + (jpeg ? ".jpg" : ".png"));
    if (jpeg) {
        // Qt's JPEG is saved as the untagged file, and its bytes with the profile spliced in
        // become the tagged one.
        QImage image(64, 16, QImage::Format_RGB32);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 64; ++x)
                image.setPixel(x, y, qRgb(x * 4, y * 16, 200 - x));
        QFile f(untagged);
        QVERIFY(image.save(untagged, "JPEG", 95));
        QByteArray withProfile = withIccSegments(readAll(untagged), bad, bad.size() / 2, false);
        if (damage == "segment missing") { // drop the second segment
            // The search starts just past the first "ICC_PROFILE", beyond the first segment's
            // marker, so the next FF E2 is taken as the second segment; its length plus the two
            // marker bytes are removed, leaving sequence 1 of 2 alone.
            const int second = withProfile.indexOf("\xFF\xE2", withProfile.indexOf("ICC_PROFILE") + 1);
            const int length = uint8_t(withProfile[second + 2]) << 8 | uint8_t(withProfile[second + 3]);
            withProfile.remove(second, length + 2);
        }
        QVERIFY(writeBytes(tagged, withProfile));
    } else {
        int w = 0, h = 0;
        const std::vector<uint16_t> samples = rgbRamp(&w, &h);
        QVERIFY(writePng(untagged, w, h, 2, 8, samples, {}));
        QVERIFY(writePng(tagged, w, h, 2, 8, samples, {iccpChunk(bad)}));
    }
    // The untagged reference; its stderr is not checked.
    const RunResult plain = convertToPng(untagged);
    QCOMPARE(plain.exitCode, 0);
    const RunResult r = convertToPng(tagged);
    QCOMPARE(r.exitCode, 0);
    // Exactly one line on stderr, beginning with the program name and the file, and naming the
    // ignored profile.
    QCOMPARE(r.stdErr.count('\n'), 1);
    QVERIFY2(r.stdErr.startsWith(QFile::encodeName(tagged).prepend("nconvert: ")), r.stdErr.constData());
    QVERIFY2(r.stdErr.contains("colour profile ignored"), r.stdErr.constData());
    // Outputs are found by replacing the extension with .png.
    const QString outTagged = tagged.left(tagged.lastIndexOf('.')) + ".png";
    const QString outPlain = untagged.left(untagged.lastIndexOf('.')) + ".png";
    QVERIFY(!readAll(outPlain).isEmpty());
    // The damaged profile must leave no trace in the pixels: the output is byte for byte the
    // untagged one.
    QVERIFY(readAll(outPlain) == readAll(outTagged));
}

void TestColour::jpegProfileInTwoSegments_data() {
    QTest::addColumn<bool>("reversed");
    QTest::newRow("segments in order") << false;
    QTest::newRow("second segment stored first") << true;
}

// The JPEG's colours, decoded without the profile, then taken through it in double precision.
void TestColour::jpegProfileInTwoSegments() {
    QFETCH(bool, reversed);
    const QByteArray p3 = saveProfile(displayP3());
    QImage image(64, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, qRgb(x * 4, 255 - y * 16, (x * y) & 255));
    const QString plain = m_dir.filePath(QStringLiteral("jpeg-plain-%1.jpg").arg(reversed));
    const QString tagged = m_dir.filePath(QStringLiteral("jpeg-p3-%1.jpg").arg(reversed));
    QVERIFY(image.save(plain, "JPEG", 95));
    // Split at a third so the two parts differ in size; with `reversed` the part numbered 2 is
    // stored first.
    QVERIFY(writeBytes(tagged, withIccSegments(readAll(plain), p3, p3.size() / 3, reversed)));
    for (const QString& path : {plain, tagged}) {
        const RunResult r = convertToPng(path);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.stdErr, QByteArray());
    }
    // Only APP2 segments differ between the files, so the plain JPEG's decoded colours are those
    // the tagged file holds; these go through P3 for the expected values.
    const std::vector<int> decoded =
        outputSamples(m_dir.filePath(QStringLiteral("jpeg-plain-%1.png").arg(reversed)));
    QVERIFY(!decoded.empty());
    const std::vector<int> expected = throughProfile(p3, decoded);
    // Guards against a vacuous pass in which the profile changed nothing.
    QVERIFY(expected != decoded);
    const QString diff = firstDifference(
        outputSamples(m_dir.filePath(QStringLiteral("jpeg-p3-%1.png").arg(reversed))), expected, 1);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TestColour::exifColourSpace_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("colourSpace");  // Exif's ColorSpace tag
    QTest::addColumn<QByteArray>("index"); // the interoperability index; empty: none
    QTest::addColumn<bool>("littleEndian");
    QTest::addColumn<bool>("withProfile"); // a Display P3 profile as well
    QTest::addColumn<QString>("meaning");  // what the colours are taken as: srgb, adobe or p3
    const QByteArray r03("R03");
    // Rows: uncalibrated with R03, or ColorSpace 2, are Adobe RGB; R98, no index, or ColorSpace 1
    // are sRGB; an ICC profile overrides the Exif hint; the WebP row repeats the first case.
    QTest::newRow("JPEG, uncalibrated, R03") << "jpg" << 0xFFFF << r03 << true << false << "adobe";
    QTest::newRow("JPEG, uncalibrated, R03, Motorola order")
        << "jpg" << 0xFFFF << r03 << false << false << "adobe";
    QTest::newRow("JPEG, ColorSpace 2") << "jpg" << 2 << QByteArray() << true << false << "adobe";
    QTest::newRow("JPEG, uncalibrated, R98")
        << "jpg" << 0xFFFF << QByteArray("R98") << true << false << "srgb";
    QTest::newRow("JPEG, uncalibrated, no index")
        << "jpg" << 0xFFFF << QByteArray() << true << false << "srgb";
    QTest::newRow("JPEG, sRGB, R03") << "jpg" << 1 << r03 << true << false << "srgb";
    QTest::newRow("JPEG, R03 with a profile: the profile holds")
        << "jpg" << 0xFFFF << r03 << true << true << "p3";
    QTest::newRow("WebP, uncalibrated, R03") << "webp" << 0xFFFF << r03 << true << false << "adobe";
}

// A camera's Adobe RGB picture without a profile: the Exif block names the space, and the colours,
// decoded without it, are taken through Adobe RGB in double precision.
void TestColour::exifColourSpace() {
    QFETCH(QString, format);
    QFETCH(int, colourSpace);
    QFETCH(QByteArray, index);
    QFETCH(bool, littleEndian);
    QFETCH(bool, withProfile);
    QFETCH(QString, meaning);
    QImage image(64, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, qRgb(x * 4, 255 - y * 16, (x * y) & 255));
    const QByteArray p3 = saveProfile(displayP3());
    const QByteArray segment = exifColourSegment(colourSpace, index, littleEndian);
    const QString plain = m_dir.filePath(QStringLiteral("exif-plain.") + format);
    const QString tagged = m_dir.filePath(QStringLiteral("exif-%1.%2").arg(QTest::currentDataTag(), format));
    if (format == QLatin1String("jpg")) {
        QVERIFY(image.save(plain, "JPEG", 95));
        QByteArray bytes = readAll(plain);
        // The profile goes in after the first segment, then the Exif segment is inserted at offset
        // 2, directly after SOI.
        if (withProfile) bytes = withIccSegments(bytes, p3, p3.size() / 2, false);
        QVERIFY(writeBytes(tagged, bytes.insert(2, segment)));
    } else {
        // A WebP EXIF chunk holds the TIFF structure alone, without the APP1 segment's head.
        const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
        const nconvert::samples::Bytes pixels(rgba.constBits(), rgba.constBits() + rgba.sizeInBytes());
        // Skipping 10 bytes drops the APP1 marker, its length field and the six-byte Exif header.
        const QByteArray tiff = segment.mid(10);
        auto webp = [&](const QByteArray& exif) {
            const auto bytes =
                nconvert::samples::SampleEncoders::webp(64, 16, pixels, true, 90, {exif.begin(), exif.end()});
            return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
        };
        // The plain WebP has an empty Exif block, so it is untagged.
        QVERIFY(writeBytes(plain, webp({})));
        QVERIFY(writeBytes(tagged, webp(tiff)));
    }
    for (const QString& path : {plain, tagged}) {
        const RunResult r = convertToPng(path);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.stdErr, QByteArray());
    }
    const std::vector<int> decoded = outputSamples(m_dir.filePath(QStringLiteral("exif-plain.png")));
    QVERIFY(!decoded.empty());
    std::vector<int> expected = decoded;
    // For sRGB rows the expected values are the plain decode unchanged.
    if (meaning != QLatin1String("srgb"))
        expected = throughProfile(meaning == QLatin1String("p3") ? p3 : saveProfile(adobeRgb()), decoded);
    const QString png = QStringLiteral("exif-%1.png").arg(QTest::currentDataTag());
    const QString diff =
        firstDifference(outputSamples(m_dir.filePath(png)), expected, meaning == "srgb" ? 0 : 1);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TestColour::embeddedProfile_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("tolerance");
    // Tolerance is 0 where the format is lossless; lossy JPEG allows 8 and lossy WebP with alpha
    // 12.
    QTest::newRow("PNG") << "png" << QStringList() << 0;
    QTest::newRow("PNG with alpha") << "png" << QStringList{"-alpha"} << 0;
    QTest::newRow("JPEG") << "jpeg" << QStringList() << 8;
    QTest::newRow("lossless WebP") << "webp" << QStringList() << 0;
    // libwebp writes the extended format itself for lossy alpha: its header gains the ICC flag.
    QTest::newRow("lossy WebP with alpha") << "webp" << QStringList{"-alpha", "-quality", "95"} << 12;
}

// -icc: the profile reads back from the result as it was given, and the samples are the input's,
// not converted to or from it.
void TestColour::embeddedProfile() {
    QFETCH(QString, format);
    QFETCH(QStringList, options);
    QFETCH(int, tolerance);
    const bool alpha = options.contains("-alpha");
    const QByteArray p3 = saveProfile(displayP3());
    const QString profile = m_dir.filePath(QStringLiteral("display-p3.icc"));
    QVERIFY(writeBytes(profile, p3));
    QImage image(64, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, qRgba(x * 4, 255 - y * 16, 0, alpha ? 128 + x * 2 : 255));
    const QString name = QStringLiteral("kept-%1").arg(QTest::currentDataTag()).replace(' ', '-');
    const QString input = m_dir.filePath(name + ".png");
    QVERIFY(image.save(input));
    // The ".out" extension carries no format; -out alone chooses it.
    const QString output = m_dir.filePath(name + ".out");
    const RunResult r =
        runProgram(QStringLiteral(NCONVERT_PATH),
                   options + QStringList{"-icc", profile, "-o", output, "-out", format, input});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.stdErr, QByteArray());
    QByteArray icc;
    // PNG and JPEG are read by Qt, which exposes the embedded profile through the colour space;
    // WebP goes through readWebp.
    const QImage result = format == "webp" ? readWebp(readAll(output), &icc) : QImage(output);
    if (format != "webp") icc = result.colorSpace().iccProfile();
    QCOMPARE(result.size(), image.size());
    // Byte-for-byte: the profile must be embedded exactly as given.
    QCOMPARE(icc, p3);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) {
            const QRgb got = result.pixel(x, y), want = image.pixel(x, y);
            // Largest difference over the four channels, alpha included.
            const int d =
                std::max({std::abs(qRed(got) - qRed(want)), std::abs(qGreen(got) - qGreen(want)),
                          std::abs(qBlue(got) - qBlue(want)), std::abs(qAlpha(got) - qAlpha(want))});
            QVERIFY2(d <= tolerance, qPrintable(QStringLiteral("(%1,%2) off by %3").arg(x).arg(y).arg(d)));
        }
}

// A profile for a BMP (which would drop it) or a file that is no profile is a bad command line.
void TestColour::embeddedProfileRefused() {
    const QString input = m_dir.filePath(QStringLiteral("refused.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(input));
    const QString profile = m_dir.filePath(QStringLiteral("refused.icc"));
    QVERIFY(writeBytes(profile, saveProfile(displayP3())));
    QVERIFY(writeBytes(input + ".icc", "not a profile, only text"));
    // Three refusals: BMP output with a valid profile, a file that is not a profile, and a path
    // that does not exist.
    const QList<QStringList> commands{{"-icc", profile, "-out", "bmp", input},
                                      {"-icc", input + ".icc", "-out", "png", input},
                                      {"-icc", input + ".missing", "-out", "png", input}};
    for (const QStringList& args : commands) {
        const RunResult r = runProgram(QStringLiteral(NCONVERT_PATH), args);
        // Exit code 2, and the message names the offending option.
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.stdErr.contains("-icc"));
    }
    // A refused command must write no output.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("refused.bmp"))));
}

void TestColour::keptColour_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("tag");
    QTest::newRow("PNG, iCCP Display P3") << "png"
                                          << "p3";
    QTest::newRow("PNG, cICP Display P3") << "png"
                                          << "cicp";
    QTest::newRow("PNG, linear gAMA") << "png"
                                      << "gama";
    QTest::newRow("lossless WebP, ICCP Display P3") << "webp"
                                                    << "p3";
    QTest::newRow("AVIF, nclx Display P3") << "avif"
                                           << "nclx";
    QTest::newRow("JPEG, Exif Adobe RGB") << "jpg"
                                          << "exif";
    QTest::newRow("PNG, iCCP Little CMS sRGB") << "png"
                                               << "srgb";
    QTest::newRow("PNG, untagged") << "png"
                                   << "none";
}

// -keep-colour: the kept samples taken through the kept profile are the colours the usual
// conversion gives; an ICC profile is kept as the file holds it; sRGB and untagged pictures keep
// no profile and the very bytes of the usual conversion.
void TestColour::keptColour() {
    QFETCH(QString, format);
    QFETCH(QString, tag);
    const QByteArray p3 = saveProfile(displayP3());
    int w = 0, h = 0;
    const std::vector<uint16_t> samples = rgbRamp(&w, &h);
    const QString name = QStringLiteral("kept-in-%1").arg(QTest::currentDataTag()).replace(' ', '-');
    const QString path = m_dir.filePath(name + "." + format);
    if (format == "avif") {
        QVERIFY(writeBytes(path, avifOf(w, h, samples, 12)));
    } else if (format == "jpg") {
        QImage ramp(w, h, QImage::Format_RGB888);
        for (int i = 0; i < w * h; ++i)
            ramp.setPixel(i % w, i / w, qRgb(samples[3 * i], samples[3 * i + 1], samples[3 * i + 2]));
        QVERIFY(ramp.save(path, "JPEG", 95));
        // Exif uncalibrated with R03, inserted after SOI, marks the JPEG as Adobe RGB, as in
        // exifColourSpace.
        QVERIFY(writeBytes(path, readAll(path).insert(2, exifColourSegment(0xFFFF, "R03"))));
    } else if (format == "webp") {
        QVERIFY(writeBytes(path, webpOf(w, h, samples, p3)));
    } else {
        std::vector<Chunk> chunks;
        if (tag == "p3") chunks.push_back(iccpChunk(p3));
        if (tag == "srgb") chunks.push_back(iccpChunk(saveProfile(cmsCreate_sRGBProfile())));
        if (tag == "cicp") chunks.push_back({"cICP", QByteArray("\x0c\x0d\x00\x01", 4)});
        if (tag == "gama") chunks.push_back(gamaChunk(100000));
        QVERIFY(writePng(path, w, h, 2, 8, samples, chunks));
    }
    // -keep-colour writes the kept profile to this path.
    const QString profilePath = m_dir.filePath(name + ".icc");
    const QString kept = m_dir.filePath(name + "-kept.png");
    RunResult r = runProgram(QStringLiteral(NCONVERT_PATH),
                             {"-keep-colour", profilePath, "-o", kept, "-out", "png", path});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.stdErr, QByteArray());
    // A second run, the usual conversion, writes name + ".png"; its stderr is not checked.
    r = convertToPng(path);
    QCOMPARE(r.exitCode, 0);
    const QString usual = m_dir.filePath(name + ".png");
    const QByteArray profile = readAll(profilePath);
    // The profile file must exist even when sRGB and untagged pictures leave it empty.
    QVERIFY(QFile::exists(profilePath));
    if (tag == "srgb" || tag == "none") {
        QCOMPARE(profile, QByteArray());
        QCOMPARE(readAll(kept), readAll(usual));
        return;
    }
    // An ICC profile from the file is kept byte for byte.
    if (tag == "p3") QCOMPARE(profile, p3);
    // A profile made for a colour description carries the space's name, as other programs show it.
    if (tag == "exif" || tag == "nclx" || tag == "cicp")
        QCOMPARE(profileName(profile), tag == "exif" ? "Adobe RGB (1998) compatible" : "Display P3");
    const std::vector<int> keptSamples = outputSamples(kept);
    // The kept samples must differ from the usual output, or the check below would pass without
    // any profile applied.
    QVERIFY(keptSamples != outputSamples(usual));
    // Taking the kept samples through the kept profile into sRGB must reproduce the usual
    // conversion within 1.
    const QString diff = firstDifference(throughProfile(profile, keptSamples), outputSamples(usual), 1);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

// A QCoreApplication-based main that runs TestColour; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestColour)
#include "tst_colour.moc"
