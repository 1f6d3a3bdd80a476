// Runs the real nconvert executable on files in a temporary folder and checks the pictures it
// writes, its exit codes, its error lines, and that it leaves nothing else behind.
#include "JoinableDeflater.h"
#include "PngWriter.h"
#include "SampleEncoders.h"
#include "support/ConverterRun.h"
#include "support/FileBytes.h"
#include "support/PngFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <webp/decode.h>
#include <zlib.h>

namespace {

RunResult runConverter(const QStringList& args) {
    return runProgram(QStringLiteral(NCONVERT_PATH), args);
}

RunResult convert(const QString& format, const QString& path) {
    return runConverter({"-out", format, path});
}

// Runs nconvert as a direct child so its own peak memory can be read.
bool convertMeasuringRss(const QString& format, const QString& path, long* maxRssKb) {
    const QByteArray exe = NCONVERT_PATH;
    const QByteArray fmt = format.toLocal8Bit();
    const QByteArray file = QFile::encodeName(path);
    const pid_t pid = fork();
    if (pid == 0) {
        execl(exe.constData(), exe.constData(), "-out", fmt.constData(), file.constData(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return false;
    *maxRssKb = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// 8-bit value of a sample of the given depth, as every PNG decoder must produce it.
int to8(uint32_t v, int depth) {
    if (depth == 16) return int((v * 255u + 32767u) / 65535u);
    return int(v * 255u / ((1u << depth) - 1u));
}

int flatten8(int c, int a) {
    return (c * a + 255 * (255 - a) + 127) / 255;
}

// Exact blend of a 16-bit sample onto white, rounded once to 8 bits.
int flatten16(uint32_t c, uint32_t a) {
    const double exact = 255.0 * (double(c) * a + 65535.0 * (65535.0 - a)) / (65535.0 * 65535.0);
    return int(std::lround(exact));
}

QString describe(const QImage& a, const QImage& b, int tolerance = 0) {
    if (a.size() != b.size())
        return QStringLiteral("size %1x%2 vs %3x%4")
            .arg(a.width())
            .arg(a.height())
            .arg(b.width())
            .arg(b.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                return QStringLiteral("pixel (%1,%2): %3 vs %4")
                    .arg(x)
                    .arg(y)
                    .arg(p & 0xffffff, 6, 16, QLatin1Char('0'))
                    .arg(q & 0xffffff, 6, 16, QLatin1Char('0'));
        }
    return {};
}

uint32_t be32(const QByteArray& b, int at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
           uint32_t(uint8_t(b[at + 2])) << 8 | uint32_t(uint8_t(b[at + 3]));
}

void setBe32(QByteArray& b, int at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (24 - 8 * i));
}

// Recomputes the CRC of the chunk starting at `at` (its length field), after an edit.
void fixCrc(QByteArray& b, int at) {
    const uint32_t length = be32(b, at);
    uint32_t crc = 0xffffffffu;
    for (int i = at + 4; i < at + 8 + int(length); ++i) {
        crc ^= uint8_t(b[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    setBe32(b, at + 8 + int(length), ~crc);
}

// A smooth picture that JPEG keeps close to the original.
QImage smooth(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, (x + y) * 127 / (w + h) + 64));
    return image;
}

// A bottom-up 24-bit BMP written row by row, so even a huge canvas needs no big buffer here.
bool writeTallBmp(const QString& path, int w, int h) {
    const int stride = w * 3; // multiple of 4 for the widths used here
    const QString tiny = path + ".header.bmp";
    if (!PngFixture::writeBmp(tiny, PngFixture::solid(w, 1, Qt::white), PngFixture::BmpKind::Rgb24))
        return false;
    QByteArray header = readAll(tiny).left(54);
    QFile::remove(tiny);
    for (int i = 0; i < 4; ++i)
        header[22 + i] = char(uint32_t(h) >> (8 * i));
    const uint32_t fileSize = 54u + uint32_t(stride) * uint32_t(h);
    for (int i = 0; i < 4; ++i)
        header[2 + i] = char(fileSize >> (8 * i));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(header) != 54) return false;
    QByteArray row(stride, '\0');
    for (int y = 0; y < h; ++y) { // file row y is picture row h-1-y
        for (int x = 0; x < stride; ++x)
            row[x] = char((x * 7 + y * 13 + (x * y >> 5)) & 0xff);
        if (f.write(row) != stride) return false;
    }
    return true;
}

// Lines of antialiased glyph-like strokes, buttons and flat panels drawn with Qt, as on a screen
// (no fonts: the test runs without a GUI application).
QImage screenLike(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(0, 0, w, 30, QColor(48, 52, 60));
    p.fillRect(0, 30, 180, h - 30, QColor(239, 240, 242));
    for (int y = 40; y + 22 < h; y += 22) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(61, 174, 233));
        p.drawRoundedRect(QRectF(20, y + 3, 140, 16), 4, 4);
        p.setPen(QPen(QColor(30, 30, 30), 1.3));
        p.setBrush(Qt::NoBrush);
        for (int x = 200, k = 0; x + 10 < w - 20; x += 9 + (k % 5 == 4 ? 6 : 0), ++k) {
            const int glyph = (y / 22 * 7 + k * 3) % 5;
            if (glyph < 2) p.drawEllipse(QRectF(x + 0.5, y + 8.5, 6, 8));
            if (glyph % 2 == 0) p.drawLine(QPointF(x + 1.5, y + 4.5), QPointF(x + 1.5, y + 16.5));
            if (glyph >= 3) p.drawLine(QPointF(x + 0.5, y + 16.5), QPointF(x + 6.5, y + 8.5));
        }
    }
    return image;
}

// Bytes for the deflate join: kind 0 one repeated byte, 1 noise, 2 words (compressible).
QByteArray joinPiece(int kind, int length, uint32_t seed) {
    static const char* const words[] = {"band ", "row ", "pixel ", "deflate ", "stream ", "block "};
    QByteArray bytes(length, '\0');
    for (int i = 0; i < length;) {
        seed = seed * 1664525u + 1013904223u;
        if (kind == 0)
            bytes[i++] = 'a';
        else if (kind == 1)
            bytes[i++] = char(seed >> 24);
        else
            for (const char* w = words[(seed >> 24) % 6]; *w && i < length; ++w)
                bytes[i++] = *w;
    }
    return bytes;
}

// The PNG nconvert writes for `bmp` when told to encode on `threads` threads; empty on failure.
QByteArray pngOnThreads(const QString& bmp, int threads) {
    QProcess p;
    p.start(QStringLiteral(NCONVERT_PATH), {"-threads", QString::number(threads), "-out", "png", bmp});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return readAll(bmp.chopped(3) + "png");
}

// How many rows of a PNG are stored unfiltered (filter type 0); -1 when its IDAT data does not
// inflate to the rows.
int unfilteredRows(const QByteArray& png, int width, int height) {
    QByteArray idat;
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const qsizetype length = qFromBigEndian<quint32>(png.constData() + at);
        if (png.mid(at + 4, 4) == "IDAT") idat += png.mid(at + 8, length);
        at += 12 + length;
    }
    const int channels = png[25] == 2 ? 3 : png[25] == 6 ? 4 : png[25] == 4 ? 2 : 1;
    const qsizetype rowBytes = (qsizetype(width) * channels * uchar(png[24]) + 7) / 8 + 1;
    QByteArray rows(4, '\0');
    qToBigEndian<quint32>(quint32(rowBytes * height), rows.data());
    rows = qUncompress(rows + idat);
    if (rows.size() != rowBytes * height) return -1;
    int count = 0;
    for (int y = 0; y < height; ++y)
        count += rows[y * rowBytes] == 0;
    return count;
}

} // namespace

class TestConverter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pngDecoding_data();
    void pngDecoding();
    void bmpReading_data();
    void bmpReading();
    void roundTrips_data();
    void roundTrips();
    void bandsOfEveryKind_data();
    void bandsOfEveryKind();
    void deflatePiecesJoin_data();
    void deflatePiecesJoin();
    void fewColoursMakeAPalette_data();
    void fewColoursMakeAPalette();
    void jpegOrientation_data();
    void jpegOrientation();
    void jpegDecoding_data();
    void jpegDecoding();
    void newFormatsDecode_data();
    void newFormatsDecode();
    void corruptInputs_data();
    void corruptInputs();
    void firstFrameOfAnAnimationIsTold_data();
    void firstFrameOfAnAnimationIsTold();
    void outputNaming_data();
    void outputNaming();
    void badCommandLines_data();
    void badCommandLines();
    void specialFilesFailAtOnce_data();
    void specialFilesFailAtOnce();
    void existingOutputIsReplaced();
    void aloneInAFolder_data();
    void aloneInAFolder();
    void wideStrip_data();
    void wideStrip();
    void tallCanvasStreamsWithSmallMemory();
    void interruptedRunLeavesNothing_data();
    void interruptedRunLeavesNothing();
    void alphaIsKeptOnRequest_data();
    void alphaIsKeptOnRequest();
    void alphaBitmapBecomesAnRgbaPng();
    void jpegAndWebpOutputs_data();
    void jpegAndWebpOutputs();
    void jpegHuffmanTables_data();
    void jpegHuffmanTables();
    void tooLargeForTheFormat_data();
    void tooLargeForTheFormat();

private:
    QTemporaryDir m_dir;
};

void TestConverter::initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFile::exists(QStringLiteral(NCONVERT_PATH)), NCONVERT_PATH);
}

void TestConverter::pngDecoding_data() {
    QTest::addColumn<int>("colourType");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("interlaced");
    QTest::addColumn<bool>("withTrns");

    const struct {
        int type;
        std::vector<int> depths;
    } table[] = {{PngFixture::Grey, {1, 2, 4, 8, 16}},
                 {PngFixture::Rgb, {8, 16}},
                 {PngFixture::Palette, {1, 2, 4, 8}},
                 {PngFixture::GreyAlpha, {8, 16}},
                 {PngFixture::Rgba, {8, 16}}};
    for (const auto& row : table)
        for (int depth : row.depths)
            for (bool interlaced : {false, true}) {
                const bool canHaveTrns = row.type == PngFixture::Grey || row.type == PngFixture::Rgb ||
                                         row.type == PngFixture::Palette;
                for (bool trns : {false, true}) {
                    if (trns && !canHaveTrns) continue;
                    QTest::addRow("type%d-depth%d%s%s", row.type, depth, interlaced ? "-adam7" : "",
                                  trns ? "-trns" : "")
                        << row.type << depth << interlaced << trns;
                }
            }
}

