#include "foundation/containers/dictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

int valueA, valueB, valueC, valueD;
void* const A = &valueA;
void* const B = &valueB;
void* const C = &valueC;
void* const D = &valueD;

TEST(DictionaryNumbers, NewerEntryOfAKeyHidesTheOlderUntilDetached) {
    Dictionary dictionary;
    EXPECT_EQ(dictionary.Insert(5, A), 1);
    EXPECT_EQ(dictionary.Insert(5, B), 1);
    EXPECT_EQ(dictionary.Find(5), B);
    EXPECT_EQ(dictionary.Detach(5), B);
    EXPECT_EQ(dictionary.Find(5), A);
    EXPECT_EQ(dictionary.Detach(5), A);
    EXPECT_EQ(dictionary.Find(5), nullptr);
    EXPECT_EQ(dictionary.Detach(5), nullptr);
}

TEST(DictionaryNumbers, ManyKeysInAnyOrder) {
    Dictionary dictionary;
    std::vector<int> values(1000);
    for (int32_t key = 0; key < 1000; ++key)
        dictionary.Insert(key * 7 - 3000, &values[key]);
    std::vector<int32_t> order(1000);
    for (int32_t i = 0; i < 1000; ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    for (int32_t key : order)
        ASSERT_EQ(dictionary.Find(key * 7 - 3000), &values[key]) << key;
    EXPECT_EQ(dictionary.Find(1), nullptr);
    EXPECT_EQ(dictionary.Find(INT32_MIN), nullptr);
    EXPECT_EQ(dictionary.Find(INT32_MAX), nullptr);
}

TEST(DictionaryNumbers, SearchStartsAtTheCursorThenItsNeighbours) {
    // Duplicate keys show which entry a lookup reaches first. Inserted so that the list runs,
    // from its head: 1→A, 2→B, 3→C, 1→D.
    struct Case {
        int32_t before; // the key found just before
        void* expected; // what Find(1) then returns
    };
    const std::vector<Case> cases = {
        {3, D}, // the next entry is a 1
        {2, A}, // the next is 3, the previous a 1
        {1, A}, // found from the head, then again at the cursor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        Dictionary dictionary;
        dictionary.Insert(1, D);
        dictionary.Insert(3, C);
        dictionary.Insert(2, B);
        dictionary.Insert(1, A);
        dictionary.Find(c.before);
        EXPECT_EQ(dictionary.Find(1), c.expected);
        // The entry found is the cursor: finding the same key again yields it.
        EXPECT_EQ(dictionary.Find(1), c.expected);
    }
}

TEST(DictionaryNumbers, DetachRemovesTheEntryFindFinds) {
    Dictionary dictionary;
    dictionary.Insert(1, D);
    dictionary.Insert(3, C);
    dictionary.Insert(2, B);
    dictionary.Insert(1, A);
    dictionary.Find(3);
    EXPECT_EQ(dictionary.Detach(1), D);
    EXPECT_EQ(dictionary.Find(1), A);
    EXPECT_EQ(dictionary.Find(3), C);
    EXPECT_EQ(dictionary.Find(2), B);
}

TEST(DictionaryNumbers, StoredNullValueLooksMissingAndIsNotDetached) {
    Dictionary dictionary;
    dictionary.Insert(7, A);
    dictionary.Insert(7, nullptr);
    EXPECT_EQ(dictionary.Find(7), nullptr);
    EXPECT_EQ(dictionary.Detach(7), nullptr);
    // The null entry is still there and still hides the older one.
    EXPECT_EQ(dictionary.Find(7), nullptr);
}

TEST(DictionaryTexts, KeysMatchExactly) {
    Dictionary dictionary;
    dictionary.Insert("abc", A);
    dictionary.Insert("", B);
    dictionary.Insert(static_cast<const char*>(nullptr), C);
    // {looked up, expected}
    const std::vector<std::pair<const char*, void*>> cases = {
        {"abc", A}, {"ABC", nullptr}, {"ab", nullptr}, {"abcd", nullptr},
        {"", B},    {nullptr, C},     {"abc", A},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first ? c.first : "(null)");
        EXPECT_EQ(dictionary.Find(c.first), c.second);
    }
}

TEST(DictionaryTexts, KeyIsCopied) {
    Dictionary dictionary;
    char key[] = "name";
    dictionary.Insert(key, A);
    std::strcpy(key, "else");
    EXPECT_EQ(dictionary.Find("name"), A);
    EXPECT_EQ(dictionary.Find("else"), nullptr);
}

