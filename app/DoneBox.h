#pragma once

#include "join/JoinReport.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QWidget;

// The box that closes a join that wrote something: "Done.", the files written below it, how many
// pictures were joined when some were left out, the seams of a stitched join to look at, and Open
// and Show in Folder beside OK.
class DoneBox {
    Q_DECLARE_TR_FUNCTIONS(DoneBox)

public:
    // More files than this are named by the first and the last and their count.
    static constexpr int NamedFiles = 3;

    // The box's text for `report` of a join of `listed` pictures.
    static QString text(const JoinReport& report, int listed);
    // Shows the box over `owner` and opens the first result, or shows it in its folder, as asked. A
    // result that cannot be opened is told, with the reason.
    static void show(QWidget* owner, const JoinReport& report, int listed);

private:
    static QString writtenText(const QStringList& written);
    static QString seamText(const JoinReport& report);
    static int leftOut(const JoinReport& report);
};
