#pragma once

#include <QString>
#include <QStringList>

// Where the program finds its own data and the user's folders. Tests point these at throwaway places.
class Environment {
public:
    // The folder of the program's executable, where its data files lie.
    static QString programFolder();
    static void setProgramFolder(const QString& folder); // empty: the executable's folder again

    // The user's desktop folder; the home folder when the desktop cannot be determined.
    static QString desktopFolder();
    // The user's Pictures folder, whether it exists or not; empty when it cannot be determined.
    static QString picturesFolder();
    // The first of `candidates` that is an existing folder; the home folder when none is.
    static QString firstFolderOrHome(const QStringList& candidates);

    // The folder for the files of a join: TEMP, unchanged, when it is set and not empty; otherwise
    // a folder of this user alone under the system's temporary location, created when missing and
    // refused (PlatformError) when it is not a real folder owned by this user. A shared location is
    // never used directly, so no other user can put a program where a join will run it.
    static QString tempFolder();

    // What the platform appends to the name of a program file ("" here, ".exe" on Windows).
    static QString executableSuffix();
};
