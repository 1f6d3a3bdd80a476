// The layout options (their words, their keys in the settings store) and the placement rule that
// turns picture sizes and options into rectangles and output files.
#include "core/LayoutOptions.h"
#include "core/LayoutPlan.h"
#include "core/OptionTexts.h"
#include "core/PageCuts.h"
#include "join/JoinRequest.h"
#include "options/LayoutSettings.h"
#include "options/OutputSettings.h"
#include "options/StitchSettings.h"
#include "platform/PlatformError.h"
#include "support/TestSandbox.h"

#include <QtTest>

using Align = LayoutOptions::Align;
using CommonSize = LayoutOptions::CommonSize;
using Caption = LayoutOptions::Caption;

namespace {

// Every option the settings store keeps, the layout, the output and stitching, as the window holds
// them.
struct Stored {
    // Each group is held as the window holds it; the defaulted equality below compares all three
    // member-wise, which is what lets QCOMPARE match a loaded Stored against an expected one.
    LayoutOptions layout;
    OutputOptions output;
    StitchOptions stitching;
    bool operator==(const Stored&) const = default;
    // True only when every group is at its default, so one off-default option in any group makes
    // the whole set non-default.
    bool isDefault() const { return layout.isDefault() && output.isDefault() && stitching.isDefault(); }

    // Each group is read through its own settings reader, so a bad or missing key in one group
    // cannot disturb the others.
    static Stored load() { return {LayoutSettings::load(), OutputSettings::load(), StitchSettings::load()}; }
    // In one write, as the window stores them.
    void save() const {
        // The three groups' texts are joined with + and handed to a single write, so all keys land
        // in the store together.
        OptionStore::write(LayoutSettings::texts(layout) + OutputSettings::texts(output) +
                           StitchSettings::texts(stitching));
    }
};

// One stored option: its key, a value off its default as it is stored, and the change that sets it.
struct StoredOption {
    // The key exactly as it appears in the store, compared against what the sandbox reads back.
    QString key;
    // The canonical text the program writes for the value that `set` applies: colours as "#" and
    // six upper-case hex digits, words in lower case, the stitch flag as "True".
    QString written;
    // Applies the off-default value to a Stored, so the same table drives both writing and
    // expected loads.
    std::function<void(Stored&)> set;
};

// Every stored option, each off its default.
const QList<StoredOption>& storedOptions() {
    using S = Stored&;
    // Built once on first call and reused; 20 entries, one per stored key. Colours are held with
    // full alpha in the top byte (0xFF......) and written as six hex digits. Margin 10000 sits at
    // the top of the whole-number range, and PageLength 16383 equals the width limit used
    // elsewhere in these tests.
    static const QList<StoredOption> all{
        {"Align", "end", [](S o) { o.layout.align = LayoutOptions::Align::End; }},
        {"Gap", "12", [](S o) { o.layout.gap = 12; }},
        {"Margin", "10000", [](S o) { o.layout.margin = 10000; }},
        {"Background", "#12AB34", [](S o) { o.layout.background = 0xFF12AB34; }},
        {"CommonSize", "pixels", [](S o) { o.layout.commonSize = LayoutOptions::CommonSize::Pixels; }},
        {"CommonSizePixels", "256", [](S o) { o.layout.commonSizePixels = 256; }},
        {"WrapAfter", "3", [](S o) { o.layout.wrapAfter = 3; }},
        {"Caption", "pattern", [](S o) { o.layout.caption = LayoutOptions::Caption::Pattern; }},
        {"CaptionPattern", "%i. %n", [](S o) { o.layout.captionPattern = QStringLiteral("%i. %n"); }},
        {"CaptionSize", "22", [](S o) { o.layout.captionSize = 22; }},
        {"CaptionColour", "#102030", [](S o) { o.layout.captionColour = 0xFF102030; }},
        {"Border", "4", [](S o) { o.layout.border = 4; }},
        {"BorderColour", "#A0B0C0", [](S o) { o.layout.borderColour = 0xFFA0B0C0; }},
        {"CornerRadius", "9", [](S o) { o.layout.cornerRadius = 9; }},
        {"Shadow", "6", [](S o) { o.layout.shadow = 6; }},
        {"BatchSize", "4", [](S o) { o.output.batchSize = 4; }},
        {"OutputFormat", "webp", [](S o) { o.output.format = OutputFormat::Webp; }},
        {"Quality", "75", [](S o) { o.output.quality = 75; }},
        {"PageLength", "16383", [](S o) { o.output.pageLength = 16383; }},
        {"Stitch", "True", [](S o) { o.stitching.on = true; }},
    };
    // Returned by reference to the static list, so every caller sees the same entries in the same
    // order.
    return all;
}

// Every stored option off its default, but the one under `except`, which keeps its default.
Stored offDefault(const QString& except = QString()) {
    // Starts from all defaults; only the loop below moves options away from them.
    Stored options;
    // The default `except` matches no key, because every key in the list is non-empty, so a bare
    // call sets every option.
    for (const StoredOption& option : storedOptions())
        if (option.key != except) option.set(options);
    // With `except` naming a listed key, the result differs from the bare call in exactly that
    // option, which the malformed-value test relies on.
    return options;
}

// A default Stored with one change applied, for building table rows inline.
Stored storedWith(const std::function<void(Stored&)>& change) {
    // Value-initialised, so every option not touched by `change` keeps its default.
    Stored options;
    change(options);
    return options;
}

// The three pictures most rows use: wide, tall, small.
const QList<QSize> abc{{100, 50}, {60, 80}, {30, 20}};

// The same pattern as storedWith, but for the layout options alone.
LayoutOptions with(const std::function<void(LayoutOptions&)>& change) {
    LayoutOptions options;
    change(options);
    return options;
}

} // namespace

// QTest columns and QFETCH carry values as QVariant, which needs these types registered as
// metatypes; without this the *_data tables below would not compile.
Q_DECLARE_METATYPE(LayoutOptions)
Q_DECLARE_METATYPE(Stored)
Q_DECLARE_METATYPE(LayoutPlan::Crop)

class TestLayout : public QObject {
    Q_OBJECT
private slots:
    // QTEST_MAIN runs each private slot in turn; a slot with a matching *_data slot runs once per
    // row that table adds. This first group covers option values, their words, and their stored
    // texts.
    void defaultValues();
    void isDefaultFollowsTheResult_data();
    void isDefaultFollowsTheResult();
    void placesByDefault_data();
    void placesByDefault();
    void wordsRoundTrip();
    void wholeNumbersAreStrict_data();
    void wholeNumbersAreStrict();
    void backgroundTexts_data();
    void backgroundTexts();
    void settingsRoundTripUnderTheirKeys();
    void absentKeysReadAsDefaults();
    void malformedValuesFallBackToDefaults_data();
    void malformedValuesFallBackToDefaults();
    void acceptedSpellings_data();
    void acceptedSpellings();

    // Placement: how sizes and options turn into rectangles, files and the split at the width
    // limit.
    void placements_data();
    void placements();
    void widthLimit_data();
    void widthLimit();
    void stitchedPlacements_data();
    void stitchedPlacements();
    void everyPictureIsPlacedOnceInsideItsFile_data();
    void everyPictureIsPlacedOnceInsideItsFile();
    void noPicturesNoFiles();
    void overflowIsRefused();

    // Frames and captions around each picture, caption texts, and where long results are cut into
    // pages.
    void framedPlacements_data();
    void framedPlacements();
    void captionTexts_data();
    void captionTexts();
    void pageCuts_data();
    void pageCuts();
    void pagesAreCutAcrossTheGrowth();
    void pageLengthIsTheShorterLimit();
    void scanSeesPlainLinesAndDifferences();
};

// Pins the defaults that the rest of the file treats as "untouched".
void TestLayout::defaultValues() {
    const LayoutOptions defaults;
    QCOMPARE(defaults.align, Align::Start);
    QCOMPARE(defaults.gap, 0);
    QCOMPARE(defaults.margin, 0);
    QVERIFY(!defaults.transparent);
    // The default background reads back as light grey, not as transparent.
    QCOMPARE(defaults.backgroundText(), QStringLiteral("#F0F0F0"));
    QCOMPARE(defaults.commonSize, CommonSize::None);
    QCOMPARE(defaults.commonSizePixels, 0);
    QCOMPARE(defaults.wrapAfter, 0);
}

