#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The pictures a join takes, gathered and put in order the same way for the window's list commands
// and for the command line.
class JoinInputs {
public:
    enum class Sort {
        None,             // as given
        Name,             // by file name with numbers by value (img2 before img10), then by folder
        Natural,          // the same: the name order has one meaning (NaturalOrder)
        ModificationTime, // oldest first, ties by file name; paths that cannot be examined go last
    };

    // `named` in their order, each folder replaced by the PNG files found in it, sorted as asked.
    static QStringList Gather(const QStringList& named, Sort sort);

    // The positions of `paths` (from 0) in the order `sort` asks for; equal ones keep their order.
    static QVector<int> Order(const QStringList& paths, Sort sort);
    // `paths` put in that order.
    static void Arrange(QStringList& paths, Sort sort);
};
