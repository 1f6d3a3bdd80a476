// Draws every picture and data file that Corvalith ships in its assets folder.
// Usage: generate_assets <assets-dir>   (run with QT_QPA_PLATFORM=offscreen)
//
// Everything is procedural and seeded, so two runs write byte-identical files.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// ---------------------------------------------------------------- palette

// One palette for everything so the icon, buttons, cursor, splash and skin belong together.
const QColor kInk(0x1e, 0x1b, 0x4b);        // deep indigo, backgrounds and outlines
const QColor kIndigo(0x43, 0x38, 0xca);     // brand indigo
const QColor kIndigoDark(0x31, 0x2e, 0x81); // shaded indigo
const QColor kTeal(0x14, 0xb8, 0xa6);       // primary accent
const QColor kTealDark(0x0f, 0x76, 0x6e);   // pressed / shaded teal
const QColor kTealLight(0x5e, 0xea, 0xd4);  // highlights
const QColor kAmber(0xf5, 0x9e, 0x0b);      // warm accent
const QColor kAmberLight(0xfc, 0xd3, 0x4d); // warm highlight
const QColor kPaper(0xf8, 0xfa, 0xfc);      // near-white

// ---------------------------------------------------------------- helpers

// splitmix64: tiny, well distributed and identical on every platform.
class Rng {
public:
    // The same seed always gives the same sequence, which is what keeps two runs identical; each
    // drawing seeds its own Rng, so changing one picture's draws leaves the others' untouched.
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        // The state only ever advances by this fixed increment; the returned value is a scrambled
        // copy of it, so the sequence depends on nothing but the seed and the number of calls.
        state_ += 0x9e3779b97f4a7c15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits of a draw and scales them into [0,1), never reaching 1, so range(lo,
    // hi) stays below hi.
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Modulo reduction of a full draw; n must be positive. below(4) yields 0 to 3, below(5) yields
    // 0 to 4.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

// Hashes a lattice point and a seed into [0,1]: the low 24 bits of the mixed hash divided by their
// largest value, so both 0 and 1 can occur. Unsigned arithmetic wraps by definition, so negative
// or large coordinates still hash the same way every run.
double lattice(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393U +
                      static_cast<std::uint32_t>(y) * 668265263U + seed * 2246822519U;
    h = (h ^ (h >> 13)) * 1274126177U;
    h ^= h >> 16;
    return static_cast<double>(h & 0xffffffU) / 16777215.0;
}

// Smoothstep: for t in [0,1] it rises from 0 to 1 with zero slope at both ends, so interpolated
// noise shows no creases along lattice lines; smooth(0.5) is 0.5 and smooth(0.25) is 0.15625.
double smooth(double t) {
    return t * t * (3.0 - 2.0 * t);
}

// Value noise in [0,1].
double valueNoise(double x, double y, std::uint32_t seed) {
    // floor rather than truncation, so negative coordinates pick the cell to their left: x = -0.3
    // gives ix = -1 and a fraction of 0.7.
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double tx = smooth(x - fx), ty = smooth(y - fy);
    const double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    // Bilinear blend of the four corner values, first along x on the top and bottom rows, then
    // between those two along y; the result stays within the corners' range and so within [0,1].
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Fractal sum of value noise, normalised to [0,1].
double fbm(double x, double y, int octaves, std::uint32_t seed) {
    // Octave weights halve (0.5, 0.25, ...) and the sum is divided by their total, so the result
    // stays in [0,1] whatever the octave count; octaves must be at least 1.
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave reads a different lattice through its own seed offset.
        sum += amp * valueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 101U);
        norm += amp;
        // A factor slightly above 2 keeps the lattice lines of successive octaves from coinciding.
        x *= 2.03;
        y *= 2.03;
        amp *= 0.5;
    }
    return sum / norm;
}

// Ridged noise gives sharp mountain crests.
double ridged(double x, int octaves, std::uint32_t seed) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Folds the noise about its middle: 1 - |2n - 1| is 1 at n = 0.5 and 0 at either extreme,
        // and squaring below narrows that peak into a crest. y is pinned at 0.5, so this is a
        // profile along x only, normalised to [0,1] like fbm.
        const double n =
            1.0 - std::fabs(valueNoise(x, 0.5, seed + static_cast<std::uint32_t>(i) * 57U) * 2 - 1);
        sum += amp * n * n;
        norm += amp;
        x *= 2.1;
        amp *= 0.5;
    }
    return sum / norm;
}

constexpr double kPi = 3.14159265358979323846;

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// Blends all four channels including alpha, with t clamped first: t = 0 gives a, t = 1 gives b,
// and values beyond either end hold there.
QColor mix(const QColor& a, const QColor& b, double t) {
    t = clamp01(t);
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// Takes the colour by value, so the caller's colour keeps its alpha.
QColor withAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// Multi-stop vertical colour ramp.
struct Stop {
    double at;
    QColor color;
};
// stops must be non-empty and sorted by position; t before the first stop or after the last takes
// that end colour. With stops at 0.0 and 0.6, t = 0.3 gives the halfway mix. Two stops at the same
// position never divide by a zero span: any t at or below that position has already returned at
// the earlier stop.
QColor ramp(const std::vector<Stop>& stops, double t) {
    if (t <= stops.front().at) return stops.front().color;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            const double span = stops[i].at - stops[i - 1].at;
            return mix(stops[i - 1].color, stops[i].color, (t - stops[i - 1].at) / span);
        }
    }
    return stops.back().color;
}

// Clamps each channel to 0..255 and rounds to nearest, so drawing code may add glows that
// overshoot: toRgb(300, -5, 127.5) gives (255, 0, 128). The result is always opaque.
QRgb toRgb(double r, double g, double b) {
    auto c = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
    return qRgb(c(r), c(g), c(b));
}

// Channel-wise blend with t clamped; alpha is not blended, and the result is opaque.
QRgb blendRgb(QRgb a, QRgb b, double t) {
    t = clamp01(t);
    return toRgb(qRed(a) + (qRed(b) - qRed(a)) * t, qGreen(a) + (qGreen(b) - qGreen(a)) * t,
                 qBlue(a) + (qBlue(b) - qBlue(a)) * t);
}

// Fonts come from files, not from name matching, so the output does not depend on fontconfig rules.
QString gSans = QStringLiteral("Liberation Sans");
// These names are defaults; loadFonts replaces each with the family the loaded file reports.
QString gSansAlt = QStringLiteral("DejaVu Sans");
QString gMono = QStringLiteral("DejaVu Sans Mono");

