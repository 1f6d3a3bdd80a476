#pragma once

#include "core/LayoutPlan.h"

#include <QString>
#include <QStringList>

// The names and sizes a join works with: where its working bitmaps and result files go, how a
// picture's side is reduced and how the canvas and the part numbers grow without wrapping. Every stage
// of the engine takes them from here.
class JoinPaths {
public:
    // Widest left-to-right strip; a wider one is split into part files.
    static constexpr int WidthLimit = LayoutPlan::WidthLimit;
    static constexpr int MaxPartCounter = 32767;

    // A side reduced by `factor` (the slider value / 100 in single precision): the product in extended
    // precision, rounded to the nearest integer, ties to even. A side that would vanish keeps 1 pixel.
    static int ReducedSide(int side, float factor);
    static float ReductionFactor(int sliderValue);

    // The running width or height grown by one picture's side, and the part number after `partCounter`;
    // both throw PlatformError (overflow) instead of wrapping.
    static int AddToRunningSize(int running, int side);
    static int NextPartNumber(int partCounter);

    // The bitmap the converter writes for `copyPath`: its file name's last extension replaced by "bmp"
    // (".bmp" appended to a name without one).
    static QString FullSizeBitmapPath(const QString& copyPath);
    // {temp}/001.bmp ... 999.bmp, 000.bmp for the thousandth image.
    static QString ReducedBitmapPath(const QString& tempFolder, int n, const QString& fullSizeBitmapPath);

    // The text of the output-folder box as the start of the result's path. The text is a plain
    // prefix ("/home/me/out/shot-" gives "/home/me/out/shot-joined.png"), but a typed folder that
    // exists and lacks its trailing separator means that folder: its results go inside it.
    static QString OutputPrefix(const QString& outputFolderText);

    // For a prefix naming a folder (with its trailing separator) that does not exist yet, the outermost
    // of its folders that is missing: the one to take away again should nothing be written. Empty
    // for any other prefix.
    static QString OutermostMissingFolder(const QString& prefix);
    // Takes away the prefix's folders up to `outermost`, as far as they are empty: anything else in
    // them is not ours. Nothing for an empty `outermost`.
    static void RemoveMadeFolders(const QString& prefix, const QString& outermost);
    // A join that leaves no result takes back what it wrote: the hidden files of `written` (then
    // cleared) and the folders up to `outermost` that it made for them.
    static void TakeBack(QStringList* written, const QString& prefix, const QString& outermost);

    // The intermediate bitmap path split at its last ".": base and extension. Throws PlatformError
    // (invalid call) for a path without a ".".
    static void SplitOutputPath(const QString& path, QString* base, QString* extension);
    static QString PartBitmapPath(const QString& base, int k, const QString& extension);
};
