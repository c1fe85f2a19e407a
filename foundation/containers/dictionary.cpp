#include "foundation/containers/dictionary.h"

#include <cstring>
#include <new>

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

} // namespace

Dictionary::Dictionary() = default;

Dictionary::~Dictionary() = default;

short Dictionary::Insert(const char* key, void* value) {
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
    texts.AttachAtHead(entry);
    return 1;
}

short Dictionary::Insert(int32_t key, void* value) {
    NumberEntry* entry = new (std::nothrow) NumberEntry(key, value);
    if (!entry)
        return 0;
    numbers.AttachAtHead(entry);
    return 1;
}

void* Dictionary::Find(const char* key) {
    DoubleListElement* element = texts.Current();
    if (matches(element, key))
        return textEntry(element)->value;
    texts.Reset();
    while ((element = texts.Next()) != nullptr) {
        if (matches(element, key))
            return textEntry(element)->value;
    }
    return nullptr;
}

void* Dictionary::findNumberFromHead(int32_t key) {
    numbers.Reset();
    while (DoubleListElement* element = numbers.Next()) {
        if (numberEntry(element)->key == key)
            return numberEntry(element)->value;
    }
    return nullptr;
}

void* Dictionary::Detach(const char* key) {
    void* value = Find(key);
    if (!value)
        return nullptr;
    DoubleListElement* entry = texts.Current();
    texts.Detach(entry);
    delete entry;
    return value;
}

void* Dictionary::Detach(int32_t key) {
    void* value = Find(key);
    if (!value)
        return nullptr;
    DoubleListElement* entry = numbers.Current();
    numbers.Detach(entry);
    delete entry;
    return value;
}
