/*
 * Hands out malloc blocks and records each live one in blocks_ with its requested size and tag;
 * free, reallocate and sizeOf accept only pointers found there, and the destructor frees whatever
 * is still recorded.
 */
#include "BlockAllocator.h"

#include <cstdlib>
#include <algorithm>
#include <cstring>

namespace host {

BlockAllocator::~BlockAllocator()
{
    for (auto &[block, info] : blocks_)
        std::free(const_cast<void *>(block));
}

ASErr BlockAllocator::allocate(std::size_t size, const char *tag, void **block)
{
    if (!block)
        return kSPBadParameterError;
    if (refuse_)
        return kSPOutOfMemoryError;
    // A zero-byte request still gets one real byte, so each live block has its own address to
    // serve as a map key.
    void *p = std::malloc(size ? size : 1);
    if (!p)
        return kSPOutOfMemoryError;
    // Only the requested size is filled, so the spare byte of a zero-size block keeps whatever
    // malloc left there.
    std::memset(p, kFillPattern, size);
    blocks_[p] = Info{size, tag ? tag : ""};
    *block = p;
    return kNoErr;
}

ASErr BlockAllocator::free(void *block)
{
    if (!block)
        return kSPBadParameterError;
    auto it = blocks_.find(block);
    if (it == blocks_.end())
        return kSPBlockNotFoundError;
    blocks_.erase(it);
    std::free(block);
    return kNoErr;
}

ASErr BlockAllocator::reallocate(void *block, std::size_t newSize, const char *tag, void **newBlock)
{
    if (!newBlock)
        return kSPBadParameterError;
    if (!block)
        return allocate(newSize, tag, newBlock);
    auto it = blocks_.find(block);
    if (it == blocks_.end())
        return kSPBlockNotFoundError;
    if (refuse_ && newSize > it->second.size)
        return kSPOutOfMemoryError;
    void *p = nullptr;
    // Resizing always moves to a new block. The old tag is kept when none is given, and the copy
    // takes the smaller size, so shrinking 16 bytes to 4 copies 4.
    if (ASErr err = allocate(newSize, tag ? tag : it->second.tag.c_str(), &p))
        return err;
    std::memcpy(p, block, std::min(newSize, it->second.size));
    free(block);
    *newBlock = p;
    return kNoErr;
}

ASErr BlockAllocator::sizeOf(void *block, std::size_t *size) const
{
    if (!block || !size)
        return kSPBadParameterError;
    auto it = blocks_.find(block);
    if (it == blocks_.end())
        return kSPBlockNotFoundError;
    *size = it->second.size;
    return kNoErr;
}

std::string BlockAllocator::tagOf(const void *block) const
{
    auto it = blocks_.find(block);
    return it == blocks_.end() ? std::string() : it->second.tag;
}

} // namespace host
