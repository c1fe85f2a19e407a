#include "foundation/containers/dictionary.h"

#include <cstring>
#include <new>
#include <string_view>
#include <unordered_map>

namespace {

struct TextEntry : DoubleListElement {
    TextEntry(char* key, void* value) : key(key), value(value) {}
    ~TextEntry() override { delete[] key; }
    char* key;
    void* value;
};

TextEntry* textEntry(DoubleListElement* element) {
    return static_cast<TextEntry*>(element);
}

bool matches(DoubleListElement* element, const char* key) {
    if (!element)
        return false;
    const char* stored = textEntry(element)->key;
    if (!stored || !key)
        return stored == key;
    return std::strcmp(stored, key) == 0;
}

// What the index knows of a key: its newest entry, the first match from the head, and how many
// entries hold it.
template <typename Entry> struct Newest {
    Entry* entry;
    size_t count;
};

// The next older entry of the same key: the first match after the entry towards the tail (newer
// entries lie towards the head). Only a key held more than once is searched for.
template <typename Entry, typename Same> Entry* olderOf(DoubleList& list, Entry* entry, Same same) {
    for (DoubleListElement* element = entry; element != list.Last();) {
        element = element->LinkNext();
        if (same(static_cast<Entry*>(element)))
            return static_cast<Entry*>(element);
    }
    return nullptr;
}

} // namespace

// The text keys are the entries' own copies: a key's slot is keyed by the copy of one of its
// entries.
struct Dictionary::Index {
    std::unordered_map<int32_t, Newest<NumberEntry>> numbers;
    std::unordered_map<std::string_view, Newest<TextEntry>> texts;
    Newest<TextEntry> nullText{nullptr, 0};

    void add(NumberEntry* entry) {
        Newest<NumberEntry>& newest =
            numbers.try_emplace(entry->key, Newest<NumberEntry>{}).first->second;
        newest = {entry, newest.count + 1};
    }
    void add(TextEntry* entry) {
        if (!entry->key) {
            nullText = {entry, nullText.count + 1};
            return;
        }
        // An older entry's copy keys the slot as well as the new one's would.
        Newest<TextEntry>& newest =
            texts.try_emplace(entry->key, Newest<TextEntry>{}).first->second;
        newest = {entry, newest.count + 1};
    }
    NumberEntry* newest(int32_t key) const {
        const auto found = numbers.find(key);
        return found == numbers.end() ? nullptr : found->second.entry;
    }
    TextEntry* newest(const char* key) const {
        if (!key)
            return nullText.entry;
        const auto found = texts.find(key);
        return found == texts.end() ? nullptr : found->second.entry;
    }
    // Called while the entry is still in the list.
    void remove(DoubleList& list, NumberEntry* entry) {
        const auto found = numbers.find(entry->key);
        if (found == numbers.end())
            return;
        Newest<NumberEntry>& newest = found->second;
        if (--newest.count == 0) {
            numbers.erase(found);
            return;
        }
        if (newest.entry == entry)
            newest.entry = olderOf(
                list, entry, [entry](NumberEntry* other) { return other->key == entry->key; });
    }
    void remove(DoubleList& list, TextEntry* entry) {
        const auto same = [entry](TextEntry* other) { return matches(other, entry->key); };
        if (!entry->key) {
            if (--nullText.count == 0)
                nullText.entry = nullptr;
            else if (nullText.entry == entry)
                nullText.entry = olderOf(list, entry, same);
            return;
        }
        const auto found = texts.find(entry->key);
        if (found == texts.end())
            return;
        if (--found->second.count == 0) {
            texts.erase(found);
            return;
        }
        if (found->second.entry == entry)
            found->second.entry = olderOf(list, entry, same);
        // The slot may be keyed by the copy that goes with the entry: it takes the newest
        // entry's copy, moved without allocating.
        auto slot = texts.extract(found);
        slot.key() = slot.mapped().entry->key;
        texts.insert(std::move(slot));
    }
};

namespace {

// The search from the head of a map: the index's newest entry of the key is the first match,
// which becomes the cursor; without one the cursor ends cleared.
template <typename Index, typename Key>
void* goToNewest(const Index* index, DoubleList& list, Key key) {
    auto* found = index ? index->newest(key) : nullptr;
    if (!found) {
        list.Reset();
        return nullptr;
    }
    list.GoTo(found);
    return found->value;
}

} // namespace

Dictionary::Dictionary() = default;

Dictionary::~Dictionary() {
    delete index;
}

Dictionary::Index* Dictionary::indexGet() {
    if (!index)
        index = new (std::nothrow) Index();
    return index;
}

short Dictionary::Insert(const char* key, void* value) {
    Index* const keys = indexGet();
    if (!keys)
        return 0;
    char* copy = nullptr;
    if (key) {
        const size_t size = std::strlen(key) + 1;
        copy = new (std::nothrow) char[size];
        if (!copy)
            return 0;
        std::memcpy(copy, key, size);
    }
    TextEntry* entry = new (std::nothrow) TextEntry(copy, value);
    if (!entry) {
        delete[] copy;
        return 0;
    }
    try {
        keys->add(entry);
    } catch (const std::bad_alloc&) {
        delete entry;
        return 0;
    }
    texts.AttachAtHead(entry);
    return 1;
}

short Dictionary::Insert(int32_t key, void* value) {
    Index* const keys = indexGet();
    if (!keys)
        return 0;
    NumberEntry* entry = new (std::nothrow) NumberEntry(key, value);
    if (!entry)
        return 0;
    try {
        keys->add(entry);
    } catch (const std::bad_alloc&) {
        delete entry;
        return 0;
    }
    numbers.AttachAtHead(entry);
    return 1;
}

void* Dictionary::Find(const char* key) {
    DoubleListElement* element = texts.Current();
    if (matches(element, key))
        return textEntry(element)->value;
    return goToNewest(index, texts, key);
}

void* Dictionary::findNumberFromHead(int32_t key) {
    return goToNewest(index, numbers, key);
}

void* Dictionary::Detach(const char* key) {
    void* value = Find(key);
    if (!value)
        return nullptr;
    TextEntry* entry = textEntry(texts.Current());
    index->remove(texts, entry);
    texts.Detach(entry);
    delete entry;
    return value;
}

void* Dictionary::Detach(int32_t key) {
    void* value = Find(key);
    if (!value)
        return nullptr;
    NumberEntry* entry = numberEntry(numbers.Current());
    index->remove(numbers, entry);
    numbers.Detach(entry);
    delete entry;
    return value;
}
