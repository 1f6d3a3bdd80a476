#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// File system services. Listings come in the program's one name order (NaturalOrder), so that
// "the first file" and scan orders are the same on every run and every file system. Failures throw
// PlatformError.
class FileSystem {
public:
    enum Attribute {
        Normal = 0,
        ReadOnly = 0x1,
        Hidden = 0x2,
        System = 0x4,
        Directory = 0x10,
        Archive = 0x20,
        Link = 0x400, // a symbolic link; the other attributes are those of what it points to
        // Asked of a listing only: ordinary files (and folders, when asked for) whose names are not
        // valid in the file system's encoding are listed too, each bad sequence shown as U+FFFD. No
        // later step can open or enter one, but it is named where it would otherwise be left out
        // without a word: checkReadableFile then tells the user why it cannot be read.
        Unnameable = 0x1000,
        // Asked of a listing only: folders alone, without the ordinary files always listed otherwise.
        OnlyFolders = 0x2000,
    };

    // Names (not paths) of the entries of `folder` that match the wildcard `pattern` (letter case
    // ignored; "*.*" matches every name). Ordinary files are always listed; hidden entries (names
    // starting with a dot), system entries (devices, pipes, sockets) and folders only when their
    // attribute is asked for. "." and ".." are never listed, nor names that are not valid in the file
    // system's encoding unless Unnameable is asked for. A missing folder gives an empty list.
    static QStringList list(const QString& folder, const QString& pattern, int attributes);

    // The same for a path whose last component is the pattern ("folder/x.png", "folder/*.*").
    static QStringList listPath(const QString& pathWithPattern, int attributes);

    static int attributes(const QString& path);
    // The same without throwing: nothing when there is no entry at `path` or it cannot be examined.
    // The one "is anything there" probe of the program.
    static std::optional<int> attributesIfPresent(const QString& path) noexcept;
    // Whether there is an entry at `path` that is not a folder (a link followed), in one call to the
    // system: a join asks it of every working file several times.
    static bool nonFolderPresent(const QString& path) noexcept;
    // The path with every link and "." or ".." resolved; empty when it does not exist.
    static QString realPath(const QString& path);
    static QDateTime modificationTime(const QString& path);
    // Renames within one file system, replacing `destination`.
    static void moveFile(const QString& source, const QString& destination);
    // A new, empty folder inside `parent` with a name no other caller gets; its path.
    static QString createUniqueFolder(const QString& parent, const QString& prefix);
    // Removes an empty folder.
    static void removeFolder(const QString& path);
    // Throws unless `path` is an ordinary file (a link followed) this program may read: FileNotFound when
    // nothing is there, BadFileName when `path` is the stand-in of a file whose name is not valid in
    // the file system's encoding (see Unnameable), PermissionDenied for a folder, pipe, socket or
    // device, or a file it may not read. Never opens it, so never waits on a pipe.
    static void checkReadableFile(const QString& path);
    // Whether the folder of `path` holds an entry whose name is not valid in the file system's
    // encoding and whose stand-in (see Unnameable) is the name `path` ends in.
    static bool isStandIn(const QString& path);
    // "PATH: its name is not valid UTF-8 text": the one reason given for such a name, wherever met.
    static QString undecodableName(const QString& path);
    // Whether `path` is longer than the system takes in one call: what is there cannot be examined
    // or opened under that path.
    static bool tooLong(const QString& path);
    static void removeFile(const QString& path);
    // Cuts the file at `path` (a link followed) to a single byte, which no picture format takes for a
    // picture, and keeps it, so that the converter writes the next picture into the same file instead
    // of a new one; nothing there is no failure. Not to nothing: ext4 writes a file cut to nothing and
    // written again out to disk as soon as it is closed (its guard for files replaced by truncation),
    // which cost every picture of a join a disk write.
    static void spendFile(const QString& path);
    // The whole file at `path`; a file longer than `limit` bytes is refused (InvalidCall), so that a
    // small document named by mistake after a large file costs no memory.
    static QByteArray readBytes(const QString& path, qint64 limit);
    // Whether a file can be made in `folder`: makes the new file `name` there and removes it again.
    // Answers 0, or the error number of the failed attempt.
    static int probeWriting(const QString& folder, const QString& name);
    // Makes the folder at `path`, with any missing folders above it; nothing when it exists.
    static void createFolders(const QString& path);

    // Wildcard match as the platform's listings do it: "*" and "?" jokers, letter case ignored.
    static bool matches(const QString& name, const QString& pattern);

    static QChar separator();
};
