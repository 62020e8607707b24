// The basic suite: handed to a plug-in with every message. It gives the other suites by name and
// version, compares the host's strings, and lends memory.
#pragma once

#include "HostTypes.h"

inline constexpr char kSPBasicSuite[] = "SP Basic Suite";

typedef struct SPBasicSuite {
    // Fills *suite with the suite of that name and version. 'S!Fd' when the host has none.
    ASErr (*AcquireSuite)(const char *name, ASInt32 version, const void **suite);
    // Gives one acquisition back. 'S!Aq' when the host has no outstanding acquisition of it.
    ASErr (*ReleaseSuite)(const char *name, ASInt32 version);
    // True when the two zero-terminated strings are equal (the host's string comparison).
    ASBoolean (*IsEqual)(const char *token1, const char *token2);
    // Memory from the host's block allocator (see SP Blocks). '!MEM' when refused.
    ASErr (*AllocateBlock)(std::size_t size, void **block);
    // 'Parm' for an empty block, '!Blk' for a block the host did not hand out.
    ASErr (*FreeBlock)(void *block);
    ASErr (*ReallocateBlock)(void *block, std::size_t newSize, void **newblock);
    // Placeholder the host puts in slots it never fills; always 'NImp'.
    ASErr (*Undefined)(void);
} SPBasicSuite;
