/*
 * Forwards the block suite's allocate, dispose, reallocate and size calls to the block allocator
 * of the current Host.
 */
#include "../Host.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIBlockSuite};

ASErr AllocateBlock(std::size_t size, void **block)
{
    // Blocks made here carry the tag "AI Block".
    return Host::current().blocks().allocate(size, "AI Block", block);
}

ASErr DisposeBlock(void *block)
{
    return Host::current().blocks().free(block);
}

ASErr ReallocateBlock(void *block, std::size_t newSize, void **newBlock)
{
    // Reallocation passes no tag, unlike AllocateBlock.
    return Host::current().blocks().reallocate(block, newSize, nullptr, newBlock);
}

ASErr SizeOfMemoryBlock(void *block, std::size_t *size)
{
    return Host::current().blocks().sizeOf(block, size);
}

} // namespace

const AIBlockSuite kAIBlockSuiteTable = {
    TSL_SLOT(AllocateBlock),
    TSL_SLOT(DisposeBlock),
    TSL_SLOT(ReallocateBlock),
    TSL_SLOT(SizeOfMemoryBlock),
};

} // namespace host::suites
