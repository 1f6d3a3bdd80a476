#include "ConverterQueue.h"

#include "ShellExe.h"
#include "platform/ProcessLauncher.h"

#include <QDir>

#include <algorithm>
#include <system_error>
#include <thread>

ConverterQueue::Job::~Job() = default;

ConverterQueue::ConverterQueue(int count, int workers, std::function<void(Job&)> prepare,
                               std::function<QStringList(const Job&)> command, std::function<bool()> stop)
    : m_count(count), m_workers(std::max(1, workers)), m_prepare(std::move(prepare)),
      m_command(std::move(command)), m_stop(std::move(stop)) {}

ConverterQueue::~ConverterQueue() {
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_quitting = true;
        m_toLaunch.clear(); // never launched: their jobs only go
    }
    m_changed.notify_all();
    if (m_launcher.joinable()) m_launcher.join();
}

int ConverterQueue::defaultWorkers() {
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("CORVALITH_WORKERS", &ok);
    if (ok && asked >= 1) return asked;
    return std::max(1, int(std::thread::hardware_concurrency()));
}

int ConverterQueue::slotCount(int workers) {
    // The picture being placed keeps its bitmap in its slot while `workers` more are converted.
    return workers > 1 ? workers + 1 : 1;
}

QString ConverterQueue::slotFolder(const QString& workFolder, int n, int workers) {
    return workFolder + QDir::separator() + QString::number((n - 1) % slotCount(workers));
}

void ConverterQueue::startNext() {
    auto job = std::make_unique<Job>();
    job->n = m_nextToStart++;
    Job& added = *job;
    m_jobs.push_back(std::move(job));
    if (m_workers > 1 && !m_launcher.joinable()) {
        try {
            m_launcher = std::thread([this] { launchInOrder(); });
        } catch (const std::system_error&) {
            m_workers = 1; // no thread to be had: everything on this one, one picture after another
        }
    }
    if (m_workers == 1) return launch(added);
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_toLaunch.push_back(&added);
    }
    m_changed.notify_all();
}

void ConverterQueue::launch(Job& job) {
    try {
        m_prepare(job);
        if (!job.failure && job.convert) {
            job.started = QDeadlineTimer::current();
            job.process =
                ShellExe::Start(m_command(job), ShellExe::HiddenWindowStyle, true, &job.startFailure);
        }
    } catch (...) {
        job.launchFailure = std::current_exception();
    }
    const std::lock_guard<std::mutex> hold(m_lock);
    job.launched = true;
}

void ConverterQueue::launchInOrder() {
    std::unique_lock<std::mutex> hold(m_lock);
    for (;;) {
        m_changed.wait(hold, [this] { return m_quitting || !m_toLaunch.empty(); });
        if (m_quitting) return;
        Job* job = m_toLaunch.front();
        m_toLaunch.pop_front();
        hold.unlock();
        launch(*job);
        hold.lock();
        m_changed.notify_all();
    }
}

void ConverterQueue::settle(Job& job, bool cancel) {
    std::unique_lock<std::mutex> hold(m_lock);
    const auto queued = std::find(m_toLaunch.begin(), m_toLaunch.end(), &job);
    if (cancel && queued != m_toLaunch.end()) {
        m_toLaunch.erase(queued);
        return;
    }
    m_changed.wait(hold, [&job] { return job.launched; });
}

ConverterQueue::Job& ConverterQueue::take(int n) {
    while (!m_jobs.empty() && m_jobs.front()->n < n) {
        settle(*m_jobs.front(), true);
        m_jobs.pop_front(); // a picture whose turn was skipped: its converter is ended
    }
    // Picture n and those after it, as many as there are slots, are on their way.
    m_nextToStart = std::max(m_nextToStart, n);
    while (m_nextToStart <= std::min(m_count, n + m_workers - 1))
        startNext();
    settle(*m_jobs.front(), false);
    if (m_jobs.front()->launchFailure) std::rethrow_exception(m_jobs.front()->launchFailure);
    return *m_jobs.front();
}

qint32 ConverterQueue::finish(Job& job, QString* errors) {
    const qint32 result =
        job.process ? ShellExe::WaitForEnd(*job.process, job.started, errors, m_stop) : job.startFailure;
    // Its converter's core goes to the next picture while this one is placed: otherwise a converter
    // that ends during a placement would leave its core idle until the next turn. One worker stays
    // strictly one picture after another.
    if (m_workers > 1)
        while (m_nextToStart <= std::min(m_count, job.n + m_workers))
            startNext();
    return result;
}
