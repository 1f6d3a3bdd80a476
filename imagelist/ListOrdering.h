#pragma once

class ImageListView;

// Whole-list orderings. Each keeps every row (duplicates included) and the current row selected;
// the drag reorder's remembered row is let go, as after any removal.
class ListOrdering {
public:
    // By file name in natural order (page-2 before page-10, case ignored), then by the whole path.
    static void SortByName(ImageListView& list);
    // Oldest first; ties by name. Rows whose file cannot be examined go last, in their order.
    static void SortByDateModified(ImageListView& list);
    static void Reverse(ImageListView& list);
};
