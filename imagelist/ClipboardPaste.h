#pragma once

class ImageListHost;
class QMimeData;

// Ctrl+V in the window: files copied in a file manager are added as a drop adds them; a picture
// (a fresh screenshot) is saved as a PNG file of its own and added as a row. Nothing is pasted while
// a join runs: the join reads the list as it goes.
class ClipboardPaste {
public:
    // Returns whether anything was added.
    static bool Paste(ImageListHost& host, const QMimeData* data, bool joinRunning);
};
