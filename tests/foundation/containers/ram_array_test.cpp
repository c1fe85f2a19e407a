/*
 * Exercises a byte array that is stored in equal blocks. RamInit fixes the length, block size and
 * block count, RamAllocate then provides zeroed blocks, and bytes are reached either by index or
 * block by block through RamGetBuffer. An index outside the blocks yields a spare byte and leaves
 * a pending error carrying that index, so the fixture clears the shared error state around every
 * test. Further tests cover refused allocations, duplicates, the scratch area and the virtual
 * calls made while duplicating.
 */
#include "foundation/containers/ram_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/errors/err.h"
#include "foundation/errors/err_p.h"
#include "foundation/utilities/utl_system.h"

namespace {

void noAlert(short, const char*, const char*) {}

// Starts and ends every test with no error pending; reports show no alert.
class RamArrayTest : public ::testing::Test {
protected:
    // The silent handler goes in first, so that reporting an error left over from earlier shows no
    // alert. TearDown keeps the reverse order: report, then restore the handler.
    void SetUp() override {
        previousAlert = ErrAlertShowSet(noAlert);
        ErrReport();
    }
    void TearDown() override {
        ErrReport();
        ErrAlertShowSet(previousAlert);
    }
    // Tells whether an error is pending and hands out its number, which for an outside access is
    // the index used. Location and reference are expected to be 0 on every call, with or without
    // an error.
    static bool pending(int32_t& number) {
        TskVezoModule* module;
        int32_t location;
        intptr_t reference;
        const short flag = ErrGet(module, number, location, reference);
        EXPECT_EQ(location, 0);
        EXPECT_EQ(reference, 0);
        return flag != 0;
    }
    ErrAlertShow previousAlert = nullptr;
};

TEST_F(RamArrayTest, ConstructorLeavesEverythingEmpty) {
    RamArray array;
    char* buffer = nullptr;
    uint16_t length = 0;
    EXPECT_EQ(array.RamGetNumBlocks(), 0);
    EXPECT_EQ(array.RamGetTotalDataLength(), 0u);
    EXPECT_EQ(array.RamGetBuffer(0, buffer, length), 0);
    EXPECT_EQ(array.RamScratchAreaExist(), 0);
    EXPECT_EQ(array.RamScratchAreaGet(), nullptr);
}

// The block count is the length divided by the block size, rounded up: 70000 / 512 gives 136 full
// blocks and a rest, so 137. RamInit alone settles these figures, so even the lengths above 134
// million bytes need no RamAllocate here.
TEST_F(RamArrayTest, BlockGeometry) {
    struct Case {
        uint32_t length;
        uint32_t blockSize;
        uint16_t blocks;
    };
    const std::vector<Case> cases = {
        {0, 16, 0},
        {1, 16, 1},
        {16, 16, 1},
        {17, 16, 2},
        {100, 16, 7},
        {32768, 32768, 1},
        {65536, 32768, 2},
        {70000, 512, 137},
        {1000000, 2048, 489},
        {4000000, 4096, 977},
        // Smaller blocks stop once there would be more than 4096 of them.
        {4096u * 32768u - 30000u, 16384, 8191},
        {4097u * 32768u - 30000u, 32768, 4097},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        RamArray array;
        EXPECT_EQ(array.RamInit(nullptr, c.length), 1);
        EXPECT_EQ(array.RamGetTotalDataLength(), c.length);
        EXPECT_EQ(array.RamGetNumBlocks(), c.blocks);
        EXPECT_EQ(array.RamGetTypeSize(), c.blocks * (c.blockSize + 4) + 28);
    }
}

// Every block but the last reports its full size, and the last reports what remains: 70000 - 136 *
// 512 = 368, and 100 - 6 * 16 = 4. A block number equal to the count is refused. An empty array
// allocates successfully but has no block 0.
TEST_F(RamArrayTest, BuffersCoverTheLengthBlockByBlock) {
    struct Case {
        uint32_t length;
        uint16_t block;
        short result;
        uint16_t bytes;
    };
    const std::vector<Case> cases = {
        {70000, 0, 1, 512}, {70000, 135, 1, 512}, {70000, 136, 1, 368}, {70000, 137, 0, 0},
        {100, 6, 1, 4},     {100, 7, 0, 0},       {65536, 1, 1, 32768}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " block " << c.block);
        RamArray array;
        array.RamInit(nullptr, c.length);
        char* buffer = nullptr;
        uint16_t bytes = 0;
        EXPECT_EQ(array.RamGetBuffer(c.block, buffer, bytes), 0) << "no block table yet";
        ASSERT_EQ(array.RamAllocate(), 1);
        EXPECT_EQ(array.RamGetBuffer(c.block, buffer, bytes), c.result);
        if (c.result) {
            EXPECT_NE(buffer, nullptr);
            EXPECT_EQ(bytes, c.bytes);
        }
    }
}

