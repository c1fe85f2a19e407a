// The virtual-table slot of a member function, for the tests that hold a class's slot table.
// Module libraries are built against the virtual tables of the framework's classes: a slot
// that moves breaks every module built before. Under the Itanium C++ ABI a pointer to a
// virtual member function holds one plus the byte offset of its slot in the virtual table,
// followed by the adjustment of `this` (0 in the primary table). A virtual destructor takes
// the first two slots (complete and deleting).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

enum : long {
    SlotNotVirtual = -1, // the member is not virtual
    SlotNotPrimary = -2, // the member lives in the table of a secondary base
};

template <typename Member> long SlotIndex(Member member) {
    static_assert(sizeof(Member) == 2 * sizeof(uintptr_t), "Itanium member function pointer");
    uintptr_t raw[2];
    std::memcpy(raw, &member, sizeof raw);
    if ((raw[0] & 1) == 0)
        return SlotNotVirtual;
    if (raw[1] != 0)
        return SlotNotPrimary;
    return static_cast<long>((raw[0] - 1) / sizeof(void*));
}

// One row of a slot table: the slot the operation must have, its name and the slot it has.
struct SlotRow {
    long expected;
    const char* name;
    long actual;
};

// A row for Class::member, expected at slot n.
#define SLOT_ROW(n, Class, member)                                                                 \
    SlotRow {                                                                                      \
        n, #member, SlotIndex(&Class::member)                                                      \
    }
// A row for one of several overloads of Class::member, chosen by its member-pointer type.
#define SLOT_ROW_OF(n, Class, member, Type)                                                        \
    SlotRow {                                                                                      \
        n, #member, SlotIndex(static_cast<Type>(&Class::member))                                   \
    }

// Fails the test with every row whose operation is not at its slot, and with every gap or
// repetition in the expected numbers (the table must be complete, so it counts up by one).
inline void ExpectSlots(const std::vector<SlotRow>& rows) {
    std::vector<std::string> wrong;
    for (size_t i = 0; i < rows.size(); ++i) {
        const SlotRow& row = rows[i];
        if (i > 0 && row.expected != rows[i - 1].expected + 1)
            wrong.push_back(std::string("the table skips or repeats a slot before ") + row.name);
        if (row.actual != row.expected)
            wrong.push_back(std::string(row.name) + " at slot " + std::to_string(row.actual) +
                            ", expected " + std::to_string(row.expected));
    }
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}
