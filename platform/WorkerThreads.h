#pragma once
// The processor's other cores, lent to a job that splits into parts that
// touch disjoint data (the rows of a picture, say): the parts run on a few
// threads kept for the process and on the caller, which returns when every
// part is done. Whatever the number of threads, each part runs once, so a job
// whose parts are independent ends the same on one core as on many.
#include <atomic>
#include <climits>
#include <functional>

namespace kvl_workers {

// How many threads a job runs on, the caller's among them: the cores this
// process may run on that other threads leave free, at most kMostThreads;
// or the count set.
int Threads();
constexpr int kMostThreads = 8;

// Runs part(i) for every i in [0, parts) and returns when all have run. A
// job begun inside a part, or while another thread's job runs, runs on its
// caller alone. The first exception a part throws is thrown again here, once
// every other part has run.
void RunParts(int parts, const std::function<void(int)>& part);

// Helpers that run beside their caller while it goes on: up to helpers
// threads each run work (one that comes first may run it again once it
// returns). Join, or the crew's end, waits for those that have begun; the
// others never run it, so work the caller cannot leave undone it does
// itself before Join (as the picture's stream does). While a crew
// lives, jobs run on their callers alone; a crew begun inside a part or
// while another job or crew runs gets no helpers, and its caller does the
// work itself.
class Crew {
public:
    Crew(int helpers, std::function<void()> work);
    ~Crew();
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;

    int Helpers() const { return m_helpers; }
    // Waits for the helpers; throws the first exception work threw.
    void Join();

private:
    std::function<void()> m_work;
    std::function<void(int)> m_part;
    int m_helpers = 0;
};

// A count that threads sleep on until it moves, news for them: the thread
// with news rings; one with nothing to do notes the rings heard, looks for
// work once more and, finding none, waits past them. No ring after Heard is
// missed: Wait returns at once when the count moved since. A waiter costs no
// processor time while it sleeps, and a ring with no one asleep makes no
// call to the system.
class Bell {
public:
    unsigned Heard() const { return m_rings.load(std::memory_order_seq_cst); }
    // Moves the count and wakes up to wake of the threads asleep on it.
    void Ring(int wake = INT_MAX);
    // Sleeps until the count is no longer heard.
    void Wait(unsigned heard);
    // How many threads sleep on it now (or are about to).
    int Sleepers() const { return m_sleepers.load(std::memory_order_seq_cst); }

private:
    std::atomic<unsigned> m_rings{0};
    std::atomic<int> m_sleepers{0};
};

// Exactly n threads from now on, at most kMostThreads, whatever the cores and
// their load (1: every job on its caller alone); 0 goes back to counting the
// free cores. For the tests and the benchmarks.
void SetThreadCount(int n);

} // namespace kvl_workers
