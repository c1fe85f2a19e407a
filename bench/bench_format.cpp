// The formatting engine against the C library's snprintf, on a mix of the conversions the
// framework's messages and traces use most. Prints the median time per mixed round of each and,
// last, "ratio format <engine over snprintf>".
#include "foundation/strings/str_format.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

struct Values {
    int number;
    const char* name;
    int count;
    const char* tag;
    unsigned flags;
    char letter;
    int big;
};

const Values kValues[8] = {
    {1, "Schematic", 42, "Win", 0x1f, 'a', 123456},
    {-17, "U12", 7, "Pic", 0xdeadbeef, 'b', -98765},
    {300, "Sheet 1", 12345, "Sht", 0, 'c', 2147483647},
    {0, "", -3, "Tsk", 0x80, 'd', 0},
    {99999, "Netlist export", 8, "Edt", 0x7fff, 'e', -1},
    {5, "R1", 100, "Dbg", 0xabc, 'f', 65536},
    {-2147483647, "Library parts", 0, "Err", 1, 'g', 31},
    {77, "Connector J4", 321, "Men", 0x10000, 'h', 1000000},
};

constexpr int kRounds = 20000;
constexpr int kRepetitions = 15;

volatile int sink;

// One round formats three texts: a message with most conversions, a short trace and a literal.
int engineRound(const Values& v, char* buffer) {
    int total = Strsprintf(buffer, "Item %d: %s (%5d) [%-8s] flags %x key %c size %ld", v.number,
                           v.name, v.count, v.tag, v.flags, v.letter, v.big);
    total += Strsprintf(buffer, "%s: window %d of %d", v.tag, v.count, v.number);
    total += Strsprintf(buffer, "Loading the modules of the tool folder");
    return total;
}

int libraryRound(const Values& v, char* buffer) {
    int total =
        std::snprintf(buffer, 256, "Item %d: %s (%5d) [%-8s] flags %x key %c size %ld", v.number,
                      v.name, v.count, v.tag, v.flags, v.letter, static_cast<long>(v.big));
    total += std::snprintf(buffer, 256, "%s: window %d of %d", v.tag, v.count, v.number);
    total += std::snprintf(buffer, 256, "Loading the modules of the tool folder");
    return total;
}

// Median nanoseconds per round.
template <typename Round> double measure(Round round) {
    char buffer[256];
    std::vector<double> times;
    for (int repetition = 0; repetition < kRepetitions; ++repetition) {
        int total = 0;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRounds; ++i)
            total += round(kValues[i & 7], buffer);
        auto stop = std::chrono::steady_clock::now();
        sink = total;
        times.push_back(std::chrono::duration<double, std::nano>(stop - start).count() / kRounds);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main() {
    // Both produce the same texts; check once so the comparison is fair.
    char a[256];
    char b[256];
    for (const Values& v : kValues) {
        engineRound(v, a);
        libraryRound(v, b);
        Strsprintf(a, "Item %d: %s (%5d) [%-8s] flags %x key %c size %ld", v.number, v.name,
                   v.count, v.tag, v.flags, v.letter, v.big);
        std::snprintf(b, sizeof b, "Item %d: %s (%5d) [%-8s] flags %x key %c size %ld", v.number,
                      v.name, v.count, v.tag, v.flags, v.letter, static_cast<long>(v.big));
        if (std::string_view(a) != std::string_view(b)) {
            std::printf("outputs differ: '%s' and '%s'\n", a, b);
            return 1;
        }
    }
    measure(engineRound); // warm-up
    double engine = measure(engineRound);
    double library = measure(libraryRound);
    std::printf("Strsprintf median per round: %.1f ns\n", engine);
    std::printf("snprintf median per round: %.1f ns\n", library);
    std::printf("ratio format %.3f\n", engine / library);
    return 0;
}
