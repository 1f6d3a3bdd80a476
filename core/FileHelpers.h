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
};
