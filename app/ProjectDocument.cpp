/*
 * Turns a join request into an indented JSON document and back, and reads and writes such
 * documents as files. toJson stores the pictures relative to the document's folder where they lie
 * below it, the direction, size and output, every layout option as text, and the two seam lists
 * only when they are not empty. fromJson refuses bytes that are not JSON, are not of this kind,
 * have no whole version of at least 1, or have no list of string picture names. It then reads
 * every other part leniently: whatever it cannot take keeps the request's default and is named in
 * notUnderstood, which warning turns into a message. open and save wrap these two with the file
 * reading and writing.
 */
#include "app/ProjectDocument.h"

#include "options/JoinOptionSettings.h"
#include "options/LayoutSettings.h"
#include "options/OutputSettings.h"
#include "options/StitchSettings.h"
#include "platform/FileSystem.h"
#include "platform/PlatformError.h"
#include "platform/ReplacingFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {
// The document's own keys.
const QString KindKey = QStringLiteral("corvalith");
// The kind key must hold exactly this value for fromJson to take the bytes as a list at all.
const QString KindValue = QStringLiteral("list");
const QString VersionKey = QStringLiteral("version");
const QString PicturesKey = QStringLiteral("pictures");
const QString DirectionKey = QStringLiteral("direction");
const QString ReduceKey = QStringLiteral("reduce");
const QString OutputKey = QStringLiteral("output");
const QString LayoutKey = QStringLiteral("layout");
const QString SeamsOffKey = QStringLiteral("seamsOff");
const QString SeamOverlapsKey = QStringLiteral("seamOverlaps");
// The only two texts the direction may take; any other value is noted as not understood.
const QString Horizontal = QStringLiteral("horizontal");
const QString Vertical = QStringLiteral("vertical");

// A document of a few thousand pictures is some hundred kilobytes; anything near this is no list.
constexpr qint64 MaxDocumentBytes = qint64(64) << 20;

// `path` relative to `folder` when it lies below it, with "/" between its parts; otherwise as it is.
QString storedPath(const QString& path, const QDir& folder) {
    // The path is made absolute and cleaned first so it compares like with like: with the folder
    // /a/b, /a/b/c/d.png is stored as c/d.png, while /a/x.png gives ../x.png and is kept as given.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString relative = folder.relativeFilePath(absolute);
    // A path above the folder, or one relativeFilePath can only give back as absolute (another
    // drive), keeps its original form.
    if (relative.startsWith(QLatin1String("../")) || relative == QLatin1String("..") ||
        QDir::isAbsolutePath(relative))
        return QDir::toNativeSeparators(path);
    // Forward slashes make the stored name the same on every platform; openedPath turns them back.
    return QDir::fromNativeSeparators(relative);
}

// A stored path as the full path the list holds.
QString openedPath(const QString& stored, const QDir& folder) {
    // An absolute stored path is left as it is, and a relative one is joined to the document's
    // folder; cleanPath folds the . and .. parts, so c/../d.png under /a/b opens as /a/b/d.png.
    return QDir::toNativeSeparators(
        QDir::cleanPath(folder.absoluteFilePath(QDir::fromNativeSeparators(stored))));
}

QJsonArray seamsArray(const StitchOptions& stitching, const QDir& folder) {
    QJsonArray seams;
    // Each pair becomes a two-element array of stored paths, in the list's own order.
    for (const auto& [previous, next] : stitching.seamsOff)
        seams.append(QJsonArray{storedPath(previous, folder), storedPath(next, folder)});
    return seams;
}

// The overlaps the user set: [previous, next, pixels] each.
QJsonArray overlapsArray(const StitchOptions& stitching, const QDir& folder) {
    QJsonArray seams;
    // The map iterates in key order, so the array comes out sorted by the pair of full paths.
    for (auto it = stitching.seamOverlaps.cbegin(); it != stitching.seamOverlaps.cend(); ++it)
        seams.append(
            QJsonArray{storedPath(it.key().first, folder), storedPath(it.key().second, folder), it.value()});
    return seams;
}

