// Joins of colour-tagged pictures: a wide gamut every picture shares is kept and embedded, anything
// else gives sRGB as it always did. Expected colours come from Little CMS, never from the program.
#include "SampleEncoders.h"
#include "imagelist/ImageListView.h"
#include "platform/PictureProbe.h"
#include "support/JoinRig.h"
#include "support/LcmsProfiles.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QtEndian>
#include <QtTest>

#include <lcms2.h>
#include <zlib.h>

#include <cstdlib>

namespace {

// Display P3, or Adobe RGB (1998).
QByteArray wideProfile(const QString& name) {
    return saveProfile(name == QLatin1String("p3") ? displayP3() : adobeRgb());
}

// `rgb` (R G B bytes) through Little CMS from `from` to `to` (empty: sRGB), as the converter does.
QByteArray throughLcms(const QByteArray& rgb, const QByteArray& from, const QByteArray& to) {
    auto open = [](const QByteArray& icc) {
        return icc.isEmpty() ? cmsCreate_sRGBProfile() : cmsOpenProfileFromMem(icc.constData(), icc.size());
    };
    cmsHPROFILE in = open(from);
    cmsHPROFILE out = open(to);
    cmsHTRANSFORM t = cmsCreateTransform(in, TYPE_RGB_8, out, TYPE_RGB_8, INTENT_PERCEPTUAL, 0);
    QByteArray converted(rgb.size(), '\0');
    cmsDoTransform(t, rgb.constData(), converted.data(), cmsUInt32Number(rgb.size() / 3));
    cmsDeleteTransform(t);
    cmsCloseProfile(in);
    cmsCloseProfile(out);
    return converted;
}

QByteArray chunk(const char* type, const QByteArray& data) {
    QByteArray out(4, '\0');
    qToBigEndian(quint32(data.size()), out.data());
    const QByteArray body = QByteArray(type) + data;
    QByteArray crc(4, '\0');
    qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))),
                 crc.data());
    return out + body + crc;
}

// Picture `index` (0 or 1): 8x8 blocks of flat colours, strong ones that sRGB cannot hold as tagged.
QImage picture(int index) {
    static const QList<QRgb> colours = {qRgb(0, 255, 0),   qRgb(255, 0, 64),   qRgb(0, 0, 255),
                                        qRgb(250, 200, 0), qRgb(30, 180, 230), qRgb(128, 128, 128)};
    QImage image(16, index == 0 ? 8 : 16, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colours[(index * 2 + (y / 8) * 2 + x / 8) % colours.size()]);
    return image;
}

// The profile a picture's `tag` names: "p3", "adobe", "srgb" (Little CMS's sRGB); none for others. Each
// picture's is made on its own, with its own date: one space, other bytes. "exif-adobe" is Adobe RGB
// named by a camera's Exif block alone: the profile is what the colours mean, the file does not hold it.
QByteArray profileFor(const QString& tag, int index) {
    QByteArray profile;
    if (tag == QLatin1String("p3") || tag == QLatin1String("adobe")) profile = wideProfile(tag);
    if (tag == QLatin1String("exif-adobe")) profile = wideProfile(QStringLiteral("adobe"));
    if (tag == QLatin1String("srgb")) profile = saveProfile(cmsCreate_sRGBProfile());
    if (!profile.isEmpty()) profile[25] = char(profile[25] + index); // the year's low byte
    return profile;
}

