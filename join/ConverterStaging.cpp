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

void ConverterStaging::Stage(const QByteArray& bytes) {
    const QString path = StagedPath();
    if (bytes.isEmpty()) throw PlatformError(PlatformError::InvalidCall, path);
    FileHelpers::WriteBytesToFile(bytes, path);
}

bool ConverterStaging::StagedFileExists() {
    return FileHelpers::FileExists(StagedPath());
}

void ConverterStaging::RemoveStaged() {
    FileSystem::removeFile(StagedPath());
}
