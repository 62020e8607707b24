// The host's memory blocks (SP Blocks, AI Block and the basic suite's memory). Every live block is
// tracked with its size and tag, so a stray free is refused and leaks can be listed. New bytes are
// filled with a pattern, not zeros, so a plug-in that reads memory it never wrote is caught.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "hostapi/HostTypes.h"

namespace host {

class BlockAllocator {
public:
    static constexpr unsigned char kFillPattern = 0xA5;

    ~BlockAllocator();

    ASErr allocate(std::size_t size, const char *tag, void **block);
    ASErr free(void *block);
    ASErr reallocate(void *block, std::size_t newSize, const char *tag, void **newBlock);
    ASErr sizeOf(void *block, std::size_t *size) const;

    // Tests: refuse every allocation (and growth) while set.
    void setRefuseAllocations(bool refuse) { refuse_ = refuse; }

    std::size_t liveCount() const { return blocks_.size(); }
    bool isLive(const void *block) const { return blocks_.count(block) != 0; }
    std::string tagOf(const void *block) const;

private:
    struct Info {
        std::size_t size;
        std::string tag;
    };
    std::map<const void *, Info> blocks_;
    bool refuse_ = false;
};

} // namespace host
