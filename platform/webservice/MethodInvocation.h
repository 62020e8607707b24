// Stand-in for the system's web-services framework: one SOAP 1.1 method call (document/literal)
// sent as a blocking HTTP POST, its answer turned into a result dictionary.
//
// Result dictionary (a JSON object): the reply's elements by local name. An element that occurs
// once is its value, a repeated element an array of values in document order; a value is a text
// (an element without element children), a dictionary (an element with element children) or null
// (an element marked xsi:nil). Any failure - transport, time-out, HTTP status, SOAP fault, a reply
// that is not SOAP, one with more than one root element, one nested deeper than kMaxReplyDepth -
// is a dictionary with kWSResultIsFault = true and kWSFaultString (plus kWSFaultCode for SOAP
// faults).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::webservice {

using ResultDictionary = nlohmann::json;
using NamedValues = std::vector<std::pair<std::string, std::string>>;

inline constexpr const char *kWSResultIsFault = "/kWSResultIsFault";
inline constexpr const char *kWSFaultString = "/FaultString";
inline constexpr const char *kWSFaultCode = "/FaultCode";

struct Timeouts {
    long connectSeconds = 10;
    long totalSeconds = 30;
};

// Upper bound of a reply body; a longer one is a fault.
inline constexpr std::size_t kMaxReplyBytes = 4 * 1024 * 1024;
// Upper bound of the nesting of the reply's elements, counted from the document's one root
// element; a deeper reply is a fault. The reply is read into the dictionary recursively, one call per
// level, so this keeps a hostile reply from exhausting the stack.
inline constexpr int kMaxReplyDepth = 256;

class MethodInvocation {
public:
    // No invocation when the endpoint is not an absolute http or https URL with a host, or the
    // method name is not an XML name.
    static std::unique_ptr<MethodInvocation> create(const std::string &endpoint, const std::string &methodName);

    void setMethodNamespaceURI(std::string uri) { namespaceURI_ = std::move(uri); }
    // Headers sent besides Content-Type, e.g. "SOAPAction".
    void setExtraHTTPHeaders(NamedValues headers) { headers_ = std::move(headers); }
    // The method's parameters as texts, in the order they are sent.
    void setParameters(NamedValues parameters) { parameters_ = std::move(parameters); }
    void setTimeouts(Timeouts timeouts) { timeouts_ = timeouts; }

    // The SOAP envelope that invoke() sends.
    std::string requestEnvelope() const;
    // Sends the request and blocks until the answer, a failure or a time-out.
    ResultDictionary invoke() const;

private:
    MethodInvocation(std::string endpoint, std::string methodName);

    std::string endpoint_;
    std::string methodName_;
    std::string namespaceURI_;
    NamedValues headers_;
    NamedValues parameters_;
    Timeouts timeouts_;
};

// An absolute http or https URL with a host, without spaces or control characters.
bool isHttpEndpoint(const std::string &endpoint);
// The result dictionary of an HTTP answer (status and body) to the method.
ResultDictionary resultFromReply(long httpStatus, std::string_view body, const std::string &methodName);
// A fault result with the text.
ResultDictionary faultResult(const std::string &faultString, const std::string &faultCode = {});
bool isFault(const ResultDictionary &result);

} // namespace platform::webservice