// Every colour type and depth against pixels computed here from the raw samples.
void TestConverter::pngDecoding() {
    QFETCH(int, colourType);
    QFETCH(int, depth);
    QFETCH(bool, interlaced);
    QFETCH(bool, withTrns);

    // Odd sizes leave Adam7 passes partly empty, which is where deinterlacing goes wrong.
    const int w = 13, h = 11;
    const int channels = PngFixture::channelCount(colourType);
    const uint32_t maxSample =
        colourType == PngFixture::Palette ? (1u << std::min(depth, 4)) - 1 : (1u << depth) - 1;
    std::vector<uint16_t> samples;
    uint32_t state = uint32_t(colourType * 131 + depth * 7 + (interlaced ? 1 : 0));
    for (int i = 0; i < w * h * channels; ++i) {
        state = state * 1664525u + 1013904223u;
        uint32_t v = (state >> 8) % (maxSample + 1);
        if (i % 17 == 0) v = 0; // make sure extremes and the tRNS key occur
        if (i % 19 == 0) v = maxSample;
        samples.push_back(uint16_t(v));
    }
    std::vector<QRgb> palette;
    if (colourType == PngFixture::Palette)
        for (uint32_t i = 0; i <= maxSample; ++i)
            palette.push_back(qRgba(int(i * 53 % 256), int(i * 101 % 256), int(255 - i * 7),
                                    withTrns ? int(i * 60 % 256) : 255));
    std::vector<uint16_t> key;
    if (withTrns && colourType == PngFixture::Grey) key = {uint16_t(maxSample)};
    if (withTrns && colourType == PngFixture::Rgb) key = {samples[0], samples[1], samples[2]};

    const QString path = m_dir.filePath(QStringLiteral("%1.png").arg(QTest::currentDataTag()));
    QVERIFY(PngFixture::writePng(path, w, h, colourType, depth, interlaced, samples, palette, key));

    QImage expected(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint16_t* s = samples.data() + size_t(y * w + x) * size_t(channels);
            int r = 0, g = 0, b = 0;
            switch (colourType) {
            case PngFixture::Grey:
                r = g = b = (!key.empty() && s[0] == key[0]) ? 255 : to8(s[0], depth);
                break;
            case PngFixture::Rgb:
                if (!key.empty() && s[0] == key[0] && s[1] == key[1] && s[2] == key[2])
                    r = g = b = 255;
                else
                    r = to8(s[0], depth), g = to8(s[1], depth), b = to8(s[2], depth);
                break;
            case PngFixture::Palette: {
                const QRgb c = palette[s[0]];
                r = flatten8(qRed(c), qAlpha(c)), g = flatten8(qGreen(c), qAlpha(c)),
                b = flatten8(qBlue(c), qAlpha(c));
                break;
            }
            case PngFixture::GreyAlpha:
                r = g = b = depth == 16 ? flatten16(s[0], s[1]) : flatten8(s[0], s[1]);
                break;
            case PngFixture::Rgba:
                if (depth == 16)
                    r = flatten16(s[0], s[3]), g = flatten16(s[1], s[3]), b = flatten16(s[2], s[3]);
                else
                    r = flatten8(s[0], s[3]), g = flatten8(s[1], s[3]), b = flatten8(s[2], s[3]);
                break;
            }
            expected.setPixel(x, y, qRgb(r, g, b));
        }

    const RunResult run = convert("bmp", path);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.stdErr.isEmpty());
    const QImage decoded(path.chopped(3) + "bmp");
    QVERIFY(!decoded.isNull());
    const QString mismatch = describe(decoded, expected);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestConverter::bmpReading_data() {
    using K = PngFixture::BmpKind;
    QTest::addColumn<int>("kind");
    QTest::addColumn<QImage>("image");
    QTest::newRow("24-bit bottom-up") << int(K::Rgb24) << PngFixture::pattern(7, 5, 1);
    QTest::newRow("24-bit top-down") << int(K::Rgb24TopDown) << PngFixture::pattern(7, 5, 2);
    QTest::newRow("24-bit core header") << int(K::Rgb24Core) << PngFixture::pattern(6, 3, 3);
    QTest::newRow("24-bit V4 header") << int(K::Rgb24V4) << PngFixture::pattern(5, 4, 4);
    QTest::newRow("32-bit BI_RGB") << int(K::Rgb32) << PngFixture::pattern(9, 4, 5);
    QTest::newRow("32-bit V5 alpha") << int(K::Bitfields32V5) << PngFixture::pattern(9, 4, 6, true);
    QTest::newRow("32-bit odd masks") << int(K::Bitfields32Bgra) << PngFixture::pattern(5, 5, 7);
    QTest::newRow("16-bit 565") << int(K::Bitfields16Rgb565) << PngFixture::pattern(7, 3, 8);
    QTest::newRow("16-bit 555") << int(K::Rgb16Rgb555) << PngFixture::pattern(7, 3, 9);
    QTest::newRow("8-bit palette") << int(K::Palette8) << PngFixture::fewColours(13, 6, 200, 10);
    QTest::newRow("4-bit palette") << int(K::Palette4) << PngFixture::fewColours(13, 6, 16, 11);
    QTest::newRow("1-bit palette") << int(K::Palette1) << PngFixture::fewColours(19, 5, 2, 12);
}

// Every BMP layout is read to the same pixels, checked through the PNG the converter writes.
void TestConverter::bmpReading() {
    QFETCH(int, kind);
    QFETCH(QImage, image);
    const auto bmpKind = PngFixture::BmpKind(kind);
    const QString path = m_dir.filePath(QStringLiteral("reader-%1.bmp").arg(kind));
    QVERIFY(PngFixture::writeBmp(path, image, bmpKind));

    const RunResult run = convert("png", path);
    QCOMPARE(run.exitCode, 0);
    const QImage decoded(path.chopped(3) + "png", "png");
    QVERIFY(!decoded.isNull());
    QVERIFY(!decoded.hasAlphaChannel()); // RGB or a palette, without alpha
    const QString mismatch = describe(decoded, PngFixture::expectedFromBmp(image, bmpKind));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestConverter::roundTrips_data() {
    QTest::addColumn<QImage>("image");
    QTest::newRow("1x1") << PngFixture::solid(1, 1, QColor(12, 34, 56));
    QTest::newRow("odd width, padding") << PngFixture::pattern(37, 23, 21);
    QTest::newRow("flat screenshot-like") << PngFixture::solid(64, 48, QColor(240, 240, 240));
    // 301 wide: padded bitmap rows across many bitmap bands as well.
    QTest::newRow("noise, many bands") << PngFixture::pattern(301, 1700, 22);
    // Bands are encoded on several threads and joined into one stream: many of them, with flat
    // rows running across band boundaries, must decode to the same pixels.
    QTest::newRow("flat, many threaded bands") << PngFixture::solid(2000, 1500, QColor(240, 240, 240));
    QTest::newRow("noise, band boundary inside a row run") << [] {
        QImage image = PngFixture::pattern(1400, 1300, 23).convertToFormat(QImage::Format_RGB32);
        for (int y = 240; y < 260; ++y) // identical rows around the first band's end (249 rows)
            std::memcpy(image.scanLine(y), image.constScanLine(240), size_t(image.bytesPerLine()));
        return image;
    }();
}

// BMP written by Qt -> PNG -> BMP keeps every pixel, and Qt reads both outputs identically.
void TestConverter::roundTrips() {
    QFETCH(QImage, image);
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QString base =
        m_dir.filePath(QStringLiteral("round-%1").arg(QTest::currentDataTag()).replace(' ', '_'));
    QVERIFY(rgb.save(base + ".bmp", "bmp"));

    QCOMPARE(convert("png", base + ".bmp").exitCode, 0);
    const QImage viaPng(base + ".png", "png");
    QVERIFY2(describe(viaPng, rgb).isEmpty(), qPrintable(describe(viaPng, rgb)));

    QVERIFY(QFile::remove(base + ".bmp"));
    QCOMPARE(convert("bmp", base + ".png").exitCode, 0);
    const QByteArray bmp = readAll(base + ".bmp");
    // The standard layout: BM, 40-byte header, 24 bits, BI_RGB, bottom-up, 4-byte row padding.
    QCOMPARE(bmp.left(2), QByteArray("BM"));
    QCOMPARE(int(uint8_t(bmp[14])), 40);
    QCOMPARE(int(uint8_t(bmp[28])), 24);
    QCOMPARE(int(uint8_t(bmp[30])), 0);
    QVERIFY(int32_t(uint8_t(bmp[22]) | uint8_t(bmp[23]) << 8 | uint8_t(bmp[24]) << 16 |
                    uint8_t(bmp[25]) << 24) > 0);
    QCOMPARE(bmp.size(), 54 + (rgb.width() * 3 + 3) / 4 * 4 * rgb.height());
    const QImage viaBmp(base + ".bmp", "bmp");
    QVERIFY2(describe(viaBmp, rgb).isEmpty(), qPrintable(describe(viaBmp, rgb)));
}

// Each band of the PNG picks its own filter and deflate setting: screen-like bands go unfiltered,
// photo-like ones keep the adaptive filter. Whatever each band gets, Qt's decoder reads the same
// pixels, and one thread writes the same bytes as many.
void TestConverter::bandsOfEveryKind_data() {
    QTest::addColumn<QImage>("image");
    QTest::addColumn<int>("minUnfiltered");
    QTest::addColumn<int>("maxUnfiltered");
    QTest::newRow("screen") << screenLike(900, 1300) << 1300 << 1300;
    QTest::newRow("photo") << PngFixture::pattern(900, 1300, 31).convertToFormat(QImage::Format_RGB32) << 0
                           << 100;
    QImage mixed(900, 2000, QImage::Format_RGB32); // ~388 rows a band: screen, photo, screen
    QPainter painter(&mixed);
    painter.drawImage(0, 0, screenLike(900, 600));
    painter.drawImage(0, 600, PngFixture::pattern(900, 800, 32));
    painter.drawImage(0, 1400, screenLike(900, 600));
    painter.end();
    QTest::newRow("mixed") << mixed << 800 << 1600;
}

void TestConverter::bandsOfEveryKind() {
    QFETCH(QImage, image);
    QFETCH(int, minUnfiltered);
    QFETCH(int, maxUnfiltered);
    const QString bmp = m_dir.filePath(QStringLiteral("bands-%1.bmp").arg(QTest::currentDataTag()));
    QVERIFY(image.save(bmp, "bmp"));
    const QByteArray one = pngOnThreads(bmp, 1);
    QVERIFY(!one.isEmpty());
    QCOMPARE(pngOnThreads(bmp, 7), one);
    const QImage decoded = QImage::fromData(one, "png");
    QVERIFY2(describe(decoded, image).isEmpty(), qPrintable(describe(decoded, image)));
    const int unfiltered = unfilteredRows(one, image.width(), image.height());
    QVERIFY2(unfiltered >= minUnfiltered && unfiltered <= maxUnfiltered,
             qPrintable(QString::number(unfiltered)));
}

// libdeflate always ends its output with a final block; the pieces it deflates for the bands are
// made to go on like zlib's Z_SYNC_FLUSH. Joined, they must inflate as one raw deflate stream,
// whatever each piece's last block: the only one (flat), stored (noise), after many, or ending at
// any bit of its byte (short pieces of every length).
void TestConverter::deflatePiecesJoin_data() {
    QTest::addColumn<QList<QByteArray>>("pieces");
    const int mb = 1 << 20;
    QTest::newRow("flat, one block each")
        << QList<QByteArray>{joinPiece(0, mb, 1), joinPiece(0, mb, 2), joinPiece(0, 999, 3)};
    QTest::newRow("noise, stored blocks")
        << QList<QByteArray>{joinPiece(1, 200000, 4), joinPiece(1, 70000, 5), joinPiece(1, 100, 6)};
    QTest::newRow("words, many blocks") << QList<QByteArray>{joinPiece(2, mb, 7), joinPiece(1, 3000, 8),
                                                             joinPiece(2, mb, 9), joinPiece(0, 5000, 10)};
    QList<QByteArray> shortPieces;
    for (int length = 1; length <= 64; ++length)
        shortPieces << joinPiece(2, length, uint32_t(length));
    QTest::newRow("short pieces") << shortPieces;
}

void TestConverter::deflatePiecesJoin() {
    QFETCH(QList<QByteArray>, pieces);
    nconvert::JoinableDeflater deflater(nconvert::PngWriter::kTextLevel);
    std::vector<uint8_t> stream, out;
    QByteArray whole;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const bool last = i + 1 == pieces.size();
        deflater.run(std::vector<uint8_t>(pieces[i].begin(), pieces[i].end()), out, last);
        if (!last)
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(out.data()) + out.size() - 4, 4),
                     QByteArray("\0\0\xff\xff", 4));
        stream.insert(stream.end(), out.begin(), out.end());
        whole += pieces[i];
    }
    QByteArray inflated(whole.size() + 1, '\0'); // one byte more: nothing may follow the pieces
    z_stream z{};
    QCOMPARE(inflateInit2(&z, -MAX_WBITS), Z_OK);
    z.next_in = stream.data();
    z.avail_in = uInt(stream.size());
    z.next_out = reinterpret_cast<Bytef*>(inflated.data());
    z.avail_out = uInt(inflated.size());
    const int ret = inflate(&z, Z_FINISH);
    const uLong total = z.total_out;
    const uInt left = z.avail_in;
    inflateEnd(&z);
    QCOMPARE(ret, Z_STREAM_END);
    QCOMPARE(left, 0u);
    QVERIFY(inflated.left(qsizetype(total)) == whole);
}

