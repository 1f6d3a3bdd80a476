#include "ConverterQueue.h"

#include "ShellExe.h"
#include "platform/ProcessLauncher.h"

#include <QDir>

#include <algorithm>
#include <thread>

ConverterQueue::Job::~Job() = default;

ConverterQueue::ConverterQueue(int count, int workers, std::function<void(Job&)> prepare,
                               std::function<QString(const Job&)> commandLine, std::function<bool()> stop)
    : m_count(count), m_workers(std::max(1, workers)), m_prepare(std::move(prepare)),
      m_commandLine(std::move(commandLine)), m_stop(std::move(stop)) {}

ConverterQueue::~ConverterQueue() = default;

int ConverterQueue::defaultWorkers() {
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("CORVALITH_WORKERS", &ok);
    if (ok && asked >= 1) return asked;
    return std::max(1, int(std::thread::hardware_concurrency()));
}

QString ConverterQueue::slotFolder(const QString& workFolder, int n, int workers) {
    // The picture being placed keeps its bitmap in its slot while `workers` more are converted.
    const int slotCount = workers > 1 ? workers + 1 : 1;
    return workFolder + QDir::separator() + QString::number((n - 1) % slotCount);
}

void ConverterQueue::startNext() {
    auto job = std::make_unique<Job>();
    job->n = m_nextToStart++;
    m_prepare(*job);
    if (!job->failure && job->convert) {
        job->started = QDeadlineTimer::current();
        job->process =
            ShellExe::Start(m_commandLine(*job), ShellExe::HiddenWindowStyle, true, &job->startFailure);
    }
    m_jobs.push_back(std::move(job));
}

ConverterQueue::Job& ConverterQueue::take(int n) {
    while (!m_jobs.empty() && m_jobs.front()->n < n)
        m_jobs.pop_front(); // a picture whose turn was skipped: its converter is ended
    // Picture n and those after it, as many as there are slots, are on their way.
    m_nextToStart = std::max(m_nextToStart, n);
    while (m_nextToStart <= std::min(m_count, n + m_workers - 1))
        startNext();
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
