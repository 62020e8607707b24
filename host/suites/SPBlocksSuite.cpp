/*
 * Forwards the blocks suite's allocate, free and reallocate calls to the host's block allocator,
 * passing the caller's debug tag through. The table is exported for SuiteTable.cpp to register.
 */
#include "../Host.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kSPBlocksSuite};

ASErr AllocateBlock(std::size_t size, const char *debug, void **block)
{
    return Host::current().blocks().allocate(size, debug, block);
}

ASErr FreeBlock(void *block)
{
    return Host::current().blocks().free(block);
}

ASErr ReallocateBlock(void *block, std::size_t newSize, const char *debug, void **newBlock)
{
    return Host::current().blocks().reallocate(block, newSize, debug, newBlock);
}

} // namespace

const SPBlocksSuite kSPBlocksSuiteTable = {
    TSL_SLOT(AllocateBlock),
    TSL_SLOT(FreeBlock),
    TSL_SLOT(ReallocateBlock),
};

} // namespace host::suites