void TestConverter::fewColoursMakeAPalette_data() {
    QTest::addColumn<int>("colours");
    QTest::addColumn<int>("bitDepth");
    QTest::addColumn<int>("colourType");
    QTest::newRow("2") << 2 << 1 << 3;
    QTest::newRow("3") << 3 << 2 << 3;
    QTest::newRow("16") << 16 << 4 << 3;
    QTest::newRow("17") << 17 << 8 << 3;
    QTest::newRow("256") << 256 << 8 << 3;
    QTest::newRow("257 stays truecolour") << 257 << 8 << 2;
}

void TestConverter::fewColoursMakeAPalette() {
    QFETCH(int, colours);
    QFETCH(int, bitDepth);
    QFETCH(int, colourType);
    // An odd width leaves part of each packed row's last byte unused; 2500 rows are several bands.
    QImage image(1001, 2500, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int i = (x / 5 + y * 3) % colours;
            image.setPixel(x, y, qRgb(i & 0xff, i >> 8, 200 - i % 7));
        }
    const QString bmp = m_dir.filePath(QStringLiteral("palette-%1.bmp").arg(colours));
    QVERIFY(image.save(bmp, "bmp"));
    const QByteArray png = pngOnThreads(bmp, 1);
    QVERIFY(!png.isEmpty());
    QCOMPARE(pngOnThreads(bmp, 7), png);
    QCOMPARE(int(uchar(png[24])), bitDepth);
    QCOMPARE(int(uchar(png[25])), colourType);
    const QImage decoded = QImage::fromData(png, "png");
    QVERIFY2(describe(decoded, image).isEmpty(), qPrintable(describe(decoded, image)));
}

void TestConverter::jpegOrientation_data() {
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("littleEndian");
    for (int orientation = 1; orientation <= 8; ++orientation) {
        QTest::addRow("%d, Intel order", orientation) << orientation << true;
        QTest::addRow("%d, Motorola order", orientation) << orientation << false;
    }
}

// A photo taken with the camera turned comes out as viewers show it: the stored picture turned and
// mirrored as its Orientation tag says.
void TestConverter::jpegOrientation() {
    QFETCH(int, orientation);
    QFETCH(bool, littleEndian);
    const QByteArray plain = PngFixture::jpegBytes(smooth(40, 24), 95);
    const QString plainPath = m_dir.filePath(QStringLiteral("upright.jpg"));
    QVERIFY(writeBytes(plainPath, plain));
    QCOMPARE(convert("bmp", plainPath).exitCode, 0);
    const QImage stored = QImage(plainPath.chopped(3) + "bmp", "bmp").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(stored.size(), QSize(40, 24));

    const QString path =
        m_dir.filePath(QStringLiteral("turned-%1.jpg").arg(QTest::currentDataTag()).replace(' ', '_'));
    QVERIFY(writeBytes(path, PngFixture::withOrientation(plain, orientation, littleEndian)));
    QCOMPARE(convert("bmp", path).exitCode, 0);
    const QImage decoded = QImage(path.chopped(3) + "bmp", "bmp").convertToFormat(QImage::Format_RGB32);

    QCOMPARE(decoded, PngFixture::turnedAsTagged(stored, orientation));
    // Qt's own reader, told to apply the tag, agrees within decoder rounding.
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QString mismatch = describe(decoded, reader.read().convertToFormat(QImage::Format_RGB32), 3);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestConverter::jpegDecoding_data() {
    QTest::addColumn<QImage>("image");
    QTest::newRow("colour") << smooth(40, 24);
    QTest::newRow("greyscale") << smooth(33, 17).convertToFormat(QImage::Format_Grayscale8);
    QTest::newRow("flat")
        << PngFixture::solid(16, 16, QColor(200, 100, 50)).convertToFormat(QImage::Format_RGB32);
}

// JPEG decoding agrees with Qt's own decoder within IDCT rounding differences.
void TestConverter::jpegDecoding() {
    QFETCH(QImage, image);
    const QString path = m_dir.filePath(QStringLiteral("photo-%1.jpg").arg(QTest::currentDataTag()));
    const QByteArray jpeg = PngFixture::jpegBytes(image, 95);
    QVERIFY(!jpeg.isEmpty());
    QVERIFY(writeBytes(path, jpeg));
    const QImage reference = QImage::fromData(jpeg, "jpeg").convertToFormat(QImage::Format_RGB32);

    QCOMPARE(convert("bmp", path).exitCode, 0);
    const QImage decoded(path.chopped(3) + "bmp", "bmp");
    const QString mismatch = describe(decoded, reference, 3);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // The picture itself must survive too, not just agree with another decoder.
    QVERIFY2(describe(decoded, image.convertToFormat(QImage::Format_RGB32), 12).isEmpty(),
             "decoded picture is wrong");
}

namespace {

using nconvert::samples::SampleEncoders;

QByteArray toBytes(const std::vector<uint8_t>& b) {
    return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
}

// What nconvert must write for samples of `bits` (8 or 16) a channel, R G B A per pixel: the
// picture blended onto white, and with -alpha its samples at 8 bits.
struct Expected {
    QImage flat, rgba;
};

Expected expectedFrom(int w, int h, int bits, const std::vector<uint32_t>& rgbaSamples) {
    Expected e{QImage(w, h, QImage::Format_RGB32), QImage(w, h, QImage::Format_ARGB32)};
    for (int i = 0; i < w * h; ++i) {
        const uint32_t* s = rgbaSamples.data() + 4 * i;
        int flat[3];
        for (int c = 0; c < 3; ++c)
            flat[c] = bits == 16 ? flatten16(s[c], s[3]) : flatten8(int(s[c]), int(s[3]));
        e.flat.setPixel(i % w, i / w, qRgb(flat[0], flat[1], flat[2]));
        e.rgba.setPixel(i % w, i / w,
                        qRgba(to8(s[0], bits), to8(s[1], bits), to8(s[2], bits), to8(s[3], bits)));
    }
    return e;
}

// Samples that reach both ends of the range and every alpha in between.
std::vector<uint32_t> sampleGrid(int w, int h, int bits, bool alpha) {
    const uint32_t top = (1u << bits) - 1;
    std::vector<uint32_t> v;
    for (int i = 0; i < w * h; ++i)
        for (uint32_t c = 0; c < 4; ++c) {
            uint32_t x = (uint32_t(i) * 2654435761u + c * 40503u) >> 9;
            if (i % 7 == 0) x = c == 3 ? top : 0;
            v.push_back(c == 3 && !alpha ? top : x & top);
        }
    return v;
}

std::vector<uint8_t> to8bitBytes(const std::vector<uint32_t>& samples, int channels) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < samples.size(); ++i)
        if (int(i % 4) < channels) out.push_back(uint8_t(samples[i]));
    return out;
}

QImage turned(const QImage& image, int orientation) {
    // Orientation 6: to be turned a quarter clockwise.
    return orientation == 6 ? image.transformed(QTransform().rotate(90)) : image;
}

// How a TIFF row's page stores its samples; tiles and planes come in several, partly filled.
enum class TiffStorage { Strips, Tiles, DeflatedTiles, Planes };

void addTiffRow(const char* name, int bits, int channels, int photometric, int extra,
                TiffStorage storage = TiffStorage::Strips, int orientation = 1) {
    const bool strips = storage == TiffStorage::Strips;
    const int w = strips ? 11 : 37, h = strips ? 7 : 21;
    const bool alpha = extra != 0;
    const std::vector<uint32_t> grid = sampleGrid(w, h, bits, alpha);
    SampleEncoders::TiffPicture p;
    p.width = w, p.height = h, p.bits = bits, p.perPixel = channels, p.photometric = photometric,
    p.extra = extra;
    p.tiled = storage == TiffStorage::Tiles || storage == TiffStorage::DeflatedTiles;
    p.separate = storage == TiffStorage::Planes;
    p.deflate = storage == TiffStorage::DeflatedTiles || storage == TiffStorage::Planes;
    p.orientation = orientation;
    std::vector<uint32_t> shown = grid;
    for (int i = 0; i < w * h; ++i) {
        const uint32_t* g = grid.data() + 4 * i;
        if (channels <= 2) { // grey: R repeated
            p.samples.push_back(uint16_t(g[0]));
            shown[4 * i + 1] = shown[4 * i + 2] = g[0];
        } else {
            for (int c = 0; c < 3; ++c)
                p.samples.push_back(uint16_t(g[c]));
        }
        if (alpha) p.samples.push_back(uint16_t(g[3]));
    }
    const Expected e = expectedFrom(w, h, bits, shown);
    QTest::newRow(name) << toBytes(SampleEncoders::tiff(p)) << turned(e.flat, orientation)
                        << turned(e.rgba, orientation) << 0;
}

// An IEEE half-precision value of a float that it holds exactly (or an infinity, or NaN).
uint16_t toHalf(float f) {
    const uint16_t sign = std::signbit(f) ? 0x8000 : 0;
    if (std::isnan(f)) return 0x7E00;
    if (std::isinf(f) || std::fabs(f) >= 65536.0f) return sign | 0x7C00;
    if (f == 0) return sign;
    int exponent = 0;
    const float fraction = std::frexp(std::fabs(f), &exponent); // 0.5 <= fraction < 1
    if (exponent < -13) return sign | uint16_t(std::lround(std::ldexp(std::fabs(f), 24)));
    return sign | uint16_t((exponent + 14) << 10) | uint16_t(std::lround((fraction * 2 - 1) * 1024));
}

