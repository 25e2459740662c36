#include "platform/WorkerThreads.h"

#include <fcntl.h>
#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace kvl_workers {

namespace {

std::atomic<int> s_fixed{0};
constexpr long long kLoadReadEveryMs = 20;
thread_local bool t_inPart = false;
thread_local bool t_holdsPool = false; // this thread began the job that runs

int Cores()
{
    static const int cores = [] {
        cpu_set_t set;
        CPU_ZERO(&set);
        if (sched_getaffinity(0, sizeof set, &set) == 0)
            return std::max(1, CPU_COUNT(&set));
        return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }();
    return cores;
}

// How many threads of other programs (and of ours) run or wait for a core
// now, as the kernel counts them in /proc/loadavg; -1 when it cannot be read.
int RunningNow()
{
    const int fd = ::open("/proc/loadavg", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char text[128];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0)
        return -1;
    text[n] = '\0';
    // "0.81 0.72 0.68 2/345 12345": the fourth field's first number.
    const char* at = text;
    for (int field = 0; field < 3 && at != nullptr; ++field) {
        at = std::strchr(at, ' ');
        if (at != nullptr)
            ++at;
    }
    if (at == nullptr)
        return -1;
    char* end = nullptr;
    const long running = std::strtol(at, &end, 10);
    return end != at && *end == '/' && running >= 0 ? static_cast<int>(std::min(running, 1L << 20)) : -1;
}

// The cores the others leave free, the caller's own among them: a part given
// to a thread that then waits for a core would hold up the whole job. Read
// again at most every few milliseconds: a repaint asks at each frame.
int FreeCores()
{
    using Clock = std::chrono::steady_clock;
    static std::atomic<long long> s_readAt{LLONG_MIN / 2};
    static std::atomic<int> s_free{0};
    const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
    if (now - s_readAt.load(std::memory_order_relaxed) >= kLoadReadEveryMs) {
        const int running = RunningNow();
        // The caller runs: it is one of those counted.
        s_free.store(running < 0 ? Cores() : std::clamp(Cores() - (running - 1), 1, Cores()),
                     std::memory_order_relaxed);
        s_readAt.store(now, std::memory_order_relaxed);
    }
    return s_free.load(std::memory_order_relaxed);
}

// The threads beside the caller, started at the first job that wants them
// and stopped when the process ends. One job runs at a time.
class Pool {
public:
    ~Pool()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }

    // False, running nothing, while another job runs.
    bool TryRun(int parts, int threads, const std::function<void(int)>& part)
    {
        if (!TryStart(parts, threads - 1, part))
            return false;
        Work(part, parts);
        Finish();
        return true;
    }

    // The job begun on helpers threads beside the caller, which goes on;
    // false while another job runs. Finish ends it.
    bool TryStart(int parts, int helpers, const std::function<void(int)>& part)
    {
        if (t_holdsPool || !m_running.try_lock())
            return false;
        t_holdsPool = true;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            while (static_cast<int>(m_threads.size()) < helpers)
                m_threads.emplace_back([this] { Serve(); });
            m_part = &part;
            m_parts = parts;
            m_helpers = helpers;
            m_started = 0;
            m_next.store(0, std::memory_order_relaxed);
            m_error = nullptr;
            ++m_generation;
        }
        // As many woken as the job wants: a thread woken for nothing costs
        // a core's time. One woken that finds the job's places taken sleeps
        // again; one not yet asleep sees the job when it looks.
        for (int i = 0; i < helpers; ++i)
            m_wake.notify_one();
        return true;
    }

    // Waits for the helpers of the job begun, and throws what a part threw.
    void Finish()
    {
        std::exception_ptr error;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_done.wait(lock, [this] { return m_active == 0; });
            m_part = nullptr;
            error = m_error;
        }
        t_holdsPool = false;
        m_running.unlock();
        if (error)
            std::rethrow_exception(error);
    }