TEST_F(RamArrayTest, BytesLiveInTheirBlocks) {
    RamArray array;
    array.RamInit(nullptr, 70000);
    ASSERT_EQ(array.RamAllocate(), 1);
    // Since 31 is odd, 256 successive positions get 256 different values, so a byte that is off by
    // one place shows up.
    for (uint32_t i = 0; i < 70000; ++i)
        array[i] = (char)(i * 31 + 7);
    uint32_t position = 0;
    for (uint16_t block = 0; block < array.RamGetNumBlocks(); ++block) {
        char* buffer;
        uint16_t bytes;
        ASSERT_EQ(array.RamGetBuffer(block, buffer, bytes), 1);
        for (uint16_t k = 0; k < bytes; ++k, ++position)
            ASSERT_EQ(buffer[k], (char)(position * 31 + 7)) << position;
    }
    // The buffers add up to the length itself, without the unused tail of the last block.
    EXPECT_EQ(position, 70000u);
    int32_t number;
    EXPECT_FALSE(pending(number));
}

TEST_F(RamArrayTest, NewBlocksAreZero) {
    RamArray array;
    array.RamInit(nullptr, 1000);
    ASSERT_EQ(array.RamAllocate(), 1);
    for (uint32_t i = 0; i < 1000; ++i)
        ASSERT_EQ(array[i], 0) << i;
}

TEST_F(RamArrayTest, AccessOutsideTheBlocksRecordsAndTouchesNothingOutside) {
    struct Case {
        const char* title;
        uint32_t length; // of the array; 0 with init false leaves it uninitialised
        bool init;
        bool allocate;
        uint32_t index;
    };
    const std::vector<Case> cases = {
        {"past the last block", 100, true, true, 112},    {"far past", 100, true, true, 0x7FFFFFFF},
        {"highest index", 70000, true, true, 0xFFFFFFFF}, {"not allocated", 100, true, false, 5},
        {"not initialised", 0, false, false, 0},          {"empty array", 0, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // An error stays pending until it is reported, and a later one does not replace it, so the
        // previous case's error has to go first.
        ErrReport();
        RamArray array;
        if (c.init)
            array.RamInit(nullptr, c.length);
        if (c.allocate) {
            ASSERT_EQ(array.RamAllocate(), 1);
        }
        char& outside = array[c.index];
        EXPECT_EQ(outside, 0);
        int32_t number;
        ASSERT_TRUE(pending(number));
        // The index is reported as a signed number: 0xFFFFFFFF arrives as -1.
        EXPECT_EQ(number, (int32_t)c.index);
        // The spare byte is zeroed at each such access, whatever was written to it.
        outside = 0x55;
        EXPECT_EQ(array[c.index], 0);
        if (c.allocate) {
            // The 0x55 written through the reference must not have landed in the array.
            for (uint32_t i = 0; i < c.length; ++i)
                ASSERT_EQ(array[i], 0) << i;
        }
    }
}

TEST_F(RamArrayTest, FirstOutsideAccessIsTheErrorReported) {
    RamArray array;
    array.RamInit(nullptr, 100);
    ASSERT_EQ(array.RamAllocate(), 1);
    array[200];
    array[300];
    int32_t number;
    ASSERT_TRUE(pending(number));
    EXPECT_EQ(number, 200);
}

TEST_F(RamArrayTest, UnusedTailOfTheLastBlockIsStillInside) {
    RamArray array;
    array.RamInit(nullptr, 100); // 7 blocks of 16: bytes 100 to 111 exist
    ASSERT_EQ(array.RamAllocate(), 1);
    // Indexes are checked against the blocks, 7 * 16 = 112 bytes, and not against the length of
    // 100.
    array[111] = 9;
    EXPECT_EQ(array[111], 9);
    int32_t number;
    EXPECT_FALSE(pending(number));
}

// The limit lies 30000 below the figure: 1048576 - 30000 = 1018576 is accepted and one byte more
// is refused. The length 2000000 exceeds even the whole figure.
TEST_F(RamArrayTest, AllocateRefusesLengthsBeyondTheFreeMemoryFigure) {
    // The free-memory figure is 1048576, so 1018576 bytes are the most an array may hold.
    RamArray array;
    array.RamInit(nullptr, 1018577);
    EXPECT_EQ(array.RamAllocate(), 0);
    char* buffer;
    uint16_t bytes;
    EXPECT_EQ(array.RamGetBuffer(0, buffer, bytes), 0) << "nothing allocated";
    // The copy would need blocks of the same length, so it is refused as well and no half-made
    // array is returned.
    EXPECT_EQ(array.RamDuplicate(), nullptr);
    RamArray large;
    large.RamInit(nullptr, 2000000);
    EXPECT_EQ(large.RamAllocate(), 0);
    RamArray largest;
    largest.RamInit(nullptr, 1018576);
    EXPECT_EQ(largest.RamAllocate(), 1);
}

// Cut to 16 bits, the count 91553 would read 26017, far too few blocks for the length.
TEST_F(RamArrayTest, AllocateRefusesLengthsTheBlockCountCannotCover) {
    RamArray array;
    array.RamInit(nullptr, 3000000000u); // 91553 blocks of 32768 do not fit in 16 bits
    EXPECT_EQ(array.RamAllocate(), 0);
    char* buffer;
    uint16_t bytes;
    EXPECT_EQ(array.RamGetBuffer(0, buffer, bytes), 0) << "nothing allocated";
}

// After a second RamInit the blocks are gone until RamAllocate runs again; old blocks of 16 bytes
// would not match the new geometry of 512.
TEST_F(RamArrayTest, InitAgainReleasesTheEarlierBlocks) {
    RamArray array;
    array.RamInit(nullptr, 100);
    ASSERT_EQ(array.RamAllocate(), 1);
    array.RamInit(nullptr, 70000);
    char* buffer;
    uint16_t bytes;
    EXPECT_EQ(array.RamGetBuffer(0, buffer, bytes), 0);
    ASSERT_EQ(array.RamAllocate(), 1);
    EXPECT_EQ(array.RamGetBuffer(136, buffer, bytes), 1);
    EXPECT_EQ(bytes, 368);
    // A second allocation replaces the first.
    array[5] = 1;
    ASSERT_EQ(array.RamAllocate(), 1);
    EXPECT_EQ(array[5], 0);
}

TEST_F(RamArrayTest, DuplicateIsEqualAndIndependent) {
    RamArray array;
    array.RamInit(nullptr, 70000);
    ASSERT_EQ(array.RamAllocate(), 1);
    // 512 is not a multiple of 251, so the pattern shifts by 10 from block to block and no two of
    // the 137 blocks start with the same value. A block copied to the wrong place would show.
    for (uint32_t i = 0; i < 70000; ++i)
        array[i] = (char)(i % 251);
    std::unique_ptr<RamArray> copy(array.RamDuplicate());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->RamGetTotalDataLength(), 70000u);
    EXPECT_EQ(copy->RamGetNumBlocks(), 137);
    for (uint32_t i = 0; i < 70000; ++i)
        ASSERT_EQ((*copy)[i], (char)(i % 251)) << i;
    // One write goes to each array, at opposite ends, and each is looked for in the other, so
    // blocks shared in either direction would be noticed.
    array[0] = 99;
    (*copy)[69999] = 98;
    EXPECT_EQ((*copy)[0], 0);
    EXPECT_EQ(array[69999], (char)(69999 % 251));
}

