/*
 * Builds and shows the box that closes a join. text joins "Done." with the written files, grouped
 * by folder and shortened past NamedFiles. It adds a joined-of-listed count when leftOut finds
 * failed inputs, and the seam lines to look at. show offers Open and Show in Folder only when
 * something was written, acts on the first result, and tells a failed action in a second box with
 * the reason.
 */
#include "app/DoneBox.h"

#include "platform/Dialogs.h"
#include "platform/PlatformError.h"
#include "platform/Services.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <set>

QString DoneBox::text(const JoinReport& report, int listed) {
    QString text = tr("Done.");
    if (!report.written.isEmpty()) text += QStringLiteral("\n\n") + writtenText(report.written);
    // For example, 10 listed with input failures at positions 2 and 5 gives missing 2 and the line
    // "8 of 10 pictures were joined; 2 were left out."
    const int missing = leftOut(report);
    if (missing > 0) {
        // std::max keeps the joined count at 0 should missing exceed listed.
        const QLocale locale;
        text += tr("\n\n%1 of %2 pictures were joined; %3 left out.")
                    .arg(locale.toString(std::max(listed - missing, 0)), locale.toString(listed),
                         missing == 1 ? tr("1 was") : tr("%1 were").arg(locale.toString(missing)));
    }
    if (const QString seams = seamText(report); !seams.isEmpty()) text += QStringLiteral("\n\n") + seams;
    return text;
}

// The seams of a stitched join a person should look at, in the command line's words; not those the
// user switched off.
QString DoneBox::seamText(const JoinReport& report) {
    QStringList lines;
    // Only seams with text that the user did not switch off are listed, one per line.
    for (const JoinSeam& seam : report.seams)
        if (const QString line = seam.consoleText(); !line.isEmpty() && !seam.switchedOff) lines << line;
    return lines.join(QLatin1Char('\n'));
}

QString DoneBox::writtenText(const QStringList& written) {
    // written.first() needs a non-empty list; text calls this only when written has entries.
    const QString folder = QFileInfo(written.first()).absolutePath();
    bool oneFolder = true;
    QStringList names;
    for (const QString& path : written) {
        oneFolder = oneFolder && QFileInfo(path).absolutePath() == folder;
        names << QFileInfo(path).fileName();
    }
    // Files in different folders are listed by full path, each on its own line, with no
    // shortening.
    if (!oneFolder) return tr("Written:\n") + written.join(QLatin1Char('\n'));
    const QString where = tr("Written in %1:\n").arg(QDir::toNativeSeparators(folder));
    // Up to three names are listed in full; four or more, say a.png to d.png, become "a.png to
    // d.png (4 files)", first and last in the written order.
    if (names.size() <= NamedFiles) return where + names.join(QLatin1Char('\n'));
    return where +
           tr("%1 to %2 (%3 files)").arg(names.first(), names.last(), QLocale().toString(names.size()));
}

// Each picture left out counts once, however many times it was met (batches meet each only once).
int DoneBox::leftOut(const JoinReport& report) {
    // A set keyed by position counts a picture that failed several times once.
    std::set<int> positions;
    for (const JoinFailure& failure : report.failures)
        if (failure.kind == JoinFailure::Kind::Input) positions.insert(failure.position);
    return int(positions.size());
}

void DoneBox::show(QWidget* owner, const JoinReport& report, int listed) {
    // Open and Show in Folder are offered only when something was written, which is also what
    // makes written.first() below valid.
    const Dialogs::Buttons buttons =
        report.written.isEmpty() ? Dialogs::Buttons::Ok : Dialogs::Buttons::OkOpenShow;
    const Dialogs::Answer answer = Services::dialogs().messageBox(
        owner, text(report, listed), QStringLiteral("Corvalith"), buttons, Dialogs::Icon::None);
    // OK, or any answer other than the two actions, closes the box with nothing more to do.
    if (answer != Dialogs::Answer::Open && answer != Dialogs::Answer::ShowInFolder) return;
    const QString& result = report.written.first();
    try {
        if (answer == Dialogs::Answer::Open)
            Services::shell().openFile(owner, result);
        else
            Services::shell().showInFolder(owner, result);
    } catch (const std::exception& error) {
        // The message names the action that failed, and the exception's own text supplies the
        // reason.
        const QString what = answer == Dialogs::Answer::Open ? tr("%1 cannot be opened: %2")
                                                             : tr("The folder of %1 cannot be shown: %2");
        Services::dialogs().messageBox(
            owner, what.arg(QDir::toNativeSeparators(result), QString::fromUtf8(error.what())),
            QStringLiteral("Corvalith"), Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation);
    }
}
