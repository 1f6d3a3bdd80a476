#pragma once

#include <QStringList>

class ImageListView;
class LayoutDialog;
class QString;
class QWidget;

// What FormFolderWatch works on in the window: the list new pictures join, the window whose title
// tells what is watched, the last join's result (never joined again), and the Layout dialog whose
// preview follows the list.
class FolderWatchHost {
public:
    virtual ~FolderWatchHost() = default;

    virtual ImageListView& imageList() = 0; // ListView1
    virtual QWidget* hostWindow() = 0;
    virtual void tell(const QString& text) = 0;
    // True once the window was closed: nothing more is added.
    virtual bool Closing() const = 0;
    // The files the last join wrote; empty before any join wrote something.
    virtual QStringList lastResult() const = 0;
    // The Layout dialog while it is open; nothing otherwise.
    virtual LayoutDialog* shownLayoutDialog() const = 0;
};