// Only what changes the joined picture takes a join off the default path: values the result never
// reads (a kept side while another common size is chosen, a colour under transparency) do not.
void TestLayout::isDefaultFollowsTheResult_data() {
    // Each row is one option set and whether isDefault() should report it as the default.
    QTest::addColumn<Stored>("options");
    QTest::addColumn<bool>("isDefault");
    using O = Stored&;
    QTest::newRow("untouched") << Stored() << true;
    // With no common size chosen, the kept pixel side is never read, so it does not count.
    QTest::newRow("side kept, no common size")
        << storedWith([](O o) { o.layout.commonSizePixels = 300; }) << true;
    // False comes from choosing the largest, which changes the result on its own; the kept 300
    // adds nothing.
    QTest::newRow("side kept, the largest") << storedWith([](O o) {
        o.layout.commonSize = CommonSize::Largest;
        o.layout.commonSizePixels = 300;
    }) << false;
    // Pixels with a side of 0 places pictures unscaled, matching the "pixels without a side is no
    // scaling" placement row, so it still counts as default.
    QTest::newRow("pixels with no side yet")
        << storedWith([](O o) { o.layout.commonSize = CommonSize::Pixels; }) << true;
    QTest::newRow("pixels with a side") << storedWith([](O o) {
        o.layout.commonSize = CommonSize::Pixels;
        // Once the side is non-zero, Pixels really scales, so the set is no longer default.
        o.layout.commonSizePixels = 300;
    }) << false;
    QTest::newRow("the smallest") << storedWith([](O o) { o.layout.commonSize = CommonSize::Smallest; })
                                  << false;
    QTest::newRow("transparent") << storedWith([](O o) { o.layout.transparent = true; }) << false;
    // False because transparency is itself off default; the hidden colour plays no part.
    QTest::newRow("colour under transparency") << storedWith([](O o) {
        o.layout.transparent = true;
        o.layout.background = 0xFF123456;
    }) << false;
    QTest::newRow("another colour") << storedWith([](O o) { o.layout.background = 0xFFFFFFFF; }) << false;
    QTest::newRow("middle") << storedWith([](O o) { o.layout.align = Align::Center; }) << false;
    QTest::newRow("gap") << storedWith([](O o) { o.layout.gap = 1; }) << false;
    QTest::newRow("margin") << storedWith([](O o) { o.layout.margin = 1; }) << false;
    QTest::newRow("wrap") << storedWith([](O o) { o.layout.wrapAfter = 1; }) << false;
    // A caption size or border colour matters only when captions or a border are on, so each alone
    // stays default.
    QTest::newRow("caption size, no captions") << storedWith([](O o) { o.layout.captionSize = 30; }) << true;
    QTest::newRow("border colour, no border")
        << storedWith([](O o) { o.layout.borderColour = 0xFFFF0000; }) << true;
    QTest::newRow("captions") << storedWith([](O o) { o.layout.caption = Caption::Number; }) << false;
    QTest::newRow("border") << storedWith([](O o) { o.layout.border = 1; }) << false;
    QTest::newRow("rounded corners") << storedWith([](O o) { o.layout.cornerRadius = 1; }) << false;
    QTest::newRow("shadow") << storedWith([](O o) { o.layout.shadow = 1; }) << false;
    QTest::newRow("batches") << storedWith([](O o) { o.output.batchSize = 3; }) << false;
    QTest::newRow("JPEG") << storedWith([](O o) { o.output.format = OutputFormat::Jpeg; }) << false;
    QTest::newRow("WebP") << storedWith([](O o) { o.output.format = OutputFormat::Webp; }) << false;
    // The default output format is PNG, which does not use the quality value.
    QTest::newRow("quality kept, PNG") << storedWith([](O o) { o.output.quality = 50; }) << true;
    // Pages count as non-default here even though placesByDefault below treats them as default.
    QTest::newRow("pages") << storedWith([](O o) { o.output.pageLength = 800; }) << false;
    QTest::newRow("stitch") << storedWith([](O o) { o.stitching.on = true; }) << false;
    // Seams are only read while stitching is on.
    QTest::newRow("seams off while not stitching") << storedWith([](O o) {
        o.stitching.seamsOff = {{QStringLiteral("a"), QStringLiteral("b")}};
    }) << true;
}

void TestLayout::isDefaultFollowsTheResult() {
    QFETCH(Stored, options);
    QFETCH(bool, isDefault);
    // Only isDefault() is tested here; the same rows are reused in part below for placesByDefault.
    QCOMPARE(options.isDefault(), isDefault);
}

// The engine places each picture as its pass loads it only for the default placing: pages are cut
// from the finished result and a quality kept for PNG changes nothing, but any other layout, format,
// batching or stitching is composed once every picture is read.
void TestLayout::placesByDefault_data() {
    // The rows differ from the isDefault table: pages are accepted here because they are cut from
    // the finished result.
    QTest::addColumn<Stored>("options");
    QTest::addColumn<bool>("byDefault");
    using O = Stored&;
    QTest::newRow("untouched") << Stored() << true;
    QTest::newRow("pages") << storedWith([](O o) { o.output.pageLength = 800; }) << true;
    QTest::newRow("quality kept, PNG") << storedWith([](O o) { o.output.quality = 50; }) << true;
    QTest::newRow("seams off while not stitching") << storedWith([](O o) {
        o.stitching.seamsOff = {{QStringLiteral("a"), QStringLiteral("b")}};
    }) << true;
    QTest::newRow("gap") << storedWith([](O o) { o.layout.gap = 1; }) << false;
    QTest::newRow("JPEG") << storedWith([](O o) { o.output.format = OutputFormat::Jpeg; }) << false;
    QTest::newRow("WebP") << storedWith([](O o) { o.output.format = OutputFormat::Webp; }) << false;
    QTest::newRow("batches") << storedWith([](O o) { o.output.batchSize = 3; }) << false;
    QTest::newRow("stitch") << storedWith([](O o) { o.stitching.on = true; }) << false;
}

void TestLayout::placesByDefault() {
    QFETCH(Stored, options);
    QFETCH(bool, byDefault);
    // A JoinRequest receives each group separately, the same way the window hands them over.
    JoinRequest request;
    request.layout = options.layout;
    request.outputOptions = options.output;
    request.stitching = options.stitching;
    // placesByDefault() is read from the request, not from the option groups, so it must agree
    // with the groups it was given.
    QCOMPARE(request.placesByDefault(), byDefault);
}

void TestLayout::wordsRoundTrip() {
    // Index i pairs a word with its value, so the loop checks both directions: the value gives the
    // word, and the word parses back to the same value.
    const QStringList aligns{QStringLiteral("start"), QStringLiteral("center"), QStringLiteral("end")};
    const QList<Align> alignValues{Align::Start, Align::Center, Align::End};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(LayoutOptions::alignText(alignValues[i]), aligns[i]);
        QCOMPARE(LayoutOptions::parseAlign(aligns[i]), std::optional<Align>(alignValues[i]));
    }
    const QStringList sizes{QStringLiteral("none"), QStringLiteral("smallest"), QStringLiteral("largest"),
                            QStringLiteral("pixels")};
    const QList<CommonSize> sizeValues{CommonSize::None, CommonSize::Smallest, CommonSize::Largest,
                                       CommonSize::Pixels};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(LayoutOptions::commonSizeText(sizeValues[i]), sizes[i]);
        QCOMPARE(LayoutOptions::parseCommonSize(sizes[i]), std::optional<CommonSize>(sizeValues[i]));
    }
    // Only the listed spellings parse; a near miss yields an empty optional rather than a guess.
    QVERIFY(!LayoutOptions::parseAlign(u"centre"));
    // An empty text is refused, not read as the first value.
    QVERIFY(!LayoutOptions::parseCommonSize(u""));
}

void TestLayout::wholeNumbersAreStrict_data() {
    // Each row pairs a text with the value parseWholeNumber should give within [0, 10000].
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected"); // -1: refused, within [0, 10000]
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("upper bound") << "10000" << 10000;
    // Surrounding blanks are trimmed before the digits are read.
    QTest::newRow("blanks around") << " 12 " << 12;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("past the bound") << "10001" << -1;
    QTest::newRow("negative") << "-1" << -1;
    // Only bare ASCII digits are accepted: an explicit plus sign, fraction, exponent, hex prefix
    // or inner blank refuses the whole text.
    QTest::newRow("plus sign") << "+5" << -1;
    QTest::newRow("fraction") << "1.5" << -1;
    QTest::newRow("exponent") << "1e3" << -1;
    QTest::newRow("hex") << "0x10" << -1;
    QTest::newRow("two numbers") << "7 7" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("minus alone") << "-" << -1;
    // Too large even for a 64-bit integer, yet refused cleanly rather than wrapping into range.
    QTest::newRow("huge") << "99999999999999999999" << -1;
    // Arabic-Indic digits are still digits in Unicode, but this parser refuses them.
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("\u0661\u0662") << -1;
}

void TestLayout::wholeNumbersAreStrict() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    // The bounds are inclusive: 0 and 10000 are accepted, 10001 is not.
    const std::optional<int> value = OptionTexts::parseWholeNumber(text, 0, 10000);
    // No accepted value in [0, 10000] can be -1, so value_or(-1) marks refusal without ambiguity.
    QCOMPARE(value.value_or(-1), expected);
}

void TestLayout::backgroundTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<uint>("colour");
    // Refused rows leave this empty; the test returns before reading it.
    QTest::addColumn<QString>("written"); // how the accepted value is written back
    QTest::newRow("default grey") << "#F0F0F0" << true << false << 0xFFF0F0F0u << "#F0F0F0";
    QTest::newRow("lower case") << "#a0b1c2" << true << false << 0xFFA0B1C2u << "#A0B1C2";
    QTest::newRow("black") << "#000000" << true << false << 0xFF000000u << "#000000";
    // The colour column is 0 for transparent rows, but the test never compares it, since the
    // colour goes unused under transparency.
    QTest::newRow("transparent") << "transparent" << true << true << 0u << "transparent";
    // Blanks are trimmed and case ignored for the word, which is written back in lower case.
    QTest::newRow("transparent, any case") << " Transparent " << true << true << 0u << "transparent";
    QTest::newRow("no hash") << "F0F0F0" << false << false << 0u << "";
    QTest::newRow("short") << "#F0F0F" << false << false << 0u << "";
    QTest::newRow("long") << "#F0F0F0F0" << false << false << 0u << "";
    QTest::newRow("not hex") << "#GG0000" << false << false << 0u << "";
    // Six characters after the hash, but '+' is no hex digit, so a sign-tolerant number parse must
    // not accept it.
    QTest::newRow("sign inside") << "#+12345" << false << false << 0u << "";
    QTest::newRow("a colour name") << "white" << false << false << 0u << "";
    QTest::newRow("empty") << "" << false << false << 0u << "";
}

