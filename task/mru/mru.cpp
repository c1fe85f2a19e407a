/*
 * Keeps a bounded list of texts, each with two numbers, ordered from newest to oldest, and carries
 * it between runs in the state file. A named list is filled by load() in the constructor and
 * written back by save() in the destructor, so changes made in between live in memory until then.
 * MruAdd does the ordering and trimming, and MruGet reads by position. Load and save use the same
 * numbered keys, where the index is the position in the list.
 */
#include "task/mru/mru.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/config/ini.h"

namespace {

// Owns its text, which must come from malloc or strdup because the destructor releases it with
// free. Deleting through a DoubleListElement pointer, as MruAdd does, still frees the text.
class MruEntry : public DoubleListElement {
public:
    MruEntry(char* ownText, uint16_t n, uint32_t v) : text(ownText), number(n), value(v) {}
    ~MruEntry() override { std::free(text); }

    char* text;
    uint16_t number;
    uint32_t value;
};

const char depthKey[] = "MruDepth";
// Texts are read with room for 127 characters.
const short textCapacity = 128;

void Key(char* key, size_t size, const char* stem, int index) {
    // The index is padded to three digits: 7 gives MruString007, while 1000 simply takes four.
    std::snprintf(key, size, "%s%3.3d", stem, index);
}

unsigned long Number(const char* section, const char* stem, int index) {
    char key[32];
    char value[32];
    Key(key, sizeof key, stem, index);
    IniGetString(eIniFileState, section, key, "0", value, sizeof value);
    return std::strtoul(value, nullptr, 10);
}

} // namespace

Mru::Mru(const char* listName, short listDepth) : name(), depth(listDepth) {
    if (listName) {
        // At most 63 characters are copied; the zero-filled array supplies the terminator.
        std::strncpy(name, listName, sizeof name - 1);
    }
    if (name[0] != '\0') {
        load();
    }
}

Mru::~Mru() {
    if (name[0] != '\0') {
        save();
    }
}

void Mru::load() {
    char text[textCapacity];
    if (IniGetString(eIniFileState, name, depthKey, "10", text, sizeof text)) {
        const long stored = std::strtol(text, nullptr, 10);
        // Clamped before narrowing, so a stored 40000 becomes 32767 instead of wrapping to a
        // negative depth.
        depth = static_cast<short>(std::max(-32768L, std::min(stored, 32767L)));
    }
    for (int i = 0; i < depth; ++i) {
        char key[32];
        Key(key, sizeof key, "MruString", i);
        IniGetString(eIniFileState, name, key, "", text, sizeof text);
        if (text[0] == '\0') {
            // A gap is skipped, not taken as the end: texts at 0 and 2 become positions 0 and 1,
            // and are saved there.
            continue;
        }
        const uint16_t number = static_cast<uint16_t>(Number(name, "MruShort", i));
        const uint32_t value = static_cast<uint32_t>(Number(name, "MruLong", i));
        char* copy = strdup(text);
        MruEntry* entry = copy ? new (std::nothrow) MruEntry(copy, number, value) : nullptr;
        if (!entry) {
            std::free(copy);
            return;
        }
        // Indexes run from newest to oldest, so appending keeps the order.
        entries.AttachAtTail(entry);
    }
}

void Mru::save() {
    char key[32];
    char value[32];
    std::snprintf(value, sizeof value, "%d", depth);
    IniSetString(eIniFileState, name, depthKey, value);
    // The list's cursor starts over after its end, so it is stepped only until then.
    entries.Reset();
    bool more = true;
    for (int i = 0; i < depth; ++i) {
        MruEntry* entry = more ? static_cast<MruEntry*>(entries.Next()) : nullptr;
        more = entry != nullptr;
        Key(key, sizeof key, "MruString", i);
        if (!entry) {
            // A text left at an index without an entry would come back at the next load as
            // a copy of an entry saved at a lower index: empty it.
            char old[textCapacity];
            // Emptying the text is enough, since load() skips an empty text before it reads the
            // numbers.
            if (IniGetString(eIniFileState, name, key, "", old, sizeof old) && old[0] != '\0') {
                IniSetString(eIniFileState, name, key, "");
            }
            continue;
        }
        IniSetString(eIniFileState, name, key, entry->text);
        Key(key, sizeof key, "MruShort", i);
        std::snprintf(value, sizeof value, "%u", static_cast<unsigned>(entry->number));
        IniSetString(eIniFileState, name, key, value);
        Key(key, sizeof key, "MruLong", i);
        std::snprintf(value, sizeof value, "%lu", static_cast<unsigned long>(entry->value));
        IniSetString(eIniFileState, name, key, value);
    }
}

short Mru::MruDepthGet() {
    return depth;
}

short Mru::MruItemCountGet() {
    return static_cast<short>(entries.NumberOfElements());
}

short Mru::MruAdd(const char* text, uint16_t number, uint32_t value) {
    if (!text || depth <= 0) {
        return 0;
    }
    entries.Reset();
    while (MruEntry* entry = static_cast<MruEntry*>(entries.Next())) {
        if (entry->number == number && entry->value == value &&
            std::strcmp(entry->text, text) == 0) {
            // The entry is relinked, not copied, so the count stays the same and no trimming is
            // needed.
            entries.Detach(entry);
            entries.AttachAtHead(entry);
            return 1;
        }
    }
    char* copy = strdup(text);
    MruEntry* entry = copy ? new (std::nothrow) MruEntry(copy, number, value) : nullptr;
    if (!entry) {
        std::free(copy);
        return 0;
    }
    entries.AttachAtHead(entry);
    // With depth 3 and three entries, the new one makes four and the tail goes. The depth is at
    // least 1 here, so the new head survives.
    while (entries.NumberOfElements() > depth) {
        DoubleListElement* last = entries.Last();
        entries.Detach(last);
        delete last;
    }
    return 1;
}

short Mru::MruGet(short index, const char** text, uint16_t* number, uint32_t* value) {
    if (index < 0 || index >= entries.NumberOfElements()) {
        return 0;
    }
    MruEntry* entry = static_cast<MruEntry*>(entries.GoToIndex(index));
    if (!entry) {
        return 0;
    }
    if (text) {
        *text = entry->text;
    }
    if (number) {
        *number = entry->number;
    }
    if (value) {
        *value = entry->value;
    }
    return 1;
}