// `image` as a PNG or JPEG file tagged as `tag` says: with `profile`, "srgb-chunk" (PNG's sRGB chunk),
// "damaged" (an iCCP chunk that does not inflate) or "none".
void writeTagged(const QString& path, const QImage& image, const QString& tag, const QByteArray& profile) {
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    const bool byExif = tag.startsWith(QLatin1String("exif-"));
    const QByteArray exifSegment =
        byExif ? exifColourSegment(tag == QLatin1String("exif-adobe") ? 0xFFFF : 1, "R03") : QByteArray();
    if (path.endsWith(QLatin1String(".webp"))) { // lossless, its EXIF chunk the TIFF structure alone
        const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
        const QByteArray exif = exifSegment.mid(10);
        const QByteArray icc = byExif ? QByteArray() : profile;
        const auto bytes = nconvert::samples::SampleEncoders::webp(
            rgba.width(), rgba.height(), {rgba.constBits(), rgba.constBits() + rgba.sizeInBytes()}, true, 90,
            {exif.begin(), exif.end()}, {icc.begin(), icc.end()});
        file = QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
    const bool jpeg = path.endsWith(QLatin1String(".jpg"));
    QImage untagged = image;
    untagged.setColorSpace(QColorSpace());
    if (file.isEmpty()) QVERIFY(untagged.save(&buffer, jpeg ? "JPEG" : "PNG", jpeg ? 100 : -1));
    if (jpeg && byExif) {
        file.insert(2, exifSegment);
    } else if (jpeg && !profile.isEmpty()) {
        QByteArray segment = QByteArray("\xFF\xE2\0\0ICC_PROFILE\0\x01\x01", 18) + profile;
        qToBigEndian(quint16(segment.size() - 2), segment.data() + 2);
        file.insert(2, segment);
    } else if (path.endsWith(QLatin1String(".png")) && tag != QLatin1String("none")) {
        QByteArray data;
        if (tag == QLatin1String("srgb-chunk"))
            data = chunk("sRGB", QByteArray(1, '\0'));
        else if (tag == QLatin1String("damaged"))
            data = chunk("iCCP", QByteArray("x\0\0not a zlib stream", 21));
        else
            data = chunk("iCCP", QByteArray("icc\0\0", 5) + qCompress(profile).mid(4));
        file.insert(33, data); // after the signature and IHDR
    }
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(file), file.size());
}

QByteArray samples(const QImage& image, QRect area) {
    QByteArray rgb;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            rgb += char(qRed(p));
            rgb += char(qGreen(p));
            rgb += char(qBlue(p));
        }
    return rgb;
}

// The first sample farther than `tolerance` from the one wanted, or nothing.
QString difference(const QByteArray& got, const QByteArray& want, int tolerance) {
    if (got.size() != want.size()) return QStringLiteral("sizes %1 and %2").arg(got.size()).arg(want.size());
    for (qsizetype i = 0; i < got.size(); ++i)
        if (std::abs(int(quint8(got[i])) - int(quint8(want[i]))) > tolerance)
            return QStringLiteral("sample %1: %2, wanted %3").arg(i).arg(quint8(got[i])).arg(quint8(want[i]));
    return QString();
}

} // namespace

class TestColourJoin : public QObject {
    Q_OBJECT

private slots:
    void wideGamut_data();
    void wideGamut();
    void srgbJoinsUnchanged_data();
    void srgbJoinsUnchanged();
    void failureToldOnceWhenJoinedAgain();
    void thumbnailsShowTheJoinsColours_data();
    void thumbnailsShowTheJoinsColours();
};

void TestColourJoin::wideGamut_data() {
    QTest::addColumn<QStringList>("tags"); // each picture's, as writeTagged takes them
    QTest::addColumn<QString>("colour");   // keep or srgb
    QTest::addColumn<QString>("format");   // of the inputs and the result
    QTest::addColumn<QRgb>("background");  // 0: the default join; else a layout with gaps
    QTest::addColumn<QString>("kept");     // the space the result is in; empty: untagged sRGB
    const QRgb none = 0;
    const QRgb teal = qRgb(0x30, 0x80, 0xC0);
    QTest::newRow("two Display P3 photos") << QStringList{"p3", "p3"} << "keep"
                                           << "png" << none << "p3";
    QTest::newRow("two Adobe RGB photos, JPEG") << QStringList{"adobe", "adobe"} << "keep"
                                                << "jpg" << none << "adobe";
    QTest::newRow("Display P3 on a coloured background") << QStringList{"p3", "p3"} << "keep"
                                                         << "png" << teal << "p3";
    // A camera's Adobe RGB pictures carry no profile; their Exif block names the space.
    QTest::newRow("two Adobe RGB camera JPEGs, Exif") << QStringList{"exif-adobe", "exif-adobe"} << "keep"
                                                      << "jpg" << none << "adobe";
    QTest::newRow("two Adobe RGB WebPs, EXIF") << QStringList{"exif-adobe", "exif-adobe"} << "keep"
                                               << "webp" << teal << "adobe";
    QTest::newRow("Display P3 and untagged") << QStringList{"p3", "none"} << "keep"
                                             << "png" << none << "";
    QTest::newRow("Display P3 and Adobe RGB") << QStringList{"p3", "adobe"} << "keep"
                                              << "png" << teal << "";
    QTest::newRow("Display P3, always sRGB") << QStringList{"p3", "p3"} << "srgb"
                                             << "png" << teal << "";
    // The header cannot tell, the converter can: the join starts again in sRGB.
    QTest::newRow("damaged profile, then Display P3") << QStringList{"damaged", "p3"} << "keep"
                                                      << "png" << teal << "";
    QTest::newRow("Display P3, then a damaged profile") << QStringList{"p3", "damaged"} << "keep"
                                                        << "png" << none << "";
}