void TestLayout::backgroundTexts() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(bool, transparent);
    QFETCH(uint, colour);
    QFETCH(QString, written);
    bool isTransparent = false;
    // Seeded with a sentinel so a refused parse can be shown to leave the output untouched.
    QRgb rgb = 0x12345678;
    QCOMPARE(LayoutOptions::parseBackground(text, &isTransparent, &rgb), accepted);
    if (!accepted) {
        QCOMPARE(rgb, QRgb(0x12345678)); // nothing set
        return;
    }
    QCOMPARE(isTransparent, transparent);
    // Only an opaque colour is compared; it comes back with full alpha.
    if (!transparent) QCOMPARE(rgb, QRgb(colour));
    // Writing the accepted value back gives its canonical spelling, e.g. "#a0b1c2" becomes
    // "#A0B1C2".
    QCOMPARE(LayoutOptions::backgroundText(isTransparent, rgb), written);
}

void TestLayout::settingsRoundTripUnderTheirKeys() {
    // The sandbox's setting, hasSetting and setSetting read and write the stored text under a key
    // directly, without going through the option groups.
    TestSandbox sandbox;
    Stored options = offDefault();
    // Seams set off and their overlaps are set before saving, but the expected load below drops
    // them, so neither is stored.
    options.stitching.seamsOff = {{QStringLiteral("/a.png"), QStringLiteral("/b.png")}}; // for the session
    options.stitching.seamOverlaps.insert({QStringLiteral("/a.png"), QStringLiteral("/b.png")}, 5);
    options.save();
    // Checks the raw stored text, not just a round trip, so a wrong key or spelling that still
    // loads back would fail here.
    for (const StoredOption& option : storedOptions())
        QVERIFY2(TestSandbox::setting(option.key) == option.written, qPrintable(option.key));
    // Of the stitching options, only the on flag is expected to come back from the store.
    options.stitching = StitchOptions();
    options.stitching.on = true;
    QCOMPARE(Stored::load(), options);

    // A second save over the first: transparency replaces the held colour in the Background key,
    // and the new words replace the old ones.
    options.layout.transparent = true;
    options.layout.align = Align::Center;
    options.layout.commonSize = CommonSize::Smallest;
    options.save();
    QCOMPARE(TestSandbox::setting(QStringLiteral("Background")), QStringLiteral("transparent"));
    QCOMPARE(TestSandbox::setting(QStringLiteral("Align")), QStringLiteral("center"));
    const Stored loaded = Stored::load();
    QVERIFY(loaded.layout.transparent);
    QCOMPARE(loaded.layout.align, Align::Center);
    QCOMPARE(loaded.layout.commonSize, CommonSize::Smallest);
    // Options not changed in the second pass keep what the first save wrote: wrapAfter stays 3
    // from offDefault.
    QCOMPARE(loaded.layout.wrapAfter, 3);
}

void TestLayout::absentKeysReadAsDefaults() {
    TestSandbox sandbox;
    // A store with none of the keys loads exactly as a default Stored.
    QCOMPARE(Stored::load(), Stored());
    // Reading writes nothing.
    for (const StoredOption& option : storedOptions())
        QVERIFY2(!TestSandbox::hasSetting(option.key), qPrintable(option.key));
}

void TestLayout::malformedValuesFallBackToDefaults_data() {
    // Each row holds a key and a text its reader must refuse: out of range, wrong spelling, or the
    // wrong kind of value. Together the rows imply each key's bounds, e.g. PageLength up to
    // 1000000, Shadow up to 200.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("Align: a British spelling") << "Align"
                                               << "centre";
    QTest::newRow("Align: empty") << "Align"
                                  << "";
    QTest::newRow("Align: a number") << "Align"
                                     << "1";
    QTest::newRow("Gap: negative") << "Gap"
                                   << "-1";
    QTest::newRow("Gap: past 10000") << "Gap"
                                     << "10001";
    QTest::newRow("Gap: fraction") << "Gap"
                                   << "2.5";
    QTest::newRow("PageLength: negative") << "PageLength"
                                          << "-1";
    QTest::newRow("PageLength: past 1000000") << "PageLength"
                                              << "1000001";
    QTest::newRow("Margin: words") << "Margin"
                                   << "wide";
    QTest::newRow("Margin: past 10000") << "Margin"
                                        << "20000";
    QTest::newRow("Background: no hash") << "Background"
                                         << "FFFFFF";
    QTest::newRow("Background: a name") << "Background"
                                        << "white";
    QTest::newRow("Background: short") << "Background"
                                       << "#FFF";
    QTest::newRow("CommonSize: unknown") << "CommonSize"
                                         << "tallest";
    QTest::newRow("CommonSizePixels: negative") << "CommonSizePixels"
                                                << "-3";
    QTest::newRow("CommonSizePixels: past the limit") << "CommonSizePixels"
                                                      << "100001";
    QTest::newRow("WrapAfter: words") << "WrapAfter"
                                      << "three";
    QTest::newRow("WrapAfter: negative") << "WrapAfter"
                                         << "-2";
    QTest::newRow("Caption: unknown") << "Caption"
                                      << "title";
    QTest::newRow("CaptionSize: below the smallest") << "CaptionSize"
                                                     << "5";
    // CaptionColour accepts only a colour: "transparent" is refused there even though Background
    // takes it.
    QTest::newRow("CaptionColour: transparent") << "CaptionColour"
                                                << "transparent";
    QTest::newRow("Border: past the limit") << "Border"
                                            << "1001";
    QTest::newRow("BorderColour: a name") << "BorderColour"
                                          << "red";
    QTest::newRow("CornerRadius: negative") << "CornerRadius"
                                            << "-1";
    QTest::newRow("Shadow: past the limit") << "Shadow"
                                            << "201";
    QTest::newRow("BatchSize: negative") << "BatchSize"
                                         << "-3";
    // The format key takes the format's word, so the file extension "jpg" is refused.
    QTest::newRow("OutputFormat: an extension, not the word") << "OutputFormat"
                                                              << "jpg";
    QTest::newRow("OutputFormat: unknown") << "OutputFormat"
                                           << "gif";
    QTest::newRow("Quality: past 100") << "Quality"
                                       << "101";
    // The stitch flag is a word; "1" is refused.
    QTest::newRow("Stitch: a number") << "Stitch"
                                      << "1";
}

void TestLayout::malformedValuesFallBackToDefaults() {
    QFETCH(QString, key);
    QFETCH(QString, text);
    TestSandbox sandbox;
    // Every other key holds a valid, non-default value, which must survive the bad one.
    const Stored others = offDefault();
    others.save();
    // Overwrites one key after the save, leaving all the others as written.
    TestSandbox::setSetting(key, text);
    // The expected result keeps every option off default except the damaged one, which falls back
    // to its default.
    const Stored expected = offDefault(key);
    // If the row's key were not in storedOptions, offDefault(key) would equal `others`; this guard
    // fails such a row instead of letting it pass for nothing.
    QVERIFY(expected != others);
    QCOMPARE(Stored::load(), expected);
}

void TestLayout::acceptedSpellings_data() {
    // Each row is a hand-written spelling the reader accepts, and the canonical text the program
    // writes back for it.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written"); // the same option written back by the program
    QTest::newRow("Align in capitals") << "Align"
                                       << "END"
                                       << "end";
    QTest::newRow("Align with blanks") << "Align"
                                       << " center "
                                       << "center";
    QTest::newRow("Gap with leading zeros") << "Gap"
                                            << "010"
                                            << "10";
    QTest::newRow("Background in lower case") << "Background"
                                              << "#ffcc00"
                                              << "#FFCC00";
    QTest::newRow("CommonSize mixed case") << "CommonSize"
                                           << "Largest"
                                           << "largest";
    QTest::newRow("WrapAfter at zero") << "WrapAfter"
                                       << "0"
                                       << "0";
    QTest::newRow("OutputFormat in capitals") << "OutputFormat"
                                              << "WebP"
                                              << "webp";
    // A leading blank and lower case still read as true; the writer always spells it "True".
    QTest::newRow("Stitch in lower case") << "Stitch"
                                          << " true"
                                          << "True";
}

void TestLayout::acceptedSpellings() {
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, written);
    TestSandbox sandbox;
    TestSandbox::setSetting(key, text);
    // Loading and saving again rewrites the key in the program's own spelling, which is what the
    // row compares.
    Stored::load().save();
    QCOMPARE(TestSandbox::setting(key), written);
}

