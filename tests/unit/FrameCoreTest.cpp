// Protected blocks, the growable array and the frame's string helpers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Common/StringUtils.h"
#include "frame/Exceptions.h"
#include "frame/Memory.h"
#include "frame/SuitePointers.h"
#include "host/Host.h"

namespace {

constexpr ASErr kCode = ASErr(FourCC("Tst1"));
constexpr ASErr kOther = ASErr(FourCC("Tst2"));

void RaiseWithoutOwnBlock(std::vector<std::string> &trace)
{
    trace.push_back("before");
    Exception(kCode);
    trace.push_back("after"); // must not run: the raise unwinds to the caller's block
}

ASErr InnerFunction(ASErr code, bool &innerSaw)
{
    return Protect([&] { Exception(code); }, [&](ASErr) { innerSaw = true; });
}

TEST(ProtectedBlock, Cases)
{
    // Code 0 does nothing: the body runs on.
    {
        bool reachedEnd = false;
        EXPECT_EQ(Protect([&] {
                      Exception(kNoErr);
                      reachedEnd = true;
                  }),
                  kNoErr);
        EXPECT_TRUE(reachedEnd);
    }
    // A raise in a function without its own block unwinds to the caller's block.
    {
        std::vector<std::string> trace;
        EXPECT_EQ(Protect([&] {
                      RaiseWithoutOwnBlock(trace);
                      trace.push_back("caller after");
                  }),
                  kCode);
        EXPECT_EQ(trace, std::vector<std::string>{"before"});
    }
    // Nested: the inner block sees the code; the outer one only when it is raised again.
    {
        bool innerSaw = false, outerSaw = false;
        ASErr innerResult = kNoErr;
        EXPECT_EQ(Protect([&] { innerResult = InnerFunction(kCode, innerSaw); }, [&](ASErr) { outerSaw = true; }),
                  kNoErr);
        EXPECT_EQ(innerResult, kCode);
        EXPECT_TRUE(innerSaw);
        EXPECT_FALSE(outerSaw);

        innerSaw = false;
        EXPECT_EQ(Protect([&] { Exception(InnerFunction(kOther, innerSaw)); }, [&](ASErr c) { outerSaw = c == kOther; }),
                  kOther);
        EXPECT_TRUE(innerSaw);
        EXPECT_TRUE(outerSaw);
    }
    // Locals the body changed keep their values at the raise for the handler.
    {
        int progress = 0;
        int seen = -1;
        Protect(
            [&] {
                progress = 1;
                progress = 2;
                Exception(kCode);
                progress = 3;
            },
            [&](ASErr) { seen = progress; });
        EXPECT_EQ(seen, 2);
    }
    // The stack is empty again after every exit.
    EXPECT_EQ(gExceptionContext.innermost, nullptr);
    EXPECT_EQ(gExceptionContext.lastCode, kCode);
}

TEST(ProtectedBlock, RaiseWithoutActiveBlockIsLost)
{
    gExceptionContext.lastCode = kNoErr;
    bool continued = false;
    Exception(kCode);
    continued = true;
    EXPECT_TRUE(continued);
    EXPECT_EQ(gExceptionContext.lastCode, kNoErr);
}

TEST(ProtectedBlock, GuardPopsOnOtherExceptions)
{
    EXPECT_THROW(Protect([] { throw std::runtime_error("not a raise"); }), std::runtime_error);
    EXPECT_EQ(gExceptionContext.innermost, nullptr);
}

class MemoryTest : public ::testing::Test {
protected:
    MemoryTest() : host_(host::HostOptions{})
    {
        EXPECT_EQ(host_.basicSuite()->AcquireSuite(kAIBlockSuite, 1004, reinterpret_cast<const void **>(&sAIBlock)),
                  kNoErr);
    }
    ~MemoryTest() override { sAIBlock = nullptr; }

    std::size_t SizeOf(void *block)
    {
        std::size_t size = 0;
        host_.blocks().sizeOf(block, &size);
        return size;
    }

    host::Host host_;
};

TEST_F(MemoryTest, SetMemoryDoublesAFullBlock)
{
    struct Case {
        std::size_t index;
        std::size_t elementsAfter;
    };
    // Appending: an empty handle gets five; a block exactly full doubles.
    const Case appends[] = {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 10}, {5, 10}, {9, 20}, {10, 20}, {19, 40}};
    void *block = nullptr;
    for (auto c : appends) {
        int value = int(c.index) * 7;
        ASSERT_EQ(SetMemory(&value, &block, sizeof value, c.index), kNoErr);
        EXPECT_EQ(SizeOf(block), c.elementsAfter * sizeof(int)) << "index " << c.index;
    }
    auto *ints = static_cast<int *>(block);
    EXPECT_EQ(ints[4], 28);
    EXPECT_EQ(ints[9], 63);
    EXPECT_EQ(MyDisposePtr(block), kNoErr);
    EXPECT_FALSE(host_.blocks().isLive(block));
}