// A floating-point TIFF (16, 32 or 64 bits) of grey, RGB or RGBA values beyond 0..1 as well, NaN and
// infinities among them: each shows clamped to 0..1.
void addFloatTiffRow(const char* name, int bits, int channels, bool predictor) {
    const int w = 11, h = 7;
    const bool alpha = channels == 4;
    SampleEncoders::TiffPicture p;
    p.width = w, p.height = h, p.bits = bits, p.perPixel = channels, p.photometric = channels == 1 ? 1 : 2;
    p.extra = alpha ? 2 : 0, p.sampleFormat = 3, p.deflate = predictor, p.predictor = predictor ? 3 : 0;
    std::vector<uint32_t> shown;
    for (int i = 0; i < w * h; ++i)
        for (int c = 0; c < 4; ++c) {
            // Multiples of 1/64 from -0.125 to 1.17, which half precision holds exactly.
            double v = c == 3 ? (alpha ? (i * 5 % 65) / 64.0 : 1.0) : (i * 37 + c * 11) % 83 / 64.0 - 0.125;
            if (c < 3 && i % 13 == 5) v = i % 2 ? -INFINITY : INFINITY;
            if (c < 3 && i % 17 == 3) v = NAN;
            shown.push_back(v > 0 ? uint32_t(std::lround(std::min(v, 1.0) * 65535)) : 0);
            if (c >= channels && !(alpha && c == 3)) continue;
            uint8_t stored[8];
            if (bits == 16) {
                const uint16_t half = toHalf(float(v));
                std::memcpy(stored, &half, 2);
            } else if (bits == 32) {
                const float f = float(v);
                std::memcpy(stored, &f, 4);
            } else {
                std::memcpy(stored, &v, 8);
            }
            p.raw.insert(p.raw.end(), stored, stored + bits / 8);
        }
    for (size_t i = 0; channels == 1 && i < shown.size(); i += 4) // grey: R repeated
        shown[i + 1] = shown[i + 2] = shown[i];
    const Expected e = expectedFrom(w, h, 16, shown);
    QTest::newRow(name) << toBytes(SampleEncoders::tiff(p)) << e.flat << e.rgba << 0;
}

} // namespace

namespace {

void addWebpAndHeifRows() {
    const int w = 13, h = 9;
    const std::vector<uint32_t> opaque = sampleGrid(w, h, 8, false);
    const std::vector<uint32_t> translucent = sampleGrid(w, h, 8, true);
    const Expected eOpaque = expectedFrom(w, h, 8, opaque), eTranslucent = expectedFrom(w, h, 8, translucent);
    std::vector<uint8_t> rgbaOpaque = to8bitBytes(opaque, 4), rgbaTranslucent = to8bitBytes(translucent, 4);

    QTest::newRow("webp lossless") << toBytes(SampleEncoders::webp(w, h, rgbaOpaque, true)) << eOpaque.flat
                                   << eOpaque.rgba << 0;
    QTest::newRow("webp lossless alpha") << toBytes(SampleEncoders::webp(w, h, rgbaTranslucent, true))
                                         << eTranslucent.flat << eTranslucent.rgba << 0;
    QTest::newRow("webp animated: first frame")
        << toBytes(SampleEncoders::webp(w, h, rgbaTranslucent, true, 90, {}, {}, 3)) << eTranslucent.flat
        << eTranslucent.rgba << 0;
    const std::vector<uint8_t> exif = {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3,
                                       0,   1,   0,  0, 0, 6, 0, 0, 0, 0, 0,    0,    0};
    QTest::newRow("webp with EXIF orientation 6")
        << toBytes(SampleEncoders::webp(w, h, rgbaOpaque, true, 90, exif)) << turned(eOpaque.flat, 6)
        << turned(eOpaque.rgba, 6) << 0;
    const QImage photo = smooth(48, 32);
    const QImage photoRgba = photo.convertToFormat(QImage::Format_RGBA8888);
    const std::vector<uint8_t> photoBytes(photoRgba.constBits(),
                                          photoRgba.constBits() + photoRgba.sizeInBytes());
    std::vector<uint8_t> photoRgb;
    for (size_t i = 0; i < photoBytes.size(); ++i)
        if (i % 4 != 3) photoRgb.push_back(photoBytes[i]);
    const QImage photoArgb = photo.convertToFormat(QImage::Format_ARGB32);
    QTest::newRow("webp lossy") << toBytes(SampleEncoders::webp(48, 32, photoBytes, false, 95)) << photo
                                << photoArgb << 10;
    QTest::newRow("heic") << toBytes(SampleEncoders::heif(48, 32, photoRgb, false, 95)) << photo << photoArgb
                          << 10;
    QTest::newRow("avif") << toBytes(SampleEncoders::heif(48, 32, photoRgb, true, 95)) << photo << photoArgb
                          << 10;
}

void addGifRows() {
    const int w = 13, h = 9;
    // GIF: a palette with a transparent entry, interlaced, then placed on a larger screen.
    SampleEncoders::GifPicture gif;
    gif.width = w, gif.height = h, gif.transparent = 3;
    gif.palette = {0xff0000, 0x00ff80, 0x2040c0, 0x123456, 0xffffff};
    std::vector<uint32_t> gifSamples;
    for (int i = 0; i < w * h; ++i) {
        const uint8_t index = uint8_t((i * 7 + i / w) % 5);
        gif.indices.push_back(index);
        const uint32_t c = gif.palette[index];
        gifSamples.insert(gifSamples.end(), {c >> 16, c >> 8 & 0xff, c & 0xff, index == 3 ? 0u : 255u});
    }
    const Expected eGif = expectedFrom(w, h, 8, gifSamples);
    QTest::newRow("gif") << toBytes(SampleEncoders::gif(gif)) << eGif.flat << eGif.rgba << 0;
    gif.interlaced = true, gif.frames = 2;
    QTest::newRow("gif interlaced, animated")
        << toBytes(SampleEncoders::gif(gif)) << eGif.flat << eGif.rgba << 0;
    gif.left = 4, gif.top = 2, gif.screenWidth = w + 6, gif.screenHeight = h + 3;
    Expected onScreen{QImage(w + 6, h + 3, QImage::Format_RGB32),
                      QImage(w + 6, h + 3, QImage::Format_ARGB32)};
    onScreen.flat.fill(Qt::white), onScreen.rgba.fill(Qt::transparent);
    {
        QPainter(&onScreen.flat).drawImage(4, 2, eGif.flat);
        QPainter painter(&onScreen.rgba);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(4, 2, eGif.rgba);
    }
    QTest::newRow("gif frame on a larger screen, animated")
        << toBytes(SampleEncoders::gif(gif)) << onScreen.flat << onScreen.rgba << 0;
}

void addTiffRows() {
    const int w = 13, h = 9;
    addTiffRow("tiff grey 8", 8, 1, 1, 0);
    addTiffRow("tiff grey 16", 16, 1, 1, 0);
    addTiffRow("tiff grey and alpha 8", 8, 2, 1, 2);
    addTiffRow("tiff rgb 8", 8, 3, 2, 0);
    addTiffRow("tiff rgb 16", 16, 3, 2, 0);
    addTiffRow("tiff rgba 8", 8, 4, 2, 2);
    addTiffRow("tiff rgba 16", 16, 4, 2, 2);
    addTiffRow("tiff rgb 8, tiles, orientation 6", 8, 3, 2, 0, TiffStorage::DeflatedTiles, 6);
    addTiffRow("tiff grey 16, orientation 6", 16, 1, 1, 0, TiffStorage::Strips, 6);
    // Exact samples, straight alpha too, in tiles (uncompressed 16-bit ones libtiff's RGBA reading
    // refuses) and in separate compressed planes.
    addTiffRow("tiff rgba 16, tiles", 16, 4, 2, 2, TiffStorage::Tiles);
    addTiffRow("tiff grey and alpha 8, tiles", 8, 2, 1, 2, TiffStorage::Tiles);
    addTiffRow("tiff rgba 8, planes", 8, 4, 2, 2, TiffStorage::Planes);
    addTiffRow("tiff rgb 16, planes", 16, 3, 2, 0, TiffStorage::Planes);
    addFloatTiffRow("tiff rgb 32-bit float", 32, 3, false);
    addFloatTiffRow("tiff rgb 32-bit float, floating-point predictor", 32, 3, true);
    addFloatTiffRow("tiff rgba 16-bit half float", 16, 4, false);
    addFloatTiffRow("tiff grey 64-bit float, floating-point predictor", 64, 1, true);
    for (int bits : {4, 8}) { // palette: 16-bit colour map entries, reduced to 8 bits
        SampleEncoders::TiffPicture p;
        p.width = w, p.height = h, p.bits = bits, p.perPixel = 1, p.photometric = 3;
        const int entries = 1 << bits;
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < entries; ++i)
                p.colourMap.push_back(uint16_t((i * 40503 + c * 21011) & 0xffff));
        std::vector<uint32_t> shown;
        for (int i = 0; i < w * h; ++i) {
            const int index = (i * 5 + i / 3) % entries;
            p.samples.push_back(uint16_t(index));
            for (int c = 0; c < 3; ++c)
                shown.push_back(p.colourMap[size_t(c * entries + index)]);
            shown.push_back(65535);
        }
        const Expected e = expectedFrom(w, h, 16, shown);
        QTest::addRow("tiff palette %d", bits) << toBytes(SampleEncoders::tiff(p)) << e.flat << e.rgba << 0;
    }
}

void addCmykRows() {
    // CMYK JPEG without a profile: R = (255 - C) * (255 - K) / 255; Adobe's files store 255 - ink.
    QImage cmykExpected(48, 32, QImage::Format_RGB32);
    std::vector<uint8_t> inks, adobeInks;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) {
            const int c = x * 4, m = y * 6, yellow = 200 - x * 2, k = (x + y) * 2;
            for (int v : {c, m, yellow, k})
                inks.push_back(uint8_t(v)), adobeInks.push_back(uint8_t(255 - v));
            cmykExpected.setPixel(x, y,
                                  qRgb((255 - c) * (255 - k) / 255, (255 - m) * (255 - k) / 255,
                                       (255 - yellow) * (255 - k) / 255));
        }
    const QImage cmykArgb = cmykExpected.convertToFormat(QImage::Format_ARGB32);
    QTest::newRow("cmyk jpeg") << toBytes(SampleEncoders::cmykJpeg(48, 32, inks, false, false))
                               << cmykExpected << cmykArgb << 6;
    QTest::newRow("cmyk jpeg, Adobe inverted")
        << toBytes(SampleEncoders::cmykJpeg(48, 32, adobeInks, true, false)) << cmykExpected << cmykArgb << 6;
    QTest::newRow("ycck jpeg, Adobe inverted")
        << toBytes(SampleEncoders::cmykJpeg(48, 32, adobeInks, true, true)) << cmykExpected << cmykArgb << 6;
}

} // namespace

void TestConverter::newFormatsDecode_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QImage>("flat");   // without -alpha
    QTest::addColumn<QImage>("rgba");   // with -alpha
    QTest::addColumn<int>("tolerance"); // 0 for lossless formats

    addWebpAndHeifRows();
    addGifRows();
    addTiffRows();
    addCmykRows();
}

