/*
 * Holds PictureProbe's look at one path until the test releases it. The constructor creates the
 * empty file and installs a look hook that, for that path only, waits on the shared Gate.
 * release() advances a counter that frees every look then waiting, and the destructor removes the
 * hook and sets gone to free the rest for good.
 */
#include "SlowFile.h"

#include "platform/PictureProbe.h"

#include <QFile>

#include <condition_variable>
#include <mutex>

struct SlowFile::Gate {
    std::mutex lock;
    std::condition_variable changed;
    int waiting = 0;
    unsigned long long opened = 0; // each release lets the looks then waiting through
    bool gone = false;
};

SlowFile::SlowFile(const QString& path) : m_path(path), m_gate(std::make_shared<Gate>()) {
    QFile file(path);
    m_made = file.open(QIODevice::WriteOnly);
    PictureProbe::setLookHook([gate = m_gate, path](const QString& looked) {
        if (looked != path) return;
        std::unique_lock<std::mutex> hold(gate->lock);
        // The ticket is the release count on arrival. A look arriving after a release waits for
        // the next one instead of passing on the earlier one.
        const unsigned long long ticket = gate->opened;
        ++gate->waiting;
        gate->changed.wait(hold, [&] { return gate->gone || gate->opened != ticket; });
        --gate->waiting;
    });
}

SlowFile::~SlowFile() {
    // The hook is cleared first so no new look starts waiting. Setting gone then frees those
    // already waiting, and the shared Gate stays alive while they return.
    PictureProbe::setLookHook({});
    const std::lock_guard<std::mutex> hold(m_gate->lock);
    m_gate->gone = true;
    m_gate->changed.notify_all();
}

void SlowFile::release() const {
    const std::lock_guard<std::mutex> hold(m_gate->lock);
    // With nobody waiting, the count is not advanced, so a release cannot be saved up for a later
    // look.
    if (m_gate->waiting == 0) return;
    ++m_gate->opened;
    m_gate->changed.notify_all();
}
