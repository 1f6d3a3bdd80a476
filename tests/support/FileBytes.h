#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A whole file read or written at once, for tests that make or check files byte for byte.
// Header-only: the converter's tests, which link no test support library, use it as well.

// The file's bytes; empty when it cannot be read.
inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the file by `bytes`; false when it cannot be written whole.
inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
