#include "Memory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Exceptions.h"
#include "SuitePointers.h"

namespace {
// The first block holds this many elements; every growth doubles the block.
constexpr std::size_t kFirstElements = 5;
}

ASErr SetMemory(const void *element, void **block, std::size_t elementSize, std::size_t index)
{
    return Protect([&] {
        if (elementSize == 0 || index >= SIZE_MAX / elementSize - 1)
            Exception(kSPOutOfMemoryError);
        std::size_t size = 0;
        if (*block)
            Exception(sAIBlock->SizeOfMemoryBlock(*block, &size));
        const std::size_t needed = (index + 1) * elementSize;
        // A block that is exactly full grows too, so an append always leaves room for the next.
        if (size <= needed) {
            // The block doubles (at least to the first size) until the index fits: appending n
            // elements then copies each about twice in all, where growing by a fixed step copies
            // the table n / step times. An index past the end of the block would otherwise be
            // written beyond it.
            std::size_t grown = std::max(size, kFirstElements * elementSize);
            if (grown == size)
                grown = size > SIZE_MAX / 2 ? needed : size * 2;
            while (grown < needed)
                grown = grown > SIZE_MAX / 2 ? needed : grown * 2;
            void *newBlock = nullptr;
            if (*block)
                Exception(sAIBlock->ReallocateBlock(*block, grown, &newBlock));
            else
                Exception(sAIBlock->AllocateBlock(grown, &newBlock));
            *block = newBlock;
        }
        std::memcpy(static_cast<char *>(*block) + index * elementSize, element, elementSize);
    });
}

ASErr MyDisposePtr(void *block)
{
    return Protect([&] {
        if (block)
            Exception(sAIBlock->DisposeBlock(block));
    });
}

void *AllocateForPathConst(std::size_t size)
{
    void *block = nullptr;
    if (sAIBlock->AllocateBlock(size, &block) != kNoErr)
        return nullptr;
    return block;
}

void DisposeForPathConst(void *block)
{
    if (block)
        sAIBlock->DisposeBlock(block);
}
