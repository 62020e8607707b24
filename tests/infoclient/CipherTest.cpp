// The payload cipher, checked against `openssl enc -aes-256-cbc -K ... -iv ...`.
#include <gtest/gtest.h>

#include "Base64/Base64EncDec.h"
#include "InfoclientTestSupport.h"
#include "KwfInternetAccess.h"
#include "libCdsaCrypt/libCdsaCrypt.h"

namespace {

// Copies the key and vector into the fixed payloadKey and payloadIV arrays; callers pass 32-byte
// keys and 16-byte vectors, which must not be longer than those arrays.
kvws::SettingsResult settingsWithKey(const std::vector<std::uint8_t> &key, const std::vector<std::uint8_t> &iv)
{
    kvws::ServiceSettings settings;
    settings.endpointHost = "127.0.0.1";
    settings.namespaceHost = infotest::kNamespaceHost;
    std::copy(key.begin(), key.end(), settings.payloadKey.begin());
    std::copy(iv.begin(), iv.end(), settings.payloadIV.begin());
    kvws::SettingsResult result;
    result.settings = settings;
    return result;
}

std::string opensslCipher(const std::vector<std::uint8_t> &key, const std::vector<std::uint8_t> &iv,
    const std::string &input, bool decrypt = false)
{
    // -K and -iv take raw hex, so openssl uses the bytes as given with no password derivation, and
    // its default PKCS#7 padding applies.
    std::vector<std::string> arguments = {"openssl", "enc", "-aes-256-cbc", "-K", infotest::hex(key), "-iv", infotest::hex(iv)};
    if (decrypt)
        arguments.push_back("-d");
    const infotest::ToolResult result = infotest::runTool(arguments, input);
    // A failed tool run is reported, but the helper still returns whatever output it got.
    EXPECT_EQ(result.exitCode, 0);
    return result.out;
}

std::string asText(const base64::Bytes &bytes) { return std::string(bytes.begin(), bytes.end()); }

struct KeyCase {
    const char *name;
    std::vector<std::uint8_t> key;
};

std::vector<KeyCase> keyCases()
{
    std::vector<std::uint8_t> full(32);
    // Bytes 0xa0 to 0xbf, none of them zero.
    for (int i = 0; i < 32; ++i)
        full[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0xa0 + i);
    return {{"key ending in zero bytes", infotest::testKey()}, {"key of 32 non-zero bytes", full}};
}

TEST(PayloadCipher, KnownAnswersOfTheOpensslCommand)
{
    // 15, 16 and 17 bytes sit around the 16-byte block: with padding, 16 bytes already take two
    // blocks. The multi-byte texts check that UTF-8 bytes go through unchanged.
    const std::string texts[] = {
        "",
        "a",
        std::string(15, 'x'),
        std::string(16, 'y'),
        std::string(17, 'z'),
        std::string(48, 'q'),
        "3002",
        "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe3\x81\x8a\xe7\x9f\xa5\xe3\x82\x89\xe3\x81\x9b", // Japanese
        "Caf\xc3\xa9 \xe2\x82\xac 100",
    };
    for (const KeyCase &keyCase : keyCases()) {
        const KwfInternetAccess access(settingsWithKey(keyCase.key, infotest::testIV()), LocalizedStrings{}, {});
        for (const std::string &text : texts) {
            SCOPED_TRACE(keyCase.name + std::string{" / "} + std::to_string(text.size()) + " bytes");
            const auto encrypted = access.encryptWithData(text);
            ASSERT_TRUE(encrypted.has_value());
            const std::string expected = opensslCipher(keyCase.key, infotest::testIV(), text);
            // Compared as hex so a mismatch prints readable bytes.
            EXPECT_EQ(infotest::hex(asText(base64::dataWithBase64String(*encrypted).value())), infotest::hex(expected));
            // openssl can decrypt what the client produced.
            EXPECT_EQ(opensslCipher(keyCase.key, infotest::testIV(), asText(*base64::dataWithBase64String(*encrypted)), true), text);
            // The client can decrypt what openssl produced, after Base64 encoding it as the
            // service would send it.
            const auto decrypted = access.decryptWithData(base64::stringEncodedWithBase64(
                base64::Bytes(expected.begin(), expected.end())));
            EXPECT_EQ(decrypted, text);
        }
    }
}

TEST(PayloadCipher, TextLengthsGiveWholeBlocks)
{
    const KwfInternetAccess access(settingsWithKey(infotest::testKey(), infotest::testIV()), LocalizedStrings{}, {});
    // 1 to 15 bytes pad to one 16-byte block; its Base64 is 5 full groups plus one byte: 20 + 2
    // characters and "==", 24 in all.
    for (std::size_t length = 1; length <= 15; ++length) {
        const std::string encrypted = access.encryptWithData(std::string(length, 'k')).value();
        EXPECT_EQ(encrypted.size(), 24u) << length;
        EXPECT_EQ(encrypted.substr(22), "==") << length;
    }
    // 16 bytes pad to two blocks, 32 bytes: 10 groups plus 2 bytes give 40 + 3 characters and one
    // "=", so index 42 is data.
    const std::string sixteen = access.encryptWithData(std::string(16, 'k')).value();
    EXPECT_EQ(sixteen.size(), 44u);
    EXPECT_EQ(sixteen.back(), '=');
    EXPECT_NE(sixteen[42], '=');
}

TEST(PayloadCipher, DecryptedTextsEndAtZeroAndMustBeUtf8)
{
    const KwfInternetAccess access(settingsWithKey(infotest::testKey(), infotest::testIV()), LocalizedStrings{}, {});
    const auto encryptRaw = [](const std::string &plain) {
        const std::string bytes = opensslCipher(infotest::testKey(), infotest::testIV(), plain);
        return base64::stringEncodedWithBase64(base64::Bytes(bytes.begin(), bytes.end()));
    };
    // The decrypted text ends at the first zero byte, so a leading zero gives an empty text.
    EXPECT_EQ(access.decryptWithData(encryptRaw(std::string("News\0hidden", 11))), "News");
    EXPECT_EQ(access.decryptWithData(encryptRaw(std::string("\0rest", 5))), "");
    // A stray ff fe, a three-byte sequence cut after two bytes, and an overlong encoding are each
    // not UTF-8, so no text comes back.
    EXPECT_EQ(access.decryptWithData(encryptRaw("bad \xff\xfe bytes")), std::nullopt);
    EXPECT_EQ(access.decryptWithData(encryptRaw("cut \xe3\x81")), std::nullopt);
    EXPECT_EQ(access.decryptWithData(encryptRaw("overlong \xc0\xaf")), std::nullopt);
    // The service's own Base64 (no line breaks) reads the same.
    EXPECT_EQ(access.decryptWithData(infotest::serviceEncrypt("from the service")), "from the service");
}

TEST(PayloadCipher, FailuresPrintTheStepLabel)
{
    const KwfInternetAccess access(settingsWithKey(infotest::testKey(), infotest::testIV()), LocalizedStrings{}, {});
    const struct {
        const char *text;
    } broken[] = {{"AAAA"}, {""}, {"not base64 at all!"}, {"\xe3\x81\x82"}};
    for (const auto &c : broken) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(access.decryptWithData(c.text), std::nullopt) << c.text;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("cdsaDecrypt: "), std::string::npos) << c.text;
    }

    std::vector<std::uint8_t> otherKey = infotest::testKey();
    // Flipping bits in the first key byte is enough to make the key differ.
    otherKey[0] ^= 0x55;
    const KwfInternetAccess wrongKey(settingsWithKey(otherKey, infotest::testIV()), LocalizedStrings{}, {});
    // A wrong key fails at the padding or gives bytes that are not UTF-8; either way no text.
    testing::internal::CaptureStderr();
    EXPECT_EQ(wrongKey.decryptWithData(access.encryptWithData("the service's secret").value()), std::nullopt);
    // Read only to end the capture; what was printed is not checked.
    testing::internal::GetCapturedStderr();

    // Without settings there is no key: nothing is encrypted.
    const KwfInternetAccess unset(kvws::SettingsResult{}, LocalizedStrings{}, {});
    testing::internal::CaptureStderr();
    EXPECT_EQ(unset.encryptWithData("3002"), std::nullopt);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cdsaEncrypt: "), std::string::npos);
}