QMap<QPair<QString, QString>, int> readOverlaps(const QJsonValue& stored, const QDir& folder,
                                                QStringList* notUnderstood) {
    QMap<QPair<QString, QString>, int> seams;
    // An absent key is no fault: the map stays empty and nothing is noted.
    if (stored.isUndefined()) return seams;
    // A value that is not an array is noted; toArray then gives an empty array and the loop does
    // nothing.
    bool understood = stored.isArray();
    for (const QJsonValue& entry : stored.toArray()) {
        const QJsonArray seam = entry.toArray();
        // Pixels must be a whole number of at least 0: 12 passes, while 12.5 or -3 skip the entry.
        // The key is noted only once, however many entries are bad.
        if (seam.size() != 3 || !seam.at(0).isString() || !seam.at(1).isString() || !seam.at(2).isDouble() ||
            seam.at(2).toDouble() < 0 || seam.at(2).toDouble() != double(seam.at(2).toInt())) {
            understood = false;
            continue;
        }
        // Inserting a pair that appeared before replaces its pixels, so the last entry for a pair
        // wins.
        seams.insert({openedPath(seam.at(0).toString(), folder), openedPath(seam.at(1).toString(), folder)},
                     seam.at(2).toInt());
    }
    if (!understood) *notUnderstood << SeamOverlapsKey;
    return seams;
}

// Every option's key and text, as the document's layout object holds them.
OptionStore::Texts optionTexts(const JoinRequest& request) {
    // The same key-to-text list serves writing and checking: toJson writes each pair, and
    // readOptions compares each stored value with the text rebuilt from its parsed option.
    return JoinOptionSettings::texts(request.layout, request.outputOptions, request.stitching);
}

// Reads the options the document's layout object holds; the keys and values not understood are noted.
void readOptions(const QJsonObject& stored, JoinRequest& request, QStringList* notUnderstood) {
    // Each settings reader receives the stored text; a number arrives as its integer text and any
    // other type as an empty string.
    const OptionStore::Reader read = [&](QLatin1StringView key) {
        const QJsonValue value = stored.value(QString(key));
        return value.isString()   ? value.toString()
               : value.isDouble() ? QString::number(value.toInteger())
                                  : QString();
    };
    request.layout = LayoutSettings::fromTexts(read);
    request.outputOptions = OutputSettings::fromTexts(read);
    request.stitching = StitchSettings::fromTexts(read);
    // A value that reads back as another text was not taken: its option kept its default.
    QStringList known;
    // When the text rebuilt from the parsed options differs from the stored one, ignoring case and
    // surrounding spaces, the key is noted as layout.key. Keys that are absent are skipped.
    for (const auto& [key, text] : optionTexts(request)) {
        known << QString(key);
        const QJsonValue value = stored.value(QString(key));
        if (value.isUndefined()) continue;
        // Numbers compare by their shortest decimal text, so a stored 5 or 5.0 both compare as
        // "5".
        const QString given = value.isString()   ? value.toString().trimmed()
                              : value.isDouble() ? QString::number(value.toDouble())
                                                 : QString();
        if (given.compare(text, Qt::CaseInsensitive) != 0)
            *notUnderstood << QStringLiteral("%1.%2").arg(LayoutKey, QString(key));
    }
    // Keys that no option claims are noted as well.
    for (const QString& key : stored.keys())
        if (!known.contains(key)) *notUnderstood << QStringLiteral("%1.%2").arg(LayoutKey, key);
}

// The pairs of pictures joined as they are while stitching.
QList<QPair<QString, QString>> readSeams(const QJsonValue& stored, const QDir& folder,
                                         QStringList* notUnderstood) {
    QList<QPair<QString, QString>> seams;
    if (stored.isUndefined()) return seams;
    bool understood = stored.isArray();
    for (const QJsonValue& pair : stored.toArray()) {
        const QJsonArray names = pair.toArray();
        // Each entry must be exactly two strings; a bad entry is skipped and the key noted once
        // after the loop. Unlike the overlaps, pairs keep their order and duplicates stay.
        if (names.size() != 2 || !names.at(0).isString() || !names.at(1).isString()) {
            understood = false;
            continue;
        }
        seams.append(
            {openedPath(names.at(0).toString(), folder), openedPath(names.at(1).toString(), folder)});
    }
    if (!understood) *notUnderstood << SeamsOffKey;
    return seams;
}