void TestColourJoin::wideGamut() {
    QFETCH(QStringList, tags);
    QFETCH(QString, colour);
    QFETCH(QString, format);
    QFETCH(QRgb, background);
    QFETCH(QString, kept);
    JoinRig rig;
    QList<QImage> pictures;
    QList<QByteArray> profiles;
    for (int i = 0; i < tags.size(); ++i) {
        pictures << picture(i);
        profiles << profileFor(tags[i], i);
        const QString path = rig.inputs.filePath(QStringLiteral("%1.%2").arg(i).arg(format));
        writeTagged(path, pictures.last(), tags[i], profiles.last());
        rig.form->ListView1->AppendImagePath(path);
    }
    rig.form->Output.colourSpace = *OutputOptions::parseColourSpace(colour);
    rig.form->Output.format = format == QLatin1String("jpg") ? OutputFormat::Jpeg : OutputFormat::Png;
    const QString resultFormat = format == QLatin1String("jpg") ? format : QStringLiteral("png");
    if (format == QLatin1String("jpg")) rig.form->Output.quality = 100; // errors well below a conversion's
    const int gap = background ? 4 : 0;
    if (background) {
        rig.form->Layout.gap = gap;
        rig.form->Layout.background = background;
    }
    const JoinReport report = rig.join(false);
    QVERIFY(report.failures.empty());
    QCOMPARE(report.written.size(), 1);

    const QString result = QStringLiteral("joined.") + resultFormat;
    const QByteArray bytes = rig.bytes(result);
    // The first picture's profile, as it was: the result is in its space.
    const QByteArray keptProfile = kept.isEmpty() ? QByteArray() : profiles.first();
    const bool tagged = bytes.contains("iCCP") || bytes.contains("ICC_PROFILE");
    QCOMPARE(tagged, !kept.isEmpty());
    const QImage joined = QImage(rig.outputFile(result)).convertToFormat(QImage::Format_RGB888);
    QCOMPARE(joined.size(), QSize(32 + gap, 16));
    const QByteArray embedded = QImageReader(rig.outputFile(result)).read().colorSpace().iccProfile();
    if (!kept.isEmpty() && !tags.first().startsWith(QLatin1String("exif-"))) QCOMPARE(embedded, keptProfile);
    if (!kept.isEmpty()) {
        // The profile the result embeds means what the first picture's colours mean.
        const QByteArray grid =
            samples(picture(0), picture(0).rect()) + samples(picture(1), picture(1).rect());
        const QString wrong =
            difference(throughLcms(grid, embedded, {}), throughLcms(grid, keptProfile, {}), 1);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("embedded profile: ") + wrong));
    }

    const int tolerance = format == QLatin1String("jpg") ? 8 : 1;
    for (int i = 0; i < pictures.size(); ++i) {
        // Kept: the samples as they are in the files. sRGB: each file's through Little CMS.
        const QString path = rig.inputs.filePath(QStringLiteral("%1.%2").arg(i).arg(format));
        // A lossless WebP holds the picture as it was made.
        const QImage input = (format == QLatin1String("webp") ? pictures[i] : QImage(path))
                                 .convertToFormat(QImage::Format_RGB888);
        QByteArray want = samples(input, input.rect());
        if (kept.isEmpty() && !profiles[i].isEmpty()) want = throughLcms(want, profiles[i], {});
        const QRect placed(i * (16 + gap), 0, 16, input.height());
        const QString wrong = difference(samples(joined, placed), want, tolerance);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("picture %1: %2").arg(i).arg(wrong)));
    }
    // What the join paints itself, below the short picture and between the two, looks as in sRGB.
    const QRgb painted = background ? background : qRgb(0xF0, 0xF0, 0xF0);
    QByteArray wantPainted;
    for (int channel : {qRed(painted), qGreen(painted), qBlue(painted)})
        wantPainted += char(channel);
    if (!kept.isEmpty()) wantPainted = throughLcms(wantPainted, {}, keptProfile);
    const QString wrong = difference(samples(joined, QRect(4, 12, 1, 1)), wantPainted, tolerance);
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("background: ") + wrong));
}

