#pragma once

class ImageListView;
class QWidget;

// Editing commands of the image list. They act on the current (selected) row and skip any step
// that fails without a message. Each is one step of the list's Undo and Redo.
class ListEditing {
public:
    static void RemoveCurrentRow(ImageListView& list);
    static void MoveUp(ImageListView& list);
    static void MoveDown(ImageListView& list);
    // Clear List: every row at once.
    static void Clear(ImageListView& list);

private:
    static void moveUp(ImageListView& list);
    static void moveDown(ImageListView& list);
};
