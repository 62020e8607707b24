// The information service's method "getSoftware" on the web-services stand-in: the invocation
// object (WSGeneratedObj), the method's subclass (getSoftware) and the facade (kvwsService).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ServiceSettings.h"
#include "platform/webservice/MethodInvocation.h"

namespace kvws {

using platform::webservice::MethodInvocation;
using platform::webservice::NamedValues;
using platform::webservice::ResultDictionary;

// One call: the invocation (made on first use) and the first result that arrives.
class WSGeneratedObj {
public:
    virtual ~WSGeneratedObj() = default;

    MethodInvocation *getRef();
    // Sends the call when no result is there yet and waits for it; none when no invocation could
    // be made.
    const ResultDictionary *getResultDictionary();
    // Hands the invocation the parameters under their names, in the names' order.
    void setParameters(const std::vector<std::string> &values, const std::vector<std::string> &names);
    // The invocation of the method at the endpoint with the SOAPAction header and the namespace;
    // none (and a log line) when the endpoint is not a usable URL.
    std::unique_ptr<MethodInvocation> createInvocationRef(const std::string &endpoint, const std::string &methodName,
        const std::string &soapAction, const std::string &methodNamespace, platform::webservice::Timeouts timeouts);
    // A header list from values and keys (equal counts).
    static NamedValues copyHeaderDictionary(const std::vector<std::string> &values, const std::vector<std::string> &keys);
    // Keeps the first result; later ones are ignored.
    void gotResults(ResultDictionary result);
    // One system-log line with the message, the error text ("(null)" when none), domain and number.
    static void handleError(const std::string &message, const std::string *errorString, int errorDomain, int errorNumber);

protected:
    virtual std::unique_ptr<MethodInvocation> genCreateInvocationRef() = 0;

private:
    std::unique_ptr<MethodInvocation> fRef;
    bool refMade_ = false;
    std::optional<ResultDictionary> fResult;
};

class getSoftware : public WSGeneratedObj {
public:
    explicit getSoftware(const ServiceSettings &settings) : settings_(settings) {}

    void setParameters(const std::string &in_product, const std::string &in_version, const std::string &in_locale);
    const ResultDictionary *resultValue() { return getResultDictionary(); }

protected:
    std::unique_ptr<MethodInvocation> genCreateInvocationRef() override;

private:
    const ServiceSettings &settings_;
};

struct kvwsService {
    // Calls the method with the three (encrypted) texts and waits; none when no invocation could
    // be made.
    static std::optional<ResultDictionary> getSoftware(const ServiceSettings &settings, const std::string &in_product,
        const std::string &in_version, const std::string &in_locale);
};

} // namespace kvws
