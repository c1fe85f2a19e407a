// One large byte array held in memory as a table of equal power-of-two blocks, so that no
// single allocation has to be large. Byte number i lives in block i >> shift at offset
// i - (block << shift); the last block may be used only partly.
#pragma once

#include <cstdint>

#include "foundation/base/zk_types.h"

// The virtual slot order is frozen: module libraries are built against it.
class RamArray {
public:
    // Everything zero or null.
    RamArray();
    // Frees every block, the block table and the scratch area.
    virtual ~RamArray();

    RamArray(const RamArray&) = delete;
    RamArray& operator=(const RamArray&) = delete;

    // Stores the module charged with errors and the length, and chooses the block geometry.
    // Allocates nothing; blocks of an earlier allocation are released. Returns 1.
    virtual short RamInit(TskVezoModule* module, uint32_t length);
    // Allocates the block table and every block (zero-filled). Returns 0 without allocating
    // when the length exceeds the free-memory figure minus 30000 or what 65535 blocks hold,
    // and 0 when a block cannot be made (that one and the following stay null); 1 when all
    // blocks exist.
    virtual short RamAllocate();
    // Sets the buffer to the block and the length to the array's bytes in it (less than the
    // block size only for the last block). Returns 0 without a block table or for a number
    // not below the block count; otherwise 1 when the block exists.
    virtual short RamGetBuffer(uint16_t block, char*& buffer, uint16_t& length);
    // The memory the array takes: block count times (block size plus 4) plus 28.
    virtual uint32_t RamGetTypeSize();
    virtual uint32_t RamGetTotalDataLength();
    virtual uint16_t RamGetNumBlocks();
    // A new, allocated array with the same module, length and contents; null when any step
    // fails. The caller owns it.
    virtual RamArray* RamDuplicate();
    virtual short RamScratchAreaExist();
    // Allocates a scratch area of the size and returns it (null when memory runs out or the
    // size is negative). An earlier area is not released: delete it first.
    virtual void* RamScratchAreaAllocate(short size);
    virtual void* RamScratchAreaGet();
    virtual void RamScratchAreaDelete();
    // Byte number index. An index past the last block, or into a block that was never made,
    // records an error (the index as its number) and yields a spare byte of this array,
    // zeroed on each such access, so nothing outside the array is read or written.
    virtual char& operator[](uint32_t index);

private:
    void releaseBlocks();

    TskVezoModule* module;
    uint16_t blockCount;
    uint32_t totalLength;
    short blockShift;
    char** blocks;
    char* scratch;
    char spare;
};