void TestColourJoin::srgbJoinsUnchanged_data() {
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QString>("format");
    QTest::newRow("untagged") << QStringList{"none", "none"} << "png";
    QTest::newRow("sRGB chunks") << QStringList{"srgb-chunk", "srgb-chunk"} << "png";
    QTest::newRow("sRGB profiles") << QStringList{"srgb", "srgb"} << "png";
    QTest::newRow("sRGB profiles, JPEG") << QStringList{"srgb", "srgb"} << "jpg";
    QTest::newRow("sRGB named by Exif, JPEG") << QStringList{"exif-srgb", "exif-srgb"} << "jpg";
    QTest::newRow("sRGB named by EXIF, WebP") << QStringList{"exif-srgb", "exif-srgb"} << "webp";
}

void TestColourJoin::srgbJoinsUnchanged() {
    QFETCH(QStringList, tags);
    QFETCH(QString, format);
    QByteArray results[2];
    for (int round = 0; round < 2; ++round) {
        JoinRig rig;
        for (int i = 0; i < tags.size(); ++i) {
            const QString path = rig.inputs.filePath(QStringLiteral("%1.%2").arg(i).arg(format));
            writeTagged(path, picture(i), tags[i], profileFor(tags[i], i));
            rig.form->ListView1->AppendImagePath(path);
        }
        rig.form->Output.colourSpace =
            round == 0 ? OutputOptions::ColourSpace::Keep : OutputOptions::ColourSpace::Srgb;
        QVERIFY(rig.join(false).failures.empty());
        results[round] = rig.bytes(QStringLiteral("joined.png"));
        QVERIFY(!results[round].isEmpty());
    }
    QVERIFY(!results[0].contains("iCCP"));
    QVERIFY(results[0] == results[1]);
}

// A picture that cannot be read, met before the one that ends the kept space: the join made again in
// sRGB leaves it out again, and the user hears of it once.
void TestColourJoin::failureToldOnceWhenJoinedAgain() {
    JoinRig rig;
    const QStringList tags{"p3", "broken", "damaged"};
    for (int i = 0; i < tags.size(); ++i) {
        const QString path = rig.inputs.filePath(QStringLiteral("%1.png").arg(i));
        if (tags[i] == QLatin1String("broken")) {
            QFile broken(path);
            QVERIFY(broken.open(QIODevice::WriteOnly));
            broken.write("no picture at all");
        } else {
            writeTagged(path, picture(i), tags[i], profileFor(tags[i], i));
        }
        rig.form->ListView1->AppendImagePath(path);
    }
    const JoinReport report = rig.join(false);
    QCOMPARE(int(report.failures.size()), 1);
    QCOMPARE(report.failures.front().position, 2);
    QCOMPARE(rig.reports().size(), 1);
    QCOMPARE(report.written.size(), 1);
    QVERIFY(!rig.bytes(QStringLiteral("joined.png")).contains("iCCP"));
    QCOMPARE(rig.result().size(), QSize(32, 16));
}

void TestColourJoin::thumbnailsShowTheJoinsColours_data() {
    QTest::addColumn<QString>("tag");
    QTest::newRow("Display P3 profile") << "p3";
    QTest::newRow("Adobe RGB named by Exif") << "exif-adobe";
    QTest::newRow("untagged") << "none";
}

// The list and the Layout preview show a picture in the colours it takes in the join.
void TestColourJoin::thumbnailsShowTheJoinsColours() {
    QFETCH(QString, tag);
    JoinRig rig;
    const QString path = rig.inputs.filePath(QStringLiteral("shown.jpg"));
    const QByteArray profile = profileFor(tag, 0);
    writeTagged(path, picture(0), tag, profile);
    const QImage shown = PictureProbe::thumbnail(path, 64).convertToFormat(QImage::Format_RGB888);
    QImage stored = QImage(path).convertToFormat(QImage::Format_RGB888);
    stored.setColorSpace(QColorSpace());
    QCOMPARE(shown.size(), stored.size());
    QByteArray want = samples(stored, stored.rect());
    if (!profile.isEmpty()) want = throughLcms(want, profile, {});
    const QString wrong = difference(samples(shown, shown.rect()), want, 2);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(TestColourJoin)
#include "tst_colourjoin.moc"