private:
    void Work(const std::function<void(int)>& part, int parts)
    {
        t_inPart = true;
        for (int i; (i = m_next.fetch_add(1, std::memory_order_relaxed)) < parts;) {
            try {
                part(i);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(m_mutex);
                if (!m_error)
                    m_error = std::current_exception();
            }
        }
        t_inPart = false;
    }

    // A helper's life: each job it is woken for, while the job is on and
    // wants more helpers than it has.
    void Serve()
    {
        unsigned long long seen = 0;
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stop || (m_generation != seen && m_part != nullptr); });
            if (m_stop)
                return;
            seen = m_generation;
            if (m_started >= m_helpers)
                continue;
            ++m_started;
            const std::function<void(int)>& part = *m_part;
            const int parts = m_parts;
            ++m_active;
            lock.unlock();
            Work(part, parts);
            lock.lock();
            if (--m_active == 0)
                m_done.notify_all();
        }
    }

    std::mutex m_running; // held by the job's caller while it runs
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::vector<std::thread> m_threads;
    const std::function<void(int)>* m_part = nullptr;
    int m_parts = 0;
    int m_helpers = 0;
    int m_started = 0; // helpers that took the job
    int m_active = 0;
    unsigned long long m_generation = 0;
    bool m_stop = false;
    std::exception_ptr m_error;
    std::atomic<int> m_next{0};
};

Pool& ThePool()
{
    static Pool pool;
    return pool;
}

} // namespace

int Threads()
{
    const int fixed = s_fixed.load(std::memory_order_relaxed);
    return fixed > 0 ? fixed : std::min(FreeCores(), kMostThreads);
}

void RunParts(int parts, const std::function<void(int)>& part)
{
    const int threads = std::min(Threads(), parts);
    if (threads > 1 && !t_inPart && ThePool().TryRun(parts, threads, part))
        return;
    const bool outer = !t_inPart;
    t_inPart = true;
    struct Restore {
        bool outer;
        ~Restore()
        {
            if (outer)
                t_inPart = false;
        }
    } restore{outer};
    std::exception_ptr error;
    for (int i = 0; i < parts; ++i) {
        try {
            part(i);
        } catch (...) {
            if (!error)
                error = std::current_exception();
        }
    }
    if (error)
        std::rethrow_exception(error);
}

Crew::Crew(int helpers, std::function<void()> work) : m_work(std::move(work))
{
    m_part = [this](int) { m_work(); };
    helpers = std::min(helpers, kMostThreads - 1);
    if (helpers > 0 && !t_inPart && ThePool().TryStart(helpers, helpers, m_part))
        m_helpers = helpers;
}

Crew::~Crew()
{
    try {
        Join();
    } catch (...) { // NOLINT(bugprone-empty-catch): a destructor throws nothing; Join reports it when called
    }
}

void Crew::Join()
{
    if (m_helpers == 0)
        return;
    m_helpers = 0;
    ThePool().Finish();
}

// The count is the futex's word: the kernel compares it with the count heard
// as it puts the thread to sleep, so a ring between the thread's last look
// and its sleep wakes it at once. The sleepers are counted before that last
// look and the ring reads them after moving the count (both in one order for
// all threads): either the ring sees the sleeper and wakes it, or the
// sleeper sees the ring and does not sleep.
static_assert(sizeof(std::atomic<unsigned>) == sizeof(uint32_t) && std::atomic<unsigned>::is_always_lock_free);

void Bell::Ring(int wake)
{
    m_rings.fetch_add(1, std::memory_order_seq_cst);
    if (wake > 0 && m_sleepers.load(std::memory_order_seq_cst) > 0)
        ::syscall(SYS_futex, reinterpret_cast<uint32_t*>(&m_rings), FUTEX_WAKE_PRIVATE, wake, nullptr, nullptr, 0);
}

void Bell::Wait(unsigned heard)
{
    m_sleepers.fetch_add(1, std::memory_order_seq_cst);
    while (m_rings.load(std::memory_order_seq_cst) == heard)
        ::syscall(SYS_futex, reinterpret_cast<uint32_t*>(&m_rings), FUTEX_WAIT_PRIVATE, heard, nullptr, nullptr, 0);
    m_sleepers.fetch_sub(1, std::memory_order_seq_cst);
}

void SetThreadCount(int n) { s_fixed.store(std::clamp(n, 0, kMostThreads), std::memory_order_relaxed); }

} // namespace kvl_workers
