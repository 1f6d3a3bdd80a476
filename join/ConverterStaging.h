#pragma once

#include <QByteArray>
#include <QString>

// The console converter the program carries inside itself, written to the temporary folder for the
// length of one join. A program whose converter is fully static also carries the converter's twin,
// which the converter hands the pictures that need shared libraries; it is staged beside it.
//
// Staging is one step of a join and everything here throws PlatformError on failure. A join whose
// staging failed must run no converter at all: whatever file lies at the staged path then is not ours.
class ConverterStaging {
public:
    static constexpr int ResourceId = 101;
    static constexpr int TwinResourceId = 102;
    static constexpr const char* ResourceType = "CUSTOM";

    // The temporary folder (Environment::tempFolder()) followed by "nconvert" and the platform's
    // executable suffix. Throws PlatformError when there is no usable temporary folder.
    static QString StagedPath();

    // The converter's bytes as the program carries them; throws PlatformError when absent.
    static QByteArray LoadResource();

    // Writes `bytes` to StagedPath() as a program of its owner's alone, replacing at once any
    // file there, even one a converter is still running from, and the twin, when the program
    // carries one, to StagedTwinPath(). Throws PlatformError when `bytes` is empty (nothing was
    // loaded) or a file cannot be written.
    static void Stage(const QByteArray& bytes);

    // StagedPath() followed by "-shared", where the converter looks for its twin.
    static QString StagedTwinPath();

    // Whether a file lies at StagedPath() (FileHelpers::FileExists).
    static bool StagedFileExists();
    // Deletes the file at StagedPath(), and the twin beside it when there is one.
    static void RemoveStaged();
};
