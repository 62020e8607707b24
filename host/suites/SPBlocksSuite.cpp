#include "../Host.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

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
    .AllocateBlock = AllocateBlock,
    .FreeBlock = FreeBlock,
    .ReallocateBlock = ReallocateBlock,
};

} // namespace host::suites
