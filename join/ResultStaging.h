#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// A join writes every result file (the result, its parts, pages and batches) under a hidden name
// beside its own, and puts them in place only once the join is over and they are all whole. Until
// then an earlier result of the same name stays as it was, and an input that bears the result's name
// is read before it is replaced. A join that fails, is stopped or writes nothing leaves the folder as
// it found it.
class ResultStaging {
public:
    // The hidden name of the result file `shownPath`: ".corvalith-PID-NAME" in the same folder.
    static QString hidden(const QString& shownPath);
    // The name a hidden result file takes once in place.
    static QString shown(const QString& hiddenPath);

    // Puts the hidden files `staged` in place, in their order, and then removes what is left of an
    // earlier join of the result `resultPath` (FOLDER/NAME.EXT): NAME.EXT, its parts NAME-1.EXT, ...
    // and its batches NAME-001.EXT, NAME-001-1.EXT, ..., as far as they run on from 1 and are
    // neither among the new files nor among the join's `inputs`: pictures named like parts
    // ("page-1.png" joined into "page.png") are the user's, never an earlier join's to clear away.
    // Answers the paths now in place; each file that could not be put in place or removed is told
    // to `failed` with the platform's description.
    static QStringList publish(const QStringList& staged, const QString& resultPath,
                               const QStringList& inputs,
                               const std::function<void(bool earlier, const QString&)>& failed);
    // Removes the hidden files staged for `staged` (a join that is stopped or failed).
    static void discard(const QStringList& staged);

    // Removes from `folder` the hidden result files and canvases of runs that have ended (killed
    // mid-way); those of a run still alive are left alone.
    static void removeLeftovers(const QString& folder);
};