// Each newer input decodes to the pixels that went into its encoder: exactly for lossless formats,
// within the codec's error for lossy ones; blended onto white, or with -alpha kept as it was.
void TestConverter::newFormatsDecode() {
    QFETCH(QByteArray, bytes);
    QFETCH(QImage, flat);
    QFETCH(QImage, rgba);
    QFETCH(int, tolerance);
    QVERIFY2(!bytes.isEmpty(), "the encoder library cannot write this format here");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture")); // no extension: content decides
    QVERIFY(writeBytes(path, bytes));

    RunResult run = convert("png", path);
    QVERIFY2(run.exitCode == 0, run.stdErr.constData());
    // An animation is told to give its first frame.
    const bool animated = QByteArray(QTest::currentDataTag()).contains("animated");
    QCOMPARE(run.stdErr.endsWith(": note: holds more than one frame; only the first is used\n"), animated);
    QVERIFY2(animated || run.stdErr.isEmpty(), run.stdErr.constData());
    const QImage decoded(path + ".png", "png");
    QString mismatch = describe(decoded, flat, tolerance);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    run = runConverter({"-alpha", "-out", "png", path});
    QVERIFY2(run.exitCode == 0, run.stdErr.constData());
    const QImage withAlpha = QImage(path + ".png", "png").convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(withAlpha.size(), rgba.size());
    for (int y = 0; y < rgba.height(); ++y)
        for (int x = 0; x < rgba.width(); ++x)
            QVERIFY2(std::abs(qAlpha(withAlpha.pixel(x, y)) - qAlpha(rgba.pixel(x, y))) <= tolerance &&
                         (qAlpha(rgba.pixel(x, y)) == 0 ||
                          describe(withAlpha.copy(x, y, 1, 1), rgba.copy(x, y, 1, 1), tolerance).isEmpty()),
                     qPrintable(QStringLiteral("-alpha pixel (%1,%2): %3 vs %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(withAlpha.pixel(x, y), 8, 16)
                                    .arg(rgba.pixel(x, y), 8, 16)));
}

void TestConverter::corruptInputs_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason"); // part of the expected error line

    QByteArray png;
    {
        const QString tmp = m_dir.filePath("corrupt-source.png");
        QVERIFY(PngFixture::writeRgbPng(tmp, PngFixture::pattern(32, 32, 41)));
        png = readAll(tmp);
        QFile::remove(tmp);
    }
    QByteArray badCrc = png;
    badCrc[40] = char(badCrc[40] ^ 0x55); // inside the first IDAT's data
    QByteArray badIhdrCrc = png;
    badIhdrCrc[29] = char(badIhdrCrc[29] ^ 1);
    QByteArray hugePng = png;
    setBe32(hugePng, 16, 2000000); // width beyond the limit, with a valid CRC
    fixCrc(hugePng, 8);
    QByteArray bigAreaPng = png; // both sides allowed, but far too many pixels for the tiny data
    setBe32(bigAreaPng, 16, 900000);
    setBe32(bigAreaPng, 20, 900000);
    fixCrc(bigAreaPng, 8);

    QByteArray bmp;
    {
        const QString tmp = m_dir.filePath("corrupt-source.bmp");
        QVERIFY(PngFixture::writeBmp(tmp, PngFixture::pattern(16, 16, 42), PngFixture::BmpKind::Rgb24));
        bmp = readAll(tmp);
        QFile::remove(tmp);
    }
    auto bmpWith = [&](int at, uint32_t v) {
        QByteArray b = bmp;
        for (int i = 0; i < 4; ++i)
            b[at + i] = char(v >> (8 * i));
        return b;
    };
    QByteArray bmp8;
    {
        const QString tmp = m_dir.filePath("corrupt-source8.bmp");
        QVERIFY(
            PngFixture::writeBmp(tmp, PngFixture::fewColours(16, 16, 20, 44), PngFixture::BmpKind::Palette8));
        bmp8 = readAll(tmp);
        QFile::remove(tmp);
    }
    QByteArray paletteLie = bmp8;
    paletteLie[46] = char(0xa0), paletteLie[47] = char(0x86), paletteLie[48] = 1; // 100000 colours
    QByteArray paletteOverlap = bmp8;
    paletteOverlap[46] = char(250); // more entries than fit before the pixel data
    QByteArray jpeg = PngFixture::jpegBytes(smooth(64, 64), 90);

    QTest::newRow("zero bytes") << QByteArray() << "empty file";
    QTest::newRow("text") << QByteArray("hello, this is not a picture\n") << "not a PNG, BMP, JPEG, GIF";
    QTest::newRow("png signature only") << png.left(8) << "PNG";
    QTest::newRow("png truncated IDAT") << png.left(png.size() / 2) << "PNG";
    QTest::newRow("png IDAT CRC") << badCrc << "PNG";
    QTest::newRow("png IHDR CRC") << badIhdrCrc << "PNG";
    QTest::newRow("png absurd width") << hugePng << "PNG";
    QTest::newRow("png absurd area") << bigAreaPng << "";
    QTest::newRow("bmp header only") << bmp.left(20) << "BMP";
    QTest::newRow("bmp pixel data truncated") << bmp.left(bmp.size() - 100) << "BMP";
    QTest::newRow("bmp offset past end") << bmpWith(10, 1u << 30) << "BMP";
    QTest::newRow("bmp offset inside header") << bmpWith(10, 20) << "BMP";
    QTest::newRow("bmp absurd width") << bmpWith(18, 5000000) << "BMP";
    QTest::newRow("bmp absurd height") << bmpWith(22, 0x7fffffff) << "BMP";
    QTest::newRow("bmp zero width") << bmpWith(18, 0) << "BMP";
    QTest::newRow("bmp palette count lie") << paletteLie << "palette";
    QTest::newRow("bmp palette overlaps pixels") << paletteOverlap << "palette";
    QTest::newRow("bmp unknown compression") << bmpWith(30, 99) << "BMP";
    QTest::newRow("bmp bad header size") << bmpWith(14, 9999) << "BMP";
    QTest::newRow("jpeg soi only") << QByteArray("\xff\xd8\xff", 3) << "JPEG";
    QTest::newRow("jpeg garbage") << QByteArray("\xff\xd8\xff\x01garbage garbage garbage", 26) << "JPEG";
    QTest::newRow("jpeg truncated") << jpeg.left(jpeg.size() / 2) << "JPEG";
    QByteArray strayMarker = jpeg; // a marker inside the scan data, where only pixels belong
    strayMarker[strayMarker.size() * 2 / 3] = char(0xff);
    strayMarker[strayMarker.size() * 2 / 3 + 1] = char(0xe0);
    QTest::newRow("jpeg stray marker in scan") << strayMarker << "JPEG";

    // The newer readers: cut short, or claiming more pixels than any picture may have.
    using nconvert::samples::SampleEncoders;
    auto bytes = [](const std::vector<uint8_t>& b) {
        return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
    };
    SampleEncoders::GifPicture gifPicture;
    gifPicture.width = 40, gifPicture.height = 40, gifPicture.palette = {0, 0xffffff};
    for (int i = 0; i < 1600; ++i)
        gifPicture.indices.push_back(uint8_t((i * 7 / 3) % 2));
    const QByteArray gif = bytes(SampleEncoders::gif(gifPicture));
    QByteArray hugeGif = gif;
    hugeGif[6] = hugeGif[7] = hugeGif[8] = hugeGif[9] = char(0xff); // a 65535 x 65535 screen
    const QImage photo = smooth(48, 40).convertToFormat(QImage::Format_RGBA8888);
    const std::vector<uint8_t> rgba(photo.constBits(), photo.constBits() + photo.sizeInBytes());
    const QByteArray webp = bytes(SampleEncoders::webp(48, 40, rgba, false));
    SampleEncoders::TiffPicture tiffPicture;
    tiffPicture.width = 48, tiffPicture.height = 40, tiffPicture.deflate = true;
    tiffPicture.samples.assign(48 * 40 * 3, 99);
    const QByteArray tiff = bytes(SampleEncoders::tiff(tiffPicture));
    std::vector<uint8_t> rgb;
    for (size_t i = 0; i < rgba.size(); ++i)
        if (i % 4 != 3) rgb.push_back(rgba[i]);
    const QByteArray heic = bytes(SampleEncoders::heif(48, 40, rgb, false));
    const std::vector<uint8_t> inks(48 * 40 * 4, 60);
    const QByteArray cmyk = bytes(SampleEncoders::cmykJpeg(48, 40, inks, true, true));
    QVERIFY(!gif.isEmpty() && !webp.isEmpty() && !tiff.isEmpty() && !heic.isEmpty() && !cmyk.isEmpty());
    QTest::newRow("gif truncated") << gif.left(gif.size() - 10) << "GIF";
    // Headers that claim more than the file holds are refused before anything of that size is made.
    QTest::newRow("gif absurd screen") << hugeGif << "claims 65535 x 65535 pixels but holds only";
    const qsizetype descriptor = gif.indexOf(char(0x2c), 13 + 6); // after the header and its colours
    QByteArray hugeFrame = gif;
    for (int at : {5, 7}) // a 30000 x 30000 frame in a 40 x 40 screen
        hugeFrame[descriptor + at] = char(0x30), hugeFrame[descriptor + at + 1] = char(0x75);
    QTest::newRow("gif absurd frame") << hugeFrame << "claims 30000 x 30000 pixels but holds only";
    QTest::newRow("gif header only") << gif.left(13) << "GIF";
    QTest::newRow("webp truncated") << webp.left(webp.size() / 2) << "WebP";
    QTest::newRow("webp riff header only") << webp.left(12) << "WebP";
    // An animation's canvas (in its VP8X chunk, less one) made 16383 x 16383 around a 48 x 40 picture.
    QByteArray hugeCanvas = bytes(SampleEncoders::webp(48, 40, rgba, true, 90, {}, {}, 2));
    QVERIFY(hugeCanvas.mid(12, 4) == "VP8X");
    hugeCanvas.replace(24, 6, QByteArray::fromHex("fe3f00fe3f00"));
    QTest::newRow("webp absurd canvas") << hugeCanvas << "claims a canvas of 16383 x 16383 pixels";
    QTest::newRow("tiff truncated") << tiff.left(tiff.size() - 40) << "TIFF";
    QTest::newRow("tiff header only") << tiff.left(8) << "TIFF";
    QTest::newRow("heic truncated") << heic.left(heic.size() * 2 / 3) << "HEIF";
    QByteArray hugeHeic = heic;
    // Every size property (after its version and flags: width, height) says 60000 x 60000 pixels.
    for (qsizetype ispe = heic.indexOf("ispe"); ispe >= 0; ispe = heic.indexOf("ispe", ispe + 1))
        for (qsizetype at : {ispe + 8, ispe + 12})
            hugeHeic[at + 2] = char(0xea), hugeHeic[at + 3] = char(0x60);
    QTest::newRow("heic absurd size") << hugeHeic << "claims 60000 x 60000 pixels but holds only";
    QTest::newRow("ycck jpeg truncated") << cmyk.left(cmyk.size() / 2) << "JPEG";
}

// Hostile files fail with one line on stderr, a non-zero exit, and nothing left behind.
void TestConverter::corruptInputs() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("input.png");
    QVERIFY(writeBytes(path, bytes));
    for (const QString format : {"bmp", "png"}) {
        const RunResult run = convert(format, path);
        QVERIFY2(run.exitCode > 0, qPrintable(QString::number(run.exitCode)));
        QVERIFY2(run.stdErr.startsWith("nconvert: " + QFile::encodeName(path) + ": "),
                 run.stdErr.constData());
        QVERIFY2(run.stdErr.endsWith('\n') && run.stdErr.count('\n') == 1, run.stdErr.constData());
        QVERIFY2(run.stdErr.contains(reason.toUtf8()), run.stdErr.constData());
        QCOMPARE(entries(dir.path()), QStringList{"input.png"});
    }
}