// Placement rows: pictures, direction, reduction (0: full size), options; then the rectangles in
// list order and the file sizes. Every expectation is worked out by hand in the row's name or
// beside it.
void TestLayout::placements_data() {
    // Each row gives the sizes, whether the strip runs top to bottom, a percent (0 for full size)
    // and the options; then the expected rectangles in list order and the file sizes.
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("percent");
    QTest::addColumn<LayoutOptions>("options");
    QTest::addColumn<QList<QRect>>("rects");
    QTest::addColumn<QList<QSize>>("files");

    // Default options lay pictures edge to edge, aligned to the start, in a single file.
    const LayoutOptions defaults;
    // The default layouts: edge to edge, top- or left-aligned.
    QTest::newRow("default, left to right")
        << abc << false << 0 << defaults << QList<QRect>{{0, 0, 100, 50}, {100, 0, 60, 80}, {160, 0, 30, 20}}
        << QList<QSize>{{190, 80}};
    // Top to bottom: y runs 0, 50, 130; the width is the widest picture, 100, and the height 50 +
    // 80 + 20 = 150.
    QTest::newRow("default, top to bottom")
        << abc << true << 0 << defaults << QList<QRect>{{0, 0, 100, 50}, {0, 50, 60, 80}, {0, 130, 30, 20}}
        << QList<QSize>{{100, 150}};
    // 50 %: 100x50 -> 50x25, 60x80 -> 30x40, 30x20 -> 15x10.
    QTest::newRow("default, reduced 50 %, left to right")
        << abc << false << 50 << defaults << QList<QRect>{{0, 0, 50, 25}, {50, 0, 30, 40}, {80, 0, 15, 10}}
        << QList<QSize>{{95, 40}};
    // 101x33 at 50 %: 50.5 and 16.5 round to even.
    QTest::newRow("default, reduced ties to even")
        << QList<QSize>{{101, 33}, {25, 25}} << true << 50 << defaults
        << QList<QRect>{{0, 0, 50, 16}, {0, 16, 12, 12}} << QList<QSize>{{50, 28}};

    // Alignment across the direction, within the tallest (80) or widest (100).
    const LayoutOptions center = with([](LayoutOptions& o) { o.align = Align::Center; });
    // Alignment applies across the direction: y for left-to-right strips, x for top-to-bottom
    // ones.
    const LayoutOptions end = with([](LayoutOptions& o) { o.align = Align::End; });
    // Tallest is 80: the 50-high picture sits at (80 - 50) / 2 = 15 and the 20-high one at 30.
    QTest::newRow("center, left to right: (80-50)/2, 0, (80-20)/2")
        << abc << false << 0 << center << QList<QRect>{{0, 15, 100, 50}, {100, 0, 60, 80}, {160, 30, 30, 20}}
        << QList<QSize>{{190, 80}};
    QTest::newRow("end, left to right: bottoms at 80")
        << abc << false << 0 << end << QList<QRect>{{0, 30, 100, 50}, {100, 0, 60, 80}, {160, 60, 30, 20}}
        << QList<QSize>{{190, 80}};
    QTest::newRow("center, top to bottom: 0, (100-60)/2, (100-30)/2")
        << abc << true << 0 << center << QList<QRect>{{0, 0, 100, 50}, {20, 50, 60, 80}, {35, 130, 30, 20}}
        << QList<QSize>{{100, 150}};
    // Right edges meet at 100: the 60-wide picture starts at 40 and the 30-wide one at 70.
    QTest::newRow("end, top to bottom: right edges at 100")
        << abc << true << 0 << end << QList<QRect>{{0, 0, 100, 50}, {40, 50, 60, 80}, {70, 130, 30, 20}}
        << QList<QSize>{{100, 150}};
    // An odd leftover of 3 splits as 1 above and 2 below, so the centre offset rounds down.
    QTest::newRow("center rounds down: (7-4)/2 = 1")
        << QList<QSize>{{3, 7}, {3, 4}} << false << 0 << center << QList<QRect>{{0, 0, 3, 7}, {3, 1, 3, 4}}
        << QList<QSize>{{6, 7}};

    // Gap and margin.
    const LayoutOptions gap10 = with([](LayoutOptions& o) { o.gap = 10; });
    const LayoutOptions margin5 = with([](LayoutOptions& o) { o.margin = 5; });
    // One gap between each neighbour: x = 0, 100 + 10, 110 + 60 + 10 = 180, total width 210.
    QTest::newRow("gap 10, left to right")
        << abc << false << 0 << gap10 << QList<QRect>{{0, 0, 100, 50}, {110, 0, 60, 80}, {180, 0, 30, 20}}
        << QList<QSize>{{210, 80}};
    QTest::newRow("gap 10, top to bottom")
        << abc << true << 0 << gap10 << QList<QRect>{{0, 0, 100, 50}, {0, 60, 60, 80}, {0, 150, 30, 20}}
        << QList<QSize>{{100, 170}};
    // The gap comes only between pictures, so a single picture's file is just its own size.
    QTest::newRow("gap with one picture adds nothing")
        << QList<QSize>{{30, 20}} << false << 0 << gap10 << QList<QRect>{{0, 0, 30, 20}}
        << QList<QSize>{{30, 20}};
    // The margin surrounds the whole result: 190 + 2 * 5 = 200 wide, 80 + 2 * 5 = 90 high.
    QTest::newRow("margin 5, left to right")
        << abc << false << 0 << margin5 << QList<QRect>{{5, 5, 100, 50}, {105, 5, 60, 80}, {165, 5, 30, 20}}
        << QList<QSize>{{200, 90}};
    QTest::newRow("margin 5, top to bottom")
        << abc << true << 0 << margin5 << QList<QRect>{{5, 5, 100, 50}, {5, 55, 60, 80}, {5, 135, 30, 20}}
        << QList<QSize>{{110, 160}};

    // Common size: heights left to right, widths top to bottom; the other side follows, half up.
    const LayoutOptions smallest = with([](LayoutOptions& o) { o.commonSize = CommonSize::Smallest; });
    // Left to right the common side is the height; top to bottom it is the width. The other side
    // scales in proportion.
    const LayoutOptions largest = with([](LayoutOptions& o) { o.commonSize = CommonSize::Largest; });
    const LayoutOptions px64 = with([](LayoutOptions& o) {
        o.commonSize = CommonSize::Pixels;
        o.commonSizePixels = 64;
    });
    // 100x50 at height 20 is 100 * 20 / 50 = 40 wide; 60x80 is 15 wide; total 40 + 15 + 30 = 85.
    QTest::newRow("smallest height 20: 40x20, 15x20, 30x20")
        << abc << false << 0 << smallest << QList<QRect>{{0, 0, 40, 20}, {40, 0, 15, 20}, {55, 0, 30, 20}}
        << QList<QSize>{{85, 20}};
    QTest::newRow("largest height 80: 160x80, 60x80, 120x80")
        << abc << false << 0 << largest << QList<QRect>{{0, 0, 160, 80}, {160, 0, 60, 80}, {220, 0, 120, 80}}
        << QList<QSize>{{340, 80}};
    // Top to bottom the width is shared: 100x50 at width 30 becomes 30x15 and 60x80 becomes 30x40.
    QTest::newRow("smallest width 30, top to bottom: 30x15, 30x40, 30x20")
        << abc << true << 0 << smallest << QList<QRect>{{0, 0, 30, 15}, {0, 15, 30, 40}, {0, 55, 30, 20}}
        << QList<QSize>{{30, 75}};
    QTest::newRow("64 pixels high: 128x64, 48x64, 96x64")
        << abc << false << 0 << px64 << QList<QRect>{{0, 0, 128, 64}, {128, 0, 48, 64}, {176, 0, 96, 64}}
        << QList<QSize>{{272, 64}};
    // Half rounds up here: 30 * 33 / 20 = 49.5 gives 50, whereas the percent reduction rounds a
    // half to even.
    QTest::newRow("33 pixels high: 66, 24.75 -> 25, 49.5 -> 50")
        << abc << false << 0 << with([](LayoutOptions& o) {
               o.commonSize = CommonSize::Pixels;
               o.commonSizePixels = 33;
           })
        << QList<QRect>{{0, 0, 66, 33}, {66, 0, 25, 33}, {91, 0, 50, 33}} << QList<QSize>{{141, 33}};
    // A Pixels choice with side 0 leaves every picture at its own size.
    QTest::newRow("pixels without a side is no scaling")
        << abc << false << 0 << with([](LayoutOptions& o) { o.commonSize = CommonSize::Pixels; })
        << QList<QRect>{{0, 0, 100, 50}, {100, 0, 60, 80}, {160, 0, 30, 20}} << QList<QSize>{{190, 80}};
    // The common size is applied first, then the percent: 128x64 becomes 64x32.
    QTest::newRow("64 pixels then 50 %: 64x32, 24x32, 48x32")
        << abc << false << 50 << px64 << QList<QRect>{{0, 0, 64, 32}, {64, 0, 24, 32}, {88, 0, 48, 32}}
        << QList<QSize>{{136, 32}};
    // 1 * 10 / 100 = 0.1 would round to 0; the width is held at 1 so no picture vanishes.
    QTest::newRow("a thin picture keeps a pixel: 1x100 to 10 high")
        << QList<QSize>{{1, 100}} << false << 0 << with([](LayoutOptions& o) {
               o.commonSize = CommonSize::Pixels;
               o.commonSizePixels = 10;
           })
        << QList<QRect>{{0, 0, 1, 10}} << QList<QSize>{{1, 10}};

    // Wrapping: rows downward (left to right), columns rightward (top to bottom).
    const LayoutOptions wrap1 = with([](LayoutOptions& o) { o.wrapAfter = 1; });
    // Left to right, wrapping after n starts a new row below; top to bottom, a new column to the
    // right.
    const LayoutOptions wrap2 = with([](LayoutOptions& o) { o.wrapAfter = 2; });
    // Row 1 is 80 high (the tallest), so C starts at y 80; the width is row 1's 160 and the height
    // 80 + 20 = 100.
    QTest::newRow("wrap 2, left to right: rows [A B] [C]")
        << abc << false << 0 << wrap2 << QList<QRect>{{0, 0, 100, 50}, {100, 0, 60, 80}, {0, 80, 30, 20}}
        << QList<QSize>{{160, 100}};
    // Column 1 is 100 wide (the widest), so C starts at x 100; the height is column 1's 50 + 80 =
    // 130.
    QTest::newRow("wrap 2, top to bottom: columns [A B] [C]")
        << abc << true << 0 << wrap2 << QList<QRect>{{0, 0, 100, 50}, {0, 50, 60, 80}, {100, 0, 30, 20}}
        << QList<QSize>{{130, 130}};
    QTest::newRow("wrap 1, left to right is the top-to-bottom strip")
        << abc << false << 0 << wrap1 << QList<QRect>{{0, 0, 100, 50}, {0, 50, 60, 80}, {0, 130, 30, 20}}
        << QList<QSize>{{100, 150}};
    QTest::newRow("wrap 1, top to bottom is the left-to-right strip")
        << abc << true << 0 << wrap1 << QList<QRect>{{0, 0, 100, 50}, {100, 0, 60, 80}, {160, 0, 30, 20}}
        << QList<QSize>{{190, 80}};
    // Wrapping after more pictures than there are leaves a single strip.
    QTest::newRow("wrap past the count is one strip")
        << abc << false << 0 << with([](LayoutOptions& o) { o.wrapAfter = 9; })
        << QList<QRect>{{0, 0, 100, 50}, {100, 0, 60, 80}, {160, 0, 30, 20}} << QList<QSize>{{190, 80}};

    // Mixed.
    QTest::newRow("wrap 2, gap 10, center, left to right: row 1 is 80 high, row 2 at 90")
        << abc << false << 0 << with([](LayoutOptions& o) {
               // Row 1 is 80 high with A centred at 15; the gap of 10 puts row 2 at 90. Width 100
               // + 10 + 60 = 170, height 90 + 20 = 110.
               o.wrapAfter = 2;
               o.gap = 10;
               o.align = Align::Center;
           })
        << QList<QRect>{{0, 15, 100, 50}, {110, 0, 60, 80}, {0, 90, 30, 20}} << QList<QSize>{{170, 110}};
    // Columns: 3 + 100 + 4 + 30 + 3 = 140 wide; column 1 is 50 + 4 + 80 = 134 long, + 2 * 3.
    QTest::newRow("wrap 2, gap 4, margin 3, end, top to bottom")
        << abc << true << 0 << with([](LayoutOptions& o) {
               // Column 1 is 100 wide: B is right-aligned at 3 + 100 - 60 = 43, below A at 3 + 50
               // + 4 = 57. Column 2 starts at 3 + 100 + 4 = 107, and C fills it, so end alignment
               // moves it nowhere.
               o.wrapAfter = 2;
               o.gap = 4;
               o.margin = 3;
               o.align = Align::End;
           })
        << QList<QRect>{{3, 3, 100, 50}, {43, 57, 60, 80}, {107, 3, 30, 20}} << QList<QSize>{{140, 140}};
    // Largest height 80, then 50 %: 80x40, 30x40, 60x40; rows of 2, gap 2, margin 1.
    QTest::newRow("largest, 50 %, wrap 2, gap 2, margin 1, end")
        << abc << false << 50 << with([](LayoutOptions& o) {
               // Row 2 starts at 1 + 40 + 2 = 43; the width is 1 + 80 + 2 + 30 + 1 = 114 and the
               // height 43 + 40 + 1 = 84.
               o.commonSize = CommonSize::Largest;
               o.wrapAfter = 2;
               o.gap = 2;
               o.margin = 1;
               o.align = Align::End;
           })
        << QList<QRect>{{1, 1, 80, 40}, {83, 1, 30, 40}, {1, 43, 60, 40}} << QList<QSize>{{114, 84}};
    // The background is no part of placement.
    QTest::newRow("transparent places as the default")
        << abc << false << 0 << with([](LayoutOptions& o) { o.transparent = true; })
        << QList<QRect>{{0, 0, 100, 50}, {100, 0, 60, 80}, {160, 0, 30, 20}} << QList<QSize>{{190, 80}};
}

