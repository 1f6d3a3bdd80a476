#include "ConverterStaging.h"

#include "ConverterReport.h"

#include "core/FileHelpers.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/PlatformError.h"
#include "platform/ReplacingFile.h"
#include "platform/Resources.h"

#include <QCoreApplication>

QString ConverterStaging::StagedPath() {
    return Environment::tempFolder() + FileSystem::separator() + QStringLiteral("nconvert") +
           Environment::executableSuffix();
}

QByteArray ConverterStaging::LoadResource() {
    return Resources::LoadResData(ResourceId, QString::fromLatin1(ResourceType));
}

QString ConverterStaging::StagedTwinPath() {
    return StagedPath() + QStringLiteral("-shared");
}

void ConverterStaging::Stage(const QByteArray& bytes) {
    const QString path = StagedPath();
    if (bytes.isEmpty()) throw PlatformError(PlatformError::InvalidCall, path);
    ReplacingFile::writeWhole(path, bytes, ReplacingFile::Access::OwnerProgram);
    // Each converter ends with this program: killed, it leaves none running on into its output folder.
    const QByteArray parent = QByteArray::number(QCoreApplication::applicationPid());
    if (qgetenv("NCONVERT_PARENT") != parent) qputenv("NCONVERT_PARENT", parent);
    // What befalls a picture comes back as a record the join reads by its fields.
    ConverterReport::requestRecords();
    QByteArray twin;
    try {
        twin = Resources::LoadResData(TwinResourceId, QString::fromLatin1(ResourceType));
    } catch (const PlatformError&) {
        return; // a converter built to load shared libraries itself has no twin
    }
    ReplacingFile::writeWhole(StagedTwinPath(), twin, ReplacingFile::Access::OwnerProgram);
}

bool ConverterStaging::StagedFileExists() {
    return FileHelpers::FileExists(StagedPath());
}

void ConverterStaging::RemoveStaged() {
    FileSystem::removeFile(StagedPath());
    const QString twin = StagedTwinPath();
    if (FileHelpers::FileExists(twin)) FileSystem::removeFile(twin);
}
