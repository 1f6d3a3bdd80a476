#include "platform/RunFolder.h"

#include "platform/Environment.h"
#include "platform/PlatformError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

RunFolder::RunFolder() {
    const QString parent = Environment::tempFolder();
    m_folder = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/corvalith-run-XXXXXX"));
    if (!m_folder->isValid())
        throw PlatformError(PlatformError::PathFileAccessError,
                            parent + QStringLiteral(": ") + m_folder->errorString());
    m_hadTemp = qEnvironmentVariableIsSet("TEMP");
    m_previousTemp = qgetenv("TEMP");
    qputenv("TEMP", QFile::encodeName(path()));
}

RunFolder::~RunFolder() {
    if (m_hadTemp)
        qputenv("TEMP", m_previousTemp);
    else
        qunsetenv("TEMP");
    m_folder.reset();
}

QString RunFolder::path() const {
    return QDir::toNativeSeparators(m_folder->path());
}
