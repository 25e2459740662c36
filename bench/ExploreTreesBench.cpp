// The grouping trees of the relation explorer filled with 100000 distinct
// keys, in ascending, descending and shuffled order, then walked once. The
// ascending and descending orders make the tree a chain; each insertion
// still finds its place through the balanced index. Goal: well under 0.1 s
// for each order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "document/ExploreTrees.h"

namespace {

constexpr int kKeyCount = 100000;

enum class KeyOrder { Ascending, Descending, Shuffled };

std::vector<int> CellsInOrder(KeyOrder order)
{
    // Cells three apart: no two keys meet, so each makes a node of its own.
    std::vector<int> cells(kKeyCount);
    std::iota(cells.begin(), cells.end(), 0);
    for (int& c : cells)
        c *= 3;
    if (order == KeyOrder::Descending)
        std::reverse(cells.begin(), cells.end());
    if (order == KeyOrder::Shuffled)
        std::shuffle(cells.begin(), cells.end(), std::mt19937(12345));
    return cells;
}

void BM_LengthTreeOf100000Keys(benchmark::State& state)
{
    const std::vector<int> cells = CellsInOrder(static_cast<KeyOrder>(state.range(0)));
    long long walked = 0;
    for (auto _ : state) {
        CLengthTree tree;
        for (int i = 0; i < kKeyCount; ++i) {
            const int key[2] = {cells[static_cast<size_t>(i)] / 100000, cells[static_cast<size_t>(i)] % 100000};
            tree.Insert(key, &i);
        }
        walked = 0;
        tree.Walk([&walked](const CLengthTree::Node& node) { walked += node.value[0]; });
        benchmark::DoNotOptimize(walked);
        state.counters["nodes"] = tree.GetNodeCount();
    }
}
BENCHMARK(BM_LengthTreeOf100000Keys)
    ->Arg(static_cast<int>(KeyOrder::Ascending))
    ->Arg(static_cast<int>(KeyOrder::Descending))
    ->Arg(static_cast<int>(KeyOrder::Shuffled))
    ->ArgName("order")
    ->Unit(benchmark::kMillisecond);

// Every key four times: the later candidates join the first one's node
// through its own cell or a neighbouring one.
void BM_CircleTreeOf100000KeysMetFourTimes(benchmark::State& state)
{
    const std::vector<int> cells = CellsInOrder(static_cast<KeyOrder>(state.range(0)));
    for (auto _ : state) {
        CCircleTree tree;
        for (int round = 0; round < 4; ++round) {
            const int step = round % 2 == 0 ? 0 : (round == 1 ? 1 : -1);
            for (int i = 0; i < kKeyCount; ++i) {
                const int c = cells[static_cast<size_t>(i)];
                const int key[6] = {0, c, 1, c + step, 2, c};
                tree.Insert(key, &i);
            }
        }
        benchmark::DoNotOptimize(tree.GetRoot());
        state.counters["nodes"] = tree.GetNodeCount();
    }
}
BENCHMARK(BM_CircleTreeOf100000KeysMetFourTimes)
    ->Arg(static_cast<int>(KeyOrder::Ascending))
    ->Arg(static_cast<int>(KeyOrder::Shuffled))
    ->ArgName("order")
    ->Unit(benchmark::kMillisecond);

} // namespace
