/*
 * Sends the service's getSoftware call. The subclass supplies the endpoint, SOAPAction, namespace
 * and time-outs from the settings, and the base class makes the invocation on first use, sets
 * named parameters and keeps the first result. The facade builds a call object for each request,
 * sets the three texts, sends the call and returns a copy of the result, because the call object
 * ends with the function.
 */
#include "KvwsStub.h"

#include "SystemLog.h"

namespace kvws {
namespace {

constexpr const char *kMethodName = "getSoftware";
constexpr const char *kParameterNames[] = {"productNo", "productVer", "localeID"};
// The framework's domain and "parameter error" number, as the log line has always shown them.
constexpr int kLogDomain = 2;
constexpr int kLogNumber = -50;

} // namespace

// refMade_ records the attempt, so a failed creation is not retried and every later caller gets
// the same null.
MethodInvocation *WSGeneratedObj::getRef()
{
    if (!refMade_) {
        fRef = genCreateInvocationRef();
        refMade_ = true;
    }
    return fRef.get();
}

const ResultDictionary *WSGeneratedObj::getResultDictionary()
{
    if (fResult)
        return &*fResult;
    // With no cached result, the call is sent through invoke and gotResults stores the answer, so
    // the pointer returned below is always set.
    MethodInvocation *invocation = getRef();
    if (invocation == nullptr)
        return nullptr;
    gotResults(invocation->invoke());
    return &*fResult;
}

void WSGeneratedObj::setParameters(const std::vector<std::string> &values, const std::vector<std::string> &names)
{
    MethodInvocation *invocation = getRef();
    if (invocation == nullptr)
        return;
    NamedValues parameters;
    // Pairs stop at the shorter list, so surplus values or names are dropped.
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
        parameters.emplace_back(names[i], values[i]);
    invocation->setParameters(std::move(parameters));
}

std::unique_ptr<MethodInvocation> WSGeneratedObj::createInvocationRef(const std::string &endpoint,
    const std::string &methodName, const std::string &soapAction, const std::string &methodNamespace,
    platform::webservice::Timeouts timeouts)
{
    if (!platform::webservice::isHttpEndpoint(endpoint)) {
        // An endpoint that is not http gives no invocation, so getResultDictionary later returns
        // none.
        handleError("NSURL URLWithString failed in createInvocationRef", nullptr, kLogDomain, kLogNumber);
        return nullptr;
    }
    auto invocation = MethodInvocation::create(endpoint, methodName);
    if (!invocation) {
        handleError("WSMethodInvocationCreate failed in createInvocationRef", nullptr, kLogDomain, kLogNumber);
        return nullptr;
    }
    // SOAP 1.1 wants the action as a quoted URI.
    invocation->setExtraHTTPHeaders(copyHeaderDictionary({"\"" + soapAction + "\""}, {"SOAPAction"}));
    invocation->setMethodNamespaceURI(methodNamespace);
    invocation->setTimeouts(timeouts);
    return invocation;
}

NamedValues WSGeneratedObj::copyHeaderDictionary(const std::vector<std::string> &values, const std::vector<std::string> &keys)
{
    NamedValues headers;
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i)
        headers.emplace_back(keys[i], values[i]);
    return headers;
}

void WSGeneratedObj::gotResults(ResultDictionary result)
{
    if (!fResult)
        fResult = std::move(result);
}

void WSGeneratedObj::handleError(const std::string &message, const std::string *errorString, int errorDomain, int errorNumber)
{
    // Produces one multi-line entry, for example the message, then "(null)", then "2 / -50".
    systemLog("WSGeneratedObj handleError:\n\t-> " + message + "\n\t-> " + (errorString ? *errorString : "(null)")
        + "\n\t-> " + std::to_string(errorDomain) + " / " + std::to_string(errorNumber));
}

void getSoftware::setParameters(const std::string &in_product, const std::string &in_version, const std::string &in_locale)
{
    WSGeneratedObj::setParameters({in_product, in_version, in_locale},
        std::vector<std::string>(std::begin(kParameterNames), std::end(kParameterNames)));
}

// Both time-outs come from the settings, the connect one first and then the total.
std::unique_ptr<MethodInvocation> getSoftware::genCreateInvocationRef()
{
    return createInvocationRef(settings_.endpointURL(), kMethodName, settings_.soapAction(),
        settings_.methodNamespaceURI(), {settings_.connectTimeoutSeconds, settings_.totalTimeoutSeconds});
}

std::optional<ResultDictionary> kvwsService::getSoftware(const ServiceSettings &settings, const std::string &in_product,
    const std::string &in_version, const std::string &in_locale)
{
    kvws::getSoftware call(settings);
    call.setParameters(in_product, in_version, in_locale);
    // resultValue sends the call; a null result means no invocation could be made.
    const ResultDictionary *result = call.resultValue();
    if (result == nullptr)
        return std::nullopt;
    return *result;
}

} // namespace kvws