void TestConverter::firstFrameOfAnAnimationIsTold_data() {
    using nconvert::samples::SampleEncoders;
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("single");
    QTest::addColumn<QByteArray>("several");
    QTest::addColumn<QByteArray>("later"); // what the note calls the pictures after the first
    SampleEncoders::GifPicture gif;
    gif.width = 4, gif.height = 2, gif.palette = {0xff0000, 0x0000ff};
    gif.indices = {0, 0, 0, 0, 0, 0, 0, 0};
    const QByteArray stillGif = toBytes(SampleEncoders::gif(gif));
    gif.frames = 2;
    QTest::newRow("animated gif") << "a.gif" << stillGif << toBytes(SampleEncoders::gif(gif))
                                  << QByteArray("frame");
    SampleEncoders::TiffPicture tiff;
    tiff.width = 4, tiff.height = 2;
    for (int i = 0; i < 8; ++i)
        tiff.samples.insert(tiff.samples.end(), {255, 0, 0});
    const QByteArray onePage = toBytes(SampleEncoders::tiff(tiff));
    tiff.pages = 2;
    QTest::newRow("tiff of two pages")
        << "a.tiff" << onePage << toBytes(SampleEncoders::tiff(tiff)) << QByteArray("page");
}

// An animation or a document of several pages gives its first picture, and the converter says so on
// a line of its own; a single picture says nothing.
void TestConverter::firstFrameOfAnAnimationIsTold() {
    QFETCH(QString, name);
    QFETCH(QByteArray, single);
    QFETCH(QByteArray, several);
    QFETCH(QByteArray, later);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    for (const QByteArray& bytes : {single, several}) {
        QVERIFY(!bytes.isEmpty() && writeBytes(path, bytes));
        const RunResult run = convert(QStringLiteral("png"), path);
        QCOMPARE(run.exitCode, 0);
        const QByteArray note = "nconvert: " + QFile::encodeName(path) + ": note: holds more than one " +
                                later + "; only the first is used\n";
        QCOMPARE(run.stdErr, bytes == several ? note : QByteArray());
        QCOMPARE(QImage(dir.filePath(QStringLiteral("a.png"))).pixel(0, 0), qRgb(255, 0, 0));
    }
}

void TestConverter::outputNaming_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("output");
    QTest::newRow("png to bmp") << "a.png"
                                << "bmp"
                                << "a.bmp";
    QTest::newRow("last extension only") << "a.b.png"
                                         << "bmp"
                                         << "a.b.bmp";
    QTest::newRow("no extension") << "noext"
                                  << "bmp"
                                  << "noext.bmp";
    QTest::newRow("dot in folder only") << "dir.v2/plain"
                                        << "bmp"
                                        << "dir.v2/plain.bmp";
    QTest::newRow("bmp to png") << "canvas.bmp"
                                << "png"
                                << "canvas.png";
    QTest::newRow("content wins over name") << "really-a-png.jpg"
                                            << "bmp"
                                            << "really-a-png.bmp";
    QTest::newRow("spaces") << "my picture.PNG"
                            << "bmp"
                            << "my picture.bmp";
}

void TestConverter::outputNaming() {
    QFETCH(QString, input);
    QFETCH(QString, format);
    QFETCH(QString, output);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QFileInfo(dir.filePath(input)).path()));
    const QImage image = PngFixture::pattern(4, 3, 51);
    QVERIFY(format == "bmp" ? PngFixture::writeRgbPng(dir.filePath(input), image)
                            : PngFixture::writeBmp(dir.filePath(input), image, PngFixture::BmpKind::Rgb24));
    QCOMPARE(convert(format, dir.filePath(input)).exitCode, 0);
    QVERIFY2(QFile::exists(dir.filePath(output)),
             qPrintable(entries(QFileInfo(dir.filePath(input)).path()).join(',')));
    const QImage written(dir.filePath(output), format.toLatin1());
    QVERIFY(describe(written, image).isEmpty());
    QCOMPARE(entries(QFileInfo(dir.filePath(output)).path()).size(), 2); // input and output only
}

void TestConverter::badCommandLines_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no arguments") << QStringList{};
    QTest::newRow("missing file") << QStringList{"-out", "bmp"};
    QTest::newRow("unknown format") << QStringList{"-out", "gif", "x.png"};
    QTest::newRow("unknown option") << QStringList{"-in", "bmp", "x.png"};
    QTest::newRow("extra argument") << QStringList{"-out", "bmp", "x.png", "y.png"};
    QTest::newRow("file does not exist") << QStringList{"-out", "bmp", "does-not-exist.png"};
    QTest::newRow("alpha after the format") << QStringList{"-out", "bmp", "-alpha", "x.png"};
    QTest::newRow("alpha twice") << QStringList{"-alpha", "-alpha", "-out", "bmp", "x.png"};
    QTest::newRow("alpha alone") << QStringList{"-alpha"};
    QTest::newRow("quality 0") << QStringList{"-quality", "0", "-out", "jpeg", "x.png"};
    QTest::newRow("quality 101") << QStringList{"-quality", "101", "-out", "jpeg", "x.png"};
    QTest::newRow("quality not a number") << QStringList{"-quality", "9x", "-out", "webp", "x.png"};
    QTest::newRow("quality for png") << QStringList{"-quality", "50", "-out", "png", "x.png"};
    QTest::newRow("threads 0") << QStringList{"-threads", "0", "-out", "png", "x.png"};
    QTest::newRow("threads 257") << QStringList{"-threads", "257", "-out", "png", "x.png"};
    QTest::newRow("flatten not a colour") << QStringList{"-flatten", "12345G", "-out", "jpeg", "x.png"};
    QTest::newRow("jpg is no format name") << QStringList{"-out", "jpg", "x.png"};
    QTest::newRow("empty output path") << QStringList{"-o", "", "-out", "png", "x.png"};
}

void TestConverter::badCommandLines() {
    QFETCH(QStringList, args);
    const RunResult run = runConverter(args);
    QVERIFY(run.exitCode > 0);
    QCOMPARE(run.stdErr.count('\n'), 1);
    QVERIFY(run.stdErr.startsWith("nconvert") || run.stdErr.startsWith("usage"));
}

// The program hands the converter the user's own files: a pipe with no writer, an endless device
// or a folder named like a picture fails at once, with nothing written for it.
void TestConverter::specialFilesFailAtOnce_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("pipe with no writer") << "pipe";
    QTest::newRow("endless device") << "device";
    QTest::newRow("folder") << "folder";
}

void TestConverter::specialFilesFailAtOnce() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("picture.png")));
    const RunResult run = runConverter({"-o", dir.filePath(QStringLiteral("out.bmp")), "-out", "bmp", path});
    QVERIFY2(run.exitCode > 0, run.stdErr.constData());
    QCOMPARE(run.stdErr, "nconvert: " + QFile::encodeName(path) + ": not a regular file\n");
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("picture.png")});
}