void TestLayout::placements() {
    QFETCH(QList<QSize>, sizes);
    QFETCH(bool, vertical);
    QFETCH(int, percent);
    QFETCH(LayoutOptions, options);
    QFETCH(QList<QRect>, rects);
    QFETCH(QList<QSize>, files);
    // 0 means no reduction; any other percent becomes a fraction, e.g. 50 becomes 0.5.
    const std::optional<float> reduction =
        percent > 0 ? std::optional<float>(float(percent / 100.0)) : std::nullopt;
    // Without crops, compute joins pictures whole.
    const LayoutPlan plan = LayoutPlan::compute(sizes, vertical, reduction, options);
    QList<QRect> placed;
    for (const LayoutPlan::Placement& p : plan.placements) {
        placed << p.rect;
        // No row here reaches the width limit, so every picture lands in the first file.
        QCOMPARE(p.file, 0);
    }
    QCOMPARE(placed, rects);
    QCOMPARE(plan.files, files);
    // A plan with a single file is not numbered.
    QVERIFY(!plan.numbered);
}

// Stitched rows: each picture's crop (`joined` to the one before it), the reduction; then each
// placement's file, rectangle and source, and the files. Worked out by hand beside each row.
void TestLayout::stitchedPlacements_data() {
    // Each row gives the sizes, direction, percent and options, one crop per picture, then per
    // placement its file, rectangle and the source rectangle read from the picture, and the files.
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("percent");
    QTest::addColumn<LayoutOptions>("options");
    QTest::addColumn<QList<LayoutPlan::Crop>>("crops");
    QTest::addColumn<QList<int>>("fileOf");
    QTest::addColumn<QList<QRect>>("rects");
    QTest::addColumn<QList<QRect>>("sources");
    QTest::addColumn<QList<QSize>>("files");
    using Crops = QList<LayoutPlan::Crop>;
    // The options are the defaults; it is the crops passed to compute that make the plan stitch.
    const LayoutOptions stitch; // given crops, the plan stitches
    const QList<QSize> three(3, QSize(100, 50));
    // Crops are {start, end, joined}: the parts are 50, 30 and 20 long, so they stack at y 0, 50,
    // 80 in a 100-high file, and each source is the crop's span within its own picture.
    QTest::newRow("top to bottom: 50, then rows 20-50 and 20-40")
        << three << true << 0 << stitch << Crops{{0, 50, false}, {20, 50, true}, {20, 40, true}}
        << QList<int>{0, 0, 0} << QList<QRect>{{0, 0, 100, 50}, {0, 50, 100, 30}, {0, 80, 100, 20}}
        << QList<QRect>{{0, 0, 100, 50}, {0, 20, 100, 30}, {0, 20, 100, 20}} << QList<QSize>{{100, 100}};
    // Gap, wrap ignored; margin 2 and centring kept: 40 + 30 wide, the 20 high one centred in 30.
    QTest::newRow("left to right: gap and wrap do not apply, margin and centring do")
        << QList<QSize>{{50, 30}, {50, 20}} << false << 0 << with([](LayoutOptions& o) {
               // Gap 10 and wrap 1 would move B; with crops neither applies. B is 20 high, so it
               // is centred at 2 + (30 - 20) / 2 = 7, and the file is 2 + 40 + 30 + 2 = 74 by 2 +
               // 30 + 2 = 34.
               o.gap = 10;
               o.wrapAfter = 1;
               o.margin = 2;
               o.align = Align::Center;
           })
        << Crops{{0, 40, false}, {20, 50, false}} << QList<int>{0, 0}
        << QList<QRect>{{2, 2, 40, 30}, {42, 7, 30, 20}} << QList<QRect>{{0, 0, 40, 30}, {20, 0, 30, 20}}
        << QList<QSize>{{74, 34}};
    // Pages of one picture each are reduced as the plain join reduces them: 5 x 0.5 = 2.5 -> 2.
    const QList<QSize> thin(3, QSize(4, 5));
    // With every crop starting a new page, each 5-row part rounds on its own: 2.5 to 2, giving 2 +
    // 2 + 2 = 6.
    QTest::newRow("reduced, joined as they are: 2 + 2 + 2")
        << thin << true << 50 << stitch << Crops{{0, 5, false}, {0, 5, false}, {0, 5, false}}
        << QList<int>{0, 0, 0} << QList<QRect>{{0, 0, 2, 2}, {0, 2, 2, 2}, {0, 4, 2, 2}}
        << QList<QRect>{{0, 0, 4, 5}, {0, 0, 4, 5}, {0, 0, 4, 5}} << QList<QSize>{{2, 6}};
    // One page of 15 rows reduced is 7.5 -> 8: the parts end at 2.5 -> 2, 5, 7.5 -> 8.
    QTest::newRow("reduced, one page: the page's length reduced")
        << thin << true << 50 << stitch << Crops{{0, 5, false}, {0, 5, true}, {0, 5, true}}
        << QList<int>{0, 0, 0} << QList<QRect>{{0, 0, 2, 2}, {0, 2, 2, 3}, {0, 5, 2, 3}}
        << QList<QRect>{{0, 0, 4, 5}, {0, 0, 4, 5}, {0, 0, 4, 5}} << QList<QSize>{{2, 8}};
    // 8000 + 8000 fit within 16383; the third part starts a new file.
    const QList<QSize> wide(3, QSize(10000, 10));
    // Splitting counts each part's kept length (8000), not the picture's 10000; the third part
    // would make 24000 > 16383, so it opens file 1 at x 0.
    QTest::newRow("left to right: the width limit counts the kept parts")
        << wide << false << 0 << stitch << Crops{{0, 8000, false}, {2000, 10000, true}, {2000, 10000, true}}
        << QList<int>{0, 0, 1} << QList<QRect>{{0, 0, 8000, 10}, {8000, 0, 8000, 10}, {0, 0, 8000, 10}}
        << QList<QRect>{{0, 0, 8000, 10}, {2000, 0, 8000, 10}, {2000, 0, 8000, 10}}
        << QList<QSize>{{16000, 10}, {8000, 10}};
}

