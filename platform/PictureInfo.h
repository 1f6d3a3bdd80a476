#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>

// What a row's tooltip tells about a picture file: a small preview and the facts a user checks
// before joining. Read on a worker thread, since a large or remote file may take long to open.
struct PictureInfo {
    bool found = false;      // the file exists and its size and date could be read
    bool readable = false;   // its picture could be read (preview and pixel size are set)
    QString problem;         // why not, when not found or not readable
    QSize pixelSize;         // as a viewer shows it, turned by the photo's orientation
    qint64 fileSize = 0;     // bytes
    QDateTime modified;      // the file's modification time
    QImage thumbnail;        // at most `side` pixels on its longer side
    QByteArray thumbnailPng; // the same, PNG encoded, ready to show in rich text
};
