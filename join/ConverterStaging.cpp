#include "ConverterStaging.h"

#include "core/FileHelpers.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/PlatformError.h"
#include "platform/Resources.h"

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
    FileHelpers::WriteBytesToFile(bytes, path);
    QByteArray twin;
    try {
        twin = Resources::LoadResData(TwinResourceId, QString::fromLatin1(ResourceType));
    } catch (const PlatformError&) {
        return; // a converter built to load shared libraries itself has no twin
    }
    FileHelpers::WriteBytesToFile(twin, StagedTwinPath());
}

bool ConverterStaging::StagedFileExists() {
    return FileHelpers::FileExists(StagedPath());
}

void ConverterStaging::RemoveStaged() {
    FileSystem::removeFile(StagedPath());
    const QString twin = StagedTwinPath();
    if (FileHelpers::FileExists(twin)) FileSystem::removeFile(twin);
}
