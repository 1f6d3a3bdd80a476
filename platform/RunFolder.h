#pragma once

#include <QString>

#include <memory>

class QTemporaryDir;

// A folder of one's own for the working files of one join from the command line: a new folder inside
// the temporary folder that becomes TEMP while it lives, so that runs side by side never share the
// converter or the copies of their inputs. It goes, with everything in it, when the run ends.
class RunFolder {
public:
    // Throws PlatformError when no folder can be made.
    RunFolder();
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    QString path() const;

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QByteArray m_previousTemp;
    bool m_hadTemp = false;
};