void TestLayout::stitchedPlacements() {
    QFETCH(QList<QSize>, sizes);
    QFETCH(bool, vertical);
    QFETCH(int, percent);
    QFETCH(LayoutOptions, options);
    QFETCH(QList<LayoutPlan::Crop>, crops);
    QFETCH(QList<int>, fileOf);
    QFETCH(QList<QRect>, rects);
    QFETCH(QList<QRect>, sources);
    QFETCH(QList<QSize>, files);
    const std::optional<float> reduction =
        percent > 0 ? std::optional<float>(float(percent / 100.0)) : std::nullopt;
    // Passing the crops is what makes compute stitch rather than join whole pictures.
    const LayoutPlan plan = LayoutPlan::compute(sizes, vertical, reduction, options, crops);
    QList<int> placedFiles;
    QList<QRect> placed;
    QList<QRect> drawn;
    for (const LayoutPlan::Placement& p : plan.placements) {
        placedFiles << p.file;
        placed << p.rect;
        drawn << p.source;
    }
    QCOMPARE(placedFiles, fileOf);
    QCOMPARE(placed, rects);
    QCOMPARE(drawn, sources);
    QCOMPARE(plan.files, files);
    // Numbering follows the number of files: it is on exactly when the plan splits.
    QCOMPARE(plan.numbered, files.size() > 1);
}

// Width-limit rows: widths (heights are 10 + index), direction, options; then each file's pictures.
void TestLayout::widthLimit_data() {
    // Each row gives the widths, direction and options, then whether the plan numbers its files
    // and which pictures each file holds.
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<LayoutOptions>("options");
    QTest::addColumn<bool>("numbered");
    QTest::addColumn<QList<QList<int>>>("parts");

    const LayoutOptions defaults;
    // 10000 + 6383 = 16383, exactly the width limit, still fits one file.
    QTest::newRow("default: 16383 is one strip")
        << QList<int>{10000, 6383} << false << defaults << false << QList<QList<int>>{{0, 1}};
    QTest::newRow("default: 16384 splits")
        << QList<int>{10000, 6384} << false << defaults << true << QList<QList<int>>{{0}, {1}};
    // A picture wider than the limit is kept whole in a file of its own, and that alone turns
    // numbering on.
    QTest::newRow("default: one picture past the limit is a part")
        << QList<int>{20000} << false << defaults << true << QList<QList<int>>{{0}};
    QTest::newRow("default: a wide picture in the middle")
        << QList<int>{30, 20000, 40} << false << defaults << true << QList<QList<int>>{{0}, {1}, {2}};
    // 6000 + 6000 = 12000 fits; a third makes 18000, so it starts the next file.
    QTest::newRow("default: three of 6000")
        << QList<int>{6000, 6000, 6000} << false << defaults << true << QList<QList<int>>{{0, 1}, {2}};
    // Without wrapping, a top-to-bottom strip is as wide as its widest picture and never split by
    // width.
    QTest::newRow("default: top to bottom never splits")
        << QList<int>{20000, 20000} << true << defaults << false << QList<QList<int>>{{0, 1}};

    const LayoutOptions margin10 = with([](LayoutOptions& o) { o.margin = 10; });
    // The two margins count: 10 + 10000 + 6363 + 10 = 16383.
    QTest::newRow("margins count: 10 + 10000 + 6363 + 10 fits")
        << QList<int>{10000, 6363} << false << margin10 << false << QList<QList<int>>{{0, 1}};
    QTest::newRow("margins count: one more splits")
        << QList<int>{10000, 6364} << false << margin10 << true << QList<QList<int>>{{0}, {1}};
    const LayoutOptions gap3 = with([](LayoutOptions& o) { o.gap = 3; });
    // Gaps count too: 10000 + 3 + 6380 = 16383.
    QTest::newRow("gaps count: 10000 + 3 + 6380 fits")
        << QList<int>{10000, 6380} << false << gap3 << false << QList<QList<int>>{{0, 1}};
    QTest::newRow("gaps count: one more splits")
        << QList<int>{10000, 6381} << false << gap3 << true << QList<QList<int>>{{0}, {1}};
    // 10000 + 30 + 10000 already passes the limit, so each picture goes alone rather than being
    // cut.
    QTest::newRow("a margin past the limit: every picture alone, whole")
        << QList<int>{30, 40} << false << with([](LayoutOptions& o) { o.margin = 10000; }) << true
        << QList<QList<int>>{{0}, {1}};

    // Columns rightward split between whole columns.
    const LayoutOptions columns1 = with([](LayoutOptions& o) { o.wrapAfter = 1; });
    const LayoutOptions columns2 = with([](LayoutOptions& o) { o.wrapAfter = 2; });
    QTest::newRow("columns: 16383 is one file")
        << QList<int>{10000, 6383} << true << columns1 << false << QList<QList<int>>{{0, 1}};
    QTest::newRow("columns: 16384 splits")
        << QList<int>{10000, 6384} << true << columns1 << true << QList<QList<int>>{{0}, {1}};
    // Column widths are 9000, 9000 and 50: the first two total 18000 and split, while the last two
    // columns total 9050 and stay together.
    QTest::newRow("columns of two stay whole") << QList<int>{9000, 100, 9000, 100, 50} << true << columns2
                                               << true << QList<QList<int>>{{0, 1}, {2, 3, 4}};
    // Frames widen each cell; captions only lengthen it.
    const LayoutOptions border2 = with([](LayoutOptions& o) { o.border = 2; });
    // A border of 2 widens each cell by 4: 10004 + 6379 = 16383.
    QTest::newRow("a border counts: 10004 + 6379 fits")
        << QList<int>{10000, 6375} << false << border2 << false << QList<QList<int>>{{0, 1}};
    QTest::newRow("a border counts: one more splits")
        << QList<int>{10000, 6376} << false << border2 << true << QList<QList<int>>{{0}, {1}};
    const LayoutOptions shadow1 = with([](LayoutOptions& o) { o.shadow = 1; });
    // A shadow of 1 widens each cell by 2 (its offset and its blur): 10002 + 6381 = 16383.
    QTest::newRow("a shadow counts: 10002 + 6381 fits")
        << QList<int>{10000, 6379} << false << shadow1 << false << QList<QList<int>>{{0, 1}};
    QTest::newRow("a shadow counts: one more splits")
        << QList<int>{10000, 6380} << false << shadow1 << true << QList<QList<int>>{{0}, {1}};
    const LayoutOptions captioned = with([](LayoutOptions& o) {
        o.caption = Caption::Name;
        o.captionSize = 400;
    });
    // Even with text of 400, a caption band only lengthens a cell, so the width sums stay as
    // without captions.
    QTest::newRow("captions add no width")
        << QList<int>{10000, 6383} << false << captioned << false << QList<QList<int>>{{0, 1}};
    // In columns the caption lengthens each column but not its width, so the split falls as in the
    // plain columns row.
    QTest::newRow("captions in columns: 16384 splits")
        << QList<int>{10000, 6384} << true << with([](LayoutOptions& o) {
               o.caption = Caption::Number;
               o.wrapAfter = 1;
           })
        << true << QList<QList<int>>{{0}, {1}};
    // Rows grow downward: never split, however wide.
    QTest::newRow("rows never split")
        << QList<int>{10000, 10000, 10000} << false << columns2 << false << QList<QList<int>>{{0, 1, 2}};
}

void TestLayout::widthLimit() {
    QFETCH(QList<int>, widths);
    QFETCH(bool, vertical);
    QFETCH(LayoutOptions, options);
    QFETCH(bool, numbered);
    QFETCH(QList<QList<int>>, parts);
    QList<QSize> sizes;
    for (int i = 0; i < widths.size(); ++i)
        sizes << QSize(widths[i], 10 + i);
    const LayoutPlan plan = LayoutPlan::compute(sizes, vertical, std::nullopt, options);
    QCOMPARE(plan.numbered, numbered);
    QCOMPARE(plan.files.size(), parts.size());
    for (int f = 0; f < parts.size(); ++f) {
        QList<int> inFile;
        for (int i = 0; i < plan.placements.size(); ++i)
            if (plan.placements[i].file == f) inFile << i;
        QCOMPARE(inFile, parts[f]);
        // A part holding more than one picture or column stays within the limit.
        const bool several = vertical ? plan.placements[inFile.first()].rect.left() !=
                                            plan.placements[inFile.last()].rect.left()
                                      : inFile.size() > 1;
        // A file with a single picture or column may pass the limit, so only files with several
        // are held to WidthLimit.
        if (several && numbered)
            QVERIFY2(plan.files[f].width() <= LayoutPlan::WidthLimit, "a split file is too wide");
    }
}

// Whatever the options, each picture lies inside its file, within the margin, overlapping no other,
// at its target size: nothing is lost or cut.
void TestLayout::everyPictureIsPlacedOnceInsideItsFile_data() {
    // 2 directions x 4 wraps x 3 aligns x 4 common sizes = 96 rows, each a full layout of the same
    // 23 pictures.
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("wrap");
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("commonSize");
    for (bool vertical : {false, true})
        for (int wrap : {0, 1, 3, 7})
            for (int align : {0, 1, 2})
                for (int common : {0, 1, 2, 3})
                    QTest::addRow("%s wrap %d align %d size %d", vertical ? "ttb" : "ltr", wrap, align,
                                  common)
                        << vertical << wrap << align << common;
}

