/*
 * Builds the basic suite that plug-ins start from. Suite acquire and release go to the host's
 * registry, and block calls go to the host's block allocator. The table stays local to this file
 * and is handed out through BasicSuite, not listed with the served suites.
 */
#include <cstring>

#include "../Host.h"
#include "NotOffered.h"
#include "Offered.h"
#include "Suites.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kSPBasicSuite};

ASErr AcquireSuite(const char *name, ASInt32 version, const void **suite)
{
    return Host::current().registry().acquire(name, version, suite);
}

ASErr ReleaseSuite(const char *name, ASInt32 version)
{
    return Host::current().registry().release(name, version);
}

ASBoolean IsEqual(const char *a, const char *b)
{
    // Null-safe: two nulls compare equal, and a null never equals a real string.
    if (!a || !b)
        return a == b;
    return std::strcmp(a, b) == 0;
}

ASErr AllocateBlock(std::size_t size, void **block)
{
    // Blocks from this suite carry the debug tag "basic", while ReallocateBlock passes no tag.
    return Host::current().blocks().allocate(size, "basic", block);
}

ASErr FreeBlock(void *block)
{
    return Host::current().blocks().free(block);
}

ASErr ReallocateBlock(void *block, std::size_t newSize, void **newBlock)
{
    return Host::current().blocks().reallocate(block, newSize, nullptr, newBlock);
}

const SPBasicSuite kSuite = {
    TSL_SLOT(AcquireSuite),
    TSL_SLOT(ReleaseSuite),
    TSL_SLOT(IsEqual),
    TSL_SLOT(AllocateBlock),
    TSL_SLOT(FreeBlock),
    TSL_SLOT(ReallocateBlock),
    TSL_NOT_OFFERED(SPBasicSuite, Undefined),
};

} // namespace

const SPBasicSuite *BasicSuite()
{
    return &kSuite;
}

} // namespace host::suites
