// The host's suite registry, block allocator and journal.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "host/Host.h"
#include "host/suites/Offered.h"
#include "hostapi/ADMBasic.h"
#include "hostapi/AIArt.h"
#include "hostapi/AIAssertion.h"
#include "hostapi/AIMask.h"
#include "hostapi/AIRuntime.h"

namespace {

// The registry finds a suite only by its exact name and version. Each acquire must be matched by a
// release of that same version, and a withheld version stops being found.
TEST(SuiteRegistry, CountsAndRefusals)
{
    host::SuiteRegistry registry;
    int table = 0;
    // The registry is given the address of table for versions 3 and 4, and a successful acquire
    // must hand back exactly that address.
    registry.add("X Suite", {3, 4}, &table);
    const void *suite = nullptr;

    // Version 4 exists, yet a release before any acquire is refused as not acquired rather than as
    // not found.
    EXPECT_EQ(registry.release("X Suite", 4), kSPSuiteNotAcquiredError); // never supplied
    // An unknown version and an unknown name both fail as not found, and the out pointer must stay
    // null.
    EXPECT_EQ(registry.acquire("X Suite", 5, &suite), kSPSuiteNotFoundError);
    EXPECT_EQ(suite, nullptr);
    EXPECT_EQ(registry.acquire("Y Suite", 4, &suite), kSPSuiteNotFoundError);

    EXPECT_EQ(registry.acquire("X Suite", 4, &suite), kNoErr);
    EXPECT_EQ(suite, &table);
    EXPECT_EQ(registry.acquire("X Suite", 4, &suite), kNoErr);
    // outstanding counts acquires not yet released: two acquires of version 4 give 2.
    EXPECT_EQ(registry.outstanding("X Suite", 4), 2);
    // Only version 4 has anything outstanding, so releasing version 3 is refused even though it is
    // registered.
    EXPECT_EQ(registry.release("X Suite", 3), kSPSuiteNotAcquiredError); // other version
    EXPECT_EQ(registry.release("X Suite", 4), kNoErr);
    EXPECT_EQ(registry.release("X Suite", 4), kNoErr);
    // The third release would take the count below zero, so it is refused.
    EXPECT_EQ(registry.release("X Suite", 4), kSPSuiteNotAcquiredError);
    // acquisitions keeps counting successful acquires after they are released: two acquires and
    // two releases still give 2.
    EXPECT_EQ(registry.acquisitions("X Suite", 4), 2);

    // Once withheld, version 3 answers like a version that was never added.
    registry.withhold("X Suite", 3);
    // The pointer is reset so the check below shows the failed acquire wrote nothing into it.
    suite = nullptr;
    EXPECT_EQ(registry.acquire("X Suite", 3, &suite), kSPSuiteNotFoundError);
    EXPECT_EQ(suite, nullptr);
}

TEST(HostSuites, EveryRequestedVersionIsServedAndDialogSuitesAreNot)
{
    // A host built with default options registers its suites at every version checked here;
    // version 0 and the ADM basic suite are not among them.
    host::Host host{host::HostOptions{}};
    auto &registry = host.registry();
    EXPECT_TRUE(registry.serves(kAIArtSuite, 1021));
    EXPECT_TRUE(registry.serves(kAIArtSuite, 1017)); // layered build for host 19
    EXPECT_TRUE(registry.serves(kAIMaskSuite, 1005));
    EXPECT_TRUE(registry.serves(kAIAssertionSuite, 1001));
    EXPECT_FALSE(registry.serves(kAIAssertionSuite, 0));
    EXPECT_FALSE(registry.serves(kADMBasicSuite, 5));

    const AIRuntimeSuite *runtime = nullptr;
    // The acquire goes through the basic suite's function table, as a plug-in's would, and the
    // runtime pointer is cast to the generic out pointer AcquireSuite writes.
    ASSERT_EQ(host.basicSuite()->AcquireSuite(kAIRuntimeSuite, 1012, reinterpret_cast<const void **>(&runtime)), kNoErr);
    ASInt32 major = 0;
    runtime->GetAppMajorVersion(&major);
    // With default options the runtime suite reports major version 25.
    EXPECT_EQ(major, 25);
    EXPECT_EQ(host.basicSuite()->ReleaseSuite(kAIRuntimeSuite, 1012), kNoErr);
}

TEST(BlockAllocator, PatternTrackingAndStrayFrees)
{
    // A fresh block is filled with kFillPattern, so memory read before it is written shows a known
    // byte.
    host::BlockAllocator blocks;
    void *block = nullptr;
    ASSERT_EQ(blocks.allocate(16, "t", &block), kNoErr);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(static_cast<unsigned char *>(block)[i], host::BlockAllocator::kFillPattern);
    // The first byte is marked so that the copy made by reallocate can be checked.
    static_cast<char *>(block)[0] = 'k';

    void *grown = nullptr;
    // The tag argument is null here, and the grown block still carries the tag "t" from the first
    // allocation.
    ASSERT_EQ(blocks.reallocate(block, 32, nullptr, &grown), kNoErr);
    EXPECT_FALSE(blocks.isLive(block));
    EXPECT_EQ(static_cast<char *>(grown)[0], 'k');
    // Byte 31 lies in the grown tail, which gets the fill pattern, while byte 0 keeps the copied
    // 'k'.
    EXPECT_EQ(static_cast<unsigned char *>(grown)[31], host::BlockAllocator::kFillPattern);
    EXPECT_EQ(blocks.tagOf(grown), "t");

    // The old pointer was retired by reallocate, so freeing it gives block-not-found, a different
    // code from the bad parameter given for null.
    EXPECT_EQ(blocks.free(block), kSPBlockNotFoundError);
    EXPECT_EQ(blocks.free(nullptr), kSPBadParameterError);
    EXPECT_EQ(blocks.free(grown), kNoErr);
    // A count of 0 after one free shows the reallocated block replaced the original rather than
    // adding to it.
    EXPECT_EQ(blocks.liveCount(), 0u);
}

TEST(Journal, CodesAsText)
{
    // CodeToJson turns a code made with FourCC into its four-character text, while 0 and 0x7001
    // stay numbers in the JSON.
    EXPECT_EQ(host::CodeToJson(0), 0);
    EXPECT_EQ(host::CodeToJson(ASErr(FourCC("S!Fd"))), "S!Fd");
    EXPECT_EQ(host::CodeToJson(0x7001), 0x7001);
}

TEST(Host, SlotsNotOfferedAnswerNotImplementedAndAreJournaled)
{
    host::Host host{host::HostOptions{}};
    // A slot with no host function returns kHostNotImplementedError and writes a journal entry
    // that names the slot.
    EXPECT_EQ(host.basicSuite()->Undefined(), kHostNotImplementedError);
    // This is an ASSERT because calling back() on an empty journal would be undefined.
    ASSERT_FALSE(host.journal().entries().empty());
    auto &last = host.journal().entries().back();
    EXPECT_EQ(last["event"], "not-implemented");
    EXPECT_EQ(last["slot"], "Undefined");
}

// These four functions are wrapped by Offered below, one for each kind of throw: a std::exception
// with a message, std::bad_alloc, a value that is not an exception, and a throw from a function
// returning void.
ASErr ThrowsRuntimeError(int)
{
    throw std::runtime_error("disk on fire");
}

ASErr ThrowsBadAlloc(int)
{
    throw std::bad_alloc();
}

const char *ThrowsFromATextSlot()
{
    throw 42;
}

void ThrowsFromAVoidSlot(double *)
{
    throw std::logic_error("never");
}

// Every offered slot is a barrier: whatever the host's code throws, the plug-in gets a code (or
// the empty value) and the journal says what happened.
TEST(Host, NoExceptionLeavesAnOfferedSlot)
{
    using host::suites::Offered;
    // Offered's static call takes no host, yet its entries are read back from h's journal, so h
    // has to exist before the calls.
    host::Host h(host::HostOptions{});
    // A std::runtime_error becomes kHostFailureError and std::bad_alloc becomes
    // kSPOutOfMemoryError. A slot returning a pointer gives nullptr, and a void slot lets nothing
    // escape.
    EXPECT_EQ((Offered<"Test Suite", "Fails", ThrowsRuntimeError>::call(1)), kHostFailureError);
    EXPECT_EQ((Offered<"Test Suite", "Exhausts", ThrowsBadAlloc>::call(1)), kSPOutOfMemoryError);
    EXPECT_EQ((Offered<"Test Suite", "Text", ThrowsFromATextSlot>::call()), nullptr);
    EXPECT_NO_THROW((Offered<"Test Suite", "Nothing", ThrowsFromAVoidSlot>::call(nullptr)));
    // Each host-failure entry is formatted as "slot: error result". The result is dumped as JSON,
    // so a code shown as text keeps its quotes.
    std::vector<std::string> seen;
    for (auto &e : h.journal().entries())
        if (e.value("event", "") == "host-failure")
            seen.push_back(e["slot"].get<std::string>() + ": " + e["error"].get<std::string>() + " " + e["result"].dump());
    // The thrown 42 carries no message and is journaled as "unknown exception". Even the void slot
    // records a result code, and the entries follow the order of the calls.
    EXPECT_EQ(seen, (std::vector<std::string>{"Fails: disk on fire \"Hst!\"", "Exhausts: out of memory \"!MEM\"",
                                              "Text: unknown exception \"Hst!\"", "Nothing: never \"Hst!\""}));
}

} // namespace
