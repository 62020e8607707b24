// The host's fast JSON event reader against nlohmann's own SAX parser: the same events with the
// same values wherever it reads a text, and no text read that nlohmann refuses.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "JsonEventLog.h"
#include "host/model/JsonEvents.h"

namespace {

using json = nlohmann::json;

struct Reading {
    bool read;
    std::vector<std::string> events;
};

Reading Fast(const std::string &text, std::size_t refuseAt = SIZE_MAX)
{
    JsonEventLog r(refuseAt);
    const bool read = host::model::ReadJsonEvents(text, r);
    return {read, r.events};
}

// The same text read from a stream a few bytes at a time, so that every token meets the end of
// the buffer somewhere.
Reading Streamed(const std::string &text, std::size_t chunk)
{
    JsonEventLog r;
    std::istringstream in(text);
    const bool read = host::model::ReadJsonEvents(in, r, chunk);
    return {read, r.events};
}

Reading Nlohmann(const std::string &text, std::size_t refuseAt = SIZE_MAX)
{
    JsonEventLog r(refuseAt);
    bool read = false;
    try {
        read = json::sax_parse(text, &r);
    } catch (const json::exception &) {
        read = false;
    }
    return {read, r.events};
}

TEST(JsonEvents, ReadsWhatNlohmannReadsEventForEvent)
{
    const std::vector<std::string> texts = {
        R"({})",
        R"([])",
        R"( {"a": [1, -2, 3.5, -0, 0, -0.0, 1e3, 2E-2, 1.5e+10, 18446744073709551615, -9223372036854775808]} )",
        R"({"kind": "path", "closed": true, "hidden": false, "name": null, "segments": [{"p": [604.0, 1204.0]}]})",
        "{\"t\": \"tab\\there \\\"quoted\\\" back\\\\slash \\/ \\b\\f\\n\\r\"}",
        R"(["\u0041\u00e9\u3042\ud83d\ude00", "\u0000inside"])",
        "[\"日本語のレイヤー\", \"é\", \"\xf0\x9f\x98\x80\"]",
        "\n\t\r [ [ [ ] ] , { \"\" : \"\" } ] \n",
        R"({"a": 1, "a": 2})",
        R"("just a string")",
        R"(123)",
        R"(true)",
        R"(5e-324)",
        R"(0.1)",
        R"(1.7976931348623157e308)",
    };
    for (const auto &text : texts) {
        SCOPED_TRACE(text);
        const Reading fast = Fast(text);
        const Reading reference = Nlohmann(text);
        EXPECT_TRUE(fast.read);
        EXPECT_TRUE(reference.read);
        EXPECT_EQ(fast.events, reference.events);
        for (std::size_t chunk : {1, 2, 3, 5, 8}) {
            const Reading streamed = Streamed(text, chunk);
            EXPECT_TRUE(streamed.read) << "read " << chunk << " bytes at a time";
            EXPECT_EQ(streamed.events, reference.events) << "read " << chunk << " bytes at a time";
        }
    }
}

TEST(JsonEvents, RefusesWhatNlohmannRefusesAndLeavesTheRestToIt)
{
    // Faults nlohmann refuses too, and forms nlohmann reads otherwise (a byte-order mark, numbers
    // beyond 64 bits or a double's range), which are left to it.
    const std::vector<std::string> texts = {
        "", " ", "{", "[1,]", "{\"a\" 1}", "{\"a\": 1,}", "{1: 2}", "[01]", "[1.]", "[.5]", "[-]", "[1e]",
        "[+1]", "[tru]", "[nul]", "[True]", "{} {}", "[1] x", "\"open", "[\"\\x\"]", "[\"\\u12\"]",
        "[\"\\ud800\"]", "[\"\\udc00\"]", "[\"\\ud800\\u0041\"]", "[\"a\tb\"]", "[\"\x01\"]",
        "[\"\xc0\xaf\"]", "[\"\xed\xa0\x80\"]", "[\"\xf4\x90\x80\x80\"]", "[\"\xe3\x81\"]", "[\"\x80\"]",
        "\xef\xbb\xbf{}", "[18446744073709551616]", "[-9223372036854775809]", "[1e400]", "[1e-400]",
    };
    for (const auto &text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Fast(text).read);
        EXPECT_FALSE(Streamed(text, 1).read);
        EXPECT_FALSE(Streamed(text, 3).read);
    }
}

TEST(JsonEvents, StopsWhereTheHandlerRefuses)
{
    const std::string text = R"({"a": [1, 2, {"b": "c"}], "d": true})";
    for (std::size_t at = 0; at < Nlohmann(text).events.size(); ++at) {
        SCOPED_TRACE(at);
        const Reading fast = Fast(text, at);
        const Reading reference = Nlohmann(text, at);
        EXPECT_FALSE(fast.read);
        EXPECT_EQ(fast.events, reference.events);
    }
}

TEST(JsonEvents, ReadsDeepNestingWithoutRecursion)
{
    const std::size_t depth = 200000;
    const std::string text = std::string(depth, '[') + std::string(depth, ']');
    const Reading fast = Fast(text);
    EXPECT_TRUE(fast.read);
    EXPECT_EQ(fast.events.size(), 2 * depth);
}

TEST(JsonEvents, AStreamHoldsNoLongNumberWhole)
{
    // A number of more digits than any double needs is left to nlohmann, whose reading of it is
    // the reference; the stream's buffer never grows to hold it.
    const std::string text = "[" + std::string(100000, '1') + "]";
    EXPECT_FALSE(Streamed(text, 64).read);
    EXPECT_FALSE(Fast(text).read);
    const std::string shorter = "[1." + std::string(300, '0') + "5]";
    EXPECT_EQ(Streamed(shorter, 7).events, Nlohmann(shorter).events);
}

} // namespace
