// The service reply on any bytes: the first byte picks the HTTP status, the rest is the body.
// The reply becomes a result dictionary or a fault, never a crash, and the client reads its
// entries (Base64, the cipher, UTF-8 checks) from whatever dictionary it is.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "KwfInternetAccess.h"
#include "LocalizedStrings.h"
#include "kvws/SystemLog.h"
#include "platform/webservice/MethodInvocation.h"

namespace {

// The key and vector of the seed replies (tests/fuzz/seeds/service-reply).
kvws::SettingsResult Settings()
{
    kvws::ServiceSettings settings;
    settings.endpointHost = "127.0.0.1:1";
    settings.namespaceHost = "service.test";
    const std::string_view key = "TessalineKey14", iv = "Newsvane10";
    std::copy(key.begin(), key.end(), settings.payloadKey.begin());
    std::copy(iv.begin(), iv.end(), settings.payloadIV.begin());
    kvws::SettingsResult result;
    result.settings = settings;
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool quiet = [] {
        kvws::setSystemLogSink([](const std::string &) {});
        return true;
    }();
    (void)quiet;
    static const LocalizedStrings strings;
    static const KwfInternetAccess access(Settings(), strings, [](const std::string &, const std::string &) {});
    if (size == 0)
        return 0;
    const long status = data[0] < 128 ? 200 : 300 + data[0];
    const std::string_view body(reinterpret_cast<const char *>(data + 1), size - 1);
    const platform::webservice::ResultDictionary result = platform::webservice::resultFromReply(status, body, "getSoftware");
    if (platform::webservice::isFault(result) && !result[platform::webservice::kWSFaultString].is_string())
        std::abort();
    (void)result.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    (void)access.itemsFromResult(result);
    return 0;
}
