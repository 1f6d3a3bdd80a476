#pragma once

class ImageListView;
class QWidget;

// What the adding commands need of the window that holds the image list: the list itself, the
// window that owns their dialogs and reports (a scan ends when it closes), and the busy pointer.
class ImageListHost {
public:
    virtual ~ImageListHost() = default;

    virtual ImageListView& imageList() = 0; // ListView1
    virtual QWidget* hostWindow() = 0;
    virtual void setBusyPointer(bool busy) = 0;
};
