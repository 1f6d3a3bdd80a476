#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The program's one way to write a file that takes the place of `path` only once it is complete.
// It is written under a hidden name of its own beside `path`; commit() renames it over `path`, so
// that no reader ever sees a half-written file under `path` and a program still running from the
// old file is no obstacle. Until committed the hidden file is removed when this object ends,
// whatever went wrong. Failures throw PlatformError.
class ReplacingFile {
public:
    enum class Access {
        // The permissions of the file it replaces, or the usual ones (the umask applies) when
        // there is none: as a newly written document would have.
        AsReplaced,
        // Readable, writable and runnable by its owner alone: a program staged for this run.
        OwnerProgram,
    };

    explicit ReplacingFile(const QString& path, Access access = Access::AsReplaced);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Buffered: small writes are gathered, large ones go out at once.
    void write(const uchar* data, size_t length);
    void commit();

    // Makes `bytes` the whole content of the file at `path`, created or replaced at once.
    static void writeWhole(const QString& path, const QByteArray& bytes, Access access = Access::AsReplaced);

    // A fresh hidden name beside `path` for a file of one's own (it may be taken by then: create
    // it exclusively and ask again when it is).
    static QByteArray hiddenNameBeside(const QString& path);
    // What commit() does once a file is written whole under the name `temp`: renames it over
    // `path`, so that no reader ever sees it half-written. `temp` is removed when the file does not
    // get there. Nothing is flushed to disk: the program's bitmaps and its staged converter are
    // working files that serve the run writing them, and a power cut ends that run too.
    static void putInPlace(const QByteArray& temp, const QString& path);

private:
    static constexpr size_t kBufferBytes = size_t(1) << 20;

    void flush();
    void writeOut(const uchar* data, size_t length);
    [[noreturn]] void fail(int error) const;

    QString m_path;
    QByteArray m_temp;
    int m_fd = -1;
    bool m_committed = false;
    std::vector<uchar> m_buffer;
};
