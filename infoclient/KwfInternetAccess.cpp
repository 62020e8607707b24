/*
 * Encrypts request values and decrypts reply texts with an AES key and IV taken from the service
 * settings, and turns a service reply into information items. getInformationWithProductID is the
 * entry point: it encrypts the product, version and locale, calls the service, decides whether to
 * alert, then passes the reply to itemsFromResult. itemsFromResult reads three parallel lists and
 * decrypts each entry, and splits titles and dates with the two free helpers. Each encrypt or
 * decrypt attaches to the cipher provider for that call only and detaches when the call returns.
 */
#include "KwfInternetAccess.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "Base64/Base64EncDec.h"
#include "Utf8.h"
#include "kvws/KvwsStub.h"
#include "kvws/SystemLog.h"

namespace {

using platform::webservice::ResultDictionary;

// Labels printed with the provider's error code when attaching, encrypting or decrypting fails.
constexpr const char *kAttachLabel = "Attach to CSP";
constexpr const char *kEncryptLabel = "cdsaEncrypt";
constexpr const char *kDecryptLabel = "cdsaDecrypt";
// Key of the localised generic failure text, used when the call fails or the service's own error
// message cannot be decrypted.
constexpr const char *kGetInfoErrorKey = "keyGetInfoError";
// "{setting}" and "{file}" in its text stand for the setting's name and the settings file.
constexpr const char *kNoServiceSettingKey = "keyNoServiceSetting";
// Domain and number that every failure log written through logFailure carries.
constexpr int kLogDomain = 2;
constexpr int kLogNumber = -50;

// Lets unique_ptr detach the provider whenever an attached handle leaves scope, including on early
// returns.
struct CspDetacher {
    void operator()(cdsa::CdsaModule *handle) const { cdsa::cdsaCspDetach(handle); }
};
using AttachedCsp = std::unique_ptr<cdsa::CdsaModule, CspDetacher>;

// Frees a buffer the provider allocated for cipher or plain output, once its bytes have been
// copied.
struct BlobFreer {
    void operator()(std::uint8_t *data) const { cdsa::appFree(data, nullptr); }
};
using OwnedBlob = std::unique_ptr<std::uint8_t, BlobFreer>;

// Attaches to the provider; on failure it prints the code under kAttachLabel and returns an empty
// handle, which callers treat as failure.
AttachedCsp attach()
{
    cdsa::CdsaCspHandle handle = nullptr;
    if (const cdsa::CdsaReturn code = cdsa::cdsaCspAttach(&handle); code != cdsa::kOk) {
        cdsa::cssmPerror(kAttachLabel, code);
        return nullptr;
    }
    return AttachedCsp{handle};
}

// The texts of a reply list: its "string" member, one text or an array of them.
std::vector<std::string> entryTexts(const ResultDictionary &result, const char *key)
{
    // A missing list, a list that is not an object, or a list with no "string" member gives no
    // texts.
    std::vector<std::string> texts;
    const auto list = result.find(key);
    if (list == result.end() || !list->is_object())
        return texts;
    const auto strings = list->find("string");
    if (strings == list->end())
        return texts;
    if (strings->is_string()) {
        texts.push_back(strings->get<std::string>());
    } else if (strings->is_array()) {
        // Non-string entries become empty texts rather than being dropped, so position i still
        // lines up with entry i of the other reply lists.
        for (const auto &entry : *strings)
            texts.push_back(entry.is_string() ? entry.get<std::string>() : std::string{});
    }
    return texts;
}

void logFailure(const std::string &message, const std::string &detail)
{
    // The detail goes out with the fixed log domain and number, so every failure from this file is
    // logged the same way.
    kvws::WSGeneratedObj::handleError(message, &detail, kLogDomain, kLogNumber);
}

// The text with each placeholder replaced by its value; a value is never searched again, and the
// text is never read as a format.
std::string fillIn(const std::string &text, const std::vector<std::pair<std::string, std::string>> &values)
{
    // Scans the text left to right and tries the placeholders in order at each position; on a
    // match the value is appended and the scan jumps past the placeholder. For example, "{file}
    // missing" with {"{file}", "x"} becomes "x missing".
    std::string filled;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto &[placeholder, value] : values) {
            if (text.compare(i, placeholder.size(), placeholder) == 0) {
                filled += value;
                i += placeholder.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            filled += text[i++];
    }
    return filled;
}

} // namespace

