// The settings the client shares with the information service: endpoint host, namespace host,
// payload key and initialisation vector, and the call's time-outs. They come from a JSON file:
// the one named by $NEWSVANE_SETTINGS when that is set, else Settings.json in the bundle's
// resources. Nothing here has a built-in value for the hosts, the key or the vector.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace kvws {

inline constexpr const char *kSettingsEnvironmentVariable = "NEWSVANE_SETTINGS";
inline constexpr const char *kSettingsFileName = "Settings.json";

struct ServiceSettings {
    std::string endpointHost;  // host[:port] of the SOAP endpoint
    std::string namespaceHost; // host[:port] of the method namespace
    std::array<std::uint8_t, 32> payloadKey{};
    std::array<std::uint8_t, 16> payloadIV{};
    long connectTimeoutSeconds = 10;
    long totalTimeoutSeconds = 30;

    // "http://<endpoint host>/kvws/kvws.asmx"
    std::string endpointURL() const;
    // "http://<namespace host>/kvws/"
    std::string methodNamespaceURI() const;
    // the namespace URI followed by "getSoftware"
    std::string soapAction() const;
};

struct SettingsResult {
    std::optional<ServiceSettings> settings;
    std::string problem;        // why there are none
    std::string setting;        // the setting missing or not valid; "endpointHost" when the file is unusable
    std::filesystem::path file; // the file read
};

// The settings file to read: $NEWSVANE_SETTINGS, else <resources>/Settings.json.
std::filesystem::path settingsFile(const std::filesystem::path &resourcesDir);

// Reads and checks the file. Hosts must be a host name or address with an optional port; key and
// vector are hexadecimal texts of exactly 32 and 16 bytes; time-outs are optional whole seconds
// from 1 to 600. A missing or invalid value gives no settings and the reason.
SettingsResult loadServiceSettings(const std::filesystem::path &file);

} // namespace kvws