TEST(CipherLayer, ContextsAreRefusedForOtherKeysAndVectors)
{
    // Attached here and detached before the message check at the end.
    cdsa::CdsaCspHandle handle = nullptr;
    ASSERT_EQ(cdsa::cdsaCspAttach(&handle), cdsa::kOk);
    std::vector<std::uint8_t> key = infotest::testKey();
    std::vector<std::uint8_t> iv = infotest::testIV();
    // keyData points into key's storage, so key must live as long as cases.
    const auto keyOf = [&](cdsa::CdsaAlgorithm algorithm, std::uint64_t length, std::uint32_t bits) {
        cdsa::CdsaKey record;
        record.algorithm = algorithm;
        record.logicalSizeInBits = bits;
        record.keyData = {length, key.data()};
        return record;
    };
    const cdsa::CdsaData goodIv{16, iv.data()};
    const struct {
        cdsa::CdsaKey key;
        cdsa::CdsaData iv;
        cdsa::CdsaReturn code;
    } cases[] = {
        {keyOf(cdsa::CdsaAlgorithm::aes, 32, 256), goodIv, cdsa::kOk},
        {keyOf(cdsa::CdsaAlgorithm::none, 32, 256), goodIv, cdsa::kErrInvalidAlgorithm},
        {keyOf(cdsa::CdsaAlgorithm::aes, 31, 256), goodIv, cdsa::kErrInvalidKeyLength},
        {keyOf(cdsa::CdsaAlgorithm::aes, 32, 128), goodIv, cdsa::kErrInvalidKeyLength},
        {keyOf(cdsa::CdsaAlgorithm::aes, 32, 256), cdsa::CdsaData{15, iv.data()}, cdsa::kErrInvalidIvLength},
        {keyOf(cdsa::CdsaAlgorithm::aes, 32, 256), cdsa::CdsaData{16, nullptr}, cdsa::kErrInvalidIvLength},
    };
    std::uint8_t plainByte = 'p';
    for (const auto &c : cases) {
        cdsa::CdsaContextHandle context = nullptr;
        EXPECT_EQ(cdsa::genCryptHandle(handle, c.key, c.iv, &context), c.code);
        EXPECT_EQ(context != nullptr, c.code == cdsa::kOk);
        cdsa::deleteCryptHandle(context);

        // Prefilled with 99 and a non-null pointer so the check shows a failure resets both.
        cdsa::CdsaData out{99, &plainByte};
        EXPECT_EQ(cdsa::cdsaEncrypt(handle, c.key, c.iv, cdsa::CdsaData{1, &plainByte}, &out), c.code);
        EXPECT_EQ(out.data != nullptr, c.code == cdsa::kOk);
        // One plain byte pads to one 16-byte block.
        EXPECT_EQ(out.length, c.code == cdsa::kOk ? 16u : 0u);
        cdsa::appFree(out.data, nullptr);
    }
    cdsa::CdsaData out;
    // With no CSP handle the call fails before any key or vector is checked.
    EXPECT_EQ(cdsa::cdsaEncrypt(nullptr, cases[0].key, goodIv, cdsa::CdsaData{1, &plainByte}, &out), cdsa::kErrInvalidInput);
    std::uint8_t notABlock[5] = {'s', 'h', 'o', 'r', 't'}; // shorter than one cipher block
    EXPECT_EQ(cdsa::cdsaDecrypt(handle, cases[0].key, goodIv, cdsa::CdsaData{sizeof notABlock, notABlock}, &out),
        cdsa::kErrDecryptFailed);
    // A failed decrypt leaves no output buffer to free.
    EXPECT_EQ(out.data, nullptr);
    cdsa::cdsaCspDetach(handle);

    testing::internal::CaptureStderr();
    cdsa::cssmPerror("Attach to CSP", cdsa::kErrModuleLoadFailed);
    // The message is the label, ": ", the error's text and its code in parentheses, then a
    // newline.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Attach to CSP: the cipher module could not be loaded (4098)\n");
}

} // namespace
