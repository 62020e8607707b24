// Slots the host offers pass through Offered<>: each call is counted, and a test may have the
// n-th call of a slot answer a code instead of doing its work (see host/Faults.h). Slots that
// return no code are not counted.
//
// Offered<> is also the barrier between the host and the plug-in that calls it: no C++ exception
// leaves a slot. A slot that ends by one answers '!MEM' (out of memory) or 'Hst!' (any other
// fault inside the host), or the empty value when it returns no code, and the journal says what
// happened.
//
// A suite file takes its suite's name from the suite's header (`constexpr Literal
// kSuiteName{kAILayerSuite};`) and fills its table with TSL_SLOT(Name): a designated initialiser
// that puts the function Name into the slot Name. Slots must then stand in the order of the
// suite's struct, and no function can land in a slot of another name, even one of the same
// signature.
#pragma once

#include "../Host.h"
#include "NotOffered.h"

namespace host::suites {

template <Literal Suite, Literal Slot, auto Fn>
struct Offered;

// Journals the exception a slot ended by and answers the code that stands for it.
ASErr SlotFailed(const char *suite, const char *slot) noexcept;

template <Literal Suite, Literal Slot, typename R, typename... Args, R (*Fn)(Args...)>
struct Offered<Suite, Slot, Fn> {
    static R call(Args... args) noexcept
    {
        try {
            if constexpr (std::is_same_v<R, ASErr>) {
                static const int slot = Faults::slotNumber(Suite.text, Slot.text);
                if (ASErr injected = Host::current().faults().check(slot))
                    return injected;
            }
            return Fn(args...);
        } catch (...) {
            [[maybe_unused]] const ASErr code = SlotFailed(Suite.text, Slot.text);
            if constexpr (std::is_same_v<R, ASErr>)
                return code;
            else if constexpr (!std::is_void_v<R>)
                return R{};
        }
    }
};

} // namespace host::suites

#define TSL_SLOT(slot) .slot = Offered<kSuiteName, #slot, slot>::call
