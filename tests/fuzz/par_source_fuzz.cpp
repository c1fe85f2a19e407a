// The source reader on arbitrary bytes, in line mode and in statement mode, with and without
// kept control characters: a full statement-by-statement read, then a run of operations chosen
// by the bytes themselves. Checks that a statement step delivers 0 exactly at a statement or
// file end and that the position stays within the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "foundation/containers/ram_array.h"
#include "foundation/source/par_source.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckStatementStep(ParSource& reader) {
    Check((reader.ParCharCurrent() == 0) == (reader.ParStmtEnd() != 0));
}

void ReadAll(ParSource& reader, size_t size) {
    // Every statement step consumes at least one byte or sets an end flag.
    for (size_t guard = 0; !reader.ParFileEnd(); ++guard) {
        Check(guard <= 2 * size + 2);
        if (reader.ParStmtEnd()) {
            reader.ParStmtNext();
        } else {
            reader.ParCharNext();
        }
        CheckStatementStep(reader);
    }
}

// Reading forward examines every byte once, but each repositioning may make the reader scan the
// rest of the text again (a comment never closed is skipped to the end, and a seek keeps the
// comment depth): a run of operations that grows with the text may reposition only so often,
// or a run would cost the square of the text's length.
constexpr int repositionLimit = 64;

void Operations(ParSource& reader, const uint8_t* data, size_t size) {
    const int32_t length = static_cast<int32_t>(size);
    char buffer[65];
    int repositions = 0;
    for (size_t i = 0; i < 4 * size + 16; ++i) {
        uint8_t op = size ? data[i % size] : 0;
        // Backspace, seek and seek to the current place reposition; past the limit they read on.
        const bool repositioning = op % 12 == 8 || op % 12 == 9 || op % 12 == 11;
        if (repositioning && ++repositions > repositionLimit)
            op = 0;
        switch (op % 12) {
        case 0:
            reader.ParCharNext();
            CheckStatementStep(reader);
            break;
        case 1:
            reader.ParCharNextEscape();
            break;
        case 2:
            reader.ParStmtNext();
            CheckStatementStep(reader);
            break;
        case 3:
            reader.ParToken(buffer, *reader.ParCharsAllGet(), 64);
            break;
        case 4:
            reader.ParToken(buffer, *reader.ParCharsSrcNameGet(), op % 65);
            break;
        case 5: {
            short value;
            reader.ParShort(&value);
            break;
        }
        case 6: {
            int32_t value;
            reader.ParLong(&value);
            break;
        }
        case 7:
            reader.ParBlanksSkip();
            break;
        case 8:
            reader.ParBackspace();
            break;
        case 9:
            reader.ParSeek(static_cast<int32_t>((op * 7919u) % (size + 3)) - 1);
            CheckStatementStep(reader);
            break;
        case 10: {
            ParCharSet set;
            const short capacity = static_cast<short>(std::min<size_t>(op % 9, size));
            reader.ParCharSetInit(&set, reinterpret_cast<const char*>(data), capacity);
            reader.ParToken(buffer, set, 64);
            break;
        }
        default:
            reader.ParSeek(reader.ParTell());
            break;
        }
        Check(reader.ParTell() >= -1 && reader.ParTell() < length + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) {
        return 0;
    }
    RamArray text;
    text.RamInit(nullptr, static_cast<uint32_t>(size));
    if (!text.RamAllocate()) {
        return 0;
    }
    for (size_t i = 0; i < size; ++i) {
        text[static_cast<uint32_t>(i)] = static_cast<char>(data[i]);
    }
    ParSource reader(nullptr);
    for (ParMode mode : {ParModeLine, ParModeStatement}) {
        for (short keep = 0; keep < 2; ++keep) {
            Check(reader.ParOpen(nullptr, 0, &text, mode, 0, keep) == 0);
            ReadAll(reader, size);
            Check(reader.ParOpen(nullptr, 0, &text, mode, 0, keep) == 0);
            Operations(reader, data, size);
            reader.ParClose();
        }
    }
    return 0;
}
