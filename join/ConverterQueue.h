#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class ProcessLauncher;

// The pictures of a join converted ahead of the one being placed: up to `workers` converter runs go
// at once, and up to `workers` pictures are ahead of the one being placed, each picture in a working
// folder of its slot, so that every core is at work while the join still places its pictures
// strictly in list order. A picture's failures are kept with it and
// told when its turn comes, so the report reads as if the pictures were converted one by one.
// With more than one worker, a thread of the queue's own prepares the pictures and starts their
// converters, in list order: a start waits until the new program runs, and the thread that places
// the pictures need not wait with it.
class ConverterQueue {
public:
    // One picture on its way: the user's file the converter reads where it is, the bitmap the
    // converter makes of it in the picture's slot, and whatever failed before its converter could run
    // (the file missing or no ordinary file, a stale bitmap in the way, the start).
    struct Job {
        int n = 0;
        QString sourcePath;
        QString bitmapPath;
        std::exception_ptr failure; // what failed before the converter could run, and at which step
        int failureLine = 0;
        bool convert = true; // false: no converter is run for it
        std::unique_ptr<ProcessLauncher> process;
        qint32 startFailure = 0; // the result of a converter that could not be started
        QDeadlineTimer started;
        bool launched = false;            // prepared and its converter started (guarded by the queue's lock)
        std::exception_ptr launchFailure; // what failed outside the steps `prepare` answers for
        ~Job();
    };

    // `prepare(job)` does a picture's work up to its converter (job.n set): its source and bitmap
    // named, the source checked and the way cleared for its bitmap; a failure goes into the job.
    // `command(job)` is the converter and its arguments for it; both may run on the queue's thread.
    // Once `stop` answers true, a converter being waited for is ended.
    ConverterQueue(int count, int workers, std::function<void(Job&)> prepare,
                   std::function<QStringList(const Job&)> command, std::function<bool()> stop);
    ~ConverterQueue(); // converters still running are ended

    // The number of converter runs a join keeps going at once: CORVALITH_WORKERS when set to a
    // whole number of at least 1, else one for each core.
    static int defaultWorkers();

    // The job of picture `n` (from 1, in order), its converter started; the pictures after it start
    // as slots come free. Throws what its launch met beyond the failures kept in the job.
    Job& take(int n);
    // Waits for picture n's converter; answers its result (0: converted) and what it wrote to
    // standard error. With more than one worker the next picture's converter starts then.
    qint32 finish(Job& job, QString* errors);

    // The folder of picture n's slot inside `workFolder`.
    static QString slotFolder(const QString& workFolder, int n, int workers);
    // How many slots the pictures take turns in: picture n is the first in its slot when n is at most this.
    static int slotCount(int workers);

private:
    void startNext();
    void launch(Job& job); // prepares the job and starts its converter
    void launchInOrder();  // the queue's thread
    // Waits until `job` is launched, or takes it off the queue's list when it has not begun.
    void settle(Job& job, bool cancel);

    int m_count;
    int m_workers;
    std::function<void(Job&)> m_prepare;
    std::function<QStringList(const Job&)> m_command;
    std::function<bool()> m_stop;
    std::deque<std::unique_ptr<Job>> m_jobs; // started, in list order
    int m_nextToStart = 1;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<Job*> m_toLaunch; // handed to the queue's thread, in list order
    bool m_quitting = false;
    std::thread m_launcher;
};