// Angle brackets on either side count as separators. Tracing "<News><Body>": the first non-bracket
// is at 1 and the next bracket at 5, so the title is "News"; the scan resumes at 5, skips "><" to
// reach 7 and stops at 11, so the contents are "Body". An entry with no brackets becomes the
// title, and the contents stay empty.
void splitTitleAndContents(const std::string &entry, std::string &title, std::string &contents)
{
    constexpr const char *kBrackets = "<>";
    std::size_t start = entry.find_first_not_of(kBrackets);
    std::size_t end = start == std::string::npos ? std::string::npos : entry.find_first_of(kBrackets, start);
    title = start == std::string::npos ? std::string{} : entry.substr(start, end - start);
    start = end == std::string::npos ? std::string::npos : entry.find_first_not_of(kBrackets, end);
    end = start == std::string::npos ? std::string::npos : entry.find_first_of(kBrackets, start);
    contents = start == std::string::npos ? std::string{} : entry.substr(start, end - start);
}

std::string dateFromServiceText(const std::string &text)
{
    // Shorter texts are returned unchanged so the inserts stay inside the string; "12345678"
    // becomes "1234-56-78".
    if (text.size() < 6)
        return text;
    std::string date = text;
    date.insert(4, "-");
    date.insert(7, "-");
    return date;
}

// Only a reference to the strings is kept, so they must outlive this object.
KwfInternetAccess::KwfInternetAccess(kvws::SettingsResult settings, const LocalizedStrings &strings, AlertPanel alert)
    : settings_(std::move(settings.settings)), settingsProblem_(std::move(settings.problem)),
      unusableSetting_(std::move(settings.setting)), settingsFile_(std::move(settings.file)), strings_(strings),
      alert_(std::move(alert))
{
}

// The key record points into the settings' key bytes instead of copying them, so it is valid only
// while settings_ holds them; without settings the key data stays default.
cdsa::CdsaKey KwfInternetAccess::makeCdsaKey() const
{
    cdsa::CdsaKey key;
    key.algorithm = cdsa::CdsaAlgorithm::aes;
    key.logicalSizeInBits = 256;
    if (settings_) {
        key.keyData.length = settings_->payloadKey.size();
        key.keyData.data = const_cast<std::uint8_t *>(settings_->payloadKey.data());
    }
    return key;
}

// The cipher buffer is owned before encoding, so it is freed on every path after a successful
// encrypt.
std::optional<std::string> KwfInternetAccess::encryptWithData(const std::string &text) const
{
    const AttachedCsp csp = attach();
    if (!csp)
        return std::nullopt;
    const cdsa::CdsaKey key = makeCdsaKey();
    const cdsa::CdsaData iv{settings_ ? settings_->payloadIV.size() : 0u,
        settings_ ? const_cast<std::uint8_t *>(settings_->payloadIV.data()) : nullptr};
    const cdsa::CdsaData plain{text.size(), reinterpret_cast<std::uint8_t *>(const_cast<char *>(text.data()))};
    cdsa::CdsaData cipher;
    if (const cdsa::CdsaReturn code = cdsa::cdsaEncrypt(csp.get(), key, iv, plain, &cipher); code != cdsa::kOk) {
        cdsa::cssmPerror(kEncryptLabel, code);
        return std::nullopt;
    }
    const OwnedBlob owned{cipher.data};
    return base64::stringEncodedWithBase64(base64::Bytes(cipher.data, cipher.data + cipher.length));
}

std::optional<std::string> KwfInternetAccess::decryptWithData(const std::string &text) const
{
    const AttachedCsp csp = attach();
    if (!csp)
        return std::nullopt;
    const cdsa::CdsaKey key = makeCdsaKey();
    const cdsa::CdsaData iv{settings_ ? settings_->payloadIV.size() : 0u,
        settings_ ? const_cast<std::uint8_t *>(settings_->payloadIV.data()) : nullptr};
    // Text that is not valid Base64 is decrypted as empty input instead of being rejected here.
    base64::Bytes bytes = base64::dataWithBase64String(text).value_or(base64::Bytes{});
    const cdsa::CdsaData cipher{bytes.size(), bytes.data()};
    cdsa::CdsaData plain;
    if (const cdsa::CdsaReturn code = cdsa::cdsaDecrypt(csp.get(), key, iv, cipher, &plain); code != cdsa::kOk) {
        cdsa::cssmPerror(kDecryptLabel, code);
        return std::nullopt;
    }
    const OwnedBlob owned{plain.data};
    // The output always ends with a zero byte after its length, so the text ends at the first one.
    const std::size_t length = std::strlen(reinterpret_cast<const char *>(plain.data));
    std::string decrypted(reinterpret_cast<const char *>(plain.data), length);
    // A decrypted text that is not valid UTF-8 counts as a failure, like a failed decrypt.
    if (!isValidUtf8(decrypted))
        return std::nullopt;
    return decrypted;
}

