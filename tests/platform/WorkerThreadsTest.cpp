// A job's parts run once each, whatever the number of threads, and the job
// returns when all have run: on the caller alone, on several threads, from
// inside a part, and from two threads at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/WorkerThreads.h"

namespace {

class WorkerThreadsTest : public ::testing::Test {
protected:
    void TearDown() override { kvl_workers::SetThreadCount(0); }
};

// A thread notes the rings heard, looks for its news and sleeps past them: a
// ring between the look and the sleep must wake it. Two threads hand a turn
// to and fro many times, each sleeping until the other's ring (one lost ring
// would stop both for good); then several sleepers, all woken by one ring.
TEST_F(WorkerThreadsTest, ABellRungAfterItWasHeardWakesItsSleepers)
{
    constexpr int kTurns = 20000;
    kvl_workers::Bell ping;
    kvl_workers::Bell pong;
    std::atomic<int> asked{0};
    std::atomic<int> answered{0};
    const auto await = [](kvl_workers::Bell& bell, const std::atomic<int>& turn, int wanted) {
        for (;;) {
            const unsigned heard = bell.Heard();
            if (turn.load() >= wanted)
                return;
            bell.Wait(heard);
        }
    };
    std::thread other([&] {
        for (int i = 1; i <= kTurns; ++i) {
            await(ping, asked, i);
            answered.store(i);
            pong.Ring(1);
        }
    });
    for (int i = 1; i <= kTurns; ++i) {
        asked.store(i);
        ping.Ring(1);
        await(pong, answered, i);
    }
    other.join();
    EXPECT_EQ(answered.load(), kTurns);
    EXPECT_EQ(ping.Sleepers(), 0);
    EXPECT_EQ(pong.Sleepers(), 0);

    std::atomic<int> go{0};
    std::atomic<int> woken{0};
    std::vector<std::thread> sleepers;
    for (int i = 0; i < 4; ++i)
        sleepers.emplace_back([&] {
            await(ping, go, 1);
            woken.fetch_add(1);
        });
    go.store(1);
    ping.Ring();
    for (std::thread& t : sleepers)
        t.join();
    EXPECT_EQ(woken.load(), 4);
    EXPECT_EQ(ping.Sleepers(), 0);
}

TEST_F(WorkerThreadsTest, EveryPartRunsOnceBeforeTheJobReturns)
{
    for (int limit : {1, 2, 3, kvl_workers::kMostThreads}) {
        kvl_workers::SetThreadCount(limit);
        EXPECT_EQ(kvl_workers::Threads(), limit);
        for (int parts : {0, 1, 2, 7, 100, 1000}) {
            std::vector<std::atomic<int>> runs(static_cast<size_t>(parts));
            kvl_workers::RunParts(parts, [&](int i) { runs[static_cast<size_t>(i)].fetch_add(1); });
            for (int i = 0; i < parts; ++i)
                ASSERT_EQ(runs[static_cast<size_t>(i)].load(), 1) << "part " << i << " of " << parts << ", limit " << limit;
        }
    }
}

TEST_F(WorkerThreadsTest, PartsShareTheThreadsSet)
{
    kvl_workers::SetThreadCount(4);
    std::mutex mutex;
    std::set<std::thread::id> seen;
    // Parts long enough for the helpers to wake and take some.
    kvl_workers::RunParts(64, [&](int) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const std::lock_guard<std::mutex> lock(mutex);
        seen.insert(std::this_thread::get_id());
    });
    EXPECT_GT(seen.size(), 1U);
    kvl_workers::SetThreadCount(1);
    seen.clear();
    kvl_workers::RunParts(8, [&](int) {
        const std::lock_guard<std::mutex> lock(mutex);
        seen.insert(std::this_thread::get_id());
    });
    EXPECT_EQ(seen, std::set<std::thread::id>{std::this_thread::get_id()});
}

// Left to itself, the count is what the free cores allow: one at least.
TEST_F(WorkerThreadsTest, TheCountFollowsTheFreeCores)
{
    kvl_workers::SetThreadCount(0);
    const int threads = kvl_workers::Threads();
    EXPECT_GE(threads, 1);
    EXPECT_LE(threads, std::min<int>(kvl_workers::kMostThreads, std::max(1u, std::thread::hardware_concurrency())));
    kvl_workers::SetThreadCount(kvl_workers::kMostThreads + 5);
    EXPECT_EQ(kvl_workers::Threads(), kvl_workers::kMostThreads);
}