// False when a font file is missing: a font matched by name instead would make other pixels.
bool loadFonts() {
    // Liberation Sans 2: Debian 12 keeps it in fonts-liberation2, beside the 1.x of fonts-liberation,
    // whose glyphs differ; Ubuntu 24.04's fonts-liberation is 2.x itself.
    const char* const liberation2 = "/usr/share/fonts/truetype/liberation2/";
    // The newer folder is taken whenever it exists; otherwise the older one, and a file missing
    // there still fails below.
    const char* const liberation = "/usr/share/fonts/truetype/liberation/";
    const bool haveLiberation2 = QFileInfo::exists(QLatin1String(liberation2));
    const QString sansFolder = QLatin1String(haveLiberation2 ? liberation2 : liberation);
    // Entries without a family pointer are only registered, so bold text of the same family also
    // comes from a file.
    const struct {
        QString path;
        QString* family;
    } files[] = {
        {sansFolder + QStringLiteral("LiberationSans-Regular.ttf"), &gSans},
        {sansFolder + QStringLiteral("LiberationSans-Bold.ttf"), nullptr},
        {QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), &gSansAlt},
        {QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"), nullptr},
        {QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"), &gMono},
    };
    for (const auto& f : files) {
        // Registers the file with the application's font database; a negative id means the file
        // could not be loaded.
        const int id = QFontDatabase::addApplicationFont(f.path);
        if (id < 0) {
            std::fprintf(stderr,
                         "generate_assets: font %s is missing (scripts/install-deps.sh installs it)\n",
                         qPrintable(f.path));
            // Stops at the first missing file; main then exits with status 1 before writing
            // anything.
            return false;
        }
        const QStringList fams = QFontDatabase::applicationFontFamilies(id);
        // An empty family list leaves the default name in place.
        if (f.family && !fams.isEmpty()) *f.family = fams.first();
    }
    return true;
}

// Pixel size rather than point size, so text size does not depend on the screen's resolution; the
// size is rounded and at least 1, so 0.4 becomes 1. No hinting and antialiasing are requested to
// keep glyph shapes the same everywhere.
QFont font(const QString& family, double pixelSize, int weight = QFont::Normal) {
    QFont f(family);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Every image starts fully transparent; the opaque pictures below paint every row over it.
QImage blank(int w, int h, QImage::Format fmt = QImage::Format_ARGB32_Premultiplied) {
    QImage img(w, h, fmt);
    img.fill(Qt::transparent);
    // A fixed resolution keeps the pHYs chunk identical everywhere.
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    return img;
}

// palettePoster does not use this: it sets its own hints, with antialiasing off, to get hard
// pixels.
void setupPainter(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// ---------------------------------------------------------------- file output

bool gOk = true;

// Reports and remembers a failure but lets the run go on, so one bad file does not stop the rest;
// main turns gOk into exit status 1.
void fail(const QString& what) {
    std::fprintf(stderr, "error: %s\n", qPrintable(what));
    gOk = false;
}

// mkpath also succeeds when the folder already exists, so this can run before every write.
bool ensureDir(const QString& filePath) {
    const QString dir = QFileInfo(filePath).absolutePath();
    if (QDir().mkpath(dir)) return true;
    fail(QStringLiteral("cannot create %1").arg(dir));
    return false;
}

// Opened with Truncate, so a rerun replaces an old, longer file instead of leaving its tail; a
// short write counts as a failure.
void writeBytes(const QString& path, const QByteArray& bytes) {
    if (!ensureDir(path)) return;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        fail(QStringLiteral("cannot write %1").arg(path));
        return;
    }
    std::printf("wrote %s (%lld bytes)\n", qPrintable(path), static_cast<long long>(bytes.size()));
}

// Encodes into memory, so the same bytes can be written as a PNG file or embedded in an icon file.
QByteArray pngBytes(const QImage& img) {
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, "png");
    w.setQuality(0); // quality 0 = strongest zlib level; PNG stays lossless
    // The caller still uses whatever bytes came back; gOk records the failure.
    if (!w.write(img)) fail(QStringLiteral("PNG encoding failed: %1").arg(w.errorString()));
    return out;
}

void writePng(const QString& path, const QImage& img) {
    writeBytes(path, pngBytes(img));
}

// ---------------------------------------------------------------- ICO / CUR container

void put16(QByteArray& b, int v) {
    // Little-endian, low byte first, as the icon and bitmap headers store numbers: put16(b,
    // 0x0102) appends 0x02, then 0x01.
    b.append(static_cast<char>(v & 0xff));
    b.append(static_cast<char>((v >> 8) & 0xff));
}
void put32(QByteArray& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.append(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Classic DIB payload (BITMAPINFOHEADER, bottom-up rows, height doubled, 1-bit AND mask).
// Written by hand because every icon/cursor reader understands it, unlike PNG payloads in .cur.
QByteArray dibPayload(const QImage& source, int bitCount) {
    // Non-premultiplied ARGB32, so the colour bytes written below are the straight colour values,
    // not values scaled by alpha.
    const QImage img = source.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width(), h = img.height();
    // Rows are padded to a multiple of 4 bytes: a 32-pixel row at 24 bits is 96 bytes, and a
    // 48-pixel mask row needs 6 bytes, padded to 8.
    const int xorStride = ((w * bitCount + 31) / 32) * 4;
    const int andStride = ((w + 31) / 32) * 4;
    QByteArray b;
    put32(b, 40);
    put32(b, static_cast<std::uint32_t>(w));
    // The height field counts the colour rows and the mask rows together, hence twice the image
    // height.
    put32(b, static_cast<std::uint32_t>(h * 2));
    put16(b, 1);
    put16(b, bitCount);
    put32(b, 0); // BI_RGB
    // Size of both padded bitmaps: (96 + 4) * 32 = 3200 bytes for the 32-pixel, 24-bit entry.
    put32(b, static_cast<std::uint32_t>((xorStride + andStride) * h));
    // Resolution and colour-count fields stay zero.
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    // Bottom-up: the image's last row is written first.
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        QByteArray row;
        for (int x = 0; x < w; ++x) {
            // Blue, green, red, then alpha for 32-bit entries: the byte order of a DIB pixel.
            row.append(static_cast<char>(qBlue(line[x])));
            row.append(static_cast<char>(qGreen(line[x])));
            row.append(static_cast<char>(qRed(line[x])));
            if (bitCount == 32) row.append(static_cast<char>(qAlpha(line[x])));
        }
        // Zero padding up to the stride.
        row.append(QByteArray(xorStride - row.size(), '\0'));
        b.append(row);
    }
    // One bit per pixel, leftmost pixel in the most significant bit; a bit is set only where alpha
    // is exactly 0, so partly transparent pixels stay unmasked. Pixel x = 10 sets 0x20 in byte 1.
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        QByteArray row(andStride, '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(line[x]) == 0) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        b.append(row);
    }
    return b;
}

// One image of an icon or cursor file: its payload, already encoded, plus the fields its directory
// record needs.
struct IconEntry {
    QByteArray payload;
    int width;
    int height;
    int planesOrHotX; // planes (1) for .ico, hotspot x for .cur
    int bppOrHotY;    // bit count for .ico, hotspot y for .cur
};

// main passes type 1 for the .ico files and 2 for the .CUR file. The header is 6 bytes and each
// directory record 16, so the first payload starts at 6 + 16 * count: 70 for the four program-icon
// entries, 22 for a single cursor image.
QByteArray iconFile(int type, const std::vector<IconEntry>& entries) {
    QByteArray b;
    put16(b, 0);
    put16(b, type);
    put16(b, static_cast<int>(entries.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(entries.size());
    for (const IconEntry& e : entries) {
        // The one-byte size fields store 256 or more as 0, so the 256-pixel entry's record says 0.
        b.append(static_cast<char>(e.width >= 256 ? 0 : e.width));
        b.append(static_cast<char>(e.height >= 256 ? 0 : e.height));
        b.append('\0'); // no colour table
        b.append('\0');
        put16(b, e.planesOrHotX);
        put16(b, e.bppOrHotY);
        put32(b, static_cast<std::uint32_t>(e.payload.size()));
        // Offsets run on in entry order, the same order in which the payloads are appended below.
        put32(b, offset);
        offset += static_cast<std::uint32_t>(e.payload.size());
    }
    for (const IconEntry& e : entries)
        b.append(e.payload);
    return b;
}

// ---------------------------------------------------------------- the mark

// Two photo tiles snapping together at a bright seam, with arrowheads pushing them in.
// Drawn in a 256-unit box; `px` is the real pixel size so small renderings can drop detail.
void drawMark(QPainter& p, const QRectF& box, int px) {
    p.save();
    p.translate(box.topLeft());
    // From here on everything is drawn in the 256-unit box, whatever the real size.
    p.scale(box.width() / 256.0, box.height() / 256.0);
    // Renderings of 40 pixels or less get a wider seam, thicker chevrons, a bigger and fully
    // opaque sun, and lose the shadow, the left tile's sun and the sea's reflections.
    const bool tiny = px <= 40;

    // Edges land on whole device pixels so the small sizes stay crisp.
    auto snap = [&p](const QRectF& r) {
        // Maps the rectangle to device space, rounds its edges there and maps back, so its edges
        // fall on whole pixels at any scale; the transform is only translation and scaling, so
        // mapRect keeps it an exact rectangle.
        const QTransform t = p.transform();
        const QRectF d = t.mapRect(r);
        const QRectF snapped(QPointF(std::round(d.left()), std::round(d.top())),
                             QPointF(std::round(d.right()), std::round(d.bottom())));
        return t.inverted().mapRect(snapped);
    };
    // The tiles meet at x = 128, the box's centre line; each is 94 wide, so the pair spans 34 to
    // 222, centred in the box.
    const QRectF left = snap(QRectF(34, 66, 94, 124));
    const QRectF right = snap(QRectF(128, 66, 94, 124));
    // Centred on 128 either way: 120 + 16 / 2 and 124 + 8 / 2.
    const QRectF seam = snap(QRectF(tiny ? 120 : 124, 52, tiny ? 16 : 8, 152));
    const double r = tiny ? 10 : 14;

    // Soft shadow under the pair.
    if (!tiny) {
        // Six translucent rounded rectangles stack up darkest in the middle; each grows 0.3 upward
        // but 1.7 downward, so the shadow falls mostly below the pair.
        for (int i = 0; i < 6; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(QColor(0, 0, 0), 14));
            p.drawRoundedRect(QRectF(34 - i, 74 - i * 0.3, 188 + 2 * i, 124 + 2 * i), r + i, r + i);
        }
    }

    // A tile's rounded outline clips what is drawn in it, on a sky from `top` down to `bottom`;
    // p.restore() ends the tile.
    auto beginTile = [&](const QRectF& tile, const QColor& top, const QColor& bottom) {
        QPainterPath clip;
        clip.addRoundedRect(tile, r, r);
        // Matched by the p.restore() that ends each tile block; without that the clip would stay
        // on for the seam and chevrons.
        p.save();
        p.setClipPath(clip);
        QLinearGradient sky(tile.topLeft(), tile.bottomLeft());
        sky.setColorAt(0, top);
        sky.setColorAt(1, bottom);
        p.fillRect(tile, sky);
    };

    // Left tile: a teal landscape.
    {
        beginTile(left, kTealLight, kTeal);
        QPainterPath hills;
        // The outline starts and ends at the tile's bottom corners, so the fill covers everything
        // below the ridge; the clip trims it to the rounded tile.
        hills.moveTo(left.left(), left.bottom());
        hills.lineTo(left.left(), 150);
        hills.lineTo(66, 118);
        hills.lineTo(88, 138);
        hills.lineTo(108, 112);
        hills.lineTo(left.right(), 140);
        hills.lineTo(left.right(), left.bottom());
        hills.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(kTealDark);
        p.drawPath(hills);
        if (!tiny) {
            p.setBrush(withAlpha(kPaper, 235));
            p.drawEllipse(QPointF(64, 94), 11, 11);
        }
        p.restore();
    }
    // Right tile: an amber sunset.
    {
        beginTile(right, kAmberLight, kAmber);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(kPaper, tiny ? 255 : 240));
        // Drawn before the sea, whose top at y 148 is exactly where the tiny sun's edge ends (128
        // + 20), so the sea covers nothing of the tiny disc.
        p.drawEllipse(QPointF(176, 128), tiny ? 20 : 18, tiny ? 20 : 18);
        p.setBrush(kIndigoDark);
        QPainterPath sea;
        // Snapped like the tiles, so the horizon is a crisp pixel edge; the clip cuts it to the
        // tile.
        sea.addRect(snap(QRectF(right.left(), 148, right.width(), 60)));
        p.drawPath(sea);
        if (!tiny) {
            p.setBrush(withAlpha(kAmberLight, 200));
            p.drawRect(QRectF(160, 156, 32, 4));
            p.drawRect(QRectF(166, 166, 20, 4));
        }
        p.restore();
    }

    // The seam: a light bar where the two pictures meet.
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    // A corner radius of half the width gives fully round ends.
    p.drawRoundedRect(seam, seam.width() / 2, seam.width() / 2);

    // Arrowheads above and below the seam, pointing inward, so the mark reads as "join".
    auto chevron = [&](double cx, double cy, double dir) {
        QPainterPath a;
        a.moveTo(cx - 22, cy - 14 * dir);
        a.lineTo(cx, cy);
        a.lineTo(cx + 22, cy - 14 * dir);
        // No brush, so only the stroke is drawn and the V stays open.
        p.setBrush(Qt::NoBrush);
        QPen pen(kAmberLight, tiny ? 14 : 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.drawPath(a);
    };
    chevron(128, 40, 1);
    chevron(128, 216, -1);
    // Undoes the translation and scaling made at the start.
    p.restore();
}

// s is the edge length in pixels. Opaque icons fill the whole square; the others get a margin of
// 8/256 and corners of 52/256, so at 256 pixels an 8-pixel margin and a 52-pixel radius, at 128
// pixels 4 and 26.
void drawIconBackground(QPainter& p, double s, bool opaque) {
    QLinearGradient g(0, 0, s, s);
    g.setColorAt(0, kIndigo);
    g.setColorAt(1, kInk);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    if (opaque) {
        p.drawRect(QRectF(0, 0, s, s));
        return;
    }
    const double m = s * 8 / 256, rad = s * 52 / 256;
    p.drawRoundedRect(QRectF(m, m, s - 2 * m, s - 2 * m), rad, rad);
    // Gentle top sheen.
    QLinearGradient sheen(0, m, 0, s * 0.5);
    sheen.setColorAt(0, withAlpha(Qt::white, 40));
    sheen.setColorAt(1, withAlpha(Qt::white, 0));
    p.setBrush(sheen);
    p.drawRoundedRect(QRectF(m, m, s - 2 * m, s - 2 * m), rad, rad);
}

// Sizes up to 32 are drawn opaque and stored without alpha; larger ones keep transparent corners
// and inset the mark by 10/256. The real size is passed to drawMark, so of the sizes main asks for
// only 32 gets the tiny variant.
QImage renderIcon(int size) {
    const bool opaque = size <= 32;
    QImage img = blank(size, size);
    QPainter p(&img);
    setupPainter(p);
    drawIconBackground(p, size, opaque);
    const double inset = opaque ? 0.0 : size * 10.0 / 256;
    drawMark(p, QRectF(inset, inset, size - 2 * inset, size - 2 * inset), size);
    p.end();
    // The painter has ended, so the premultiplied drawing can be converted: the opaque icon drops
    // alpha, the others become straight ARGB32 for the PNG and DIB writers.
    if (opaque) return img.convertToFormat(QImage::Format_RGB32);
    return img.convertToFormat(QImage::Format_ARGB32);
}

// ---------------------------------------------------------------- buttons

QImage renderArrowButton(bool up) {
    const int s = 32;
    QImage img = blank(s, s);
    QPainter p(&img);
    setupPainter(p);
    // The down arrow is the up arrow mirrored: this maps y to 32 - y, so one path serves both.
    if (!up) {
        p.translate(0, s);
        p.scale(1, -1);
    }
    QPainterPath arrow;
    arrow.moveTo(16, 3.5);
    arrow.lineTo(28, 16);
    arrow.lineTo(21, 16);
    arrow.lineTo(21, 27);
    arrow.quadTo(21, 28.5, 19.5, 28.5);
    arrow.lineTo(12.5, 28.5);
    arrow.quadTo(11, 28.5, 11, 27);
    arrow.lineTo(11, 16);
    arrow.lineTo(4, 16);
    arrow.closeSubpath();

    // Shadow falls downwards on screen whichever way the arrow points.
    p.save();
    // In the flipped case the painter's y runs upward, so -1.2 here also moves the shadow 1.2
    // pixels down on screen.
    p.translate(0, up ? 1.2 : -1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(kInk, 60));
    p.drawPath(arrow);
    p.restore();

    // Both arrows are lit from the top of the screen: for the flipped one, painter y 29 is screen
    // y 3.
    QLinearGradient g(0, up ? 3 : 29, 0, up ? 29 : 3);
    g.setColorAt(0, kTealLight);
    g.setColorAt(0.45, kTeal);
    g.setColorAt(1, kTealDark);
    p.setBrush(g);
    QPen pen(kIndigoDark, 1.4);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.drawPath(arrow);

    // Small highlight along the head for a bit of depth.
    p.setPen(QPen(withAlpha(Qt::white, 150), 1.2, Qt::SolidLine, Qt::RoundCap));
    // Along the head's left edge for the up arrow; for the down arrow the flip only changes y, so
    // x 23 puts the highlight along the right edge.
    p.drawLine(QPointF(16, 6.5), QPointF(up ? 9 : 23, 13.5));
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

// ---------------------------------------------------------------- cursor and drag icon

const int kHotX = 12;
// The hotspot, stored in the cursor's directory record, is the fingertip: the index finger's
// capsule spans x 9.5 to 14.5 (centre 12) and starts at y 1.5.
const int kHotY = 1;

QImage renderHandCursor() {
    QImage img = blank(32, 32);
    QPainter p(&img);
    setupPainter(p);

    // A vertical rounded rectangle from top to bottom, width w, with fully round ends.
    auto capsule = [](double x, double top, double w, double bottom) {
        QPainterPath path;
        path.addRoundedRect(QRectF(x, top, w, bottom - top), w / 2, w / 2);
        return path;
    };
    // Fingers, palm and thumb are merged by union and simplified into one outline, so the strokes
    // below trace only the hand's outer edge, not the overlaps.
    QPainterPath hand = capsule(9.5, 1.5, 5, 18);     // index finger
    hand = hand.united(capsule(14.5, 9.5, 4.6, 19));  // middle
    hand = hand.united(capsule(19.1, 11, 4.4, 19.5)); // ring
    hand = hand.united(capsule(23.5, 13, 3.8, 20));   // little finger
    QPainterPath palm;
    palm.moveTo(9.5, 14);
    palm.lineTo(27.3, 16);
    palm.lineTo(27.3, 21);
    palm.quadTo(27, 25.5, 24.5, 27);
    palm.lineTo(11.5, 27);
    palm.quadTo(9.5, 25, 8, 22.5);
    palm.closeSubpath();
    hand = hand.united(palm);
    QPainterPath thumb;
    thumb.moveTo(9.8, 17.5);
    thumb.lineTo(6.2, 14.4);
    thumb.quadTo(3.6, 13, 2.6, 15.2);
    thumb.quadTo(2.2, 16.6, 3.6, 18);
    thumb.lineTo(8.5, 23.5);
    thumb.closeSubpath();
    hand = hand.united(thumb).simplified();

    // Dark halo first so the pointer stays visible on any background.
    p.setPen(QPen(withAlpha(Qt::black, 70), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hand);
    // The white fill covers the halo's inner half, so the dark halo shows only outside the
    // outline.
    p.setPen(QPen(QColor(0x11, 0x18, 0x27), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(hand);

    // Creases between the folded fingers.
    p.setPen(QPen(QColor(0x47, 0x55, 0x69), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14.6, 12.5), QPointF(14.6, 16.5));
    p.drawLine(QPointF(19.1, 13.5), QPointF(19.1, 17));
    p.drawLine(QPointF(23.5, 15.5), QPointF(23.5, 18));

    // Cuff in brand teal.
    p.setPen(QPen(QColor(0x11, 0x18, 0x27), 1.2));
    QLinearGradient cuff(0, 26, 0, 31);
    cuff.setColorAt(0, kTeal);
    cuff.setColorAt(1, kTealDark);
    p.setBrush(cuff);
    p.drawRoundedRect(QRectF(11, 26.2, 14.5, 4.6), 1.2, 1.2);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

QImage renderDragIcon() {
    QImage img = blank(32, 32);
    QPainter p(&img);
    setupPainter(p);

    // A list row lifted off the list...
    p.setPen(Qt::NoPen);
    // The shadow is the row's own shape, 0.5 to the right and 1.5 lower, drawn translucent before
    // the row.
    p.setBrush(withAlpha(kInk, 70));
    p.drawRoundedRect(QRectF(10, 11.5, 21, 12), 2.5, 2.5);
    p.setPen(QPen(kIndigoDark, 1.2));
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(9.5, 10, 21, 12), 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kTeal);
    // A teal bar inside the row's left edge and two grey lines stand for a list entry's marker and
    // text.
    p.drawRoundedRect(QRectF(10.1, 10.6, 3.2, 10.8), 1.2, 1.2);
    p.setBrush(QColor(0x94, 0xa3, 0xb8));
    p.drawRoundedRect(QRectF(15, 13.2, 12.5, 1.8), 0.9, 0.9);
    p.drawRoundedRect(QRectF(15, 17, 8.5, 1.8), 0.9, 0.9);

    // ...and an up/down arrow: the row can travel both ways.
    QPainterPath arrow;
    // A double-headed arrow: tips at y 1 and 31, a shaft from x 4 to 7, heads from x 0.5 to 10.5,
    // left of the row.
    arrow.moveTo(5.5, 1);
    arrow.lineTo(10.5, 7);
    arrow.lineTo(7, 7);
    arrow.lineTo(7, 25);
    arrow.lineTo(10.5, 25);
    arrow.lineTo(5.5, 31);
    arrow.lineTo(0.5, 25);
    arrow.lineTo(4, 25);
    arrow.lineTo(4, 7);
    arrow.lineTo(0.5, 7);
    arrow.closeSubpath();
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kIndigo);
    p.drawPath(arrow);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

// ---------------------------------------------------------------- splash

QImage renderSplash() {
    const int w = 480, h = 300;
    // Opaque: the gradient below covers every pixel.
    QImage img = blank(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    setupPainter(p);

    QLinearGradient bg(0, 0, w, h);
    bg.setColorAt(0, QColor(0x2b, 0x27, 0x7a));
    bg.setColorAt(0.6, kInk);
    bg.setColorAt(1, QColor(0x15, 0x13, 0x38));
    p.fillRect(img.rect(), bg);

    // Faint tiles drifting towards each other in the background, echoing the mark.
    Rng rng(0xC0FFEE01ULL);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 22; ++i) {
        const double tw = rng.range(30, 80), th = rng.range(24, 64);
        // Tiles may start up to 20 pixels beyond the top and left edges, so the edges cut some;
        // their tops stay at least 90 pixels above the bottom.
        const double x = rng.range(-20, w), y = rng.range(-20, h - 90);
        // Colours cycle teal, indigo, amber by index; each tile's alpha is 10 to 25.
        const QColor c = (i % 3 == 0) ? kTeal : (i % 3 == 1 ? kIndigo : kAmber);
        p.setBrush(withAlpha(c, static_cast<int>(rng.range(10, 26))));
        p.drawRoundedRect(QRectF(x, y, tw, th), 6, 6);
    }

    // Glow behind the mark.
    QRadialGradient glow(QPointF(120, 128), 120);
    glow.setColorAt(0, withAlpha(kTeal, 70));
    glow.setColorAt(1, withAlpha(kTeal, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(120, 128), 120, 120);

    // The mark on its tile.
    {
        p.save();
        p.translate(48, 56);
        drawIconBackground(p, 144, false);
        // The same 10/256 inset that renderIcon uses, for a 144-pixel tile; 144 is passed as the
        // pixel size, so the detailed variant is drawn.
        drawMark(p, QRectF(144 * 10.0 / 256, 144 * 10.0 / 256, 144 * 236.0 / 256, 144 * 236.0 / 256), 144);
        p.restore();
    }

    // Name and tagline.
    p.setPen(kPaper);
    p.setFont(font(gSans, 50, QFont::Bold));
    // Text positions are baselines; the tagline and the rule below start a few pixels right of the
    // name.
    p.drawText(QPointF(214, 124), QStringLiteral("Corvalith"));
    p.setPen(kTealLight);
    p.setFont(font(gSans, 16));
    p.drawText(QPointF(217, 154), QStringLiteral("Join PNG images into one picture"));
    p.setPen(QPen(withAlpha(kAmberLight, 220), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(218, 172), QPointF(262, 172));

    p.setPen(withAlpha(kPaper, 170));
    p.setFont(font(gSans, 13));
    p.drawText(QPointF(217, 200), QStringLiteral("Side by side  \u00b7  top to bottom  \u00b7  any sizes"));

    // A calm band at the bottom where the start-up check box overlaps the picture.
    QLinearGradient band(0, h - 46, 0, h);
    // The band fades from transparent to the darkest background colour over the last 46 rows, and
    // the last 12 rows are solid.
    band.setColorAt(0, withAlpha(QColor(0x15, 0x13, 0x38), 0));
    band.setColorAt(1, QColor(0x15, 0x13, 0x38));
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRect(QRectF(0, h - 46, w, 46));
    p.fillRect(QRectF(0, h - 12, w, 12), QColor(0x15, 0x13, 0x38));
    p.end();
    return img;
}

// ---------------------------------------------------------------- samples

QImage harbourSunset() {
    const int w = 480, h = 320;
    // Rows above the horizon are sky and hills; rows from it down are water mirroring them.
    const int horizon = 206;
    QImage img = blank(w, h, QImage::Format_RGB32);
    const std::vector<Stop> sky = {{0.0, QColor(0x24, 0x1f, 0x5c)},
                                   {0.35, QColor(0x6d, 0x3b, 0x8c)},
                                   {0.62, QColor(0xd9, 0x5d, 0x6a)},
                                   {0.84, QColor(0xf7, 0x95, 0x4a)},
                                   {1.0, QColor(0xfd, 0xd0, 0x7a)}};
    const QPointF sun(318, 178);

    // Sky with lit cloud streaks and a sun glow.
    for (int y = 0; y < horizon; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        // 0 at the top row, just under 1 at the last sky row.
        const double t = static_cast<double>(y) / horizon;
        const QColor base = ramp(sky, t);
        for (int x = 0; x < w; ++x) {
            double r = base.red(), g = base.green(), b = base.blue();
            // Noise stretched much more in x than in y, giving long horizontal streaks.
            const double cloud = fbm(x / 140.0, y / 16.0, 5, 11);
            // Noise above 0.52 becomes cloud, reaching full strength near 0.83; clouds are fainter
            // toward the top, from factor 0.35 at t = 0 to 1 at the horizon.
            const double c = clamp01((cloud - 0.52) * 3.2) * (0.35 + 0.65 * t);
            // Cloud colour runs from the second colour at the top to the first at the horizon.
            const QColor lit = mix(QColor(0xff, 0xa8, 0x8a), QColor(0x4c, 0x2c, 0x6e), 1.0 - t);
            r += (lit.red() - r) * c * 0.7;
            g += (lit.green() - g) * c * 0.7;
            b += (lit.blue() - b) * c * 0.7;
            // Vertical distance weighs 1.3 times, so the glow is wider than tall; it falls off
            // exponentially, to about 37% at 70 pixels.
            const double d = std::hypot(x - sun.x(), (y - sun.y()) * 1.3);
            const double glow = std::exp(-d / 70.0);
            r += 90 * glow;
            g += 60 * glow;
            b += 20 * glow;
            line[x] = toRgb(r, g, b);
        }
    }
    // Sun disc.
    {
        // The painter lives only in this block, so it has ended before the pixel loops below write
        // to the image again.
        QPainter p(&img);
        setupPainter(p);
        p.setPen(Qt::NoPen);
        QRadialGradient g(sun, 24);
        g.setColorAt(0, QColor(0xff, 0xfb, 0xe8));
        g.setColorAt(0.85, QColor(0xff, 0xe9, 0xa8));
        // A fully transparent outer stop, so the disc's edge melts into the glow.
        g.setColorAt(1, QColor(0xff, 0xd5, 0x80, 0));
        p.setBrush(g);
        p.drawEllipse(sun, 24, 24);
    }
    // Two hazy hill ranges.
    std::vector<int> ridgeFar(w), ridgeNear(w);
    for (int x = 0; x < w; ++x) {
        // The far crest lies 22 to 52 rows above the horizon. The near crest lies 6 to 32 above,
        // raising the noise to 1.6 keeping it mostly low, plus up to 14 more rows toward the left
        // edge for x below 120.
        ridgeFar[x] = static_cast<int>(horizon - 22 - 30 * fbm(x / 110.0, 3.3, 4, 21));
        ridgeNear[x] = static_cast<int>(horizon - 6 - 26 * std::pow(fbm(x / 80.0 + 7, 1.1, 5, 31), 1.6) -
                                        14 * clamp01((120 - x) / 120.0));
    }
    for (int x = 0; x < w; ++x) {
        // The far range is blended at 85%, so a little sky shows through; the near range, drawn
        // afterwards, replaces pixels outright.
        for (int y = ridgeFar[x]; y < horizon; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            const double n = fbm(x / 30.0, y / 12.0, 3, 41);
            line[x] = blendRgb(line[x], toRgb(0x7a + 20 * n, 0x4a + 14 * n, 0x7e + 10 * n), 0.85);
        }
        for (int y = ridgeNear[x]; y < horizon; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            const double n = fbm(x / 18.0, y / 8.0, 4, 51);
            line[x] = toRgb(0x3a + 22 * n, 0x24 + 14 * n, 0x48 + 16 * n);
        }
    }
    // Water: a darkened mirror of the sky with ripples and a sun path.
    for (int y = horizon; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        // 0 at the horizon row, approaching 1 at the bottom.
        const double depth = static_cast<double>(y - horizon) / (h - horizon);
        for (int x = 0; x < w; ++x) {
            // The vertical noise scale grows with depth, so ripples get taller toward the bottom.
            const double ripple = fbm(x / 46.0, y / (1.4 + depth * 3.0), 4, 61);
            // Each water row reads the sky 1.6 rows higher per row down, moved by up to 5 rows by
            // the ripple, then clamped into the sky: y = 216 with ripple 0.5 reads row 206 - 1 -
            // 16 = 189.
            int my = horizon - 1 - static_cast<int>((y - horizon) * 1.6 + (ripple - 0.5) * 10);
            my = std::clamp(my, 0, horizon - 1);
            // Every source row lies above the horizon and the loop writes only at or below it, so
            // the reflection shows the finished sky, sun and hills.
            QRgb src = reinterpret_cast<const QRgb*>(img.constScanLine(my))[x];
            // Darkening from about 0.72 at the horizon to 0.44 at the bottom, ±0.175 with the
            // ripple; blue is darkened a little less.
            double f = 0.72 - 0.28 * depth + (ripple - 0.5) * 0.35;
            QRgb c = toRgb(qRed(src) * f, qGreen(src) * f, qBlue(src) * (f + 0.06));
            const double spread = 10 + depth * 46;
            // A Gaussian band around the sun's x, 10 pixels wide at the horizon and widening to 56
            // at the bottom.
            const double path = std::exp(-std::pow((x - sun.x()) / spread, 2));
            // Glints only where the ripple exceeds 0.5, reaching full strength at 0.7.
            const double glint = clamp01((ripple - 0.5) * 5) * path;
            c = blendRgb(c, qRgb(0xff, 0xe6, 0xa6), glint * 0.9);
            line[x] = c;
        }
    }
    // Silhouettes: a pier with a small light, and two boats.
    {
        QPainter p(&img);
        setupPainter(p);
        const QColor dark(0x1b, 0x12, 0x2c);
        p.setPen(Qt::NoPen);
        p.setBrush(dark);
        p.drawRect(QRectF(352, horizon + 6, 140, 6));
        // Seven posts 19 pixels apart under the deck, each 1.5 longer than the one before.
        for (int i = 0; i < 7; ++i)
            p.drawRect(QRectF(358 + i * 19, horizon + 10, 3, 16 + i * 1.5));
        p.drawRect(QRectF(452, horizon - 34, 10, 40));
        p.drawRect(QRectF(448, horizon - 40, 18, 7));
        QRadialGradient lamp(QPointF(457, horizon - 44), 10);
        lamp.setColorAt(0, QColor(0xff, 0xf1, 0xb8));
        lamp.setColorAt(1, QColor(0xff, 0xd0, 0x70, 0));
        p.setBrush(lamp);
        p.drawEllipse(QPointF(457, horizon - 44), 10, 10);
        p.setBrush(dark);
        p.drawRect(QRectF(451, horizon - 52, 12, 3));

        // The hull's top edge lies at y with the mast at x; s scales the whole boat, so the second
        // boat, smaller and nearer the horizon, reads as farther away.
        auto boat = [&](double x, double y, double s) {
            QPainterPath hull;
            hull.moveTo(x - 18 * s, y);
            hull.lineTo(x + 20 * s, y);
            hull.lineTo(x + 14 * s, y + 6 * s);
            hull.lineTo(x - 13 * s, y + 6 * s);
            hull.closeSubpath();
            QPainterPath sail;
            sail.moveTo(x, y - 2 * s);
            sail.lineTo(x, y - 34 * s);
            sail.lineTo(x + 16 * s, y - 3 * s);
            sail.closeSubpath();
            QPainterPath jib;
            jib.moveTo(x - 2 * s, y - 3 * s);
            jib.lineTo(x - 2 * s, y - 28 * s);
            jib.lineTo(x - 14 * s, y - 3 * s);
            jib.closeSubpath();
            p.setBrush(dark);
            p.drawPath(hull);
            p.drawPath(sail);
            p.drawPath(jib);
        };
        boat(132, horizon + 24, 1.0);
        boat(226, horizon + 12, 0.62);
    }
    // A whisper of film grain so it does not look synthetic; kept low for a small file.
    Rng grain(0x5EA5EA01ULL);
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // About one pixel in four is touched and shifted by -2 to 2 on all three channels
            // alike; every pixel consumes a draw in a fixed order, so the grain is the same each
            // run.
            if (grain.below(4) != 0) continue;
            const int d = grain.below(5) - 2;
            line[x] = qRgb(std::clamp(qRed(line[x]) + d, 0, 255), std::clamp(qGreen(line[x]) + d, 0, 255),
                           std::clamp(qBlue(line[x]) + d, 0, 255));
        }
    }
    return img;
}

QImage mountainLake() {
    const int w = 360, h = 420;
    const int lake = 236;  // waterline
    const int shore = 330; // where the grass begins
    QImage img = blank(w, h, QImage::Format_RGB32);
    const std::vector<Stop> sky = {
        {0.0, QColor(0x1f, 0x5f, 0xb0)}, {0.6, QColor(0x6c, 0xa8, 0xe0)}, {1.0, QColor(0xc8, 0xe4, 0xf6)}};
    for (int y = 0; y < lake; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        const QColor base = ramp(sky, static_cast<double>(y) / lake);
        for (int x = 0; x < w; ++x) {
            // Clouds from noise above 0.5, full at about 0.83.
            const double cl = fbm(x / 90.0, y / 34.0, 5, 101);
            const double c = clamp01((cl - 0.5) * 3.0);
            const double shadeAmt = fbm(x / 40.0, y / 20.0 + 3, 3, 111);
            // Cloud white dims by up to 40 in shaded parts, and blue gets 6 extra for a cool tint.
            const double white = 255 - 40 * shadeAmt;
            line[x] = toRgb(base.red() + (white - base.red()) * c, base.green() + (white - base.green()) * c,
                            base.blue() + (white + 6 - base.blue()) * c);
        }
    }
    // Mountains: a pale far range and a main massif. Gullies run diagonally down the faces, and
    // light comes from the left, so faces are shaded by the horizontal change of a skewed noise field.
    std::vector<double> peak(w), back(w);
    for (int x = 0; x < w; ++x) {
        const double xs = x / 150.0;
        // The crest rises up to 150 rows above row 226 with the ridged noise and is pushed down by
        // up to 46 rows with the distance from x = 190, so the massif stands highest near there.
        peak[x] = 226 - 150 * ridged(xs + 0.35, 5, 121) + 46 * std::pow(std::fabs(x - 190) / 190.0, 1.4);
        // The far range's crest lies between rows 98 and 168.
        back[x] = 168 - 70 * ridged(xs * 1.3 + 4.0, 4, 131);
    }
    // The x input also grows with y, so the field's features lean diagonally down the faces; y /
    // 70 stretches them vertically.
    auto gully = [](double x, double y) { return fbm(x / 16.0 + y / 26.0, y / 70.0, 5, 141); };
    for (int x = 0; x < w; ++x) {
        for (int y = std::max(0, static_cast<int>(back[x])); y < lake; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            // A shrunken, shifted sample of the same field, so the far range's texture differs
            // from the massif's.
            const double g = gully(x * 0.7 + 500, y * 0.7);
            // Light is the change of the field across two columns, amplified around 0.5: where the
            // field rises to the right the face is lighter.
            const double light =
                clamp01(0.5 + (gully(x * 0.7 + 501, y * 0.7) - gully(x * 0.7 + 499, y * 0.7)) * 9);
            // Snow covers the top 18 to 32 rows below the far crest, its lower edge following the
            // field.
            const bool snow = y < back[x] + 18 + 14 * g;
            const QRgb c = snow ? toRgb(196 + 40 * light, 210 + 34 * light, 230 + 20 * light)
                                : toRgb(0x86 + 30 * light, 0x9c + 26 * light, 0xbd + 20 * light);
            // 35% haze pales the far range.
            line[x] = blendRgb(c, qRgb(0xb4, 0xd2, 0xec), 0.35);
        }
    }
    // The massif is drawn after the far range and replaces it where they overlap.
    for (int x = 0; x < w; ++x) {
        for (int y = std::max(0, static_cast<int>(peak[x])); y < lake; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            const double g = gully(x, y);
            const double dx = gully(x + 1, y) - gully(x - 1, y);
            // The crest line's own slope over four columns: where the crest climbs to the right
            // the face is lit, and the effect fades within about 40 rows below the crest.
            const double profile = (peak[std::max(x - 2, 0)] - peak[std::min(x + 2, w - 1)]) * 0.05 *
                                   std::exp(-(y - peak[x]) / 40.0);
            const double light = clamp01(0.5 + dx * 10 + profile);
            const double grain = fbm(x / 3.0, y / 3.0, 2, 151) - 0.5;
            // A snow line near rows 122 to 162, moved by up to 15 rows with the gullies; snowAmt
            // fades from full to none over 6 rows.
            const double snowLine = 122 + 40 * fbm(x / 30.0, 0.7, 3, 161) + 30 * (g - 0.5);
            const double snowAmt = clamp01((snowLine - y) / 6.0);
            const QRgb rock = toRgb(0x4a + 90 * light + 30 * grain, 0x50 + 86 * light + 28 * grain,
                                    0x60 + 82 * light + 26 * grain);
            const QRgb snow = toRgb(170 + 85 * light, 186 + 69 * light, 214 + 41 * light);
            QRgb c = blendRgb(rock, snow, snowAmt);
            // Haze grows from row 160 to row 240, up to 45%.
            const double haze = clamp01((y - 160) / 80.0) * 0.45;
            line[x] = blendRgb(c, qRgb(0x9f, 0xc4, 0xe0), haze);
        }
    }
    // A ragged band of pines along the far shore.
    {
        QPainter p(&img);
        setupPainter(p);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1d, 0x3b, 0x2e));
        // A solid dark strip of 12 rows above the waterline, under the trees.
        p.drawRect(QRectF(0, lake - 12, w, 12));
        Rng rng(0x9111E5ULL);
        for (int i = 0; i < 120; ++i) {
            const double x = rng.range(-6, w + 6);
            // 120 trees, 10 to 30 tall, up to 1.6 times taller near x = 60.
            const double th = rng.range(10, 30) * (1.0 + 0.6 * std::exp(-std::pow((x - 60) / 60, 2)));
            const int g = 0x30 + rng.below(24);
            p.setBrush(QColor(0x14 + g / 4, g, 0x26 + g / 5));
            QPainterPath tree;
            tree.moveTo(x, lake - 8 - th);
            // A triangle with its base at lake - 4 and a width of 0.56 times its height.
            tree.lineTo(x + th * 0.28, lake - 4);
            tree.lineTo(x - th * 0.28, lake - 4);
            tree.closeSubpath();
            p.drawPath(tree);
        }
    }
    // Lake mirrors everything above the waterline.
    for (int y = lake; y < shore + 8; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        // Clamped to 1 for the rows past the shore.
        const double depth = std::min(1.0, static_cast<double>(y - lake) / (shore - lake));
        for (int x = 0; x < w; ++x) {
            const double rip = fbm(x / 60.0, y / 1.8, 3, 171);
            // Ripples shift the source pixel up to 3 columns either way.
            const int sx = std::clamp(x + static_cast<int>((rip - 0.5) * 6), 0, w - 1);
            // Mirrors about the waterline: row lake + k reads row lake - 1 - k, clamped into the
            // rows above the lake, which are finished, mountains and trees included.
            const int sy = std::clamp(2 * lake - y - 1, 0, lake - 1);
            const QRgb src = reinterpret_cast<const QRgb*>(img.constScanLine(sy))[sx];
            const double f = 0.78 - 0.18 * depth + (rip - 0.5) * 0.18;
            // Tinted toward the lake colour more with depth, 25% at the waterline to 55% at the
            // shore.
            line[x] = blendRgb(toRgb(qRed(src) * f, qGreen(src) * f, qBlue(src) * f + 10),
                               qRgb(0x2b, 0x55, 0x78), 0.25 + 0.3 * depth);
        }
    }
    // Grassy foreground with a few rocks.
    for (int y = shore; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        const double t = static_cast<double>(y - shore) / (h - shore);
        for (int x = 0; x < w; ++x) {
            // The grass starts 0 to 6 rows below the shore, varying by column, leaving water above
            // it.
            const double edge = shore + 6 * fbm(x / 30.0, 9.1, 3, 181);
            if (y < edge) continue;
            const double n = fbm(x / 9.0, y / 4.0, 4, 191);
            const double m = fbm(x / 70.0, y / 40.0, 3, 201);
            const double blade = fbm(x / 2.0, y / 7.0, 2, 211);
            // Darkens by up to 35% toward the bottom.
            const double f = 1.0 - 0.35 * t;
            line[x] = toRgb((0x3c + 50 * m + 26 * n + 20 * blade) * f,
                            (0x5a + 40 * n + 24 * m + 24 * blade) * f, (0x24 + 16 * n + 8 * blade) * f);
        }
    }
    const struct {
        double x, y, rx, ry;
    } rocks[] = {{70, 374, 34, 17}, {106, 382, 17, 10}, {290, 400, 42, 19}};
    for (const auto& r : rocks) {
        for (int y = static_cast<int>(r.y - r.ry - 1); y <= static_cast<int>(r.y + r.ry + 1); ++y) {
            if (y < 0 || y >= h) continue;
            QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = static_cast<int>(r.x - r.rx - 1); x <= static_cast<int>(r.x + r.rx + 1); ++x) {
                if (x < 0 || x >= w) continue;
                // Normalised coordinates: u and v are -1 to 1 across the rock.
                const double u = (x - r.x) / r.rx, v = (y - r.y) / r.ry;
                // Flat-bottomed boulder: round on top, squashed where it sits in the grass.
                const double d = u * u + (v > 0 ? v * v * 2.2 : v * v);
                const double wobble = (fbm(x / 6.0, y / 6.0, 3, 221) - 0.5) * 0.3;
                // The wobble of ±0.15 roughens the outline.
                if (d > 1.0 + wobble) continue;
                const double n = fbm(x / 4.0, y / 4.0, 3, 231);
                // Light from the upper left: negative u and v raise it.
                const double light = clamp01(0.75 - 0.45 * u - 0.5 * v + (n - 0.5) * 0.5);
                line[x] = toRgb(0x3e + 84 * light, 0x3d + 80 * light, 0x3a + 74 * light);
            }
        }
        // Contact shadow on the grass.
        for (int x = static_cast<int>(r.x - r.rx); x <= static_cast<int>(r.x + r.rx + 6); ++x) {
            // A single row at 72% of the vertical radius below the centre, reaching 6 pixels past
            // the rock's right side.
            const int y = static_cast<int>(r.y + r.ry * 0.72) + 1;
            if (x < 0 || x >= w || y >= h) continue;
            QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            line[x] = blendRgb(line[x], qRgb(0x18, 0x22, 0x10), 0.35);
        }
    }
    return img;
}

QImage settingsWindow() {
    const int w = 420, h = 300;
    QImage img = blank(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    setupPainter(p);
    const QColor text(0x1f, 0x29, 0x37), muted(0x6b, 0x72, 0x80), line(0xe5, 0xe7, 0xeb);
    const QColor accent(0x63, 0x5b, 0xff);

    p.fillRect(img.rect(), QColor(0xff, 0xff, 0xff));
    // Title bar.
    p.fillRect(QRectF(0, 0, w, 30), QColor(0xf3, 0xf4, 0xf6));
    p.fillRect(QRectF(0, 30, w, 1), line);
    // Three coloured dots at the title bar's left end, 18 pixels apart.
    const QColor dots[] = {QColor(0xef, 0x44, 0x44), QColor(0xf5, 0x9e, 0x0b), QColor(0x22, 0xc5, 0x5e)};
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(dots[i]);
        p.drawEllipse(QPointF(16 + i * 18, 15), 5.5, 5.5);
    }
    p.setPen(text);
    p.setFont(font(gSansAlt, 12, QFont::Bold));
    p.drawText(QRectF(0, 0, w, 30), Qt::AlignCenter, QStringLiteral("Lumen Notes \u2014 Preferences"));

    // Sidebar.
    p.fillRect(QRectF(0, 31, 118, h - 31), QColor(0xf9, 0xfa, 0xfb));
    p.fillRect(QRectF(118, 31, 1, h - 31), line);
    const char* items[] = {"General", "Appearance", "Notes", "Sync", "Shortcuts", "About"};
    p.setFont(font(gSansAlt, 12));
    // Entries 28 pixels apart from y 42; entry 1 is drawn selected, matching the content's
    // heading.
    for (int i = 0; i < 6; ++i) {
        const QRectF r(8, 42 + i * 28, 102, 24);
        if (i == 1) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xee, 0xed, 0xff));
            p.drawRoundedRect(r, 6, 6);
            p.setBrush(accent);
            p.drawRoundedRect(QRectF(r.left(), r.top() + 5, 3, 14), 1.5, 1.5);
        }
        p.setPen(i == 1 ? accent : text);
        // A small square glyph per entry, like an app's section icons.
        p.setBrush(Qt::NoBrush);
        // No brush, so the square is an outline in the entry's text colour.
        p.drawRoundedRect(QRectF(r.left() + 10, r.top() + 7, 10, 10), 2.5, 2.5);
        p.drawText(r.adjusted(28, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QString::fromLatin1(items[i]));
    }

    // Content.
    const double cx = 136;
    p.setPen(text);
    p.setFont(font(gSansAlt, 17, QFont::Bold));
    p.drawText(QPointF(cx, 60), QStringLiteral("Appearance"));
    p.setPen(muted);
    p.setFont(font(gSansAlt, 11));
    p.drawText(QPointF(cx, 78), QStringLiteral("Choose how your notes look on this device."));

    // Draws a row's caption at y and a divider 33 below it; the rows below are 34 apart, so each
    // divider sits just above the next caption.
    auto label = [&](double y, const QString& s) {
        p.setPen(text);
        p.setFont(font(gSansAlt, 12));
        p.drawText(QRectF(cx, y, 120, 26), Qt::AlignVCenter | Qt::AlignLeft, s);
        p.fillRect(QRectF(cx, y + 33, w - cx - 18, 1), line);
    };
    // Theme: segmented control.
    label(92, QStringLiteral("Theme"));
    {
        const QRectF seg(262, 94, 140, 22);
        p.setPen(QPen(QColor(0xd1, 0xd5, 0xdb), 1));
        p.setBrush(QColor(0xf3, 0xf4, 0xf6));
        p.drawRoundedRect(seg, 6, 6);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The selected segment, 44 wide, sits under the first option.
        p.drawRoundedRect(QRectF(seg.left() + 2, seg.top() + 2, 44, seg.height() - 4), 5, 5);
        p.setFont(font(gSansAlt, 11));
        const char* opts[] = {"Light", "Dark", "Auto"};
        for (int i = 0; i < 3; ++i) {
            p.setPen(i == 0 ? text : muted);
            // Three equal cells of 46.7 span the 140-wide control.
            p.drawText(QRectF(seg.left() + i * 46.7, seg.top(), 46.7, seg.height()), Qt::AlignCenter,
                       QString::fromLatin1(opts[i]));
        }
    }
    // Accent colour swatches.
    label(126, QStringLiteral("Accent colour"));
    {
        const QColor sw[] = {accent, QColor(0x14, 0xb8, 0xa6), QColor(0xf5, 0x9e, 0x0b),
                             QColor(0xef, 0x44, 0x44), QColor(0x64, 0x74, 0x8b)};
        for (int i = 0; i < 5; ++i) {
            // Swatches 26 apart; only the first gets the ring that marks it selected.
            const QPointF c(272 + i * 26, 139);
            if (i == 0) {
                p.setPen(QPen(accent, 2));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(c, 10, 10);
            }
            p.setPen(Qt::NoPen);
            p.setBrush(sw[i]);
            p.drawEllipse(c, 7, 7);
        }
    }
    // Toggle.
    label(160, QStringLiteral("Show line numbers"));
    {
        const QRectF t(366, 165, 36, 20);
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawRoundedRect(t, 10, 10);
        p.setBrush(Qt::white);
        // The knob at the right end shows the switch turned on.
        p.drawEllipse(QPointF(t.right() - 10, t.center().y()), 8, 8);
    }
    // Slider.
    label(194, QStringLiteral("Text size"));
    {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xe5, 0xe7, 0xeb));
        p.drawRoundedRect(QRectF(262, 205, 110, 4), 2, 2);
        p.setBrush(accent);
        // The filled part is 62 of 110, ending where the knob is centred (262 + 62 = 324).
        p.drawRoundedRect(QRectF(262, 205, 62, 4), 2, 2);
        p.setPen(QPen(QColor(0xd1, 0xd5, 0xdb), 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(324, 207), 7, 7);
        p.setPen(muted);
        p.setFont(font(gSansAlt, 11));
        p.drawText(QRectF(376, 196, 30, 22), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("14"));
    }
    // Footer buttons.
    {
        p.fillRect(QRectF(119, h - 50, w - 119, 1), line);
        // Both buttons sit 38 from the bottom, the accent-filled one at the right.
        const QRectF cancel(w - 182, h - 38, 76, 26), apply(w - 96, h - 38, 78, 26);
        p.setPen(QPen(QColor(0xd1, 0xd5, 0xdb), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(cancel, 6, 6);
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawRoundedRect(apply, 6, 6);
        p.setFont(font(gSansAlt, 12));
        p.setPen(text);
        p.drawText(cancel, Qt::AlignCenter, QStringLiteral("Cancel"));
        p.setPen(Qt::white);
        p.setFont(font(gSansAlt, 12, QFont::Bold));
        p.drawText(apply, Qt::AlignCenter, QStringLiteral("Apply"));
        p.setPen(muted);
        p.setFont(font(gSansAlt, 10));
        p.drawText(QPointF(cx, h - 21), QStringLiteral("Version 3.2.1"));
    }
    // Window border.
    p.setPen(QPen(QColor(0x9c, 0xa3, 0xaf), 1));
    p.setBrush(Qt::NoBrush);
    // Half-pixel offsets centre the 1-pixel line on whole pixels along the image's edge.
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    p.end();
    return img;
}

QImage badge() {
    const int s = 256;
    QImage img = blank(s, s);
    QPainter p(&img);
    setupPainter(p);
    const QPointF c(128, 124);

    // Soft shadow: the only half-transparent pixels besides the anti-aliased rim.
    for (int i = 12; i >= 1; --i) {
        // Twelve discs of alpha 9, largest first, 1.5 pixels apart in radius and shifted 8 down:
        // they overlap most in the middle, so the shadow darkens inward.
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(QColor(0x10, 0x0e, 0x2a), 9));
        p.drawEllipse(QPointF(c.x(), c.y() + 8), 104 + i * 1.5, 104 + i * 1.5);
    }
    // Scalloped seal edge.
    QPainterPath seal;
    const int bumps = 28;
    // Points around the centre whose radius swings ±5 with 28 bumps per turn, 8 samples per bump;
    // i runs to 224 inclusive, so the last point repeats the first.
    for (int i = 0; i <= bumps * 8; ++i) {
        const double a = 2 * kPi * i / (bumps * 8);
        const double r = 108 + 5 * std::cos(a * bumps);
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            seal.moveTo(pt);
        else
            seal.lineTo(pt);
    }
    seal.closeSubpath();
    QLinearGradient gold(0, 16, 0, 236);
    gold.setColorAt(0, kAmberLight);
    gold.setColorAt(1, QColor(0xd9, 0x77, 0x06));
    p.setBrush(gold);
    p.drawPath(seal);

    QLinearGradient face(0, 30, 0, 220);
    face.setColorAt(0, kIndigo);
    face.setColorAt(1, kInk);
    p.setBrush(face);
    p.setPen(QPen(QColor(0xfe, 0xf3, 0xc7), 3));
    // The face disc, radius 92 with a light 3-pixel rim, inside the seal; the dashed ring at 82
    // sits just within it.
    p.drawEllipse(c, 92, 92);
    p.setPen(QPen(withAlpha(kTealLight, 200), 1.6, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 82, 82);

    // Star on top.
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        // Ten points alternating between radius 16 and 7, starting straight up, centred at (128,
        // 76).
        const double a = -kPi / 2 + i * kPi / 5;
        const double r = (i % 2 == 0) ? 16 : 7;
        const QPointF pt(c.x() + r * std::cos(a), 76 + r * std::sin(a));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kAmberLight);
    p.drawPath(star);

    p.setPen(kPaper);
    p.setFont(font(gSans, 58, QFont::Bold));
    p.drawText(QRectF(0, 92, s, 64), Qt::AlignCenter, QStringLiteral("PNG"));
    p.setPen(kTealLight);
    p.setFont(font(gSans, 15, QFont::Bold));
    p.drawText(QRectF(0, 152, s, 22), Qt::AlignCenter, QStringLiteral("W I T H   A L P H A"));

    // Ribbon tails below the seal.
    for (int side = -1; side <= 1; side += 2) {
        QPainterPath tail;
        // side -1 draws the left tail, 1 its mirror image on the right.
        const double x0 = c.x() + side * 30;
        tail.moveTo(x0, 212);
        tail.lineTo(x0 + side * 30, 204);
        tail.lineTo(x0 + side * 38, 248);
        tail.lineTo(x0 + side * 22, 238);
        tail.lineTo(x0 + side * 12, 252);
        tail.closeSubpath();
        p.setBrush(side < 0 ? kTeal : kTealDark);
        p.drawPath(tail);
    }
    // Redraw the lower edge of the seal over the tails' roots.
    p.setBrush(gold);
    p.save();
    p.setClipRect(QRectF(0, 180, s, 60));
    p.drawPath(seal);
    p.restore();
    p.setBrush(face);
    p.setPen(QPen(QColor(0xfe, 0xf3, 0xc7), 3));
    p.save();
    p.setClipRect(QRectF(0, 180, s, 60));
    p.drawEllipse(c, 92, 92);
    p.restore();
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

// The few capitals the poster needs, as 5x7 bitmaps.
const char* const* glyph5x7(char c) {
    // Each glyph is 7 row strings of 5 characters, '#' marking a lit pixel; any other character,
    // the space included, returns nullptr.
    static const char* const P[] = {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."};
    static const char* const I[] = {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"};
    static const char* const X[] = {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"};
    static const char* const E[] = {"#####", "#....", "#....", "####.", "#....", "#....", "#####"};
    static const char* const L[] = {"#....", "#....", "#....", "#....", "#....", "#....", "#####"};
    static const char* const A[] = {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};
    static const char* const R[] = {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"};
    static const char* const D[] = {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."};
    switch (c) {
    case 'P':
        return P;
    case 'I':
        return I;
    case 'X':
        return X;
    case 'E':
        return E;
    case 'L':
        return L;
    case 'A':
        return A;
    case 'R':
        return R;
    case 'D':
        return D;
    default:
        return nullptr;
    }
}

// Pixel-art poster, built from at most 64 colours and stored as an indexed PNG.
QImage palettePoster() {
    const int lw = 150, lh = 100; // drawn at half size, then doubled into crisp pixels
    QImage art = blank(lw, lh, QImage::Format_RGB32);
    QPainter p(&art);
    // No antialiasing, so only the exact colours drawn appear and the count stays small.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);

    const QColor bands[] = {QColor(0x1e, 0x1b, 0x4b), QColor(0x2e, 0x1f, 0x6b), QColor(0x4a, 0x23, 0x86),
                            QColor(0x6d, 0x28, 0x92), QColor(0x9b, 0x2f, 0x8f), QColor(0xc8, 0x3e, 0x7f),
                            QColor(0xe8, 0x5d, 0x6a), QColor(0xf7, 0x8c, 0x4f), QColor(0xfb, 0xbf, 0x45)};
    const int horizon = 62;
    // Stepped sky with 2x2 ordered dither between bands.
    for (int y = 0; y < horizon; ++y) {
        // t spans 0 to 8 across the sky: band b is its whole part, at most 7 so b + 1 stays within
        // the nine bands, and frac sets how much of the next band shows. frac 0.5 passes
        // thresholds 0.125 and 0.375, so 2 of every 4 pixels take the next band.
        const double t = static_cast<double>(y) / horizon * 8.0;
        const int b = std::min(7, static_cast<int>(t));
        const double frac = t - b;
        for (int x = 0; x < lw; ++x) {
            const double bayer[4] = {0.125, 0.625, 0.875, 0.375};
            const bool next = frac > bayer[(y % 2) * 2 + (x % 2)];
            art.setPixel(x, y, (next ? bands[b + 1] : bands[b]).rgb());
        }
    }
    // Stars.
    Rng rng(0x57A125ULL);
    for (int i = 0; i < 40; ++i) {
        // 40 stars within the top 28 rows; every fifth is the warmer colour.
        const int x = rng.below(lw), y = rng.below(28);
        art.setPixel(x, y, (i % 5 == 0 ? QColor(0xfe, 0xf3, 0xc7) : QColor(0xa5, 0xb4, 0xfc)).rgb());
    }
    // Striped sun.
    const QPoint sun(104, 34);
    // A disc of radius 22; the loop stops at the horizon, so its lower part stays hidden.
    for (int y = sun.y() - 22; y < horizon; ++y) {
        for (int x = sun.x() - 22; x <= sun.x() + 22; ++x) {
            const int dx = x - sun.x(), dy = y - sun.y();
            if (dx * dx + dy * dy > 22 * 22) continue;
            const int dyStripe = y - (sun.y() - 4);
            // Stripes start 4 rows above the centre; in each 5-row period the first dyStripe / 7 +
            // 1 rows are gaps, so gaps widen downward: one row at dyStripe 0, three rows at 15 to
            // 17.
            if (dyStripe >= 0 && dyStripe % 5 < dyStripe / 7 + 1) continue;
            // Three colour bands by height within the disc.
            const double t = static_cast<double>(y - (sun.y() - 22)) / 40.0;
            const QColor c = t < 0.33 ? QColor(0xfe, 0xf0, 0x8a)
                                      : (t < 0.66 ? QColor(0xfd, 0xc8, 0x4b) : QColor(0xf9, 0x8b, 0x3c));
            art.setPixel(x, y, c.rgb());
        }
    }
    // Two mountain ranges.
    for (int x = 0; x < lw; ++x) {
        // The far crest lies 6 to 24 rows above the horizon, the near one 2 to 14; the near range
        // is drawn second, and its top pixel gets a highlight.
        const int far = horizon - 6 - static_cast<int>(18 * ridged(x / 40.0, 3, 301));
        const int near = horizon - 2 - static_cast<int>(12 * ridged(x / 26.0 + 3, 3, 311));
        for (int y = far; y < horizon; ++y)
            art.setPixel(x, y, QColor(0x3b, 0x1d, 0x5e).rgb());
        for (int y = near; y < horizon; ++y)
            art.setPixel(x, y, QColor(0x22, 0x12, 0x3d).rgb());
        if (near >= 0) art.setPixel(x, near, QColor(0x7c, 0x3a, 0xed).rgb());
    }
    // Grid floor receding to the horizon.
    p.fillRect(QRect(0, horizon, lw, lh - horizon), QColor(0x10, 0x0c, 0x26));
    p.setPen(QColor(0x14, 0xb8, 0xa6));
    for (int k = 3; k < 12; ++k) {
        // Grid rows at horizon plus round(0.3 k²) for k = 3 to 11, that is 3, 5, 8, 11, 15, 19,
        // 24, 30 and 36 rows below, so the spacing grows toward the viewer.
        const int y = horizon + static_cast<int>(std::lround(k * k * 0.3));
        if (y < lh) p.drawLine(0, y, lw, y);
    }
    // Rays start a little below the horizon so the distance stays calm instead of turning to noise.
    p.setClipRect(QRect(0, horizon + 5, lw, lh));
    for (int k = -7; k <= 7; ++k)
        p.drawLine(QPointF(75 + k * 6, horizon), QPointF(75 + k * 40, lh));
    p.setClipping(false);
    p.setPen(QColor(0x5e, 0xea, 0xd4));
    // The horizon line is drawn last, over the ray tops and the grid's edge.
    p.drawLine(0, horizon, lw, horizon);

    p.end();

    // Title in our own 5x7 pixel font, drawn two art-pixels per font pixel with a drop shadow.
    const QString title = QStringLiteral("PIXEL PARADE");
    const int cell = 2, advance = 6 * cell;
    // Centres the title: 12 characters of 12 pixels, minus the last one's trailing gap of 2, make
    // 142, so tx0 = (150 - 142) / 2 = 4.
    const int tx0 = (lw - (static_cast<int>(title.size()) * advance - cell)) / 2, ty0 = 71;
    // The shadow pass goes first, one pixel down and right, and the light pass covers it.
    for (int pass = 0; pass < 2; ++pass) {
        const QRgb ink = pass == 0 ? QColor(0x4a, 0x23, 0x86).rgb() : QColor(0xfe, 0xf3, 0xc7).rgb();
        const int off = pass == 0 ? 1 : 0;
        for (int i = 0; i < title.size(); ++i) {
            const char* const* rows = glyph5x7(title.at(i).toLatin1());
            // An unknown character, such as the space, draws nothing but still advances.
            if (!rows) continue;
            for (int gy = 0; gy < 7; ++gy)
                for (int gx = 0; gx < 5; ++gx) {
                    if (rows[gy][gx] != '#') continue;
                    for (int py = 0; py < cell; ++py)
                        for (int px = 0; px < cell; ++px) {
                            const int x = tx0 + i * advance + gx * cell + px + off;
                            const int y = ty0 + gy * cell + py + off;
                            if (x >= 0 && x < lw && y >= 0 && y < lh) art.setPixel(x, y, ink);
                        }
                }
        }
    }

    // Nearest-neighbour doubling adds no new colours, so each art pixel becomes a 2x2 block.
    const QImage big = art.scaled(lw * 2, lh * 2); // default: nearest neighbour, exact size

    // Exact colour-to-index mapping; fails loudly if the drawing ever exceeds 64 colours.
    QVector<QRgb> table;
    QHash<QRgb, int> index;
    QImage out(big.size(), QImage::Format_Indexed8);
    out.setDotsPerMeterX(3780);
    out.setDotsPerMeterY(3780);
    for (int y = 0; y < big.height(); ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(big.constScanLine(y));
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < big.width(); ++x) {
            // Alpha is forced to 255, so one colour always maps to one key.
            const QRgb c = src[x] | 0xff000000U;
            auto it = index.constFind(c);
            if (it == index.constEnd()) {
                // Indices follow the order in which colours first appear.
                it = index.insert(c, static_cast<int>(table.size()));
                table.append(c);
            }
            dst[x] = static_cast<uchar>(it.value());
        }
    }
    // The limit is checked only after mapping; an over-limit image is still returned and written,
    // while the run fails.
    if (table.size() > 64) fail(QStringLiteral("poster uses %1 colours (limit 64)").arg(table.size()));
    out.setColorTable(table);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    // A GUI application object is needed for the font database and text drawing.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <assets-dir>\n", argv[0]);
        return 2;
    }
    const QString root = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    // Fonts are loaded before any drawing; without all of them nothing is written.
    if (!loadFonts()) return 1;

    // Program icon.
    std::vector<IconEntry> icoEntries;
    for (int size : {32, 48, 128, 256}) {
        const QImage icon = renderIcon(size);
        writePng(QStringLiteral("%1/icons/corvalith-%2.png").arg(root).arg(size), icon);
        // The 256 entry embeds the PNG bytes with a bit count of 32; 48 and 128 are 32-bit DIBs,
        // and 32, drawn opaque, is a 24-bit DIB.
        if (size == 256)
            icoEntries.push_back({pngBytes(icon), size, size, 1, 32}); // Vista-style PNG entry keeps it small
        else
            icoEntries.push_back(
                {dibPayload(icon, size == 32 ? 24 : 32), size, size, 1, size == 32 ? 24 : 32});
    }
    writeBytes(root + QStringLiteral("/icons/corvalith.ico"), iconFile(1, icoEntries));

    writePng(root + QStringLiteral("/buttons/move-up.png"), renderArrowButton(true));
    writePng(root + QStringLiteral("/buttons/move-down.png"), renderArrowButton(false));

    const QString pf = root + QStringLiteral("/programfolder");
    // For the cursor the two fields after the size carry the hotspot instead of planes and bit
    // count.
    writeBytes(pf + QStringLiteral("/HAND-M.CUR"),
               iconFile(2, {{dibPayload(renderHandCursor(), 32), 32, 32, kHotX, kHotY}}));
    writeBytes(pf + QStringLiteral("/drag.ico"),
               iconFile(1, {{dibPayload(renderDragIcon(), 32), 32, 32, 1, 32}}));
    writePng(pf + QStringLiteral("/Splash/corvalith-splash.png"), renderSplash());

    writePng(pf + QStringLiteral("/Samples/1-harbour-sunset.png"), harbourSunset());
    writePng(pf + QStringLiteral("/Samples/2-mountain-lake.png"), mountainLake());
    writePng(pf + QStringLiteral("/Samples/3-settings-window.png"), settingsWindow());
    writePng(pf + QStringLiteral("/Samples/4-badge-transparent.png"), badge());
    writePng(pf + QStringLiteral("/Samples/5-palette-poster.png"), palettePoster());

    // 1 if any file failed to encode or write.
    return gOk ? 0 : 1;
}
