#pragma once

#include "JoinSeam.h"
#include "core/LayoutOptions.h"
#include "core/LayoutPlan.h"
#include "core/StitchOptions.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class NumberedSteps;
class PictureBox;

// The placing half of a join laid out beyond the default. Where a picture goes may depend on pictures
// after it (centred rows, the smallest height, wrapping), so the join's passes only convert and load
// each image as always; the picture is then kept on disk, and once every image has had its pass the
// kept pictures are placed by LayoutPlan, one output file at a time, each scaled once from its full
// size to its target size. Memory stays one picture and one output file, as in the default join.
// When stitching, each picture is compared with the one kept before it as its pass loads it, at full
// size, and each picture's kept part is placed.
class LayoutComposition {
public:
    // `items`: the join's pictures in list order, whose names the captions show and which name the
    // seams switched off (item n is items[n - 1]).
    LayoutComposition(const LayoutOptions& options, const StitchOptions& stitching, bool vertical,
                      const QStringList& items = {});
    ~LayoutComposition();
    LayoutComposition(const LayoutComposition&) = delete;
    LayoutComposition& operator=(const LayoutComposition&) = delete;

    const LayoutOptions& options() const { return m_options; }
    // What the last composition found between neighbours, when stitching.
    const QList<JoinSeam>& seams() const { return m_seams; }
    // While compose() writes a file: the lines where a picture of it begins that no other picture
    // of it crosses, along rows (`down`) or columns; the best places for a page's cut.
    QList<int> boundaries(bool down) const;

    // A folder of its own inside `tempFolder` for the kept pictures. Throws PlatformError.
    void open(const QString& tempFolder);
    // Keeps the bitmap that pass `n` loaded: moved into the folder (a later item of the same file
    // name reuses the bitmap's name), with its size and the reduction read in that pass.
    void keep(int n, const QString& bitmap, QSize size, std::optional<float> reduction);
    int keptCount() const { return int(m_kept.size()); }
    // When stitching: compares the picture just kept, as its pass loaded it, with the one kept before
    // it. Only that one is held until the next.
    void compareKept(const QImage& picture);

    // Places the kept pictures and hands each output file to `writeOutput(line, bitmap)`: the
    // intermediate bitmap at step 250, or numbered parts at step 218 when the width limit splits the
    // result. Failures are reported in `steps` at their step numbers (300 plan, 302 canvas, 304 load,
    // 306 draw); a picture that cannot be loaded again is left out. The canvas is left cleared,
    // back at the default background.
    // `stopRequested` ends the composition between two pictures when the join is to end at once.
    // `about(n)` comes before the steps that concern the picture of list position n, and
    // `about(0)` before those that concern the output file.
    void compose(NumberedSteps& steps, PictureBox& canvas, const QString& intermediateBitmapPath,
                 const QString& base, const QString& extension,
                 const std::function<void(int line, const QString& bitmap)>& writeOutput,
                 const std::function<bool()>& stopRequested, const std::function<void(int n)>& about);

    // Deletes the kept pictures (step 308) and their folder (step 310).
    void removeKept(NumberedSteps& steps);

private:
    struct Kept {
        int n = 0;
        QString path;
        QSize size;
        std::optional<float> reduction;
    };

    // Kept picture `k` placed `at`: the picture alone, or its whole cell with frame and caption.
    void place(PictureBox& canvas, const Kept& k, const QImage& picture, const LayoutPlan::Placement& at);
    // Each kept picture's part, from the seams found.
    QList<LayoutPlan::Crop> stitchCrops();

    LayoutOptions m_options;
    StitchOptions m_stitching;
    bool m_vertical;
    QStringList m_items;
    QList<JoinSeam> m_seams;
    QImage m_previous; // the picture kept last, while stitching
    QString m_folder;
    QList<Kept> m_kept;
    std::pair<LayoutPlan, int> m_writing; // the plan being written, and its file being written
};
