/*
 * Keeps a run of bytes in zeroed blocks of one power-of-two size, so that shifting an index gives
 * its block. RamInit works out block size and count, and RamAllocate then obtains the memory;
 * until that succeeds, buffer access and indexing have nothing to reach. The block table is freed
 * by the current count, so it must go before the count changes. The scratch area is a separate
 * allocation.
 */
#include "foundation/containers/ram_array.h"

#include <cstring>
#include <new>

#include "foundation/errors/err.h"
#include "foundation/utilities/utl_system.h"

namespace {

const short smallestShift = 4;
const short largestShift = 15;
// What RamAllocate leaves of the free-memory figure.
const uint32_t memoryReserve = 30000;

uint64_t blocksFor(uint32_t length, short shift) {
    return ((uint64_t)length + ((uint64_t)1 << shift) - 1) >> shift;
}

} // namespace

RamArray::RamArray()
    : module(nullptr), blockCount(0), totalLength(0), blockShift(0), blocks(nullptr),
      scratch(nullptr), spare(0) {}

RamArray::~RamArray() {
    releaseBlocks();
    RamScratchAreaDelete();
}

// Leaves count, shift and length alone, so RamAllocate can run again without another RamInit.
void RamArray::releaseBlocks() {
    if (!blocks)
        return;
    for (uint16_t i = 0; i < blockCount; ++i)
        delete[] blocks[i];
    delete[] blocks;
    blocks = nullptr;
}

short RamArray::RamInit(TskVezoModule* owner, uint32_t length) {
    // The table of an earlier allocation has the earlier count, which is about to change.
    releaseBlocks();
    module = owner;
    totalLength = length;
    // The smallest power of two that holds the whole length, at most 32768.
    short shift = smallestShift;
    if (length > 16) {
        while (shift < largestShift && ((uint64_t)1 << shift) < length)
            ++shift;
    }
    // Smaller blocks while the last one wastes more than 4 bytes per block.
    uint64_t count = blocksFor(length, shift);
    uint64_t waste = (count << shift) - length;
    // For 1000 bytes, one block of 1024 wastes 24, more than 4; halving gives 2, 4, then 8 blocks
    // of 128, where 24 no longer exceeds 32 and the loop stops. Above 4096 blocks no further
    // halving is tried.
    while (shift > smallestShift && count <= 4096 && waste > 4 * count) {
        --shift;
        count = blocksFor(length, shift);
        waste = (count << shift) - length;
    }
    blockShift = shift;
    blockCount = (uint16_t)count;
    return 1;
}

short RamArray::RamAllocate() {
    const uint32_t freeMemory = UtlMemoryFree();
    const uint32_t limit = freeMemory > memoryReserve ? freeMemory - memoryReserve : 0;
    if (totalLength > limit)
        return 0;
    // Past 65535 blocks of 32768 bytes the 16-bit count no longer covers the length.
    if (((uint64_t)blockCount << blockShift) < totalLength)
        return 0;
    releaseBlocks();
    // The table starts out all null, so releaseBlocks can free it even when a later block could
    // not be had.
    blocks = new (std::nothrow) char*[blockCount]();
    if (!blocks)
        return 0;
    const size_t blockSize = (size_t)1 << blockShift;
    for (uint16_t i = 0; i < blockCount; ++i) {
        blocks[i] = new (std::nothrow) char[blockSize]();
        if (!blocks[i])
            return 0;
    }
    return 1;
}

short RamArray::RamGetBuffer(uint16_t block, char*& buffer, uint16_t& length) {
    if (!blocks || block >= blockCount)
        return 0;
    buffer = blocks[block];
    const uint32_t start = (uint32_t)block << blockShift;
    const uint32_t blockSize = (uint32_t)1 << blockShift;
    const uint32_t rest = totalLength > start ? totalLength - start : 0;
    // Only the last block can be shorter: of 1000 bytes in blocks of 128, block 7 starts at 896
    // and holds 104. A full 32768 still fits 16 bits.
    length = (uint16_t)(rest < blockSize ? rest : blockSize);
    return buffer ? 1 : 0;
}

uint32_t RamArray::RamGetTypeSize() {
    return (uint32_t)((uint64_t)blockCount * (((uint64_t)1 << blockShift) + 4) + 28);
}

uint32_t RamArray::RamGetTotalDataLength() {
    return totalLength;
}

uint16_t RamArray::RamGetNumBlocks() {
    return blockCount;
}

RamArray* RamArray::RamDuplicate() {
    RamArray* copy = new (std::nothrow) RamArray;
    if (!copy)
        return nullptr;
    if (!copy->RamInit(module, RamGetTotalDataLength()) || !copy->RamAllocate()) {
        delete copy;
        return nullptr;
    }
    if (!blocks)
        return copy;
    const uint16_t count = RamGetNumBlocks();
    for (uint16_t i = 0; i < count; ++i) {
        char* from;
        char* to;
        uint16_t fromLength;
        uint16_t toLength;
        if (!RamGetBuffer(i, from, fromLength) || !copy->RamGetBuffer(i, to, toLength)) {
            delete copy;
            return nullptr;
        }
        // Equal lengths give equal shifts in RamInit, so both blocks have this size; padding after
        // the data is copied too.
        std::memcpy(to, from, (size_t)1 << blockShift);
    }
    return copy;
}

short RamArray::RamScratchAreaExist() {
    return scratch ? 1 : 0;
}

void* RamArray::RamScratchAreaAllocate(short size) {
    if (size < 0)
        return nullptr;
    scratch = new (std::nothrow) char[size];
    return scratch;
}

void* RamArray::RamScratchAreaGet() {
    return scratch;
}

void RamArray::RamScratchAreaDelete() {
    delete[] scratch;
    scratch = nullptr;
}

char& RamArray::operator[](uint32_t index) {
    // With blocks of 128, index 300 falls in block 2 at offset 300 - 256 = 44.
    const uint32_t block = index >> blockShift;
    if (blocks && block < blockCount && blocks[block])
        return blocks[block][index - (block << blockShift)];
    ErrSet(module, (int32_t)index, 0, 0);
    // Cleared on each failed access, because an earlier caller may have written through the
    // returned reference.
    spare = 0;
    return spare;
}
