#pragma once

#include <QString>

#include <memory>

class QTemporaryDir;

// A folder of one's own for the working files of one join: a new folder ("corvalith-PID-run-...") inside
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

    // Takes away what runs killed mid-way (their process gone) left in the temporary folder; the
    // folders of runs still alive, in this program or another, are never touched.
    static void removeLeftovers();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QByteArray m_previousTemp;
    bool m_hadTemp = false;
};
