#pragma once

#include <QString>

#include <memory>

// A file that is slow to read: a look at it (PictureProbe) waits until release() lets it through,
// to an empty file, so that a test knows for certain the reading is held up there. One at a time.
class SlowFile {
public:
    explicit SlowFile(const QString& path);
    ~SlowFile(); // lets every look through
    SlowFile(const SlowFile&) = delete;
    SlowFile& operator=(const SlowFile&) = delete;

    bool made() const { return m_made; }
    const QString& path() const { return m_path; }
    // Lets a look waiting at the file through; does nothing while none waits. Safe on any thread.
    void release() const;

private:
    struct Gate;
    QString m_path;
    bool m_made = false;
    std::shared_ptr<Gate> m_gate; // shared with the hook, which may outlive this object on its thread
};
