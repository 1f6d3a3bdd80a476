#pragma once

#include "core/LayoutOptions.h"
#include "core/OutputOptions.h"
#include "core/StitchOptions.h"

#include <QStringList>

// Everything one join needs, filled by whichever front end asks for it (the window or the command
// line) and read once when the join starts: the join keeps what it started with, whatever happens to
// the window meanwhile. Options still to come are added here, and so reach both front ends.
struct JoinRequest {
    // The pictures, full paths, in join order.
    QStringList items;
    bool vertical = false;
    // Every picture reduced to this many per cent (1 to 100); 0 joins them at full size.
    int reducePercent = 0;
    // The layout beyond direction and size; the default lays the pictures edge to edge.
    LayoutOptions layout;
    // How the result is written: format, quality, pages, batches; the default is one PNG file.
    OutputOptions outputOptions;
    // Whether neighbours are stitched, and the seams the user set; the default does not stitch.
    StitchOptions stitching;
    // Where the results go: a folder, with or without its trailing separator, or any other text as a
    // plain prefix of the result's name ("/home/me/out/shot-" gives ".../shot-joined.png"). A folder
    // named with its trailing separator is made when missing.
    QString output;
    // The result's file name inside `output`, whose extension names the file's (the format is
    // outputOptions.format); empty: "joined." and the format's extension. Parts are named after it:
    // "shot.JPG" gives shot-1.JPG, shot-2.JPG, ... Each batch of a batched join has its own
    // (OutputOptions::batchResultName).
    QString resultName;
    // How many cores a join keeps busy: pictures converted at once, ahead of the one being placed,
    // and threads encoding the result; 0: one for each core (or CORVALITH_WORKERS). The result is the
    // same for any number.
    int workers = 0;
    // The longest side the output format takes, in pixels; 0: the format's own (JPEG 65500, WebP
    // 16383, PNG none). Tests set a smaller one. A result longer than this
    // is cut into pages as the page length would cut it, and the user is told.
    int formatSideLimit = 0;

    // Whether the pictures are placed as the default join places them, each as its pass loads it:
    // the default layout, no stitching, no batches, a PNG result. The page length plays no part:
    // pages are cut from the finished result. Any other join is placed by LayoutComposition.
    bool placesByDefault() const {
        return layout.isDefault() && stitching.isDefault() && outputOptions.batchSize == 0 &&
               outputOptions.format == OutputFormat::Png;
    }

    // The result's file name: resultName, or "joined." and the format's extension.
    QString resultFile() const {
        return resultName.isEmpty() ? QStringLiteral("joined.") + outputOptions.format.extension()
                                    : resultName;
    }
};