TEST_F(MemoryTest, SetMemoryGrowsUntilALargeIndexFits)
{
    void *block = nullptr;
    double value = 1.5;
    ASSERT_EQ(SetMemory(&value, &block, sizeof value, 12), kNoErr);
    EXPECT_EQ(SizeOf(block), 20 * sizeof value);
    EXPECT_EQ(static_cast<double *>(block)[12], 1.5);
    ASSERT_EQ(SetMemory(&value, &block, sizeof value, 100), kNoErr);
    EXPECT_EQ(SizeOf(block), 160 * sizeof value);
    EXPECT_EQ(static_cast<double *>(block)[100], 1.5);
    // An index whose block size cannot be counted is refused, the block as it was.
    void *before = block;
    EXPECT_EQ(SetMemory(&value, &block, sizeof value, SIZE_MAX / 4), kSPOutOfMemoryError);
    EXPECT_EQ(block, before);
    EXPECT_EQ(SizeOf(block), 160 * sizeof value);
    MyDisposePtr(block);
}

// Appending n elements moves the block a logarithmic number of times (a fixed step of five moved
// it n / 5 times, copying the whole table each time: a load of many records took minutes), and
// every element stays where it was put.
TEST_F(MemoryTest, AppendingMovesTheBlockLogarithmicallyOften)
{
    void *block = nullptr;
    int moves = 0;
    constexpr int kCount = 100000;
    for (int i = 0; i < kCount; ++i) {
        void *before = block;
        ASSERT_EQ(SetMemory(&i, &block, sizeof i, std::size_t(i)), kNoErr);
        moves += block != before;
    }
    EXPECT_EQ(moves, 16); // 5 · 2^15 ≥ 100,001 elements
    EXPECT_LT(SizeOf(block), 2 * (kCount + 1) * sizeof(int));
    const auto *ints = static_cast<const int *>(block);
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(ints[i], i);
    MyDisposePtr(block);
}

TEST_F(MemoryTest, RefusedGrowthLeavesTheBlockAsItWas)
{
    void *block = nullptr;
    int values[5] = {1, 2, 3, 4, 5};
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(SetMemory(&values[i], &block, sizeof(int), std::size_t(i)), kNoErr);
    void *before = block;
    host_.blocks().setRefuseAllocations(true);
    EXPECT_EQ(SetMemory(&values[4], &block, sizeof(int), 4), kSPOutOfMemoryError);
    EXPECT_EQ(block, before);
    EXPECT_EQ(SizeOf(block), 5 * sizeof(int));
    EXPECT_EQ(std::memcmp(block, values, 4 * sizeof(int)), 0);

    void *empty = nullptr;
    EXPECT_EQ(SetMemory(&values[0], &empty, sizeof(int), 0), kSPOutOfMemoryError);
    EXPECT_EQ(empty, nullptr);
    host_.blocks().setRefuseAllocations(false);
    MyDisposePtr(block);
}

TEST_F(MemoryTest, DisposeAndPathConstPair)
{
    EXPECT_EQ(MyDisposePtr(nullptr), kNoErr);
    int notAHostBlock = 0;
    EXPECT_EQ(MyDisposePtr(&notAHostBlock), kSPBlockNotFoundError);

    void *block = AllocateForPathConst(64);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(host_.blocks().isLive(block));
    DisposeForPathConst(block);
    EXPECT_FALSE(host_.blocks().isLive(block));
    DisposeForPathConst(nullptr);

    host_.blocks().setRefuseAllocations(true);
    EXPECT_EQ(AllocateForPathConst(64), nullptr);
    host_.blocks().setRefuseAllocations(false);
}

TEST(StringUtils, CToPascal)
{
    std::string s255(255, 'x');
    std::vector<char> buffer(s255.begin(), s255.end());
    buffer.push_back('\0');
    unsigned char *p = SUctopstr(buffer.data());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 'x');
    EXPECT_EQ(p[255], 'x');

    std::string s256(256, 'y');
    std::vector<char> tooLong(s256.begin(), s256.end());
    tooLong.push_back('\0');
    auto copy = tooLong;
    EXPECT_EQ(SUctopstr(tooLong.data()), nullptr);
    EXPECT_EQ(tooLong, copy);

    char empty[1] = {'\0'};
    ASSERT_NE(SUctopstr(empty), nullptr);
    EXPECT_EQ(empty[0], 0);

    EXPECT_EQ(SUstrlen("abc"), 3);
    char overlap[] = "abcdef";
    SUmemmove(overlap + 1, overlap, 4);
    EXPECT_STREQ(overlap, "aabcdf");
}

} // namespace
