// Lookups of neighbouring number keys: the dictionary, searched from its cursor outward,
// against std::unordered_map on the same keys in the same order.
#include "bench/bench_timing.h"
#include "foundation/containers/dictionary.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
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

    const double dictionaryTime = median(dictionaryTimes);
    const double mapTime = median(mapTimes);
    std::printf("%d neighbouring lookups, median of %d passes\n", keyCount, repetitions);
    std::printf("dictionary     %.0f ns\n", dictionaryTime);
    std::printf("unordered_map  %.0f ns\n", mapTime);
    std::printf("ratio dictionary %.3f\n", dictionaryTime / mapTime);
    return 0;
}
