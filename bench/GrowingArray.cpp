// GrowingArray against std::vector: appending from empty, and removing by value with the
// last element moved into the hole (the way subscriber and entity lists shrink).
#include "shell/GrowingArray.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

// The array is built, grown from empty and destroyed inside the timed loop, so the figure holds
// every reallocation on the way to n as well as the stores.
void GrowingArrayAdd(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        GrowingArray<int> a;
        for (int i = 0; i < n; ++i) a.Add(i);
        // Handing the pointer to the benchmark library counts as a use of it, so the compiler
        // cannot drop the appends as dead work.
        benchmark::DoNotOptimize(a.items);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// No reserve here: the vector has to pay for its growth too, or the comparison with
// GrowingArrayAdd would be uneven.
void VectorAdd(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<int> v;
        for (int i = 0; i < n; ++i) v.push_back(i);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The same appends with pointer elements: on a 64-bit build 1024 of them take 8 KB where ints take
// 4 KB, so growing moves twice the bytes.
void GrowingArrayAddPointers(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    int dummy = 0;
    for (auto _ : state) {
        GrowingArray<int*> a;
        for (int i = 0; i < n; ++i) a.Add(&dummy + (i & 7));
        benchmark::DoNotOptimize(a.items);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void VectorAddPointers(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    int dummy = 0;
    for (auto _ : state) {
        std::vector<int*> v;
        for (int i = 0; i < n; ++i) v.push_back(&dummy + (i & 7));
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Removes every element, each time the one in the middle of what is left, so each removal
// searches about half the list.
void GrowingArrayRemoveCyclic(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    GrowingArray<int> source;
    source.Init(n);
    // The values 0 to n - 1 are distinct, so a search by value can match one slot only.
    for (int i = 0; i < n; ++i) source.Add(i);
    for (auto _ : state) {
        // The loop below empties its list, so each iteration needs a fresh copy of the source; the
        // pause keeps that copy out of the figure.
        state.PauseTiming();
        GrowingArray<int> a = source;
        state.ResumeTiming();
        while (a.count > 0) a.RemoveCyclic(a.items[a.count / 2]);
        benchmark::DoNotOptimize(a.count);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The same removal written out by hand on a vector: find the value, overwrite it with the last
// element, drop the last. The order of what is left is not kept.
void VectorRemoveSwapLast(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<int> source(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) source[static_cast<size_t>(i)] = i;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<int> v = source;
        state.ResumeTiming();
        while (!v.empty()) {
            // With 0 1 2 3 the middle is index 2: value 2 goes and 3 takes its place, leaving 0 1
            // 3. Next go 1, then 3, then 0.
            const int value = v[v.size() / 2];
            auto it = std::find(v.begin(), v.end(), value);
            if (it != v.end()) {
                *it = v.back();
                // The last element goes only after its value was copied into the hole. When the
                // hole is the last slot itself, the copy changes nothing and the pop alone removes
                // it.
                v.pop_back();
            }
        }
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The order-keeping alternative the game does not use, for scale.
void VectorRemoveErase(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<int> source(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) source[static_cast<size_t>(i)] = i;
    for (auto _ : state) {
        state.PauseTiming();
        // Each erase from this copy moves the whole tail down one place, where the swap moves a
        // single element.
        std::vector<int> v = source;
        state.ResumeTiming();
        while (!v.empty()) v.erase(std::find(v.begin(), v.end(), v[v.size() / 2]));
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(GrowingArrayAdd)->Arg(16)->Arg(1024)->Arg(65536);
BENCHMARK(VectorAdd)->Arg(16)->Arg(1024)->Arg(65536);
BENCHMARK(GrowingArrayAddPointers)->Arg(1024);
BENCHMARK(VectorAddPointers)->Arg(1024);
// Smaller sizes than for the appends, since the searches add up with the square of n: about 1,000
// comparisons for 64 elements, about 262,000 for 1024.
BENCHMARK(GrowingArrayRemoveCyclic)->Arg(64)->Arg(1024);
BENCHMARK(VectorRemoveSwapLast)->Arg(64)->Arg(1024);
BENCHMARK(VectorRemoveErase)->Arg(64)->Arg(1024);

BENCHMARK_MAIN();
