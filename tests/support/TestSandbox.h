#pragma once

#include "FixedRandom.h"
#include "RecordingDialogs.h"
#include "RecordingShell.h"

#include <QString>
#include <QTemporaryDir>

// Everything a test needs to run the program's code without touching the user's desktop: answered
// dialogs, a recording shell, a draw that never opens the home page, settings in Qt's test location
// (emptied), and a throwaway program folder. Restores the real services when it goes.
class TestSandbox {
public:
    TestSandbox();
    ~TestSandbox();

    RecordingDialogs dialogs;
    RecordingShell shell;
    FixedRandom random{0.5};
    QTemporaryDir root;

    QString programFolder() const;
    QString path(const QString& relative) const; // inside root
    QString makeFolder(const QString& relative) const;

    // Settings helpers on the program's own store.
    static QString setting(const QString& key);
    static bool hasSetting(const QString& key);
    static void setSetting(const QString& key, const QString& value);
    static void clearSettings();
};
