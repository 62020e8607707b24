#include "Offered.h"

#include <exception>
#include <new>

namespace host::suites {

ASErr SlotFailed(const char *suite, const char *slot) noexcept
{
    ASErr code = kHostFailureError;
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::bad_alloc &) {
        code = kSPOutOfMemoryError;
        what = "out of memory";
    } catch (const std::exception &e) {
        what = e.what();
    } catch (...) {
    }
    try {
        Host::current().journal().write(
            {{"event", "host-failure"}, {"suite", suite}, {"slot", slot}, {"error", what}, {"result", CodeToJson(code)}});
    } catch (...) {
        // The journal itself could not take the entry; the code still tells the plug-in.
    }
    return code;
}

} // namespace host::suites
