/*
 * Builds a SOAP request envelope, posts it with libcurl, and reads the XML reply into a JSON
 * result dictionary. create checks the endpoint (through libcurl's URL parser) and the method name
 * before an invocation exists. The setters fill the namespace, headers, parameters and timeouts
 * that requestEnvelope and invoke read. invoke posts the envelope, collects the body into a capped
 * buffer and hands status and body to resultFromReply. That function checks the reply's shape and
 * depth before the recursive valueOf/dictionaryOf walk, and the failures it finds come back as
 * fault dictionaries from faultResult.
 */
#include "MethodInvocation.h"

#include <curl/curl.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <sstream>

namespace platform::webservice {
namespace {

constexpr const char *kSoapEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr const char *kSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char *kSchemaNamespace = "http://www.w3.org/2001/XMLSchema";

// Drops everything up to the first colon, so "soap:Body" gives "Body" and an unprefixed name comes
// back whole; elements and attributes are matched by this local name only, never by namespace URI.
std::string_view localName(const char *name)
{
    const std::string_view full{name};
    const auto colon = full.find(':');
    return colon == std::string_view::npos ? full : full.substr(colon + 1);
}

// The first character must be an ASCII letter or underscore, the rest letters, digits, '_', '-' or
// '.'. A colon is refused, so "Get-Item.v2" passes while "2go" and "ns:Get" do not.
bool isXmlName(const std::string &name)
{
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_'))
        return false;
    for (const char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
            return false;
    return true;
}

bool isAbsoluteHttpUrlText(const std::string &endpoint)
{
    // Spaces, control bytes and DEL are refused before libcurl parses the text, so the URL must be
    // usable exactly as written.
    for (const char c : endpoint)
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f')
            return false;
    CURLU *url = curl_url();
    if (url == nullptr)
        return false;
    bool usable = false;
    if (curl_url_set(url, CURLUPART_URL, endpoint.c_str(), 0) == CURLUE_OK) {
        char *scheme = nullptr;
        char *host = nullptr;
        if (curl_url_get(url, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK
            && curl_url_get(url, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            const std::string_view s{scheme};
            usable = (s == "http" || s == "https") && *host != '\0';
        }
        // Both are freed whatever happened above, so a scheme read before a failed host read is
        // released too; curl_free ignores a null pointer.
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(url);
    return usable;
}

// The first attribute whose local name is "nil" decides, whatever its prefix; only "true" or "1"
// mark the element nil.
bool isNil(const pugi::xml_node &element)
{
    for (const pugi::xml_attribute &attribute : element.attributes()) {
        if (localName(attribute.name()) != "nil")
            continue;
        const std::string_view value{attribute.value()};
        return value == "true" || value == "1";
    }
    return false;
}

bool hasElementChildren(const pugi::xml_node &element)
{
    for (const pugi::xml_node &child : element.children())
        if (child.type() == pugi::node_element)
            return true;
    return false;
}

ResultDictionary valueOf(const pugi::xml_node &element);

// Two passes: the first counts each local name so the second knows whether to store one value or
// append to an array. For <a/><b/><a/>, "a" becomes an array of two values in document order and
// "b" a plain value. Elements with different prefixes but one local name share an entry.
ResultDictionary dictionaryOf(const pugi::xml_node &element)
{
    std::map<std::string, int> occurrences;
    for (const pugi::xml_node &child : element.children())
        if (child.type() == pugi::node_element)
            ++occurrences[std::string{localName(child.name())}];
    ResultDictionary dictionary = ResultDictionary::object();
    for (const pugi::xml_node &child : element.children()) {
        if (child.type() != pugi::node_element)
            continue;
        const std::string name{localName(child.name())};
        if (occurrences[name] == 1)
            dictionary[name] = valueOf(child);
        else
            dictionary[name].push_back(valueOf(child));
    }
    return dictionary;
}

// Nil wins even over children; an element with element children drops any text mixed between them;
// otherwise its text and CDATA children are joined, so an empty element gives "".
ResultDictionary valueOf(const pugi::xml_node &element)
{
    if (isNil(element))
        return nullptr;
    if (hasElementChildren(element))
        return dictionaryOf(element);
    std::string text;
    for (const pugi::xml_node &child : element.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    return text;
}

// An empty name matches any element child.
pugi::xml_node firstElementChild(const pugi::xml_node &parent, std::string_view name = {})
{
    for (const pugi::xml_node &child : parent.children())
        if (child.type() == pugi::node_element && (name.empty() || localName(child.name()) == name))
            return child;
    return {};
}

pugi::xml_node nextElementSibling(const pugi::xml_node &element)
{
    for (pugi::xml_node sibling = element.next_sibling(); sibling; sibling = sibling.next_sibling())
        if (sibling.type() == pugi::node_element)
            return sibling;
    return {};
}

// The number of element levels in the tree of the element, itself included, counted without
// recursion; the count stops once it passes the limit.
int elementDepth(const pugi::xml_node &root, int limit)
{
    // A pre-order walk with a depth counter. For root > child > grandchild it reaches depths 1, 2
    // and 3 and returns 3. A deeper tree stops at limit + 1, which is enough for the caller's
    // comparison.
    int deepest = 0;
    int depth = 1;
    pugi::xml_node element = root;
    while (element) {
        deepest = std::max(deepest, depth);
        if (deepest > limit)
            break;
        if (const pugi::xml_node child = firstElementChild(element)) {
            element = child;
            ++depth;
            continue;
        }
        // The climb stops at the root, so siblings of the root are never visited.
        while (element && element != root && !nextElementSibling(element)) {
            element = element.parent();
            --depth;
        }
        element = element == root ? pugi::xml_node{} : nextElementSibling(element);
    }
    return deepest;
}

std::string childText(const pugi::xml_node &parent, std::string_view name)
{
    // child_value gives only the element's first text or CDATA child, and an absent element gives
    // an empty text.
    const pugi::xml_node child = firstElementChild(parent, name);
    return child ? std::string{child.child_value()} : std::string{};
}

void initialiseCurlOnce()
{
    static std::once_flag once;
    // curl_global_init must run once before other libcurl use; call_once keeps concurrent first
    // calls from running it twice.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct ReplyBuffer {
    std::string body;
    bool tooLong = false;
};

// Returning fewer bytes than handed makes libcurl end the transfer with a write error. tooLong
// lets invoke report the size limit instead of that error.
std::size_t collectReply(char *data, std::size_t size, std::size_t count, void *user)
{
    auto *reply = static_cast<ReplyBuffer *>(user);
    const std::size_t bytes = size * count;
    if (reply->body.size() + bytes > kMaxReplyBytes) {
        reply->tooLong = true;
        return 0;
    }
    reply->body.append(data, bytes);
    return bytes;
}

} // namespace

bool isHttpEndpoint(const std::string &endpoint)
{
    initialiseCurlOnce();
    return isAbsoluteHttpUrlText(endpoint);
}

ResultDictionary faultResult(const std::string &faultString, const std::string &faultCode)
{
    ResultDictionary fault = {{kWSResultIsFault, true}, {kWSFaultString, faultString}};
    // A SOAP fault with an empty faultcode gets no kWSFaultCode key.
    if (!faultCode.empty())
        fault[kWSFaultCode] = faultCode;
    return fault;
}

bool isFault(const ResultDictionary &result)
{
    // Only the key's presence counts, not its value.
    return result.is_object() && result.contains(kWSResultIsFault);
}

ResultDictionary resultFromReply(long httpStatus, std::string_view body, const std::string &methodName)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(body.data(), body.size());
    // The parser takes several root elements one after the other; an XML document has one, and
    // only the first would be checked for its depth below.
    const pugi::xml_node root = parsed ? firstElementChild(document) : pugi::xml_node{};
    if (root && nextElementSibling(root))
        return faultResult("the reply has more than one root element");
    // The depth is checked before anything is read recursively.
    if (root && elementDepth(root, kMaxReplyDepth) > kMaxReplyDepth)
        return faultResult("the reply is nested deeper than " + std::to_string(kMaxReplyDepth) + " elements");
    const pugi::xml_node envelope = root && localName(root.name()) == "Envelope" ? root : pugi::xml_node{};
    const pugi::xml_node soapBody = envelope ? firstElementChild(envelope, "Body") : pugi::xml_node{};
    // An unparsable body has no root and ends here too, reported by HTTP status when that is not
    // 200.
    if (!soapBody) {
        if (httpStatus != 200)
            return faultResult("HTTP status " + std::to_string(httpStatus));
        return faultResult("the reply is not a SOAP envelope");
    }
    const pugi::xml_node response = firstElementChild(soapBody);
    // A SOAP Fault is reported before the status, so a fault sent with HTTP 500 keeps its own text
    // and code.
    if (response && localName(response.name()) == "Fault")
        return faultResult(childText(response, "faultstring"), childText(response, "faultcode"));
    if (httpStatus != 200)
        return faultResult("HTTP status " + std::to_string(httpStatus));
    // A Body without elements and status 200 gives an empty dictionary, not a fault.
    if (!response)
        return ResultDictionary::object();
    // Services that wrap the reply's elements in one "<method>Result" element are read the same
    // as those that put them directly into the response element.
    pugi::xml_node holder = response;
    const pugi::xml_node only = firstElementChild(response);
    // next_sibling(name) only finds later elements with the same qualified name, which suffices
    // because "only" is the first element child. For GetQuote,
    // <GetQuoteResult><Price>1</Price></GetQuoteResult> reads as {"Price":"1"}. When unwrapped,
    // other elements beside the wrapper are not read. A text-only GetQuoteResult stays a value
    // under its own name.
    if (only && localName(only.name()) == methodName + "Result" && !only.next_sibling(only.name())
        && hasElementChildren(only))
        holder = only;
    return dictionaryOf(holder);
}

std::unique_ptr<MethodInvocation> MethodInvocation::create(const std::string &endpoint, const std::string &methodName)
{
    // A refused endpoint or name gives null with no reason.
    if (!isHttpEndpoint(endpoint) || !isXmlName(methodName))
        return nullptr;
    return std::unique_ptr<MethodInvocation>(new MethodInvocation(endpoint, methodName));
}

MethodInvocation::MethodInvocation(std::string endpoint, std::string methodName)
    : endpoint_(std::move(endpoint)), methodName_(std::move(methodName))
{
}

std::string MethodInvocation::requestEnvelope() const
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node envelope = document.append_child("soap:Envelope");
    envelope.append_attribute("xmlns:soap") = kSoapEnvelopeNamespace;
    envelope.append_attribute("xmlns:xsi") = kSchemaInstanceNamespace;
    envelope.append_attribute("xmlns:xsd") = kSchemaNamespace;
    // The namespace is set as the default xmlns on the method element, so the parameter elements
    // inherit it.
    pugi::xml_node method = envelope.append_child("soap:Body").append_child(methodName_.c_str());
    if (!namespaceURI_.empty())
        method.append_attribute("xmlns") = namespaceURI_.c_str();
    for (const auto &[name, value] : parameters_)
        method.append_child(name.c_str()).text() = value.c_str();
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

ResultDictionary MethodInvocation::invoke() const
{
    CURL *curl = curl_easy_init();
    if (curl == nullptr)
        return faultResult("the HTTP client could not be started");
    const std::string envelope = requestEnvelope();
    // Content-Type comes first and extra headers follow it in their given order.
    curl_slist *headerList = curl_slist_append(nullptr, "Content-Type: text/xml; charset=utf-8");
    for (const auto &[name, value] : headers_)
        headerList = curl_slist_append(headerList, (name + ": " + value).c_str());
    ReplyBuffer reply;
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, endpoint_.c_str());
    // Only http and https are allowed, and redirects are not followed, so the request goes to the
    // checked endpoint alone. NOSIGNAL keeps libcurl's timeouts from using signals.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeouts_.connectSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeouts_.totalSeconds);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl does not copy POSTFIELDS, so envelope must outlive curl_easy_perform, which it does.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, envelope.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(envelope.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectReply);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    // The status is read even after a failed transfer; it stays 0 when no response arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headerList);

    // The size check comes first, because an overlong reply also ends the transfer with an error
    // code.
    if (reply.tooLong)
        return faultResult("the reply is longer than " + std::to_string(kMaxReplyBytes) + " bytes");
    if (code != CURLE_OK)
        return faultResult(*errorText != '\0' ? std::string{errorText} : std::string{curl_easy_strerror(code)});
    return resultFromReply(status, reply.body, methodName_);
}

} // namespace platform::webservice
