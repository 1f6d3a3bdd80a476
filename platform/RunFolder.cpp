/*
 * Gives each run a private folder inside the temporary folder and points TEMP at it while the
 * RunFolder lives. Construction first deletes folders whose tag names a process that is gone, then
 * makes a folder tagged with this process, then swaps TEMP. Destruction restores TEMP before the
 * QTemporaryDir goes, which deletes the folder and all it holds.
 */
#include "platform/RunFolder.h"

#include "platform/Environment.h"
#include "platform/PlatformError.h"
#include "platform/RunOwners.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The folders of runs killed mid-way go with all they hold; those of runs still alive stay.
void removeDeadRunsFolders(const QString& parent) {
    const QStringList names =
        QDir(parent).entryList({QStringLiteral("corvalith-*-run-*")}, QDir::Dirs | QDir::Hidden);
    for (const QString& name : names)
        if (RunOwners::leftByDeadRun(name, QString()))
            QDir(parent + QLatin1Char('/') + name).removeRecursively();
}

} // namespace

void RunFolder::removeLeftovers() {
    // Unlike the constructor, this swallows a failed lookup of the temporary folder.
    try {
        removeDeadRunsFolders(Environment::tempFolder());
    } catch (const PlatformError&) {
        // No temporary folder to be had: nothing was left in it either.
    }
}

RunFolder::RunFolder() {
    const QString parent = Environment::tempFolder();
    removeDeadRunsFolders(parent);
    // QTemporaryDir replaces XXXXXX with random characters, e.g. "corvalith-4242-run-aB3xYz", so
    // two RunFolders of one process still differ.
    m_folder = std::make_unique<QTemporaryDir>(parent + QLatin1Char('/') + RunOwners::tag() +
                                               QStringLiteral("run-XXXXXX"));
    if (!m_folder->isValid())
        throw PlatformError(PlatformError::PathFileAccessError,
                            parent + QStringLiteral(": ") + m_folder->errorString());
    // Whether TEMP was set is kept apart from its value, so the destructor can tell an unset TEMP
    // from an empty one and restore it exactly.
    m_hadTemp = qEnvironmentVariableIsSet("TEMP");
    m_previousTemp = qgetenv("TEMP");
    qputenv("TEMP", QFile::encodeName(path()));
}

RunFolder::~RunFolder() {
    if (m_hadTemp)
        qputenv("TEMP", m_previousTemp);
    else
        qunsetenv("TEMP");
    // The folder is deleted only after TEMP no longer points at it.
    m_folder.reset();
}

QString RunFolder::path() const {
    return QDir::toNativeSeparators(m_folder->path());
}
