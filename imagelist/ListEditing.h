#pragma once

class ImageListView;
class QWidget;

// Editing commands of the image list. They act on the current (selected) row and skip any step
// that fails without a message.
class ListEditing {
public:
    static void RemoveCurrentRow(ImageListView& list);
    static void MoveUp(ImageListView& list);
    static void MoveDown(ImageListView& list);
};
