/*
 * Turns the program's arguments into a Request and prints help, version and usage errors. Each
 * join option is a row in one table, built from group functions, that holds its names, value name,
 * description and an `apply` callback. The callback writes the value into the Request or its
 * JoinRequest and answers an error text. parse registers that table with QCommandLineParser, reads
 * any saved list first, and applies the options in the order given. It then checks the rules that
 * span several options. helpText lists the same table, so a new row shows up both in parsing and
 * in --help; isConsoleRun and wantsClipboard scan the raw argv before any application object
 * exists, and windowPaths and OpenItems feed a window run's list.
 */
#include "app/CommandLine.h"

#include "app/Form1.h"
#include "app/FormProjects.h"
#include "app/ProjectDocument.h"
#include "core/OptionTexts.h"
#include "imagelist/FolderScan.h"
#include "imagelist/ImageListView.h"
#include "platform/Console.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <map>
#include <utility>

#ifndef CORVALITH_VERSION
// Used by version() and so by -v when the build defines no version of its own.
#define CORVALITH_VERSION "0"
#endif

namespace {
// Lets a switch's `apply` set its flag and still answer the empty error text that means success.
QString switchTo(bool& field, bool value) {
    field = value;
    return {};
}

// Writes an option name in the form the user types it: "o" becomes "-o" and "output" becomes
// "--output". parse uses it for its error messages and helpText for its left column.
QString name(const QString& option) {
    return (option.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + option;
}

// A value's position in this list is cast straight to Sort by --sort's row, so the entries must
// stay in the order of the Sort enumerators.
const QStringList sortNames{QStringLiteral("none"), QStringLiteral("name"), QStringLiteral("natural"),
                            QStringLiteral("mtime")};
} // namespace

namespace {
// A whole number option within [minimum, maximum], or the error text that says what it takes.
QString wholeNumber(const QString& value, const QString& option, int minimum, int maximum, int* out) {
    // The parser gives no value outside [minimum, maximum]. On an error `out` is left untouched,
    // so a rejected value never overwrites a default or an earlier value.
    const std::optional<int> number = OptionTexts::parseWholeNumber(value, minimum, maximum);
    if (!number)
        return CommandLine::tr("%1 takes a whole number from %2 to %3, not '%4'")
            .arg(option)
            .arg(minimum)
            .arg(maximum)
            .arg(value);
    *out = *number;
    // An empty text is the table's sign that the value was good.
    return QString();
}
} // namespace

namespace {
// --common-size: a named size, or pixels.
QString commonSizeValue(CommandLine::Request& r, const QString& value) {
    // A named size is taken as it stands. A value that parses to Pixels, or does not parse, falls
    // through and is tried as a number of pixels.
    if (const std::optional<LayoutOptions::CommonSize> size = LayoutOptions::parseCommonSize(value);
        size && *size != LayoutOptions::CommonSize::Pixels) {
        r.join.layout.commonSize = *size;
        return QString();
    }
    // wholeNumber stores the pixels only on success. Its own message would name only the numeric
    // range, so it is replaced by one that also lists the words.
    const QString error = wholeNumber(value, QStringLiteral("--common-size"), 1,
                                      LayoutOptions::MaxCommonSizePixels, &r.join.layout.commonSizePixels);
    if (!error.isEmpty())
        return CommandLine::tr("--common-size takes none, smallest, largest or pixels from 1 to %1, "
                               "not '%2'")
            .arg(LayoutOptions::MaxCommonSizePixels)
            .arg(value);
    // The mode switches to Pixels only after the number is stored, so a failed value leaves the
    // earlier mode and pixels as they were.
    r.join.layout.commonSize = LayoutOptions::CommonSize::Pixels;
    return QString();
}

// -o: a result file when its name ends in a format's extension, otherwise a folder. An existing
// folder is a folder whatever its name: no result file could take its place.
QString outputValue(CommandLine::Request& r, const QString& value) {
    // An empty path would make neither a folder nor a file, so it is refused here rather than when
    // the join writes.
    if (value.isEmpty()) return CommandLine::tr("--output needs a folder or a file name");
    // Both targets are cleared so that a later -o replaces an earlier one, and at most one of
    // outputFile and outputFolder is ever set.
    r.outputFolder.clear();
    r.outputFile.clear();
    // The format is judged from the last path component only. For example, "out/result.JPG" gives
    // a JPEG result file if no folder of that name exists.
    const std::optional<OutputFormat> format = OutputFormat::fromFileName(QFileInfo(value).fileName());
    // An existing directory wins even when its name ends in a format's extension, because no
    // result file could be written in its place.
    if (format && !QFileInfo(value).isDir()) {
        r.outputFile = value;
        r.join.outputOptions.format = *format;
    } else if (OutputFormat::namesOtherPicture(QFileInfo(value).fileName()) && !QFileInfo(value).isDir()) {
        // A picture's name is no folder's: the user meant a result in a format that none is written in.
        return CommandLine::tr("-o %1: a result can be %2, not .%3")
            .arg(value, OutputFormat::resultEndings(), QFileInfo(value).suffix());
    } else {
        // A folder target gives the result the format of the saved list. readProject has already
        // set projectFormat before any option runs; without a list it stays at its PNG default.
        r.outputFolder = value;
        r.join.outputOptions.format = r.projectFormat;
    }
    return QString();
}

// What the result file is: its quality and colour space (its format comes from -o's name).
std::vector<CommandLine::Option> outputOptions() {
    using Request = CommandLine::Request;
    // --quality is only stored here. Whether the result format takes a quality is checked in parse
    // after all options, because -o may come after --quality.
    return {
        {{QStringLiteral("quality")},
         QStringLiteral("Q"),
         CommandLine::tr("lossy quality from 1 to 100 of a JPEG or WebP result (default: JPEG 90, WebP "
                         "lossless)"),
         [](Request& r, const QString& value) {
             // The lower bound of 1 means a quality that was given is always above 0. parse relies
             // on that to tell that --quality was set.
             return wholeNumber(value, QStringLiteral("--quality"), 1, OutputFormat::MaxQuality,
                                &r.join.outputOptions.quality);
         }},
        {{QStringLiteral("colour")},
         QStringLiteral("SPACE"),
         CommandLine::tr(
             "keep or srgb: with keep (the default), pictures that all share one wide-gamut colour "
             "space (Display P3, Adobe RGB, ...) give a result in that space, its profile "
             "embedded; with srgb, every result is sRGB"),
         [](Request& r, const QString& value) {
             // The words accepted are those parseColourSpace knows; the value is stored only when
             // it parses.
             const std::optional<OutputOptions::ColourSpace> space = OutputOptions::parseColourSpace(value);
             if (!space) return CommandLine::tr("--colour takes keep or srgb, not '%1'").arg(value);
             r.join.outputOptions.colourSpace = *space;
             return QString();
         }},
    };
}

// Where the result goes, which way and how large: the default join's own choices.
std::vector<CommandLine::Option> placementOptions() {
    using Request = CommandLine::Request;
    // -o uses outputValue itself as its `apply`; its two names let "-o" and "--output" share one
    // row.
    return {
        {{QStringLiteral("o"), QStringLiteral("output")},
         QStringLiteral("PATH"),
         CommandLine::tr("the folder where joined.png (or the part files joined-1.png, ...) go, made when "
                         "missing (default: the current folder); or, ending in .png, .jpg, .jpeg or .webp "
                         "in any letter case, the result file itself, in that format (parts NAME-1.ext, "
                         "NAME-2.ext, ...)"),
         outputValue},
        {{QStringLiteral("vertical")},
         {},
         CommandLine::tr("top to bottom"),
         [](Request& r, const QString&) { return switchTo(r.join.vertical, true); }},
        {{QStringLiteral("horizontal")},
         {},
         CommandLine::tr("left to right (the default)"),
         [](Request& r, const QString&) { return switchTo(r.join.vertical, false); }},
        {{QStringLiteral("reduce")},
         QStringLiteral("PERCENT"),
         CommandLine::tr(
             "every picture reduced to PERCENT per cent of its size, 1 to 100 (default: full size)"),
         [](Request& r, const QString& value) {
             // The pattern admits only one to three ASCII digits, so signs, blanks and longer
             // strings fail before toInt. For example, "150" passes the pattern but fails the
             // range check, "07" gives 7, and "000" gives 0 and is refused.
             static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
             const int percent = digits.match(value).hasMatch() ? value.toInt() : 0;
             if (percent < 1 || percent > 100)
                 return CommandLine::tr("--reduce takes a whole per cent from 1 to 100, not '%1'").arg(value);
             // Stored only after both checks, so a refused value keeps the default of full size.
             r.join.reducePercent = percent;
             return QString();
         }},
    };
}

// The layout dialog's choices.
std::vector<CommandLine::Option> layoutOptions() {
    using Request = CommandLine::Request;
    return {
        {{QStringLiteral("align")},
         QStringLiteral("WHERE"),
         CommandLine::tr("start, center or end: where each picture sits across the direction (top, "
                         "middle, bottom left to right; left, centre, right top to bottom; default: start)"),
         [](Request& r, const QString& value) {
             // A value that does not parse leaves the alignment unchanged and answers the error.
             const std::optional<LayoutOptions::Align> align = LayoutOptions::parseAlign(value);
             if (!align) return CommandLine::tr("--align takes start, center or end, not '%1'").arg(value);
             r.join.layout.align = *align;
             return QString();
         }},
        {{QStringLiteral("gap")},
         QStringLiteral("PX"),
         CommandLine::tr("pixels between neighbouring pictures, and between rows or columns, 0 to 10000 "
                         "(default: 0)"),
         [](Request& r, const QString& value) {
             // Shares MaxSpacing with --margin, so both take the same range.
             return wholeNumber(value, QStringLiteral("--gap"), 0, LayoutOptions::MaxSpacing,
                                &r.join.layout.gap);
         }},
        {{QStringLiteral("margin")},
         QStringLiteral("PX"),
         CommandLine::tr("pixels around the whole result, 0 to 10000 (default: 0)"),
         [](Request& r, const QString& value) {
             return wholeNumber(value, QStringLiteral("--margin"), 0, LayoutOptions::MaxSpacing,
                                &r.join.layout.margin);
         }},
        {{QStringLiteral("background")},
         QStringLiteral("COLOUR"),
         CommandLine::tr("#RRGGBB, or transparent for an RGBA result (default: #F0F0F0)"),
         [](Request& r, const QString& value) {
             // One parse fills both the transparency flag and the colour through the two pointers.
             // A false answer makes the row report the error.
             if (!LayoutOptions::parseBackground(value, &r.join.layout.transparent,
                                                 &r.join.layout.background))
                 return CommandLine::tr("--background takes #RRGGBB or transparent, not '%1'").arg(value);
             return QString();
         }},
        {{QStringLiteral("common-size")},
         QStringLiteral("SIZE"),
         CommandLine::tr("none, smallest, largest or a number of pixels: every picture scaled to that "
                         "side across the direction, keeping its shape (default: none)"),
         commonSizeValue},
        {{QStringLiteral("wrap")},
         QStringLiteral("N"),
         CommandLine::tr("N pictures per row (left to right) or per column (top to bottom); 0 is one "
                         "strip (default: 0)"),
         [](Request& r, const QString& value) {
             // The 0 at the bottom of the range is accepted and, per the description, means one
             // strip.
             return wholeNumber(value, QStringLiteral("--wrap"), 0, LayoutOptions::MaxWrapAfter,
                                &r.join.layout.wrapAfter);
         }},
    };
}

// A #RRGGBB colour option, or the error text that says what it takes.
QString colourValue(const QString& value, const QString& option, QRgb* out) {
    // Shared by the caption and border colour rows so that their error texts read alike, each
    // naming its own option.
    const std::optional<QRgb> colour = LayoutOptions::parseColour(value);
    if (!colour) return CommandLine::tr("%1 takes #RRGGBB, not '%2'").arg(option, value);
    *out = *colour;
    return QString();
}

// --caption: a kind of caption by its word, or any other text as a pattern.
QString captionValue(CommandLine::Request& r, const QString& value) {
    // A word that names a kind other than Pattern selects that kind. Any other text, including one
    // the parser maps to Pattern, becomes the pattern itself.
    const std::optional<LayoutOptions::Caption> caption = LayoutOptions::parseCaption(value);
    if (caption && *caption != LayoutOptions::Caption::Pattern) {
        r.join.layout.caption = *caption;
        return QString();
    }
    // An empty value that names no kind is refused, since it would make an empty pattern.
    if (value.isEmpty()) return CommandLine::tr("--caption needs none, name, stem, number or a pattern");
    r.join.layout.caption = LayoutOptions::Caption::Pattern;
    // The pattern is kept as typed; this function does not expand %f, %n, %i, %w or %h.
    r.join.layout.captionPattern = value;
    return QString();
}

// A caption under each picture and a frame around it.
std::vector<CommandLine::Option> captionOptions() {
    using Request = CommandLine::Request;
    // The caption and frame rows; each writes one field of the join's layout.
    return {
        {{QStringLiteral("caption")},
         QStringLiteral("TEXT"),
         CommandLine::tr("a caption under each picture: none (the default), name (its file name), stem "
                         "(without the extension), number (in the list), or a pattern where %f is the "
                         "file name, %n the name without extension, %i the number, %w and %h the size "
                         "in pixels and %% a percent sign"),
         captionValue},
        {{QStringLiteral("caption-size")},
         QStringLiteral("PX"),
         CommandLine::tr("the caption's text size in pixels, 6 to 400 (default: 14)"),
         [](Request& r, const QString& value) {
             // The bounds come from LayoutOptions' MinCaptionSize and MaxCaptionSize.
             return wholeNumber(value, QStringLiteral("--caption-size"), LayoutOptions::MinCaptionSize,
                                LayoutOptions::MaxCaptionSize, &r.join.layout.captionSize);
         }},
        {{QStringLiteral("caption-colour")},
         QStringLiteral("COLOUR"),
         CommandLine::tr("the caption's colour, #RRGGBB (default: #000000)"),
         [](Request& r, const QString& value) {
             // Stores the caption colour only if the value parses as #RRGGBB.
             return colourValue(value, QStringLiteral("--caption-colour"), &r.join.layout.captionColour);
         }},
        {{QStringLiteral("border")},
         QStringLiteral("PX"),
         CommandLine::tr("a border around each picture, 0 to 1000 pixels (default: 0)"),
         [](Request& r, const QString& value) {
             // --border and --corner-radius share MaxFrame as their upper bound.
             return wholeNumber(value, QStringLiteral("--border"), 0, LayoutOptions::MaxFrame,
                                &r.join.layout.border);
         }},
        {{QStringLiteral("border-colour")},
         QStringLiteral("COLOUR"),
         CommandLine::tr("the border's colour, #RRGGBB (default: #404040)"),
         [](Request& r, const QString& value) {
             // Stores the border colour only if the value parses as #RRGGBB.
             return colourValue(value, QStringLiteral("--border-colour"), &r.join.layout.borderColour);
         }},
        {{QStringLiteral("corner-radius")},
         QStringLiteral("PX"),
         CommandLine::tr("rounded corners of that radius, 0 to 1000 pixels; they show the background "
                         "(default: 0)"),
         [](Request& r, const QString& value) {
             // Uses the same MaxFrame bound as --border.
             return wholeNumber(value, QStringLiteral("--corner-radius"), 0, LayoutOptions::MaxFrame,
                                &r.join.layout.cornerRadius);
         }},
        {{QStringLiteral("shadow")},
         QStringLiteral("PX"),
         CommandLine::tr("a soft shadow below and right of each picture, offset and blurred by that "
                         "many pixels, 0 to 200 (default: 0)"),
         [](Request& r, const QString& value) {
             // One number sets the shadow, which the description says is both its offset and its
             // blur.
             return wholeNumber(value, QStringLiteral("--shadow"), 0, LayoutOptions::MaxShadow,
                                &r.join.layout.shadow);
         }},
    };
}

// How the result is cut into files.
std::vector<CommandLine::Option> pageOptions() {
    using Request = CommandLine::Request;
    // The group holds one row, which sets outputOptions.pageLength.
    return {
        {{QStringLiteral("page-length")},
         QStringLiteral("PX"),
         CommandLine::tr("cut the result along its direction into pages (joined-1.png, ...) of at most PX "
                         "pixels, each cut on a line of one colour where the page's last 15 % has one, 1 to "
                         "1000000; 0 is one file (default: 0)"),
         [](Request& r, const QString& value) {
             // A value of 0 is inside the range and, per the description, keeps the result as one
             // file.
             return wholeNumber(value, QStringLiteral("--page-length"), 0, OutputOptions::MaxPageLength,
                                &r.join.outputOptions.pageLength);
         }},
    };
}

// Several results at once, and the result onto the clipboard.
std::vector<CommandLine::Option> batchOptions() {
    using Request = CommandLine::Request;
    // The batch size and the clipboard switch, kept together in one group.
    return {
        {{QStringLiteral("batch")},
         QStringLiteral("N"),
         CommandLine::tr("join every N pictures into a result of its own, in order: joined-001.png, "
                         "joined-002.png, ... (parts of one as joined-001-1.png, ...); the last takes the "
                         "rest; 0 joins them all into one (default: 0)"),
         [](Request& r, const QString& value) {
             // A value of 0 is accepted and, per the description, joins all pictures into one
             // result.
             return wholeNumber(value, QStringLiteral("--batch"), 0, OutputOptions::MaxBatchSize,
                                &r.join.outputOptions.batchSize);
         }},
        {{QStringLiteral("copy")},
         {},
         CommandLine::tr("also place the result on the clipboard as a picture, when it is a single file "
                         "of at most 100 megapixels; needs a display (DISPLAY or WAYLAND_DISPLAY). The "
                         "picture stays on the clipboard for up to five seconds after the join, or until "
                         "something else is copied; a clipboard manager keeps it beyond"),
         [](Request& r, const QString&) { return switchTo(r.copy, true); }},
    };
}

// Scrolling screenshots made into one page.
std::vector<CommandLine::Option> stitchOptions() {
    using Request = CommandLine::Request;
    // --seam values are checked against --stitch only in parse, after every option and any saved
    // list have been applied.
    return {
        {{QStringLiteral("stitch")},
         {},
         CommandLine::tr("stitch overlapping screenshots: what neighbours share, and bars that stay put, "
                         "appear once; one strip, so --gap and --wrap do not apply"),
         [](Request& r, const QString&) { return switchTo(r.join.stitching.on, true); }},
        {{QStringLiteral("seam")},
         QStringLiteral("PICTURE=PIXELS"),
         CommandLine::tr("with --stitch, the seam between PICTURE and the picture before it: its overlap in "
                         "pixels of the pictures (when the one found is wrong or in doubt), or off to join "
                         "the two as they are, their fixed bars once; may be given for several seams"),
         [](Request& r, const QString& value) {
             // The last '=' is the one that splits the value, so a picture name may itself contain
             // '='. For example, "a=b.png=40" gives picture "a=b.png" and amount "40".
             const qsizetype at = value.lastIndexOf(u'=');
             const QString amount = value.mid(at + 1);
             bool number = false;
             const int pixels = amount.toInt(&number);
             // at is -1 when there is no '=' and 0 when the name before it is empty; both are
             // refused. The amount must be "off" or a non-negative whole number, so "x=" and
             // "x=-5" fail.
             if (at <= 0 || (amount != QLatin1String("off") && (!number || pixels < 0)))
                 return CommandLine::tr("--seam needs PICTURE=PIXELS or PICTURE=off, not %1").arg(value);
             // Stored as text in the order given; this parse does not check whether the named
             // picture is in the list.
             r.seams.append({value.left(at), amount});
             return QString();
         }},
    };
}

// A saved list replayed, and a folder watched for new pictures.
std::vector<CommandLine::Option> workflowOptions() {
    using Request = CommandLine::Request;
    // The rows for replaying a saved list and for watching a folder.
    return {
        {{QStringLiteral("project")},
         QStringLiteral("FILE"),
         CommandLine::tr("replay a list saved by the window (FILE.corvalith): its pictures, then any "
                         "named, with its options; the options given here override the list's"),
         [](Request& r, const QString& value) {
             // This only records the path. The list itself is read by readProject in parse before
             // the option loop, and without --join this row just makes parse refuse the run.
             r.project = value; // read before every other option, which may then override it
             return QString();
         }},
        {{QStringLiteral("watch")},
         QStringLiteral("FOLDER"),
         CommandLine::tr("add each new picture saved into FOLDER, once it is complete, in the order they "
                         "arrive; Ctrl+C, or --idle, ends the watch and writes the result"),
         [](Request& r, const QString& value) {
             // An empty folder name is refused here; parse later treats an empty watchFolder as no
             // watch.
             if (value.isEmpty()) return CommandLine::tr("--watch needs a folder");
             r.watchFolder = value;
             return QString();
         }},
        {{QStringLiteral("idle")},
         QStringLiteral("SECONDS"),
         CommandLine::tr("with --watch: end the watch after SECONDS without a new picture (default: "
                         "only Ctrl+C ends it)"),
         [](Request& r, const QString& value) {
             // At least one second; leaving the field at its 0 default means only Ctrl+C ends the
             // watch.
             return wholeNumber(value, QStringLiteral("--idle"), 1, 1000000, &r.idleSeconds);
         }},
        {{QStringLiteral("watch-existing")},
         {},
         CommandLine::tr("with --watch: take the pictures already in the folder first, oldest first"),
         [](Request& r, const QString&) { return switchTo(r.watchExisting, true); }},
    };
}

// Which pictures, in which order, how quietly and on how many cores.
std::vector<CommandLine::Option> listOptions() {
    using Request = CommandLine::Request;
    using Sort = CommandLine::Sort;
    // The input, ordering, quiet and worker rows.
    return {
        {{QStringLiteral("files-from")},
         QStringLiteral("FILE"),
         CommandLine::tr("also join the paths listed in FILE, one a line, after those named; - reads "
                         "standard input"),
         [](Request& r, const QString& value) {
             // Given several times, the lists pile up in the order given. "-" is kept as a list
             // name, unlike a positional "-", which parse refuses.
             if (value.isEmpty())
                 return CommandLine::tr("--files-from needs a file, or - for standard input");
             r.fileLists << value;
             return QString();
         }},
        {{QStringLiteral("sort")},
         QStringLiteral("ORDER"),
         CommandLine::tr(
             "the order of the pictures: none (as given, the default), name or natural (by file name, "
             "numbers by value: img2 before img10, then by folder) or mtime (oldest first)"),
         [](Request& r, const QString& value) {
             // Matching is exact and case-sensitive against sortNames, so "Name" is refused.
             const qsizetype index = sortNames.indexOf(value);
             if (index < 0)
                 return CommandLine::tr("--sort takes none, name, natural or mtime, not '%1'").arg(value);
             // The index is a valid Sort value only while sortNames follows the enum's order.
             r.sort = Sort(index);
             return QString();
         }},
        {{QStringLiteral("q"), QStringLiteral("quiet")},
         {},
         CommandLine::tr("no progress bar (shown on standard error when it is a terminal)"),
         [](Request& r, const QString&) { return switchTo(r.quiet, true); }},
        {{QStringLiteral("workers")},
         QStringLiteral("N"),
         CommandLine::tr("use N cores: convert N pictures at once, ahead of the one being placed, and "
                         "encode the result on N threads; the result is the same for any N (default: one "
                         "for each core, or CORVALITH_WORKERS)"),
         [](Request& r, const QString& value) {
             // The worker count is bounded to 1 through 1024.
             return wholeNumber(value, QStringLiteral("--workers"), 1, 1024, &r.join.workers);
         }},
    };
}
} // namespace

namespace {
// The saved list's pictures and options as the request's starting point.
bool readProject(const QString& path, CommandLine::Request& request, QString* error) {
    // On failure open answers nothing and fills `error`, which parse hands back as the usage
    // error.
    const std::optional<ProjectDocument::Opened> opened = ProjectDocument::open(path, error);
    if (!opened) return false;
    const JoinRequest& saved = opened->request;
    request.project = path;
    // The join as the list holds it; its pictures and folder are where the command line keeps its own.
    request.join = saved;
    // The saved pictures move into paths and leave join.items empty. Positional arguments are
    // appended to paths later, so they follow the list's own pictures.
    request.paths = std::exchange(request.join.items, {});
    // The saved output folder is kept apart from join.output, so that -o still decides on its own
    // where the result goes.
    request.projectOutput = std::exchange(request.join.output, {});
    // Remembered so that an -o naming a folder keeps the list's format instead of falling back to
    // PNG.
    request.projectFormat = saved.outputOptions.format;
    request.projectWarning = opened->warning(path);
    return true;
}
} // namespace

// Built once, on first use, as a function-local static. parse keys its per-option value counts by
// position in this vector, which stays fixed for the whole run.
const std::vector<CommandLine::Option>& CommandLine::joinOptions() {
    // In the order --help lists them.
    static const std::vector<Option> options = [] {
        // Each group arrives as a copy and its rows are moved in, so the order here is both the
        // --help order and the order of the index keys.
        std::vector<Option> all;
        for (std::vector<Option> group :
             {placementOptions(), outputOptions(), layoutOptions(), captionOptions(), batchOptions(),
              pageOptions(), stitchOptions(), workflowOptions(), listOptions()})
            all.insert(all.end(), std::make_move_iterator(group.begin()),
                       std::make_move_iterator(group.end()));
        return all;
    }();
    return options;
}

// Uses parse rather than process, so a bad command line comes back as text and the program does
// not exit inside Qt.
std::optional<CommandLine::Request> CommandLine::parse(const QStringList& arguments, QString* error) {
    QCommandLineParser parser;
    const QCommandLineOption join(QStringLiteral("join"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    // These three are handled by parse itself and have no table row, so the option loop skips
    // them.
    parser.addOptions({join, help, version});
    const std::vector<Option>& options = joinOptions();
    // A switch is registered with names only. A valued option is given its value name, which makes
    // the parser require a value and lets it collect every occurrence.
    for (const Option& option : options)
        parser.addOption(option.valueName.isEmpty()
                             ? QCommandLineOption(option.names)
                             : QCommandLineOption(option.names, option.description, option.valueName));
    // Unknown options and options missing their value fail here, with Qt's own error text.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    Request request;
    // Help is checked before version, so "-h -v" shows the help; neither looks at any other
    // option.
    if (parser.isSet(help)) {
        request.action = Action::Help;
        return request;
    }
    if (parser.isSet(version)) {
        request.action = Action::Version;
        return request;
    }
    // A saved list first: every option given overrides what it holds.
    if (parser.isSet(join) && parser.isSet(QStringLiteral("project")) &&
        !readProject(parser.value(QStringLiteral("project")), request, error))
        return std::nullopt;
    // In the order given, so that of --vertical and --horizontal the last one counts.
    std::map<size_t, qsizetype> taken;
    QString firstJoinOption;
    // The occurrence loop is what makes the last of --vertical and --horizontal count.
    for (const QString& given : parser.optionNames()) {
        const auto option = std::find_if(options.begin(), options.end(),
                                         [&](const Option& o) { return o.names.contains(given); });
        // Skips the names with no table row, such as --join, -h and -v.
        if (option == options.end()) continue;
        const size_t index = size_t(option - options.begin());
        const QString value = option->valueName.isEmpty()
                                  ? QString()
                                  : parser.values(option->names.first()).value(taken[index]++);
        if (const QString problem = option->apply(request, value); !problem.isEmpty()) {
            *error = problem;
            return std::nullopt;
        }
        // Set only after a row's value is accepted, and written as typed. For example, "corvalith
        // --vertical a.png" reports "--vertical works only with --join".
        if (firstJoinOption.isEmpty()) firstJoinOption = name(given);
    }
    // Positional paths come after any pictures taken from the saved list.
    request.paths << parser.positionalArguments();
    // A window run takes no join option, because the window would ignore it without a word.
    if (!parser.isSet(join)) {
        if (!firstJoinOption.isEmpty()) {
            *error = CommandLine::tr("%1 works only with --join").arg(firstJoinOption);
            return std::nullopt;
        }
        request.action = Action::Window;
        return request;
    }
    request.action = Action::Join;
    // Checked after every option has run, so "--quality 80 -o out.png" is refused whatever the
    // order. A quality stored in a saved list is checked the same way.
    if (request.join.outputOptions.quality > 0 && !request.join.outputOptions.format.takesQuality()) {
        *error = CommandLine::tr("--quality applies to a JPEG or WebP result: -o NAME.jpg or -o NAME.webp");
        return std::nullopt;
    }
    // A lone "-" positional would otherwise be taken for a picture's path.
    if (request.paths.contains(QStringLiteral("-"))) {
        *error = CommandLine::tr("'-' names no picture; --files-from - reads paths from standard input");
        return std::nullopt;
    }
    // Without a folder to watch, --idle and --watch-existing would have nothing to act on.
    if ((request.idleSeconds > 0 || request.watchExisting) && request.watchFolder.isEmpty()) {
        *error = CommandLine::tr("--idle and --watch-existing go with --watch FOLDER");
        return std::nullopt;
    }
    // A seam set for a join that stitches nothing would be dropped without a word.
    if (!request.seams.isEmpty() && !request.join.stitching.on) {
        *error = CommandLine::tr("--seam goes with --stitch (or a saved list that stitches)");
        return std::nullopt;
    }
    // Any one of named paths, file lists, a saved list or a watched folder gives the join
    // something to take.
    if (request.paths.isEmpty() && request.fileLists.isEmpty() && request.project.isEmpty() &&
        request.watchFolder.isEmpty()) {
        *error = CommandLine::tr("--join needs the files or folders to join");
        return std::nullopt;
    }
    return request;
}

// Decides the run from raw argv, before Qt can take its own options. For example, "-platform"
// matches nothing here, while "-o", "-qo name", "-hv" and any long option count.
bool CommandLine::isConsoleRun(int argc, char** argv) {
    // Our long options, and our one-letter ones (alone or run together); Qt's own options, such as
    // -platform or -style, still belong to a window run.
    static const QRegularExpression ours(QStringLiteral("^(--.+|-(?:[hvq]+|[hvq]*o.*))$"));
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        // Arguments after "--" are paths, so "-- --join" opens the window. "--" alone would not
        // match the pattern anyway, and returning here stops the scan.
        if (argument == QLatin1String("--")) return false;
        if (ours.match(argument).hasMatch()) return true;
    }
    return false;
}

// Only the exact argument "--copy" counts here, and only when DISPLAY or WAYLAND_DISPLAY is set.
bool CommandLine::wantsClipboard(int argc, char** argv) {
    const bool display =
        !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // Without a display the loop never runs, so a --copy that could not be met never asks for the
    // window system.
    for (int i = 1; i < argc && display; ++i) {
        if (qstrcmp(argv[i], "--") == 0) return false;
        if (qstrcmp(argv[i], "--copy") == 0) return true;
    }
    return false;
}

// The arguments go through the full parse, so any usage error in a window run is reported the same
// way as in a console run.
std::optional<QStringList> CommandLine::windowPaths(const QStringList& arguments) {
    QString error;
    const std::optional<Request> request = parse(arguments, &error);
    // A run parsed as join, help or version is refused here, since the window handles none of
    // them.
    if (request && request->action != Action::Window)
        error = CommandLine::tr("--join, -h and -v stand first");
    if (!error.isEmpty()) {
        reportUsageError(error);
        return std::nullopt;
    }
    // Dereferencing is sound only because parse fills `error` whenever it answers nothing, and
    // every failing branch above does.
    return request->paths;
}

void CommandLine::OpenItems(Form1& form, const QStringList& paths) {
    QStringList full;
    // Each path is made absolute and cleaned, with native separators, before it is tested or
    // added.
    for (const QString& path : paths) {
        // A relative path is resolved against the current folder at this moment; for example
        // "shots/a.png" becomes the full path under it.
        const QString absolute =
            QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
        // A saved list opened from the file manager: its pictures and options.
        if (ProjectDocument::isDocumentName(absolute) && QFileInfo(absolute).isFile())
            form.projects->OpenDocument(absolute);
        else
            full << absolute;
    }
    // Saved lists are opened while scanning, but the other paths are expanded and appended only
    // after the loop, so every saved list opens before any plain path is added.
    for (const QString& path : FolderScan::Expand(full))
        form.ListView1->AppendImagePath(path);
}

// Builds the usage lines, then one aligned and wrapped block per table row, followed by the fixed
// -h and -v rows.
QString CommandLine::helpText() {
    QStringList lines{
        CommandLine::tr("Usage: corvalith [FILE|FOLDER...]"),
        QStringLiteral("       corvalith --join [OPTIONS] FILE|FOLDER..."),
        QStringLiteral("       corvalith --join --project LIST.corvalith [OPTIONS] [FILE|FOLDER...]"),
        QStringLiteral("       corvalith --join --watch FOLDER [--idle SECONDS] [OPTIONS] [FILE|FOLDER...]"),
        QString(),
        CommandLine::tr("Without --join, opens the window with the files in its list, in the given"),
        CommandLine::tr("order; a folder adds the PNG files of its tree as \"Add All PNG File(s) In"),
        CommandLine::tr("Folder\" does."),
        QString(),
        CommandLine::tr("With --join, joins them without a window, as Start Joining does, into joined.png"),
        CommandLine::tr("and prints the path of every file written. Each input that failed is named on"),
        CommandLine::tr("standard error. Exit status: 0 all joined, 1 a result written but something"),
        CommandLine::tr("failed, 2 usage error (nothing written), 3 no result written."),
        QString(),
        CommandLine::tr("Options of --join:"),
    };
    // Each row pairs the left column (names and value name) with the description that is wrapped
    // beside it.
    QList<QPair<QString, QString>> rows;
    for (const Option& option : joinOptions()) {
        QStringList names;
        for (const QString& n : option.names)
            names << name(n);
        QString left = names.join(QStringLiteral(", "));
        if (!option.valueName.isEmpty()) left += QLatin1Char(' ') + option.valueName;
        // Rows without a one-letter name are indented by four so their long names line up after
        // the "-o, " of rows that have one.
        if (option.names.first().size() > 1) left.prepend(QStringLiteral("    "));
        rows.append({left, option.description});
    }
    rows.append({QStringLiteral("-h, --help"), CommandLine::tr("show this help")});
    rows.append({QStringLiteral("-v, --version"), CommandLine::tr("show the version")});
    // Descriptions start at column 26 and lines wrap at 80 characters.
    constexpr int column = 26;
    constexpr int width = 80;
    for (const auto& [left, description] : std::as_const(rows)) {
        // Descriptions wrapped at word boundaries in a column of their own.
        // At least two blanks between an option and its description.
        QString line = QStringLiteral("  ") + left;
        // A left side longer than 24 characters gets a line of its own. For example, "  " plus "
        // --seam PICTURE=PIXELS" is 27 characters, so its description starts on the next line;
        // this keeps at least two blanks before every description.
        if (line.size() > column - 2) {
            lines << line;
            line.clear();
        }
        line = line.leftJustified(column);
        for (const QString& word : description.split(QLatin1Char(' '))) {
            // Wraps only once the line holds at least one word past the column, so a word wider
            // than the free space still goes on its first line instead of leaving it empty.
            if (line.size() + 1 + word.size() > width && line.size() > column) {
                lines << line;
                line = QString(column, QLatin1Char(' '));
            }
            // No blank goes before the first word at the column, whether on the first line or
            // after a wrap.
            if (line.size() > column) line += QLatin1Char(' ');
            line += word;
        }
        lines << line;
    }
    // A blank line and a pointer to the manual page close the text, and the lines are joined with
    // newlines.
    lines << QString() << CommandLine::tr("See corvalith(1) for more.");
    return lines.join(QLatin1Char('\n'));
}

// The text is fixed when the program is built, from CORVALITH_VERSION.
QString CommandLine::version() {
    return QStringLiteral(CORVALITH_VERSION);
}

QString CommandLine::versionText() {
    // This is what -v prints: the program's name followed by its version.
    return QStringLiteral("corvalith ") + version();
}

// Both lines go to standard error; the exit status is left to the caller.
void CommandLine::reportUsageError(const QString& error) {
    Console::printError(QStringLiteral("corvalith: ") + error);
    Console::printError(CommandLine::tr("Try 'corvalith --help' for more information."));
}