TEST(DictionaryTexts, DuplicatesAndDetach) {
    Dictionary dictionary;
    dictionary.Insert("k", A);
    dictionary.Insert("other", C);
    dictionary.Insert("k", B);
    EXPECT_EQ(dictionary.Find("k"), B);
    EXPECT_EQ(dictionary.Find("other"), C);
    EXPECT_EQ(dictionary.Detach("k"), B);
    EXPECT_EQ(dictionary.Find("k"), A);
    EXPECT_EQ(dictionary.Detach(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(dictionary.Detach("missing"), nullptr);
    EXPECT_EQ(dictionary.Detach("k"), A);
    EXPECT_EQ(dictionary.Find("k"), nullptr);
    EXPECT_EQ(dictionary.Find("other"), C);
}

TEST(Dictionary, TheTwoMapsAreSeparate) {
    Dictionary dictionary;
    dictionary.Insert(1, A);
    dictionary.Insert("1", B);
    EXPECT_EQ(dictionary.Find(1), A);
    EXPECT_EQ(dictionary.Find("1"), B);
    EXPECT_EQ(dictionary.Detach(1), A);
    EXPECT_EQ(dictionary.Find("1"), B);
}

// A map as a plain model: entries from the head, a cursor index (-1 for none). Detach removes
// what the map's own find finds.
template <typename Key, typename Map> struct MapModel {
    std::vector<std::pair<Key, void*>> entries;
    int cursor = -1;

    void insert(Key key, void* value) {
        entries.insert(entries.begin(), {key, value});
        if (cursor >= 0)
            ++cursor;
    }
    void* detach(Key key) {
        void* value = static_cast<Map*>(this)->find(key);
        if (!value)
            return nullptr;
        entries.erase(entries.begin() + cursor);
        cursor = -1;
        return value;
    }
};

// The number map: the cursor, the entries after and before it, then the list from the head.
struct NumberMapModel : MapModel<int32_t, NumberMapModel> {
    void* find(int32_t key) {
        const int n = (int)entries.size();
        auto at = [&](int i) { return i >= 0 && i < n && entries[i].first == key; };
        if (at(cursor))
            return entries[cursor].second;
        const int after = cursor < 0 ? 0 : cursor == n - 1 ? -1 : cursor + 1;
        const int before = cursor < 0 ? n - 1 : cursor == 0 ? -1 : cursor - 1;
        for (int candidate : {after, before}) {
            if (at(candidate)) {
                cursor = candidate;
                return entries[cursor].second;
            }
        }
        for (cursor = 0; cursor < n; ++cursor) {
            if (at(cursor))
                return entries[cursor].second;
        }
        cursor = -1;
        return nullptr;
    }
};

// The text map as a plain model: the cursor is tested, then the list from the head. Keys are
// texts or null.
struct TextMapModel : MapModel<const char*, TextMapModel> {
    static bool same(const char* a, const char* b) {
        return a && b ? std::strcmp(a, b) == 0 : a == b;
    }
    void* find(const char* key) {
        if (cursor >= 0 && same(entries[cursor].first, key))
            return entries[cursor].second;
        for (cursor = 0; cursor < (int)entries.size(); ++cursor)
            if (same(entries[cursor].first, key))
                return entries[cursor].second;
        cursor = -1;
        return nullptr;
    }
};

// Random inserts, finds and detaches of a few keys (with duplicates and null values), each
// answered by the dictionary as by the model. `keyOf` draws a key as the dictionary is asked
// for it and as the model holds it.
template <typename Model, typename KeyOf> void randomUseCompare(unsigned seed, KeyOf keyOf) {
    std::mt19937 random(seed);
    std::vector<int> storage(64);
    for (int round = 0; round < 20; ++round) {
        Dictionary dictionary;
        Model model;
        for (int step = 0; step < 2000; ++step) {
            const auto [asked, held] = keyOf(random);
            const int action = (int)(random() % 10);
            if (action < 3) {
                void* value = random() % 8 == 0 ? nullptr : &storage[random() % storage.size()];
                ASSERT_EQ(dictionary.Insert(asked, value), 1);
                model.insert(held, value);
            } else if (action < 8) {
                ASSERT_EQ(dictionary.Find(asked), model.find(held)) << round << "/" << step;
            } else {
                ASSERT_EQ(dictionary.Detach(asked), model.detach(held)) << round << "/" << step;
            }
        }
    }
}

TEST(DictionaryNumbers, BehavesLikeTheCursorModelUnderRandomUse) {
    randomUseCompare<NumberMapModel>(12345, [](std::mt19937& random) {
        const int32_t key = (int32_t)(random() % 12) - 3;
        return std::pair<int32_t, int32_t>(key, key);
    });
}

TEST(DictionaryTexts, BehavesLikeTheListModelUnderRandomUse) {
    const char* const keys[] = {"a", "b", "ab", "A", "", nullptr, "long key", "b "};
    // A key of the dictionary is its own copy: the dictionary is asked with texts of their own.
    std::vector<std::string> copies(100000);
    size_t next = 0;
    randomUseCompare<TextMapModel>(54321, [&](std::mt19937& random) {
        const char* const key = keys[random() % (sizeof keys / sizeof keys[0])];
        std::string& copy = copies[next++ % copies.size()];
        copy = key ? key : "";
        return std::pair<const char*, const char*>(key ? copy.c_str() : nullptr, key);
    });
}

class RecordingDictionary : public Dictionary {
public:
    std::vector<std::string> calls;
    void* Find(const char* key) override {
        calls.push_back("Find(text)");
        return Dictionary::Find(key);
    }
    void* Find(int32_t key) override {
        calls.push_back("Find(number)");
        return Dictionary::Find(key);
    }
};

TEST(DictionaryVirtualCalls, DetachFindsThroughTheTable) {
    RecordingDictionary dictionary;
    dictionary.Insert(1, A);
    dictionary.Insert("a", B);
    dictionary.Detach(1);
    dictionary.Detach("a");
    EXPECT_EQ(dictionary.calls, std::vector<std::string>({"Find(number)", "Find(text)"}));
}

} // namespace
