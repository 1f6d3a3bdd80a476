#pragma once

#include <QString>

// Where the program finds its own data and the user's folders. Tests point these at throwaway places.
class Environment {
public:
    // The folder of the program's executable, where its data files lie.
    static QString programFolder();
    static void setProgramFolder(const QString& folder); // empty: the executable's folder again

    // The user's desktop folder; the home folder when the desktop cannot be determined.
    static QString desktopFolder();

    // The temporary folder: TEMP when it is set and not empty, else a private folder of the user.
    static QString tempFolder();
};
