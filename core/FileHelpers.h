#pragma once

#include <QByteArray>
#include <QString>

// File helpers every module may use, never throwing where the question is only "is it there".
class FileHelpers {
public:
    // True when something (file, folder, device) is at `path`. Never fails.
    static bool FileExists(const QString& path);
    // True when an ordinary file, not a folder, is at `path`. Never fails.
    static bool FileThere(const QString& path);
    // As a listing of ordinary files sees it: hidden and system files count as absent. Never fails.
    static bool OrdinaryFileThere(const QString& path);

    // Makes `bytes` the whole content of the file at `path`, created or replaced at once (a new file
    // renamed over the old one: a program still running from the old file is no obstacle). The file
    // is for its owner alone and may be run. Throws PlatformError when it cannot be written.
    static void WriteBytesToFile(const QByteArray& bytes, const QString& path);
};
