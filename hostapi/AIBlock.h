// AI Block: resizable memory blocks whose size the host remembers.
#pragma once

#include "HostTypes.h"

inline constexpr char kAIBlockSuite[] = "AI Block Suite";

typedef struct AIBlockSuite {
    // '!MEM' when the host refuses. The new block's bytes are undefined.
    ASErr (*AllocateBlock)(std::size_t size, void **block);
    // '!Blk' for a block the host did not hand out.
    ASErr (*DisposeBlock)(void *block);
    // Keeps the contents up to the smaller size; the old pointer is invalid afterwards.
    ASErr (*ReallocateBlock)(void *block, std::size_t newSize, void **newBlock);
    ASErr (*SizeOfMemoryBlock)(void *block, std::size_t *size);
} AIBlockSuite;
