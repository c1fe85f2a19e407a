// Lookups of neighbouring number keys: the dictionary, searched from its cursor outward,
// against std::unordered_map on the same keys in the same order. Before that, how the
// dictionary grows from 10^3 to 10^6 entries: inserting every key, looking every key up in a
// random order and in neighbouring order, beside std::unordered_map doing the same.
#include "foundation/containers/dictionary.h"

#include "bench/bench_timing.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

const int32_t keyCount = 10000;
const int repetitions = 101;

// One pass looks up every key in order, upwards or downwards, so that each lookup is a
// neighbour of the one before it. Returns the nanoseconds the pass took.
template <typename Lookup> double pass(Lookup lookup, bool up, uintptr_t& sum) {
    const auto start = std::chrono::steady_clock::now();
    for (int32_t i = 0; i < keyCount; ++i)
        sum += (uintptr_t)lookup(up ? i : keyCount - 1 - i);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count();
}

// The times of one size: inserting the keys 0 to size-1, then looking all of them up in a
// random order, then in order.
struct GrowthTimes {
    double insert = 0;
    double random = 0;
    double neighbours = 0;
};

template <typename Map> GrowthTimes growthPass(int32_t size, uintptr_t& sum) {
    std::vector<int32_t> order(static_cast<size_t>(size));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(size));
    std::vector<int> values(static_cast<size_t>(size));
    Map map;
    GrowthTimes times;
    times.insert = timedNs([&] {
        for (int32_t key = 0; key < size; ++key)
            map.insert(key, &values[key]);
    });
    times.random = timedNs([&] {
        for (int32_t key : order)
            sum += (uintptr_t)map.find(key);
    });
    times.neighbours = timedNs([&] {
        for (int32_t key = 0; key < size; ++key)
            sum += (uintptr_t)map.find(key);
    });
    return times;
}

struct DictionaryMap {
    Dictionary dictionary;
    void insert(int32_t key, void* value) { dictionary.Insert(key, value); }
    void* find(int32_t key) { return dictionary.Find(key); }
};

struct UnorderedMap {
    std::unordered_map<int32_t, void*> map;
    void insert(int32_t key, void* value) { map.emplace(key, value); }
    void* find(int32_t key) {
        auto found = map.find(key);
        return found == map.end() ? nullptr : found->second;
    }
};

// The median times of a size over a few passes.
template <typename Map> GrowthTimes growthMedian(int32_t size, uintptr_t& sum) {
    std::vector<double> insert, random, neighbours;
    for (int pass = 0; pass < (size >= 1000000 ? 3 : 7); ++pass) {
        const GrowthTimes times = growthPass<Map>(size, sum);
        insert.push_back(times.insert);
        random.push_back(times.random);
        neighbours.push_back(times.neighbours);
    }
    return {median(insert), median(random), median(neighbours)};
}

void growthReport() {
    const int32_t sizes[] = {1000, 10000, 100000, 1000000};
    GrowthTimes dictionary[4], map[4];
    uintptr_t sum = 0;
    for (int i = 0; i < 4; ++i) {
        dictionary[i] = growthMedian<DictionaryMap>(sizes[i], sum);
        map[i] = growthMedian<UnorderedMap>(sizes[i], sum);
        const double n = sizes[i];
        std::printf("%7d entries, ns per key: dictionary insert %.1f, random lookup %.1f, "
                    "neighbouring lookup %.1f; unordered_map %.1f, %.1f, %.1f\n",
                    sizes[i], dictionary[i].insert / n, dictionary[i].random / n,
                    dictionary[i].neighbours / n, map[i].insert / n, map[i].random / n,
                    map[i].neighbours / n);
    }
    const auto line = [&](const char* what, double GrowthTimes::*part) {
        std::printf("growth of %s from %d to %d entries: dictionary %.3f, unordered_map %.3f\n",
                    what, sizes[0], sizes[3],
                    growth(sizes[0], dictionary[0].*part, sizes[3], dictionary[3].*part),
                    growth(sizes[0], map[0].*part, sizes[3], map[3].*part));
    };
    line("inserting every key", &GrowthTimes::insert);
    line("random lookups of every key", &GrowthTimes::random);
    line("neighbouring lookups of every key", &GrowthTimes::neighbours);
    // Every pass found every key.
    if (sum == 0)
        std::printf("lookups went wrong\n");
}

} // namespace

int main() {

    std::vector<int> values(keyCount);
    Dictionary dictionary;
    std::unordered_map<int32_t, void*> map;
    for (int32_t key = 0; key < keyCount; ++key) {
        dictionary.Insert(key, &values[key]);
        map.emplace(key, &values[key]);
    }
    auto findInDictionary = [&](int32_t key) { return dictionary.Find(key); };
    auto findInMap = [&](int32_t key) {
        auto found = map.find(key);
        return found == map.end() ? nullptr : found->second;
    };

    // The passes alternate, so both see the same conditions; the direction turns after every
    // pair of passes, so the first lookup of a pass is a neighbour of the last one before it.
    uintptr_t sum = 0;
    dictionary.Find(0);
    std::vector<double> dictionaryTimes;
    std::vector<double> mapTimes;
    for (int r = 0; r < repetitions; ++r) {
        const bool up = r % 2 == 0;
        dictionaryTimes.push_back(pass(findInDictionary, up, sum));
        mapTimes.push_back(pass(findInMap, up, sum));
    }
    uintptr_t expected = 0;
    for (int32_t key = 0; key < keyCount; ++key)
        expected += (uintptr_t)&values[key];
    if (sum != expected * 2 * repetitions) {
        std::printf("lookups went wrong\n");
        return 1;
    }

    // The growth runs after the comparison, whose heap they would scatter, and prints first.
    growthReport();
    const double dictionaryTime = median(dictionaryTimes);
    const double mapTime = median(mapTimes);
    std::printf("%d neighbouring lookups, median of %d passes\n", keyCount, repetitions);
    std::printf("dictionary     %.0f ns\n", dictionaryTime);
    std::printf("unordered_map  %.0f ns\n", mapTime);
    std::printf("ratio dictionary %.3f\n", dictionaryTime / mapTime);
    return 0;
}
