// SP Blocks: the host's block allocator. A block is raw memory: a new block is not zeroed.
#pragma once

#include "HostTypes.h"

inline constexpr char kSPBlocksSuite[] = "SP Blocks Suite";

typedef struct SPBlocksSuite {
    // '!MEM' when the host refuses; debug is a tag kept with the block for leak reports.
    ASErr (*AllocateBlock)(std::size_t size, const char *debug, void **block);
    // 'Parm' for an empty block, '!Blk' for a block the host did not hand out.
    ASErr (*FreeBlock)(void *block);
    // Moves the block to a new size, keeping its contents; the old pointer is invalid afterwards.
    ASErr (*ReallocateBlock)(void *block, std::size_t newSize, const char *debug, void **newblock);
} SPBlocksSuite;