InfoList KwfInternetAccess::itemsFromResult(const ResultDictionary &result) const
{
    InfoList items;
    // Non-object replies and faults give no items.
    if (!result.is_object() || platform::webservice::isFault(result))
        return items;
    const auto titleList = result.find("versionTitle");
    if (titleList == result.end() || titleList->is_null())
        return items;
    // The titles decide how many items there are; the address and date lists are read by the same
    // positions.
    const std::vector<std::string> titles = entryTexts(result, "versionTitle");
    const std::vector<std::string> urls = entryTexts(result, "infoUrl");
    const std::vector<std::string> dates = entryTexts(result, "updataSize");
    // Lists of different length are only logged. For example, with 3 titles and 2 addresses the
    // third item gets an empty address.
    if (urls.size() != titles.size() || dates.size() != titles.size())
        logFailure("getSoftware reply lists differ in length",
            std::to_string(titles.size()) + " titles, " + std::to_string(urls.size()) + " addresses, "
                + std::to_string(dates.size()) + " dates");
    for (std::size_t i = 0; i < titles.size(); ++i) {
        InfoItem item;
        // Each entry is decrypted on its own; one that fails decryption gives empty texts instead
        // of dropping the item.
        splitTitleAndContents(decryptWithData(titles[i]).value_or(""), item.title, item.contents);
        // An entry the other lists do not reach gets empty texts there.
        if (i < urls.size())
            item.url = decryptWithData(urls[i]).value_or("");
        if (i < dates.size())
            item.date = dateFromServiceText(decryptWithData(dates[i]).value_or(""));
        items.push_back(std::move(item));
    }
    return items;
}

// New items are appended to `items`, and what the caller already holds is kept.
bool KwfInternetAccess::getInformationWithProductID(const std::string &product, const std::string &version,
    const std::string &locale, bool errNotDisplayed, InfoList &items) const
{
    // Without settings nothing is encrypted or sent. When errors are not shown the call reports
    // success and adds no items; otherwise the alert names the unusable setting and its file.
    if (!settings_) {
        logFailure("getSoftware has no usable settings", settingsProblem_);
        if (errNotDisplayed)
            return true;
        alert_("", fillIn(strings_.localizedString(kNoServiceSettingKey),
                       {{"{setting}", unusableSetting_}, {"{file}", settingsFile_.string()}}));
        return false;
    }
    std::optional<ResultDictionary> result;
    const auto productText = encryptWithData(product);
    const auto versionText = encryptWithData(version);
    const auto localeText = encryptWithData(locale);
    // The service needs all three values; a call without one of them is not made.
    if (productText && versionText && localeText)
        result = kvws::kvwsService::getSoftware(*settings_, *productText, *versionText, *localeText);
    else
        logFailure("getSoftware parameters could not be encrypted", "no call made");
    // "Failed" covers both a call that was never made and a fault reply; only a fault has a fault
    // string to log.
    const bool failed = !result || platform::webservice::isFault(*result);
    if (result && failed)
        logFailure("getSoftware failed", result->value(platform::webservice::kWSFaultString, std::string{}));

    // Only when errors are shown does a failure or a reply carrying "errorMsg" end the call with
    // an alert and false. When errors are not shown, "errorMsg" is not checked here.
    if (!errNotDisplayed) {
        if (failed) {
            alert_("", strings_.localizedString(kGetInfoErrorKey));
            return false;
        }
        // The reply exists here, since a missing reply counts as failed. A message that is not a
        // string or cannot be decrypted falls back to the generic failure text.
        if (const auto message = result->find("errorMsg"); message != result->end()) {
            const auto text = message->is_string() ? decryptWithData(message->get<std::string>()) : std::nullopt;
            alert_("", text ? *text : strings_.localizedString(kGetInfoErrorKey));
            return false;
        }
    }
    // A fault reply still reaches itemsFromResult, which returns no items for it.
    if (result) {
        InfoList fetched = itemsFromResult(*result);
        items.insert(items.end(), fetched.begin(), fetched.end());
    }
    return true;
}