// Duplicating allocates the copy's blocks even when the source has none to copy from.
TEST_F(RamArrayTest, DuplicateOfAnArrayWithoutBlocksIsAllocated) {
    RamArray array;
    array.RamInit(nullptr, 100);
    std::unique_ptr<RamArray> copy(array.RamDuplicate());
    ASSERT_NE(copy, nullptr);
    char* buffer;
    uint16_t bytes;
    EXPECT_EQ(copy->RamGetBuffer(6, buffer, bytes), 1);
    EXPECT_EQ(bytes, 4);
    EXPECT_EQ(array.RamGetBuffer(6, buffer, bytes), 0) << "the original stays unallocated";
}

// The scratch area needs neither RamInit nor blocks. Deleting it twice is allowed, a negative size
// gives null, and size 0 still gives an area.
TEST_F(RamArrayTest, ScratchArea) {
    RamArray array;
    void* area = array.RamScratchAreaAllocate(64);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(array.RamScratchAreaGet(), area);
    EXPECT_EQ(array.RamScratchAreaExist(), 1);
    static_cast<char*>(area)[63] = 1;
    array.RamScratchAreaDelete();
    EXPECT_EQ(array.RamScratchAreaExist(), 0);
    EXPECT_EQ(array.RamScratchAreaGet(), nullptr);
    array.RamScratchAreaDelete();
    EXPECT_EQ(array.RamScratchAreaAllocate(-1), nullptr);
    EXPECT_NE(array.RamScratchAreaAllocate(0), nullptr);
    // The destructor frees this one.
}

class RecordingArray : public RamArray {
public:
    std::vector<std::string> calls;
    short RamInit(TskVezoModule* module, uint32_t length) override {
        calls.push_back("RamInit");
        return RamArray::RamInit(module, length);
    }
    short RamGetBuffer(uint16_t block, char*& buffer, uint16_t& length) override {
        calls.push_back("RamGetBuffer");
        return RamArray::RamGetBuffer(block, buffer, length);
    }
    uint32_t RamGetTotalDataLength() override {
        calls.push_back("RamGetTotalDataLength");
        return RamArray::RamGetTotalDataLength();
    }
    uint16_t RamGetNumBlocks() override {
        calls.push_back("RamGetNumBlocks");
        return RamArray::RamGetNumBlocks();
    }
};

// The 20 bytes make blocks of 16 and 4, so RamGetBuffer is asked twice, after the length and the
// block count. The log is cleared first because the RamInit above is recorded too.
TEST_F(RamArrayTest, DuplicateAsksItsOwnOperationsThroughTheTable) {
    RecordingArray array;
    array.RamInit(nullptr, 20); // 2 blocks
    ASSERT_EQ(array.RamAllocate(), 1);
    array.calls.clear();
    std::unique_ptr<RamArray> copy(array.RamDuplicate());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(array.calls, std::vector<std::string>({"RamGetTotalDataLength", "RamGetNumBlocks",
                                                     "RamGetBuffer", "RamGetBuffer"}));
}

} // namespace
