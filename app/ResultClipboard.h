#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The result of a join, put on the clipboard as a picture, for the window's "Copy Last Result" and
// for --copy. Only a single file can be copied; a result larger than a clipboard should carry is
// refused. Each outcome comes with the sentence that tells the user.
class ResultClipboard {
    Q_DECLARE_TR_FUNCTIONS(ResultClipboard)

public:
    enum class Outcome { Copied, NoResult, Several, TooLarge, Unreadable, NoClipboard };

    // 100 megapixels: about 400 MB as the clipboard's 32-bit picture.
    static constexpr qint64 MaxPixels = 100'000'000;

    // Copies the one file in `written` (the files a join wrote) when it has at most `maxPixels`
    // pixels. `text`, when given, receives what to tell the user.
    static Outcome copy(const QStringList& written, QString* text, qint64 maxPixels = MaxPixels);
};
