// AI MdMemory: movable memory handles. This host does not do this work: every slot
// answers 'NImp' and the call is written to the journal.
#pragma once

#include <cstddef>

#include "AITypes.h"

inline constexpr char kAIMdMemorySuite[] = "AI MdMemory Suite";

typedef struct _t_AIMdMemory *AIMdMemoryHandle;

typedef struct AIMdMemorySuite {
    ASErr (*MdMemoryNewHandle)(std::size_t size, AIMdMemoryHandle *handle);
    ASErr (*MdMemoryDisposeHandle)(AIMdMemoryHandle handle);
    ASErr (*MdMemoryGetSize)(AIMdMemoryHandle handle, std::size_t *size);
    ASErr (*MdMemoryResize)(AIMdMemoryHandle handle, std::size_t size);
    // The bytes, fixed in place until MdMemoryUnLock.
    ASErr (*MdMemoryLock)(AIMdMemoryHandle handle, void **data);
    ASErr (*MdMemoryUnLock)(AIMdMemoryHandle handle);
} AIMdMemorySuite;