// The direction, the size and the output folder; what is not understood keeps the default.
void readChoices(const QJsonObject& root, JoinRequest& request, QStringList* notUnderstood) {
    // Only the exact strings vertical and horizontal are taken; a number, or a different letter
    // case, is noted and the default direction stays.
    if (const QJsonValue direction = root.value(DirectionKey); !direction.isUndefined()) {
        if (direction == Vertical || direction == Horizontal)
            request.vertical = direction == Vertical;
        else
            *notUnderstood << DirectionKey;
    }
    if (const QJsonValue reduce = root.value(ReduceKey); !reduce.isUndefined()) {
        const double percent = reduce.toDouble(-1);
        if (percent >= 0 && percent <= 100 && percent == double(int(percent)))
            request.reducePercent = int(percent);
        else
            *notUnderstood << ReduceKey;
    }
    // Any string is taken as the output, an empty one included.
    if (const QJsonValue output = root.value(OutputKey); !output.isUndefined()) {
        if (output.isString())
            request.output = output.toString();
        else
            *notUnderstood << OutputKey;
    }
}
} // namespace

QString ProjectDocument::dialogFilter() {
    // Only the words are translated: the pattern is the same in every language.
    const QString pattern = QStringLiteral("*") + Extension;
    // The translated description is followed by a bar, the pattern and a closing bar; the pattern
    // is a star plus Extension and is placed in the text twice.
    return QCoreApplication::translate("ProjectDocument", "Corvalith lists (%1)|%2|").arg(pattern, pattern);
}

bool ProjectDocument::isDocumentName(const QString& path) {
    return path.endsWith(Extension, Qt::CaseInsensitive);
}

