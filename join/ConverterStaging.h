#pragma once

#include <QByteArray>
#include <QString>

// The console converter the program carries inside itself, written to the temporary folder for the
// length of one join.
class ConverterStaging {
public:
    static constexpr int ResourceId = 101;
    static constexpr const char* ResourceType = "CUSTOM";

    // The temporary folder followed by "nconvert" and the platform's executable suffix.
    static QString StagedPath();

    // The converter's bytes as the program carries them; throws PlatformError when absent.
    static QByteArray LoadResource();
};