// An existing output is replaced in one step, and no temporary file survives.
void TestConverter::existingOutputIsReplaced() {
    QTemporaryDir dir;
    const QString input = dir.filePath("shot.png");
    const QImage image = PngFixture::pattern(20, 10, 61);
    QVERIFY(PngFixture::writeRgbPng(input, image));
    QVERIFY(writeBytes(dir.filePath("shot.bmp"), QByteArray(5000, 'x')));
    QCOMPARE(convert("bmp", input).exitCode, 0);
    QCOMPARE(entries(dir.path()), (QStringList{"shot.bmp", "shot.png"}));
    QVERIFY(describe(QImage(dir.filePath("shot.bmp"), "bmp"), image).isEmpty());
    QCOMPARE(QFileInfo(dir.filePath("shot.bmp")).size(), qint64(54 + 60 * 10));

    // A failing run must leave the previous output untouched.
    const QByteArray before = readAll(dir.filePath("shot.bmp"));
    QVERIFY(writeBytes(input, "junk"));
    QVERIFY(convert("bmp", input).exitCode > 0);
    QCOMPARE(readAll(dir.filePath("shot.bmp")), before);
    QCOMPARE(entries(dir.path()), (QStringList{"shot.bmp", "shot.png"}));

    // A spent one (a single byte), as the program leaves a slot's bitmap for its next picture, is
    // written in place, the same file, no new one made; a picture that cannot be read leaves it so.
    const QByteArray bitmap = QFile::encodeName(dir.filePath("shot.bmp"));
    auto inode = [&bitmap] {
        struct stat st {};
        return ::stat(bitmap.constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    QVERIFY(PngFixture::writeRgbPng(input, image));
    QCOMPARE(::truncate(bitmap.constData(), 1), 0);
    const ino_t spent = inode();
    QCOMPARE(convert("bmp", input).exitCode, 0);
    QCOMPARE(inode(), spent);
    QVERIFY(describe(QImage(dir.filePath("shot.bmp"), "bmp"), image).isEmpty());
    QCOMPARE(QFileInfo(dir.filePath("shot.bmp")).size(), qint64(54 + 60 * 10));
    QVERIFY(writeBytes(input, "junk"));
    QCOMPARE(::truncate(bitmap.constData(), 1), 0);
    QVERIFY(convert("bmp", input).exitCode > 0);
    QCOMPARE(entries(dir.path()), (QStringList{"shot.bmp", "shot.png"}));
    QCOMPARE(QFileInfo(dir.filePath("shot.bmp")).size(), qint64(1));
}

// The converter copied into a folder of its own, as a join stages it, with or without its twin.
// A fully static converter hands the pictures that need a shared library to the twin; alone, it
// converts them as on a system without the library, or fails clearly, and leaves nothing behind.
// A converter that loads the libraries itself converts them alone.
void TestConverter::aloneInAFolder_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("withTwin");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says"); // a part of its standard error; empty: it says nothing
    const bool twinBuilt = QFile::exists(QStringLiteral(NCONVERT_PATH "-shared"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain.png"));
    QVERIFY(PngFixture::writeRgbPng(path, PngFixture::pattern(9, 5, 17)));
    QByteArray tagged = readAll(path);
    QByteArray gamma(16, '\0'); // a gAMA chunk of 0.36, which only Little CMS applies
    setBe32(gamma, 0, 4);
    gamma.replace(4, 4, "gAMA");
    setBe32(gamma, 8, 36000);
    fixCrc(gamma, 0);
    tagged.insert(33, gamma); // after the signature and IHDR

    SampleEncoders::TiffPicture p;
    p.width = 2, p.height = 1, p.bits = 8, p.perPixel = 3, p.photometric = 2;
    p.samples = {10, 20, 30, 200, 100, 0};
    const QByteArray tiff = toBytes(SampleEncoders::tiff(p));

    QTest::newRow("colour-tagged PNG, twin beside") << tagged << true << 0 << QString();
    QTest::newRow("TIFF, twin beside") << tiff << true << 0 << QString();
    QTest::newRow("colour-tagged PNG, alone")
        << tagged << false << 0
        << (twinBuilt ? QStringLiteral("colour profile ignored: Little CMS (liblcms2.so.2) cannot be loaded")
                      : QString());
    QTest::newRow("TIFF, alone") << tiff << false << (twinBuilt ? 1 : 0)
                                 << (twinBuilt ? QStringLiteral("TIFF support needs libtiff") : QString());
}

void TestConverter::aloneInAFolder() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, withTwin);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const QString converter = dir.filePath(QStringLiteral("nconvert"));
    QVERIFY(QFile::copy(QStringLiteral(NCONVERT_PATH), converter));
    if (withTwin && QFile::exists(QStringLiteral(NCONVERT_PATH "-shared")))
        QVERIFY(QFile::copy(QStringLiteral(NCONVERT_PATH "-shared"), converter + QStringLiteral("-shared")));
    const QStringList staged = entries(dir.path());
    const QString input = dir.filePath(QStringLiteral("picture"));
    QVERIFY(writeBytes(input, bytes));

    const RunResult run = runProgram(converter, {"-out", "bmp", input});
    QVERIFY2(run.exitCode == exitCode, run.stdErr.constData());
    QVERIFY2(says.isEmpty() ? run.stdErr.isEmpty() : run.stdErr.contains(says.toUtf8()),
             run.stdErr.constData());
    QStringList expected = staged + QStringList{QStringLiteral("picture")};
    if (exitCode == 0) expected << QStringLiteral("picture.bmp");
    expected.sort();
    QCOMPARE(entries(dir.path()), expected);
    if (exitCode != 0 || !bytes.startsWith("\x89PNG")) return;
    // Little CMS darkens the picture by its gamma; without it the pixels stay as they were.
    const bool colourApplied = says.isEmpty();
    QCOMPARE(describe(QImage(input + QStringLiteral(".bmp"), "bmp"), PngFixture::pattern(9, 5, 17)).isEmpty(),
             !colourApplied);
}

void TestConverter::wideStrip_data() {
    QTest::addColumn<QString>("from");
    QTest::newRow("png to bmp") << "png";
    QTest::newRow("bmp to png") << "bmp";
}

void TestConverter::wideStrip() {
    QFETCH(QString, from);
    const QImage image = PngFixture::pattern(16383, 4, 71);
    const QString path = m_dir.filePath("strip-" + from + "." + from);
    QVERIFY(from == "png" ? PngFixture::writeRgbPng(path, image)
                          : PngFixture::writeBmp(path, image, PngFixture::BmpKind::Rgb24));
    const QString to = from == "png" ? "bmp" : "png";
    QCOMPARE(convert(to, path).exitCode, 0);
    const QImage out(path.chopped(from.size()) + to, to.toLatin1());
    QVERIFY2(describe(out, image).isEmpty(), qPrintable(describe(out, image)));
}

// A tall canvas streams: peak memory stays far below the size of the picture. The default size
// keeps the suite quick; CORVALITH_LARGE_TESTS=1 runs the 1920 x 100000 case.
void TestConverter::tallCanvasStreamsWithSmallMemory() {
    const bool large = qEnvironmentVariableIntValue("CORVALITH_LARGE_TESTS") != 0;
    const int w = 1920, h = large ? 100000 : 16000;
    const int stride = w * 3;
    QTemporaryDir dir;
    const QString bmpPath = dir.filePath("canvas.bmp");
    QVERIFY(writeTallBmp(bmpPath, w, h));
    // A child's ru_maxrss also counts the test process it was forked from, so measure that
    // baseline with a tiny conversion and bound only what the big one adds to it.
    const QString tinyPath = dir.filePath("tiny.png");
    QVERIFY(PngFixture::writeRgbPng(tinyPath, PngFixture::solid(2, 2, Qt::red)));
    const qint64 pictureKb = qint64(stride) * h / 1024;
    const long allowedKb = 24 * 1024;
    long baselineKb = 0, rssKb = 0;
    QVERIFY(convertMeasuringRss("bmp", tinyPath, &baselineKb));
    QVERIFY(convertMeasuringRss("png", bmpPath, &rssKb));
    QVERIFY2(rssKb - baselineKb < allowedKb,
             qPrintable(QStringLiteral("peak RSS %1 kB over a %2 kB baseline, picture %3 kB")
                            .arg(rssKb)
                            .arg(baselineKb)
                            .arg(pictureKb)));

    // Back to BMP from the streamed PNG: every byte must match the original.
    const QString originalPath = dir.filePath("original.bmp");
    QVERIFY(QFile::rename(bmpPath, originalPath));
    QVERIFY(convertMeasuringRss("bmp", tinyPath, &baselineKb));
    QVERIFY(convertMeasuringRss("bmp", dir.filePath("canvas.png"), &rssKb));
    QVERIFY2(rssKb - baselineKb < allowedKb,
             qPrintable(QStringLiteral("peak RSS %1 kB over a %2 kB baseline").arg(rssKb).arg(baselineKb)));
    QFile a(originalPath), b(bmpPath);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(b.size(), a.size());
    QVERIFY(a.seek(54) && b.seek(54)); // headers differ only in fields the writer chooses
    while (!a.atEnd())
        QVERIFY(a.read(1 << 20) == b.read(1 << 20));
}

// A signal in the middle of a conversion: no output under the final name, temp file removed. A new
// or spent working bitmap is written under its own name, and a signal removes that. The converter holds
// after its first write until its standard input ends, so the signal always comes mid-way; without
// one, ending its input lets it finish.
void TestConverter::interruptedRunLeavesNothing_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("sent");   // 0: none, the input is closed instead
    QTest::addColumn<bool>("spent"); // a spent bitmap is there already, as a join's slot holds it
    QTest::newRow("PNG, SIGTERM") << "png" << int(SIGTERM) << false;
    QTest::newRow("BMP, SIGINT") << "bmp" << int(SIGINT) << false;
    QTest::newRow("BMP into a spent bitmap, SIGTERM") << "bmp" << int(SIGTERM) << true;
    QTest::newRow("PNG, SIGHUP") << "png" << int(SIGHUP) << false;
    QTest::newRow("BMP, no signal") << "bmp" << 0 << false;
}

void TestConverter::interruptedRunLeavesNothing() {
    QFETCH(QString, output);
    QFETCH(int, sent);
    QFETCH(bool, spent);
    QTemporaryDir dir;
    const QString input = output == "png" ? "canvas.bmp" : "canvas.png";
    QVERIFY(output == "png"
                ? writeTallBmp(dir.filePath(input), 64, 64)
                : PngFixture::writeRgbPng(dir.filePath(input), PngFixture::solid(64, 64, Qt::red)));
    if (spent) QVERIFY(writeBytes(dir.filePath("canvas.bmp"), QByteArray(1, '\0')));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NCONVERT_HOLD_AFTER_FIRST_WRITE"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setReadChannel(QProcess::StandardError);
    p.start(QStringLiteral(NCONVERT_PATH), {"-out", output, dir.filePath(input)});
    QVERIFY(p.waitForReadyRead(30000));
    QCOMPARE(p.readAll(), QByteArray("nconvert: holding after the first write\n"));
    const QStringList during = entries(dir.path());
    QCOMPARE(during.size(), 2);
    const bool inPlace = output == "bmp";
    QVERIFY2(during.contains(input) && during.join(',').contains(".nconvert-") != inPlace &&
                 during.contains("canvas." + output) == inPlace,
             qPrintable(during.join(',')));
    if (sent)
        ::kill(pid_t(p.processId()), sent);
    else
        p.closeWriteChannel();
    QVERIFY(p.waitForFinished(30000));
    if (sent) {
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
        QCOMPARE(entries(dir.path()), QStringList{input});
    } else {
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(entries(dir.path()), (QStringList{"canvas.bmp", "canvas.png"}));
    }
}

// -alpha keeps a picture's own transparency: a 32-bit bitmap with an alpha mask, read here byte by
// byte, with every sample as the PNG holds it (8-bit samples exactly, 16-bit ones rounded).
void TestConverter::alphaIsKeptOnRequest_data() {
    QTest::addColumn<int>("colourType");
    QTest::addColumn<int>("depth");
    QTest::newRow("RGBA 8") << int(PngFixture::Rgba) << 8;
    QTest::newRow("RGBA 16") << int(PngFixture::Rgba) << 16;
    QTest::newRow("grey and alpha 8") << int(PngFixture::GreyAlpha) << 8;
    QTest::newRow("RGB: opaque") << int(PngFixture::Rgb) << 8;
    QTest::newRow("palette with tRNS") << int(PngFixture::Palette) << 8;
}

void TestConverter::alphaIsKeptOnRequest() {
    QFETCH(int, colourType);
    QFETCH(int, depth);
    const int w = 7;
    const int h = 5;
    const int channels = PngFixture::channelCount(colourType);
    const uint32_t top = (1u << depth) - 1;
    std::vector<uint16_t> samples;
    std::vector<QRgb> palette;
    for (int i = 0; i < 16; ++i)
        palette.push_back(qRgba(i * 16, 255 - i * 16, i * 5, i * 17)); // alpha 0, 17, ... 255
    QList<QList<int>> expected;                                        // per pixel: R G B A at 8 bits
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t v[4] = {uint32_t(x * 9901 + y * 313) % (top + 1),
                                   uint32_t(x * 77 + y * 5003) % (top + 1),
                                   uint32_t(x * 3 + y * 17) % (top + 1), uint32_t((x + 3 * y) * top / 20)};
            auto to8bit = [&](uint32_t s) { return depth == 16 ? int((s * 255 + 32767) / 65535) : int(s); };
            if (colourType == PngFixture::Palette) {
                const int index = (x + y * w) % 16;
                samples.push_back(uint16_t(index));
                const QRgb c = palette[size_t(index)];
                expected.append({qRed(c), qGreen(c), qBlue(c), qAlpha(c)});
            } else if (colourType == PngFixture::GreyAlpha) {
                samples.push_back(uint16_t(v[0]));
                samples.push_back(uint16_t(v[3]));
                expected.append({to8bit(v[0]), to8bit(v[0]), to8bit(v[0]), to8bit(v[3])});
            } else {
                for (int c = 0; c < channels; ++c)
                    samples.push_back(uint16_t(v[c]));
                expected.append(
                    {to8bit(v[0]), to8bit(v[1]), to8bit(v[2]), channels == 4 ? to8bit(v[3]) : 255});
            }
        }
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("in.png"));
    QVERIFY(PngFixture::writePng(input, w, h, colourType, depth, false, samples,
                                 colourType == PngFixture::Palette ? palette : std::vector<QRgb>{}));
    const RunResult run = runConverter({"-alpha", "-out", "bmp", input});
    QCOMPARE(run.exitCode, 0);
    const QByteArray bmp = readAll(dir.filePath(QStringLiteral("in.bmp")));
    auto le32 = [&](int at) {
        return uint32_t(uchar(bmp[at])) | uint32_t(uchar(bmp[at + 1])) << 8 |
               uint32_t(uchar(bmp[at + 2])) << 16 | uint32_t(uchar(bmp[at + 3])) << 24;
    };
    QCOMPARE(bmp.size(), 138 + w * h * 4);
    QCOMPARE(le32(10), 138u);                // pixels after a BITMAPV5HEADER
    QCOMPARE(le32(14), 124u);                // the header's size
    QCOMPARE(int(uchar(bmp[28])), 32);       // bits per pixel
    QCOMPARE(le32(30), 3u);                  // BI_BITFIELDS
    QCOMPARE(le32(54), 0x00ff0000u);         // red mask
    QCOMPARE(le32(66), 0xff000000u);         // alpha mask
    QCOMPARE(int32_t(le32(22)), int32_t(h)); // bottom-up
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int at = 138 + ((h - 1 - y) * w + x) * 4;
            const QList<int> got{uchar(bmp[at + 2]), uchar(bmp[at + 1]), uchar(bmp[at]), uchar(bmp[at + 3])};
            QVERIFY2(got == expected[y * w + x], qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
}