QByteArray ProjectDocument::toJson(const JoinRequest& request, const QString& documentPath) {
    // Relative names depend on the folder the document is written to, so the same request saved
    // elsewhere stores different names.
    const QDir folder(QFileInfo(documentPath).absolutePath());
    QJsonArray pictures;
    for (const QString& path : request.items)
        pictures.append(storedPath(path, folder));
    QJsonObject layout;
    for (const auto& [key, text] : optionTexts(request))
        layout.insert(QString(key), text);
    QJsonObject root{
        {KindKey, KindValue},
        {VersionKey, Version},
        {PicturesKey, pictures},
        {DirectionKey, request.vertical ? Vertical : Horizontal},
        {ReduceKey, request.reducePercent},
        {OutputKey, request.output},
        {LayoutKey, layout},
    };
    // The seam keys are left out when empty; readSeams and readOverlaps treat an absent key as
    // empty, so nothing is lost on reading.
    if (!request.stitching.seamsOff.isEmpty())
        root.insert(SeamsOffKey, seamsArray(request.stitching, folder));
    if (!request.stitching.seamOverlaps.isEmpty())
        root.insert(SeamOverlapsKey, overlapsArray(request.stitching, folder));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<ProjectDocument::Opened>
ProjectDocument::fromJson(const QByteArray& bytes, const QString& documentPath, QString* error) {
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parsed);
    // A parse failure reports Qt's reason and the byte offset where parsing stopped.
    if (document.isNull()) {
        *error = QCoreApplication::translate("ProjectDocument", "it is damaged: %1 at byte %2")
                     .arg(parsed.errorString())
                     .arg(parsed.offset);
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    // A JSON array, or an object without the kind value, is refused with the same message.
    if (!document.isObject() || root.value(KindKey) != KindValue) {
        *error = QCoreApplication::translate("ProjectDocument", "it is not a Corvalith list");
        return std::nullopt;
    }
    const double version = root.value(VersionKey).toDouble(0);
    if (version < 1 || version != double(int(version))) {
        *error = QCoreApplication::translate("ProjectDocument",
                                             "it is damaged: its version is missing or not a whole number");
        return std::nullopt;
    }
    const QJsonValue pictures = root.value(PicturesKey);
    const QJsonArray names = pictures.toArray();
    // The picture list is the one part checked strictly: a single non-string name refuses the
    // whole document, whereas later parts are only noted.
    if (!pictures.isArray() ||
        std::any_of(names.begin(), names.end(), [](const QJsonValue& v) { return !v.isString(); })) {
        *error = QCoreApplication::translate("ProjectDocument",
                                             "it is damaged: its pictures are not a list of file names");
        return std::nullopt;
    }
    Opened opened;
    opened.version = int(version);
    const QDir folder(QFileInfo(documentPath).absolutePath());
    for (const QJsonValue& name : names) {
        // A picture that is not on disk now is still kept in the list, and is also added to
        // missing.
        const QString path = openedPath(name.toString(), folder);
        opened.request.items << path;
        if (!FileSystem::attributesIfPresent(path)) opened.missing << path;
    }
    // The parts are read in this order, so notUnderstood names them in this order.
    readChoices(root, opened.request, &opened.notUnderstood);
    readOptions(root.value(LayoutKey).toObject(), opened.request, &opened.notUnderstood);
    // A layout that is not an object is read as an empty one, so no option value is compared, and
    // the key itself is noted here.
    if (const QJsonValue layout = root.value(LayoutKey); !layout.isUndefined() && !layout.isObject())
        opened.notUnderstood << LayoutKey;
    opened.request.stitching.seamsOff = readSeams(root.value(SeamsOffKey), folder, &opened.notUnderstood);
    opened.request.stitching.seamOverlaps =
        readOverlaps(root.value(SeamOverlapsKey), folder, &opened.notUnderstood);
    // Top-level keys the reader does not know are noted by name.
    static const QStringList known{KindKey,   VersionKey, PicturesKey, DirectionKey,   ReduceKey,
                                   OutputKey, LayoutKey,  SeamsOffKey, SeamOverlapsKey};
    for (const QString& key : root.keys())
        if (!known.contains(key)) opened.notUnderstood << key;
    return opened;
}

QString ProjectDocument::Opened::warning(const QString& path) const {
    // Nothing is said when everything was understood, even for a newer version.
    if (notUnderstood.isEmpty()) return QString();
    const QString parts = notUnderstood.join(QStringLiteral(", "));
    // A newer version gets a message naming both numbers, such as a version 2 document read by
    // version 1; otherwise only the parts are listed.
    if (version > Version)
        return QCoreApplication::translate(
                   "ProjectDocument",
                   "%1 was saved by a newer Corvalith (list version %2; this one reads version %3). "
                   "These parts were not understood and were left at their defaults: %4.")
            .arg(QDir::toNativeSeparators(path))
            .arg(version)
            .arg(Version)
            .arg(parts);
    return QCoreApplication::translate(
               "ProjectDocument", "%1: these parts were not understood and were left at their defaults: %2.")
        .arg(QDir::toNativeSeparators(path), parts);
}

void ProjectDocument::save(const JoinRequest& request, const QString& path) {
    // Relative picture names are decided by path, the place being saved to.
    const QByteArray bytes = toJson(request, path);
    ReplacingFile::writeWhole(path, bytes);
}

std::optional<ProjectDocument::Opened> ProjectDocument::open(const QString& path, QString* error) {
    QByteArray bytes;
    try {
        // The read is capped at MaxDocumentBytes; the catch below reports an InvalidCall failure
        // as a file too large to be a list.
        bytes = FileSystem::readBytes(path, MaxDocumentBytes);
    } catch (const PlatformError& failure) {
        *error = QCoreApplication::translate("ProjectDocument", "%1 cannot be opened: %2")
                     .arg(QDir::toNativeSeparators(path),
                          failure.number() == PlatformError::InvalidCall
                              ? QCoreApplication::translate("ProjectDocument", "it is too large to be a list")
                              : failure.description());
        return std::nullopt;
    }
    QString reason;
    // The absolute path makes relative picture names resolve against the document's own folder,
    // whatever the current folder is.
    std::optional<Opened> opened = fromJson(bytes, QFileInfo(path).absoluteFilePath(), &reason);
    if (!opened)
        *error = QCoreApplication::translate("ProjectDocument", "%1 cannot be opened: %2.")
                     .arg(QDir::toNativeSeparators(path), reason);
    return opened;
}