void TestLayout::everyPictureIsPlacedOnceInsideItsFile() {
    QFETCH(bool, vertical);
    QFETCH(int, wrap);
    QFETCH(int, align);
    QFETCH(int, commonSize);
    LayoutOptions options;
    options.wrapAfter = wrap;
    options.align = Align(align);
    // The ints from the table are cast straight into the enums.
    options.commonSize = CommonSize(commonSize);
    // Read only when the common size is Pixels.
    options.commonSizePixels = 700;
    options.gap = 7;
    options.margin = 11;
    QList<QSize> sizes;
    for (int i = 0; i < 23; ++i)
        sizes << QSize(1 + (i * 2731) % 6000, 1 + (i * 1931) % 900);
    const LayoutPlan plan = LayoutPlan::compute(sizes, vertical, std::nullopt, options);
    QCOMPARE(plan.placements.size(), sizes.size());
    // The shared side is computed separately, so each rectangle's size can be checked against
    // targetSize on its own.
    const int common = LayoutPlan::commonSide(sizes, vertical, options);
    for (int i = 0; i < sizes.size(); ++i) {
        const LayoutPlan::Placement& p = plan.placements[i];
        QVERIFY(p.file >= 0 && p.file < plan.files.size());
        QCOMPARE(p.rect.size(), LayoutPlan::targetSize(sizes[i], common, vertical, std::nullopt));
        // The file shrunk by the margin of 11 on every side must still contain each picture.
        const QRect inner = QRect(QPoint(0, 0), plan.files[p.file]).adjusted(11, 11, -11, -11);
        QVERIFY2(inner.contains(p.rect), qPrintable(QStringLiteral("picture %1 is cut").arg(i)));
        for (int j = 0; j < i; ++j)
            if (plan.placements[j].file == p.file)
                QVERIFY2(
                    !plan.placements[j].rect.adjusted(-6, -6, 6, 6).intersects(p.rect),
                    qPrintable(QStringLiteral("pictures %1 and %2 are closer than the gap").arg(j).arg(i)));
    }
}

void TestLayout::noPicturesNoFiles() {
    // An empty list gives no placements and no files at all, not one empty file.
    const LayoutPlan plan = LayoutPlan::compute({}, false, std::nullopt, LayoutOptions());
    QVERIFY(plan.placements.isEmpty());
    QVERIFY(plan.files.isEmpty());
    QVERIFY(!plan.numbered);
}

void TestLayout::overflowIsRefused() {
    // 2000000000 twice is 4000000000, past the 2147483647 that a signed 32-bit int holds.
    const QList<QSize> tall{{10, 2000000000}, {10, 2000000000}};
    try {
        LayoutPlan::compute(tall, true, std::nullopt, LayoutOptions());
        QFAIL("a height past the 32-bit range was accepted");
    } catch (const PlatformError& error) {
        // The failure is reported as a PlatformError whose number is Overflow, not as a wrapped
        // size.
        QCOMPARE(error.number(), int(PlatformError::Overflow));
    }
    // Just inside the range is fine.
    const LayoutPlan plan =
        LayoutPlan::compute({{10, 2000000000}, {10, 147483647}}, true, std::nullopt, LayoutOptions());
    QCOMPARE(plan.files, (QList<QSize>{{10, 2147483647}}));
}

// Frames and captions: each picture's cell (its border all round, its shadow's offset and blur below
// and to the right, the caption band of 1.5 times the text size below all that) is placed as a
// picture would be. Columns: the pictures, direction, options, then per picture its rectangle, its
// cell and its caption band, and the files. Worked out by hand beside each row.
void TestLayout::framedPlacements_data() {
    using Rects = QList<QRect>;
    // Each row gives the direction and options, then per picture its rectangle, its cell and its
    // caption band (empty when there is none), and the files.
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<LayoutOptions>("options");
    QTest::addColumn<Rects>("rects");
    QTest::addColumn<Rects>("cells");
    QTest::addColumn<Rects>("captions");
    QTest::addColumn<QList<QSize>>("files");
    using O = LayoutOptions&;
    // Cells 104x54, 64x84, 34x24 side by side.
    QTest::newRow("border 2") << false << with([](O o) { o.border = 2; })
                              << Rects{{2, 2, 100, 50}, {106, 2, 60, 80}, {170, 2, 30, 20}}
                              << Rects{{0, 0, 104, 54}, {104, 0, 64, 84}, {168, 0, 34, 24}}
                              << Rects{{}, {}, {}} << QList<QSize>{{202, 84}};
    // Bands of 15: cells 100x65, 60x95, 30x35, centred in 95.
    QTest::newRow("captions of 10, middle, gap 4")
        << false << with([](O o) {
               // A band of 15 under each picture; B's cell is 95 high, so A's cell is centred at
               // (95 - 65) / 2 = 15 and C's at 30, and each band is the last 15 rows of its cell.
               o.caption = Caption::Name;
               o.captionSize = 10;
               o.align = Align::Center;
               o.gap = 4;
           })
        << Rects{{0, 15, 100, 50}, {104, 0, 60, 80}, {168, 30, 30, 20}}
        << Rects{{0, 15, 100, 65}, {104, 0, 60, 95}, {168, 30, 30, 35}}
        << Rects{{0, 65, 100, 15}, {104, 80, 60, 15}, {168, 50, 30, 15}} << QList<QSize>{{198, 95}};
    // 1 before, 1 + 2 * 3 after: cells 108x58, 68x88, 38x28 right-aligned in 108.
    QTest::newRow("border 1, shadow 3, top to bottom, end")
        << true << with([](O o) {
               // Cell widths are 1 + w + 1 + 2 * 3 = w + 8; right-aligned in 108, B's cell starts
               // at 40 and C's at 70, and cells stack at y 0, 58, 146 to a height of 174.
               o.border = 1;
               o.shadow = 3;
               o.align = Align::End;
           })
        << Rects{{1, 1, 100, 50}, {41, 59, 60, 80}, {71, 147, 30, 20}}
        << Rects{{0, 0, 108, 58}, {40, 58, 68, 88}, {70, 146, 38, 28}} << Rects{{}, {}, {}}
        << QList<QSize>{{108, 174}};
    // Bands of 30, border 2: cells 104x84, 64x114 in the first row, 34x54 in the second.
    QTest::newRow("captions and border, rows of two, margin 5")
        << false << with([](O o) {
               // Row 1 is 114 high, so row 2 starts at 5 + 114 = 119; each band sits below the
               // bordered picture, e.g. 5 + 54 = 59 for A. The file is 5 + 104 + 64 + 5 = 178 wide
               // and 119 + 54 + 5 = 178 high.
               o.caption = Caption::Number;
               o.captionSize = 20;
               o.border = 2;
               o.wrapAfter = 2;
               o.margin = 5;
           })
        << Rects{{7, 7, 100, 50}, {111, 7, 60, 80}, {7, 121, 30, 20}}
        << Rects{{5, 5, 104, 84}, {109, 5, 64, 114}, {5, 119, 34, 54}}
        << Rects{{5, 59, 104, 30}, {109, 89, 64, 30}, {5, 143, 34, 30}} << QList<QSize>{{178, 178}};
    // The corner radius only changes drawing: cells equal rectangles and the files keep their
    // plain sizes.
    QTest::newRow("rounded corners take no room")
        << false << with([](O o) { o.cornerRadius = 8; })
        << Rects{{0, 0, 100, 50}, {100, 0, 60, 80}, {160, 0, 30, 20}}
        << Rects{{0, 0, 100, 50}, {100, 0, 60, 80}, {160, 0, 30, 20}} << Rects{{}, {}, {}}
        << QList<QSize>{{190, 80}};
}

void TestLayout::framedPlacements() {
    QFETCH(bool, vertical);
    QFETCH(LayoutOptions, options);
    QFETCH(QList<QRect>, rects);
    QFETCH(QList<QRect>, cells);
    QFETCH(QList<QRect>, captions);
    QFETCH(QList<QSize>, files);
    // Every frame row uses the three abc pictures, unreduced.
    const LayoutPlan plan = LayoutPlan::compute(abc, vertical, std::nullopt, options);
    QList<QRect> placed, placedCells, placedCaptions;
    for (const LayoutPlan::Placement& p : plan.placements) {
        placed << p.rect;
        placedCells << p.cell;
        placedCaptions << p.caption;
    }
    QCOMPARE(placed, rects);
    QCOMPARE(placedCells, cells);
    QCOMPARE(placedCaptions, captions);
    QCOMPARE(plan.files, files);
}

// The caption's text for each kind, and a pattern's escapes, for picture 7 of 640 x 480.
void TestLayout::captionTexts_data() {
    // Each row gives a caption kind, a pattern, and the text expected for the same file, index and
    // size.
    QTest::addColumn<Caption>("caption");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << Caption::None << "%f"
                          << "";
    // The pattern is read only for the Pattern kind; Name gives the whole file name without the
    // folder.
    QTest::newRow("name") << Caption::Name << "%i"
                          << "holiday.beach.png";
    // Only the last extension goes, so "holiday.beach.png" keeps "holiday.beach".
    QTest::newRow("stem: the last extension goes") << Caption::Stem << ""
                                                   << "holiday.beach";
    QTest::newRow("number") << Caption::Number << ""
                            << "7";
    // %i is the index, %n the stem, %f the file name, %w and %h the size, and %% a single percent
    // sign.
    QTest::newRow("pattern: every escape") << Caption::Pattern << "%i) %n [%f] %wx%h 100%%"
                                           << "7) holiday.beach [holiday.beach.png] 640x480 100%";
    // An escape letter it does not know, and a % at the very end, pass through unchanged.
    QTest::newRow("pattern: unknown escapes and a last % stay") << Caption::Pattern << "%x %W 5%"
                                                                << "%x %W 5%";
    // %% is consumed first, so the n after it is plain text, not an escape.
    QTest::newRow("pattern: %% before an escape letter") << Caption::Pattern << "%%n"
                                                         << "%n";
    QTest::newRow("pattern: empty") << Caption::Pattern << ""
                                    << "";
}

