#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// A new file that takes the place of `path` only once it is complete and on disk. It is written
// under a hidden name of its own beside `path`; commit() flushes it to disk, renames it over
// `path` and flushes the folder, so that neither a program that stops half-way nor a power cut
// right after the commit leaves a partial file under `path`. Until committed the hidden file is
// removed when this object ends, whatever went wrong. It has the permissions of the file it
// replaces, or the usual ones (the umask applies) when there is none. Failures throw
// PlatformError.
class ReplacingFile {
public:
    explicit ReplacingFile(const QString& path);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Buffered: small writes are gathered, large ones go out at once.
    void write(const uchar* data, size_t length);
    void commit();

    // A fresh hidden name beside `path` for a file of one's own (it may be taken by then: create
    // it exclusively and ask again when it is).
    static QByteArray hiddenNameBeside(const QString& path);
    // What commit() does once a file is written whole under the name `temp`: renames it over
    // `path`, so that no reader ever sees it half-written. `temp` is removed when the file does not
    // get there. The program's bitmaps are working files, read once by the converter and deleted,
    // so they are not flushed to disk: the result the converter makes of them is.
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
