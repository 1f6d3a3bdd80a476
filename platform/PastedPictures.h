#pragma once

#include <QImage>
#include <QString>

// Pictures pasted from the clipboard (a fresh screenshot, say) become files, since every row of the
// list is a file: PNG files in the user's own data folder, "pasted/", named by date and time.
class PastedPictures {
public:
    // The folder they go to, ending in a separator.
    static QString folder();
    // Writes `image` as a new PNG file there and returns its path; never replaces an earlier one.
    // Throws PlatformError when it cannot be written.
    static QString save(const QImage& image);
};