// The way back: a 32-bit bitmap with alpha becomes an RGBA PNG with the same samples; without
// -alpha the same bitmap still becomes the default RGB PNG, blended onto white.
void TestConverter::alphaBitmapBecomesAnRgbaPng() {
    QTemporaryDir dir;
    QImage image = PngFixture::pattern(33, 9, 71, true).convertToFormat(QImage::Format_ARGB32);
    const QString bmp = dir.filePath(QStringLiteral("canvas.bmp"));
    QVERIFY(PngFixture::writeBmp(bmp, image, PngFixture::BmpKind::Bitfields32V5));
    QVERIFY(QFile::copy(bmp, dir.filePath(QStringLiteral("flat.bmp"))));

    QCOMPARE(runConverter({"-alpha", "-out", "png", bmp}).exitCode, 0);
    const QByteArray png = readAll(dir.filePath(QStringLiteral("canvas.png")));
    QCOMPARE(int(uchar(png[16 + 9])), 6); // IHDR colour type: truecolour with alpha
    QCOMPARE(int(uchar(png[16 + 8])), 8);
    const QImage back =
        QImage(dir.filePath(QStringLiteral("canvas.png"))).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(back.size(), image.size());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QVERIFY2(back.pixel(x, y) == image.pixel(x, y), qPrintable(QStringLiteral("(%1,%2): %3 vs %4")
                                                                           .arg(x)
                                                                           .arg(y)
                                                                           .arg(back.pixel(x, y), 8, 16)
                                                                           .arg(image.pixel(x, y), 8, 16)));

    QCOMPARE(convert(QStringLiteral("png"), dir.filePath(QStringLiteral("flat.bmp"))).exitCode, 0);
    const QByteArray flat = readAll(dir.filePath(QStringLiteral("flat.png")));
    QCOMPARE(int(uchar(flat[16 + 9])), 2); // truecolour, no alpha
    const QImage flattened(dir.filePath(QStringLiteral("flat.png")));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            const int a = qAlpha(c);
            QCOMPARE(qRed(flattened.pixel(x, y)), flatten8(qRed(c), a));
            QCOMPARE(qBlue(flattened.pixel(x, y)), flatten8(qBlue(c), a));
        }
}

namespace {

// A picture a lossy encoder keeps close: smooth gradients, with transparency growing to the right.
QImage smoothPicture(int width, int height, bool withAlpha) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           qRgba(x * 255 / width, y * 255 / height, 128 + (x - y) / 4,
                                 withAlpha ? x * 255 / (width - 1) : 255));
    return image;
}

// A WebP file decoded by libwebp (Qt here has no WebP plugin), or a null picture.
QImage decodeWebp(const QString& path) {
    const QByteArray bytes = readAll(path);
    int width = 0;
    int height = 0;
    uint8_t* rgba = WebPDecodeRGBA(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()),
                                   &width, &height);
    if (!rgba) return QImage();
    QImage image = QImage(rgba, width, height, width * 4, QImage::Format_RGBA8888).copy();
    WebPFree(rgba);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The mean of the absolute differences of every sample, alpha among them, as seen (the colour of a
// clear pixel does not count); -1 for another size.
double meanDifference(QImage a, QImage b) {
    if (a.size() != b.size()) return -1;
    a.convertTo(QImage::Format_ARGB32_Premultiplied);
    b.convertTo(QImage::Format_ARGB32_Premultiplied);
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    return sum / (4.0 * a.width() * a.height());
}

} // namespace

// A transparent canvas written as JPEG and WebP: decoded again by another decoder, the pixels are the
// canvas's (exactly for lossless WebP), transparency kept or blended onto white or the colour asked.
void TestConverter::jpegAndWebpOutputs_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("under"); // the colour transparency is blended onto; -1: kept
    QTest::addColumn<double>("meanError");
    QTest::newRow("jpeg, default quality") << QStringList{"-out", "jpeg"} << "canvas.jpg" << 0xFFFFFF << 1.5;
    QTest::newRow("jpeg, quality 40")
        << QStringList{"-quality", "40", "-out", "jpeg"} << "canvas.jpg" << 0xFFFFFF << 3.0;
    QTest::newRow("jpeg, flattened on a colour")
        << QStringList{"-flatten", "#204060", "-out", "jpeg"} << "canvas.jpg" << 0x204060 << 1.5;
    QTest::newRow("jpeg, alpha asked: still flat")
        << QStringList{"-alpha", "-out", "jpeg"} << "canvas.jpg" << 0xFFFFFF << 1.5;
    QTest::newRow("webp, lossless") << QStringList{"-out", "webp"} << "canvas.webp" << 0xFFFFFF << 0.0;
    QTest::newRow("webp, lossless with alpha")
        << QStringList{"-alpha", "-out", "webp"} << "canvas.webp" << -1 << 0.0;
    QTest::newRow("webp, quality 80")
        << QStringList{"-quality", "80", "-out", "webp"} << "canvas.webp" << 0xFFFFFF << 2.0;
    QTest::newRow("webp, named") << QStringList{"-o", "named.WEBP", "-out", "webp"} << "named.WEBP"
                                 << 0xFFFFFF << 0.0;
}

void TestConverter::jpegAndWebpOutputs() {
    QFETCH(QStringList, options);
    QFETCH(QString, file);
    QFETCH(int, under);
    QFETCH(double, meanError);
    QTemporaryDir dir;
    const QImage canvas = smoothPicture(301, 97, true);
    const QString bmp = dir.filePath(QStringLiteral("canvas.bmp"));
    QVERIFY(PngFixture::writeBmp(bmp, canvas, PngFixture::BmpKind::Bitfields32V5));
    if (options.contains("-o")) options[options.indexOf("-o") + 1] = dir.filePath(file);
    const RunResult run = runConverter(options << bmp);
    QVERIFY2(run.exitCode == 0, run.stdErr.constData());
    QCOMPARE(entries(dir.path()), (QStringList{"canvas.bmp", file}));

    QImage expected = canvas;
    if (under >= 0)
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const QRgb c = canvas.pixel(x, y);
                auto blend = [&](int sample, int shift) {
                    return (sample * qAlpha(c) + ((under >> shift) & 255) * (255 - qAlpha(c)) + 127) / 255;
                };
                expected.setPixel(x, y, qRgb(blend(qRed(c), 16), blend(qGreen(c), 8), blend(qBlue(c), 0)));
            }
    const bool webp = file.endsWith("webp", Qt::CaseInsensitive);
    const QImage written = webp ? decodeWebp(dir.filePath(file))
                                : QImage(dir.filePath(file), "jpeg").convertToFormat(QImage::Format_ARGB32);
    const double error = meanDifference(written, expected);
    QVERIFY2(error >= 0 && error <= meanError, qPrintable(QString::number(error)));
    // A quality asked for is used: below the default quality (and below lossless) the file is smaller.
    if (const qsizetype at = options.indexOf("-quality"); at >= 0) {
        const qint64 size = QFileInfo(dir.filePath(file)).size();
        QCOMPARE(runConverter(options.mid(at + 2)).exitCode, 0);
        QVERIFY2(QFileInfo(dir.filePath(file)).size() > size, qPrintable(QString::number(size)));
    }
}

// JPEG results carry Huffman tables of their own: the very bytes libjpeg writes from the same
// pixels with optimize_coding, which holds the whole picture where the converter streams it; up to
// quality 90 by the fast DCT, above it by the accurate one.
void TestConverter::jpegHuffmanTables_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("noise");
    QTest::newRow("smooth, default quality, odd size") << QSize(301, 97) << 0 << 0;
    QTest::newRow("smooth, quality 40, half colour resolution") << QSize(203, 61) << 40 << 0;
    QTest::newRow("noisy, quality 100, one row") << QSize(77, 1) << 100 << 255;
    QTest::newRow("noisy, quality 91, the accurate DCT from here") << QSize(120, 40) << 91 << 40;
    // Over a megabyte written: the reading and writing buffers fill many times.
    QTest::newRow("noisy, quality 95, large") << QSize(1200, 700) << 95 << 96;
}

void TestConverter::jpegHuffmanTables() {
    QFETCH(QSize, size);
    QFETCH(int, quality);
    QFETCH(int, noise);
    QTemporaryDir dir;
    QImage picture = smoothPicture(size.width(), size.height(), false).convertToFormat(QImage::Format_RGB888);
    uint32_t seed = 12345;
    std::vector<uint8_t> rgb;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width() * 3; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int value =
                picture.constScanLine(y)[x] + (noise ? int(seed >> 16) % (noise + 1) - noise / 2 : 0);
            rgb.push_back(uint8_t(std::clamp(value, 0, 255)));
            picture.scanLine(y)[x] = rgb.back();
        }
    const QString bmp = dir.filePath(QStringLiteral("canvas.bmp"));
    QVERIFY(
        PngFixture::writeBmp(bmp, picture.convertToFormat(QImage::Format_RGB32), PngFixture::BmpKind::Rgb24));
    QStringList options{"-out", "jpeg", bmp};
    if (quality) options = QStringList{"-quality", QString::number(quality)} + options;
    const RunResult run = runConverter(options);
    QVERIFY2(run.exitCode == 0, run.stdErr.constData());
    const QByteArray written = readAll(dir.filePath(QStringLiteral("canvas.jpg")));
    const int q = quality ? quality : 90;
    const QByteArray optimised =
        toBytes(SampleEncoders::rgbJpeg(size.width(), size.height(), rgb, q, q >= 90, true, q <= 90));
    const QByteArray standard =
        toBytes(SampleEncoders::rgbJpeg(size.width(), size.height(), rgb, q, q >= 90, false, q <= 90));
    QVERIFY2(optimised.size() < standard.size(), qPrintable(QString::number(standard.size())));
    QCOMPARE(written.size(), optimised.size());
    QVERIFY(written == optimised);
}

// A picture larger than the format allows is refused with the limit named, and nothing is written.
void TestConverter::tooLargeForTheFormat_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("limit");
    QTest::newRow("webp, too wide") << "webp" << QSize(16384, 2) << "16383";
    QTest::newRow("webp, too tall") << "webp" << QSize(3, 16384) << "16383";
    QTest::newRow("jpeg, too wide") << "jpeg" << QSize(65501, 1) << "65500";
}

void TestConverter::tooLargeForTheFormat() {
    QFETCH(QString, format);
    QFETCH(QSize, size);
    QFETCH(QString, limit);
    QTemporaryDir dir;
    const QString bmp = dir.filePath(QStringLiteral("big.bmp"));
    QVERIFY(PngFixture::writeBmp(bmp, PngFixture::solid(size.width(), size.height(), Qt::red),
                                 PngFixture::BmpKind::Rgb24));
    const RunResult run = runConverter({"-out", format, bmp});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.stdErr.count('\n'), 1);
    QVERIFY2(run.stdErr.contains(limit.toLatin1() + " px a side"), run.stdErr.constData());
    QCOMPARE(entries(dir.path()), QStringList{"big.bmp"});
}

QTEST_GUILESS_MAIN(TestConverter)
#include "tst_converter.moc"
