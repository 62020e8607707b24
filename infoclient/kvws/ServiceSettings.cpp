/*
 * Reads the service settings file and checks each value before any is used. Hosts go through a
 * host-and-port check, key and vector through exact-length hex parsing, and time-outs through a
 * range check. The first value that fails stops the reading and is named together with its reason.
 * The URL helpers build plain http addresses from the checked hosts.
 */
#include "ServiceSettings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace kvws {
namespace {

constexpr const char *kMethodName = "getSoftware";
constexpr long kMaxTimeoutSeconds = 600;

// A host name, IPv4 address or bracketed IPv6 address, optionally followed by ":port". Anything
// that could change the URL's path, query or user part is refused.
bool isPort(const std::string &text)
{
    // Allows up to five digits in the range 1 to 65535: "8080" passes, while "0", "65536" and
    // "+80" fail.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long port = std::atol(text.c_str());
    return port >= 1 && port <= 65535;
}

bool isHostAndPort(const std::string &text)
{
    if (text.empty() || text.size() > 255)
        return false;
    std::string host = text;
    std::optional<std::string> port;
    if (text.front() == '[') {
        // For "[::1]:8080", close is 4, the host is "[::1]" and the port is "8080". A close below
        // 2 refuses "[]".
        const auto close = text.find(']');
        if (close == std::string::npos || close < 2)
            return false;
        host = text.substr(0, close + 1);
        const std::string rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':')
                return false;
            port = rest.substr(1);
        }
        // Scanning from just after the opening bracket, the first byte outside hex digits, colons
        // and dots must be the closing bracket itself.
        if (host.find_first_not_of("0123456789abcdefABCDEF:.", 1) != host.size() - 1)
            return false;
    } else {
        // Only the first colon splits, so "a:b:c" leaves the port "b:c", which isPort refuses.
        if (const auto colon = text.find(':'); colon != std::string::npos) {
            host = text.substr(0, colon);
            port = text.substr(colon + 1);
        }
        if (host.empty())
            return false;
        for (const char c : host)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.'))
                return false;
    }
    return !port || isPort(*port);
}

template <std::size_t N>
bool readHex(const nlohmann::json &value, std::array<std::uint8_t, N> &out)
{
    if (!value.is_string())
        return false;
    const std::string &text = value.get_ref<const std::string &>();
    // Two hex digits per byte, high digit first: a 32-byte key needs exactly 64 characters, and
    // "1f" gives 1*16+15 = 31.
    if (text.size() != 2 * N)
        return false;
    for (std::size_t i = 0; i < N; ++i) {
        unsigned byte = 0;
        for (std::size_t k = 0; k < 2; ++k) {
            const char c = text[2 * i + k];
            const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                : (c >= 'a' && c <= 'f')                                  ? c - 'a' + 10
                : (c >= 'A' && c <= 'F')                                  ? c - 'A' + 10
                                                                          : -1;
            if (digit < 0)
                return false;
            byte = byte * 16 + static_cast<unsigned>(digit);
        }
        out[i] = static_cast<std::uint8_t>(byte);
    }
    return true;
}

bool readTimeout(const nlohmann::json &settings, const char *name, long &out)
{
    const auto value = settings.find(name);
    // A missing time-out is not an error; the field keeps its default.
    if (value == settings.end())
        return true;
    // Fractions and strings are refused, and 0 or 601 fail the range check.
    if (!value->is_number_integer())
        return false;
    const long seconds = value->get<long>();
    if (seconds < 1 || seconds > kMaxTimeoutSeconds)
        return false;
    out = seconds;
    return true;
}

// The service's first setting stands for a file that cannot be read at all.
constexpr const char *kFirstSetting = "endpointHost";

SettingsResult problem(const std::filesystem::path &file, std::string setting, std::string text)
{
    return {std::nullopt, std::move(text), std::move(setting), file};
}

} // namespace

std::string ServiceSettings::endpointURL() const { return "http://" + endpointHost + "/kvws/kvws.asmx"; }
std::string ServiceSettings::methodNamespaceURI() const { return "http://" + namespaceHost + "/kvws/"; }
std::string ServiceSettings::soapAction() const { return methodNamespaceURI() + kMethodName; }

std::filesystem::path settingsFile(const std::filesystem::path &resourcesDir)
{
    // An empty value counts as unset, which falls back to the bundle's file.
    if (const char *file = std::getenv(kSettingsEnvironmentVariable); file != nullptr && *file != '\0')
        return file;
    return resourcesDir / kSettingsFileName;
}

SettingsResult loadServiceSettings(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return problem(file, kFirstSetting, "the settings file " + file.string() + " cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // Parsed without exceptions, so malformed JSON becomes a discarded value and is reported as
    // not an object.
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object())
        return problem(file, kFirstSetting, "the settings file " + file.string() + " is not a JSON object");

    ServiceSettings settings;
    // Both hosts pass the same check. The first failing one is reported, endpointHost before
    // namespaceHost.
    for (auto [name, host] : {std::pair{"endpointHost", &settings.endpointHost},
             std::pair{"namespaceHost", &settings.namespaceHost}}) {
        const auto value = json.find(name);
        if (value == json.end() || !value->is_string() || !isHostAndPort(value->get<std::string>()))
            return problem(file, name, std::string{"the setting \""} + name + "\" is missing or not a host");
        *host = value->get<std::string>();
    }
    // contains is checked first because reading a missing key through operator[] on a const object
    // is undefined.
    if (!json.contains("payloadKey") || !readHex(json["payloadKey"], settings.payloadKey))
        return problem(file, "payloadKey", "the setting \"payloadKey\" is missing or not 32 bytes in hexadecimal");
    if (!json.contains("payloadIV") || !readHex(json["payloadIV"], settings.payloadIV))
        return problem(file, "payloadIV", "the setting \"payloadIV\" is missing or not 16 bytes in hexadecimal");
    // Time-outs are checked last, so a bad key or vector is reported before a bad time-out.
    for (auto [name, seconds] : {std::pair{"connectTimeoutSeconds", &settings.connectTimeoutSeconds},
             std::pair{"totalTimeoutSeconds", &settings.totalTimeoutSeconds}})
        if (!readTimeout(json, name, *seconds))
            return problem(file, name, std::string{"the time-out setting \""} + name + "\" is not a whole number of seconds from 1 to 600");
    // On success, problem and setting stay empty.
    return {settings, {}, {}, file};
}

} // namespace kvws
