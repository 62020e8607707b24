// The client's access to the information service: the payload cipher (AES-256-CBC, PKCS#7, Base64)
// and the request that turns the service's reply into information items.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "InfoItem.h"
#include "LocalizedStrings.h"
#include "kvws/ServiceSettings.h"
#include "libCdsaCrypt/libCdsaCrypt.h"
#include "platform/webservice/MethodInvocation.h"

// Shows a modal alert with the title, the message and one "OK" button.
using AlertPanel = std::function<void(const std::string &title, const std::string &message)>;

class KwfInternetAccess {
public:
    // Without settings (the result says which one is missing or not valid) no request is made:
    // the alert says that no service is configured and names the setting and its file.
    KwfInternetAccess(kvws::SettingsResult settings, const LocalizedStrings &strings, AlertPanel alert);

    // Base64 text of the encryption of the text's UTF-8 bytes, or none on failure.
    std::optional<std::string> encryptWithData(const std::string &text) const;
    // The decrypted text, ending at its first zero byte; none on failure or when it is not UTF-8.
    std::optional<std::string> decryptWithData(const std::string &base64) const;
    // The AES-256 key record over the settings' key bytes.
    cdsa::CdsaKey makeCdsaKey() const;

    // Asks the service and appends one item per reply entry. False only after an error alert;
    // when `errNotDisplayed` is set no alert is shown and failures give no items.
    bool getInformationWithProductID(const std::string &product, const std::string &version, const std::string &locale,
        bool errNotDisplayed, InfoList &items) const;

    // The items of a result dictionary (no alerts; faults and service errors give none).
    InfoList itemsFromResult(const platform::webservice::ResultDictionary &result) const;

private:
    std::optional<kvws::ServiceSettings> settings_;
    std::string settingsProblem_;
    std::string unusableSetting_;
    std::filesystem::path settingsFile_;
    const LocalizedStrings &strings_;
    AlertPanel alert_;
};

// "<title><contents>": the first two runs of text between angle brackets.
void splitTitleAndContents(const std::string &entry, std::string &title, std::string &contents);
// "YYYYMMDD" -> "YYYY-MM-DD"; a text shorter than 6 characters is left as it is.
std::string dateFromServiceText(const std::string &text);
