// The source reader against a plain loop over the same bytes: both read a 1 MB text statement
// by statement (comments in braces skipped, control characters as blanks, ';' ending a
// statement), split each statement into blank-separated tokens of at most 64 characters, the
// way a module's parser reads it, and add up what they deliver. Prints the median time of each,
// and of the reader used one character at a time for comparison, and, last,
// "ratio source <reader over plain loop>" for the token reading.
#include "foundation/containers/ram_array.h"
#include "foundation/source/par_source.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr size_t kLength = 1000000; // 1 MB: within the RAM array's limit of 1018576 bytes
constexpr int kRepetitions = 15;

// Statements of a netlist-like language, with comments and line ends inside statements.
std::string MakeText() {
    static const char* const pieces[] = {
        "PART U1 = 74HC00 {quad nand};\n",
        "NET CLK\n  U1.1 U2.3 R4.2;\n",
        "{ a comment\n  that spans lines }\n",
        "VALUE R4 = 4K7;\tPIN 12H;\n",
        "ATTR \"footprint\" = SO14 {{nested} braces};\n",
    };
    std::string text;
    text.reserve(kLength);
    for (size_t i = 0; text.size() < kLength; ++i) {
        text += pieces[i % 5];
    }
    text.resize(kLength);
    return text;
}

constexpr short kTokenMaximum = 64;

struct Sums {
    unsigned long characters = 0;
    unsigned long tokens = 0;
    unsigned long statements = 0;
    bool operator==(const Sums& o) const {
        return characters == o.characters && tokens == o.tokens && statements == o.statements;
    }
};

volatile unsigned long sink;

// The reader, used as a module's parser uses it: through its class interface, a token at a
// time.
Sums ReadTokens(ParSource& reader, RamArray& text) {
    Sums sums;
    char token[kTokenMaximum + 1];
    reader.ParOpen(nullptr, 0, &text, ParModeStatement, 0, 0);
    const ParCharSet all = *reader.ParCharsAllGet();
    while (!reader.ParFileEnd()) {
        while (!reader.ParStmtEnd()) {
            if (!reader.ParToken(token, all, kTokenMaximum)) {
                reader.ParCharNext();
                continue;
            }
            ++sums.tokens;
            for (const char* p = token; *p; ++p) {
                sums.characters += static_cast<unsigned char>(*p);
            }
        }
        if (!reader.ParFileEnd()) {
            ++sums.statements;
        }
        reader.ParStmtNext();
    }
    reader.ParClose();
    return sums;
}

// The reader one character at a time, for comparison: three calls for every character.
Sums ReadCharacters(ParSource& reader, RamArray& text) {
    Sums sums;
    reader.ParOpen(nullptr, 0, &text, ParModeStatement, 0, 0);
    while (!reader.ParFileEnd()) {
        while (!reader.ParStmtEnd()) {
            sums.characters += static_cast<unsigned char>(reader.ParCharCurrent());
            reader.ParCharNext();
        }
        if (!reader.ParFileEnd()) {
            ++sums.statements;
        }
        reader.ParStmtNext();
    }
    reader.ParClose();
    return sums;
}

// The same reading rules, written out as one loop over the bytes.
Sums ReadWithLoop(const std::string& text) {
    Sums sums;
    int depth = 0;
    bool content = false;
    bool comment = false;
    int tokenLength = 0;
    for (const char c : text) {
        if (c == '{') {
            ++depth;
            comment = true;
        } else if (depth > 0) {
            if (c == '}') {
                --depth;
            }
        } else if (c == ';') {
            if (content || !comment) {
                ++sums.statements;
                if (tokenLength > 0) {
                    ++sums.tokens;
                }
                tokenLength = 0;
            }
            content = false;
            comment = false;
        } else {
            content = true;
            const unsigned char u = static_cast<unsigned char>(c);
            if (u <= ' ') {
                if (tokenLength > 0) {
                    ++sums.tokens;
                }
                tokenLength = 0;
            } else {
                if (tokenLength == kTokenMaximum) {
                    ++sums.tokens;
                    tokenLength = 0;
                }
                ++tokenLength;
                sums.characters += u;
            }
        }
    }
    if (tokenLength > 0) {
        ++sums.tokens;
    }
    return sums;
}

template <typename Read> double Median(Read read) {
    std::vector<double> times;
    for (int repetition = 0; repetition < kRepetitions; ++repetition) {
        const auto start = std::chrono::steady_clock::now();
        const Sums sums = read();
        const auto stop = std::chrono::steady_clock::now();
        sink = sums.characters + sums.statements;
        times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main() {
    const std::string text = MakeText();
    RamArray array;
    array.RamInit(nullptr, static_cast<uint32_t>(text.size()));
    if (!array.RamAllocate()) {
        std::fprintf(stderr, "bench_source: cannot allocate the text\n");
        return 1;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        array[static_cast<uint32_t>(i)] = text[i];
    }
    ParSource reader(nullptr);
    // Both read the same: check once so the comparison is fair.
    const Sums bySource = ReadTokens(reader, array);
    const Sums byLoop = ReadWithLoop(text);
    if (!(bySource == byLoop)) {
        std::fprintf(stderr,
                     "bench_source: the readers disagree (%lu/%lu/%lu against %lu/%lu/%lu)\n",
                     bySource.characters, bySource.tokens, bySource.statements, byLoop.characters,
                     byLoop.tokens, byLoop.statements);
        return 1;
    }
    const double tokens = Median([&] { return ReadTokens(reader, array); });
    const double characters = Median([&] { return ReadCharacters(reader, array); });
    const double loop = Median([&] { return ReadWithLoop(text); });
    std::printf("text %zu bytes, %lu statements, %lu tokens\n", text.size(), byLoop.statements,
                byLoop.tokens);
    std::printf("source reader, by tokens      %.3f ms\n", tokens);
    std::printf("source reader, by characters  %.3f ms (ratio %.2f)\n", characters,
                characters / loop);
    std::printf("plain loop                    %.3f ms\n", loop);
    std::printf("ratio source %.2f\n", tokens / loop);
    return 0;
}
