// Memory blocks of the host's AI Block suite, and the growable array kept in one.
#pragma once

#include <cstddef>

#include "hostapi/HostTypes.h"

// Stores a copy of the element at position index of the array in *block. A block that the index
// would fill or pass grows: an empty *block starts with five elements, a full one doubles, until
// the index fits with room for the next. On a host error the block and its contents are as before.
ASErr SetMemory(const void *element, void **block, std::size_t elementSize, std::size_t index);

// Disposes a block; an empty one does nothing.
ASErr MyDisposePtr(void *block);

// The memory pair a plug-in lends to the host's path construction.
void *AllocateForPathConst(std::size_t size); // no block when the host refuses
void DisposeForPathConst(void *block);
