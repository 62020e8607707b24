#include "Memory.h"

#include <cstring>

#include "Exceptions.h"
#include "SuitePointers.h"

namespace {
constexpr std::size_t kGrowthElements = 5;
}

ASErr SetMemory(const void *element, void **block, std::size_t elementSize, std::size_t index)
{
    return Protect([&] {
        std::size_t size = 0;
        if (*block)
            Exception(sAIBlock->SizeOfMemoryBlock(*block, &size));
        const std::size_t needed = (index + 1) * elementSize;
        // A block that is exactly full grows too, so an append always leaves room for the next.
        if (size <= needed) {
            // Grow by steps of five elements until the index fits: an index past the end of the
            // block would otherwise be written beyond it.
            std::size_t grown = size;
            do
                grown += kGrowthElements * elementSize;
            while (grown < needed);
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
