#pragma once

#include <QByteArray>
#include <QString>

// The console converter the program carries inside itself, written to the temporary folder for the
// length of one join.
//
// How a join uses it (each call is one numbered step; every call throws PlatformError on failure):
//
//     QByteArray converter;
//     steps(100, [&] { converter = ConverterStaging::LoadResource(); });
//     const bool converterStaged = steps(102, [&] { ConverterStaging::Stage(converter); });
//     ...  // run the converter (ConverterStaging::StagedPath()) only when converterStaged
//     if (steps.test(270, [&] { return ConverterStaging::StagedFileExists(); }))
//         steps(272, [&] { ConverterStaging::RemoveStaged(); });
//
// The join learns that staging failed from step 102 failing (NumberedSteps returns false; the
// failure is reported as every failing step is). Stage() also fails when line 100 failed, because
// it refuses to write an empty converter. A join without a staged converter must run no converter
// at all: whatever file lies at the staged path then is not ours.
class ConverterStaging {
public:
    static constexpr int ResourceId = 101;
    static constexpr const char* ResourceType = "CUSTOM";

    // The temporary folder (Environment::tempFolder()) followed by "nconvert" and the platform's
    // executable suffix. Throws PlatformError when there is no usable temporary folder.
    static QString StagedPath();

    // The converter's bytes as the program carries them; throws PlatformError when absent.
    static QByteArray LoadResource();

    // Line 102: writes `bytes` to StagedPath() with Main::WriteBytesToFile, replacing at once any
    // file there, even one a converter is still running from. Throws PlatformError when `bytes` is
    // empty (nothing was loaded) or the file cannot be written.
    static void Stage(const QByteArray& bytes);

    // Line 270: whether a file lies at StagedPath() (Main::FileExists).
    static bool StagedFileExists();
    // Line 272: deletes the file at StagedPath().
    static void RemoveStaged();
};
