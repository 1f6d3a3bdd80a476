#pragma once

#include "imagelist/ImageListHost.h"

#include <QList>
#include <QStringList>

class DragReorder;
class QAbstractButton;
class QString;

// What FormListCommands works on in the window, beyond the list the adding commands use: the drag
// under way in the list, the command buttons that get shortcuts, the last join's result, and the box
// that tells the user something.
class ListCommandsHost : public ImageListHost {
public:
    virtual DragReorder& drag() = 0;
    // PushButton1 to PushButton9 and Layout…, in number order. Start Joining (PushButton2) is
    // disabled while a join runs.
    virtual QList<QAbstractButton*> commandButtons() const = 0;
    // The files the last join wrote; empty before any join wrote something.
    virtual QStringList lastResult() const = 0;
    virtual void tell(const QString& text) = 0;
};