TEST_F(WorkerThreadsTest, AJobInsideAPartRunsOnThatPartsThread)
{
    kvl_workers::SetThreadCount(4);
    std::atomic<int> inner{0};
    std::atomic<int> elsewhere{0};
    kvl_workers::RunParts(16, [&](int) {
        const std::thread::id outer = std::this_thread::get_id();
        kvl_workers::RunParts(5, [&](int) {
            inner.fetch_add(1);
            if (std::this_thread::get_id() != outer)
                elsewhere.fetch_add(1);
        });
    });
    EXPECT_EQ(inner.load(), 16 * 5);
    EXPECT_EQ(elsewhere.load(), 0);
}

TEST_F(WorkerThreadsTest, TwoCallersAtOnceBothFinish)
{
    kvl_workers::SetThreadCount(4);
    std::atomic<int> runs{0};
    const auto job = [&] {
        for (int round = 0; round < 50; ++round)
            kvl_workers::RunParts(20, [&](int) { runs.fetch_add(1); });
    };
    std::thread other(job);
    job();
    other.join();
    EXPECT_EQ(runs.load(), 2 * 50 * 20);
}

TEST_F(WorkerThreadsTest, APartsExceptionReachesTheCallerOnceEveryPartHasRun)
{
    for (int limit : {1, kvl_workers::kMostThreads}) {
        kvl_workers::SetThreadCount(limit);
        std::atomic<int> runs{0};
        EXPECT_THROW(kvl_workers::RunParts(40,
                                           [&](int i) {
                                               runs.fetch_add(1);
                                               if (i % 10 == 3)
                                                   throw std::runtime_error("part failed");
                                           }),
                     std::runtime_error);
        EXPECT_EQ(runs.load(), 40) << "limit " << limit;
        // The threads serve the next job as before.
        std::atomic<int> after{0};
        kvl_workers::RunParts(30, [&](int) { after.fetch_add(1); });
        EXPECT_EQ(after.load(), 30);
    }
}

// A crew's helpers run beside their caller, which goes on meanwhile; while
// it lives, a job runs on its caller alone and a second crew gets no
// helpers; Join waits for the helpers that have begun and passes on what
// the work threw.
TEST_F(WorkerThreadsTest, ACrewRunsBesideItsCallerAndHoldsTheThreadsUntilJoined)
{
    kvl_workers::SetThreadCount(4);
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> begun{0};
    std::atomic<int> runs{0};
    std::atomic<bool> go{false};
    std::atomic<int> onCaller{0};
    {
        kvl_workers::Crew crew(3, [&] {
            if (std::this_thread::get_id() == caller)
                onCaller.fetch_add(1);
            begun.fetch_add(1);
            while (!go.load())
                std::this_thread::yield();
            runs.fetch_add(1);
        });
        ASSERT_EQ(crew.Helpers(), 3);
        while (begun.load() < 3)
            std::this_thread::yield();
        // The helpers wait for go: the caller goes on without them.
        std::set<std::thread::id> seen;
        kvl_workers::RunParts(8, [&](int) { seen.insert(std::this_thread::get_id()); });
        EXPECT_EQ(seen, std::set<std::thread::id>{caller});
        kvl_workers::Crew second(3, [] {});
        EXPECT_EQ(second.Helpers(), 0);
        go.store(true);
        crew.Join();
        EXPECT_EQ(runs.load(), 3);
    }
    EXPECT_EQ(onCaller.load(), 0);
    std::atomic<bool> failed{false};
    kvl_workers::Crew failing(2, [&] {
        failed.store(true);
        throw std::runtime_error("work failed");
    });
    ASSERT_EQ(failing.Helpers(), 2);
    while (!failed.load())
        std::this_thread::yield();
    EXPECT_THROW(failing.Join(), std::runtime_error);
    // Joined: the threads take the next job.
    std::atomic<int> after{0};
    kvl_workers::RunParts(30, [&](int) { after.fetch_add(1); });
    EXPECT_EQ(after.load(), 30);
}

} // namespace
