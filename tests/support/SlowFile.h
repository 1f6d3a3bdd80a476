#pragma once

#include <QString>

// A named pipe standing for a file that is slow to read: a reader opening it waits until release()
// lets it through (to an empty file), so that a test knows for certain the reading is held up there.
class SlowFile {
public:
    explicit SlowFile(const QString& path);
    SlowFile(const SlowFile&) = delete;
    SlowFile& operator=(const SlowFile&) = delete;

    bool made() const { return m_made; }
    const QString& path() const { return m_path; }
    // Lets a reader waiting at the file through; does nothing while none waits. Safe on any thread.
    void release() const;

private:
    QString m_path;
    bool m_made = false;
};