void TestLayout::captionTexts() {
    QFETCH(Caption, caption);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    LayoutOptions options;
    options.caption = caption;
    options.captionPattern = pattern;
    // The path's folder never appears in any caption; only the file name and what derives from it.
    QCOMPARE(options.captionFor(QStringLiteral("/pics/holiday.beach.png"), 7, QSize(640, 480)), expected);
}

namespace {
// Marked lines: '.' one colour (differing from the line before by 5), a digit a line of content
// differing by that much, 'b' the first line of a picture; every other line is content differing by 9.
using Marks = QList<QPair<int, char>>;
// Every line starts as content differing by 9 from the line before; the marks then override single
// lines.
std::vector<PageCuts::Line> lines(int count, const Marks& marks) {
    // Line is {plain, difference}, as the scan test reads it below.
    std::vector<PageCuts::Line> result(size_t(count), PageCuts::Line{false, 9});
    for (const auto& [at, mark] : marks)
        if (mark != 'b')
            result[size_t(at)] =
                mark == '.' ? PageCuts::Line{true, 5} : PageCuts::Line{false, quint64(mark - '0')};
    // A 'b' mark leaves its line unchanged; picture starts are passed separately.
    return result;
}
// Collects the positions of 'b' marks, in the order they are listed.
QList<int> pictureStarts(const Marks& marks) {
    QList<int> starts;
    for (const auto& [at, mark] : marks)
        if (mark == 'b') starts << at;
    return starts;
}
} // namespace

void TestLayout::pageCuts_data() {
    // Each row gives a line count, marks and a page length, then the lines where pages are cut.
    QTest::addColumn<int>("count");
    QTest::addColumn<Marks>("marks");
    QTest::addColumn<int>("pageLength");
    QTest::addColumn<QList<int>>("cuts");
    // A page of 20 lines searches lines 17 to 20 (line 20 begins the next page at the limit).
    QTest::newRow("off") << 100 << Marks{} << 0 << QList<int>{};
    QTest::newRow("fits one page") << 20 << Marks{} << 20 << QList<int>{};
    // Cut at 18; the next page reaches to 38, where every line looks alike, so it is cut at its
    // limit.
    QTest::newRow("plain line in the last 15 %") << 45 << Marks{{18, '.'}} << 20 << QList<int>{18, 38};
    QTest::newRow("the last plain line") << 30 << Marks{{17, '.'}, {19, '.'}} << 20 << QList<int>{19};
    // Without a plain line inside the search window, the cut falls at the page's limit.
    QTest::newRow("plain before the search: at the limit") << 30 << Marks{{10, '.'}} << 20 << QList<int>{20};
    QTest::newRow("plain at the limit") << 30 << Marks{{20, '.'}, {17, '.'}} << 20 << QList<int>{20};
    // A plain line wins over a content line, even one differing by less.
    QTest::newRow("plain beats more alike") << 30 << Marks{{17, '.'}, {19, '0'}} << 20 << QList<int>{17};
    QTest::newRow("most alike") << 30 << Marks{{17, '1'}, {18, '3'}} << 20 << QList<int>{17};
    // On a tie in difference, the line nearer the limit wins.
    QTest::newRow("most alike nearest the limit")
        << 30 << Marks{{17, '1'}, {19, '1'}} << 20 << QList<int>{19};
    QTest::newRow("alike before the search ignored") << 30 << Marks{{16, '0'}} << 20 << QList<int>{20};
    QTest::newRow("all alike: at the limit") << 50 << Marks{} << 20 << QList<int>{20, 40};
    // Three-line pages leave no room for an earlier cut, so the plain line at 1 is passed over and
    // pages end at 3 and 6.
    QTest::newRow("short pages cut at the limit") << 7 << Marks{{1, '.'}} << 3 << QList<int>{3, 6};
    // The last line needs no cut: 3 lines in pages of 1 cut at 1 and 2 only.
    QTest::newRow("pages of one line") << 3 << Marks{} << 1 << QList<int>{1, 2};
    // A picture's start in the window is chosen over a plain line nearer the limit.
    QTest::newRow("a picture's start beats a plain line")
        << 30 << Marks{{18, 'b'}, {19, '.'}} << 20 << QList<int>{18};
    QTest::newRow("the last picture's start") << 30 << Marks{{17, 'b'}, {19, 'b'}} << 20 << QList<int>{19};
    // A start outside the window is ignored, and the usual rules pick the plain line at 18.
    QTest::newRow("a start before the search: as without")
        << 30 << Marks{{10, 'b'}, {18, '.'}} << 20 << QList<int>{18};
}

void TestLayout::pageCuts() {
    QFETCH(int, count);
    QFETCH(Marks, marks);
    QFETCH(int, pageLength);
    QFETCH(QList<int>, cuts);
    // The marks feed both the scanned lines and the picture starts, so one table row drives both
    // inputs.
    QCOMPARE(PageCuts::compute(lines(count, marks), pageLength, pictureStarts(marks)), cuts);
}

// Pages are cut across the direction the result grows in, at the starts of pictures that no other
// picture crosses.
void TestLayout::pagesAreCutAcrossTheGrowth() {
    // vertical, wrap after, stitch, count: a grid of rows grows down, one of columns to the right.
    QCOMPARE(PageCuts::growsDown(false, 0, false, 9), false);
    // The arguments are the direction, wrap count, stitch flag and picture count; a plain
    // top-to-bottom strip grows down.
    QCOMPARE(PageCuts::growsDown(true, 0, false, 9), true);
    // Rows of 3 among 9 pictures stack downward.
    QCOMPARE(PageCuts::growsDown(false, 3, false, 9), true);
    QCOMPARE(PageCuts::growsDown(true, 3, false, 9), false);
    // 3 pictures in rows of 3 make a single row, which grows rightward.
    QCOMPARE(PageCuts::growsDown(false, 3, false, 3), false); // one row only
    QCOMPARE(PageCuts::growsDown(false, 3, true, 9), false);  // stitching makes one strip
    // A row of a middle-aligned grid: the short picture's top is no boundary, the tall one crosses it.
    QCOMPARE(PageCuts::boundaries({{0, 30}, {5, 25}, {30, 50}, {30, 60}}), QList<int>{30});
}

void TestLayout::pageLengthIsTheShorterLimit() {
    // Each length of 0 means no limit; with both set, the shorter wins.
    QCOMPARE(PageCuts::effectiveLength(0, 0), 0);
    QCOMPARE(PageCuts::effectiveLength(500, 0), 500);
    QCOMPARE(PageCuts::effectiveLength(0, 16383), 16383);
    // A page longer than the 16383 limit is held to the limit.
    QCOMPARE(PageCuts::effectiveLength(20000, 16383), 16383);
    QCOMPARE(PageCuts::effectiveLength(500, 16383), 500);
}

void TestLayout::scanSeesPlainLinesAndDifferences() {
    // Red everywhere but the middle column's two lower pixels, which are green.
    QImage image(3, 3, QImage::Format_RGB888);
    // Red is 255, 0, 0 and green 0, 255, 0, so one pixel swapped between them differs by 255 + 255
    // = 510 over its channels.
    image.fill(Qt::red);
    image.setPixel(1, 1, qRgb(0, 255, 0));
    image.setPixel(1, 2, qRgb(0, 255, 0));
    // scan fetches each line through this callback, reading the image's rows directly.
    const auto row = [&](int y) { return image.constScanLine(y); };
    // The first line has nothing before it, and reports the largest possible difference.
    const quint64 far = std::numeric_limits<quint64>::max();
    // The last argument chooses rows (false) or columns (true).
    const std::vector<PageCuts::Line> rows = PageCuts::scan(3, 3, 3, row, false);
    const std::vector<PageCuts::Line> columns = PageCuts::scan(3, 3, 3, row, true);
    QCOMPARE(rows.size(), size_t(3));
    QCOMPARE(columns.size(), size_t(3));
    const QList<bool> rowsPlain{rows[0].plain, rows[1].plain, rows[2].plain};
    const QList<quint64> rowsDifference{rows[0].difference, rows[1].difference, rows[2].difference};
    QCOMPARE(rowsPlain, (QList<bool>{true, false, false}));
    // Row 1 differs from row 0 in one pixel, 510; row 2 equals row 1, so 0, but it still mixes
    // colours and is not plain.
    QCOMPARE(rowsDifference, (QList<quint64>{far, 510, 0}));
    const QList<bool> columnsPlain{columns[0].plain, columns[1].plain, columns[2].plain};
    const QList<quint64> columnsDifference{columns[0].difference, columns[1].difference,
                                           columns[2].difference};
    QCOMPARE(columnsPlain, (QList<bool>{true, false, true}));
    // Column 1 differs from the all-red columns on either side in two pixels, 2 * 510 = 1020, in
    // both directions.
    QCOMPARE(columnsDifference, (QList<quint64>{far, 1020, 1020}));
}

// Builds main around TestLayout; the moc include after it is needed because this Q_OBJECT class is
// declared in the .cpp file.
QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
