// The service request and its reply forms against a loopback SOAP server that decrypts and checks
// every request the way the service does.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "InfoclientTestSupport.h"
#include "KwfInternetAccess.h"
#include "kvws/KvwsStub.h"
#include "kvws/SystemLog.h"

namespace {

using infotest::HttpReply;
using infotest::HttpRequest;
using infotest::ServiceEntry;

// One alert raised through the access object's callback, kept in the order raised so a test can
// count them and read the title and message of each.
struct Alert {
    std::string title;
    std::string message;
};

// Every request the loopback server receives is checked as the service would check it, and the
// result goes into checked_. The server answers with reply_ as it is when the request arrives, so
// a test can change reply_ between calls.
class ServiceCall : public testing::Test {
protected:
    ServiceCall()
        : server_([this](const HttpRequest &request) {
              checked_.push_back(infotest::checkRequest(request));
              return reply_;
          })
    {
        // The sink captures `this`. The destructor clears it so that no later log line writes into
        // the vector of a fixture that is gone.
        kvws::setSystemLogSink([this](const std::string &line) { log_.push_back(line); });
    }
    ~ServiceCall() override { kvws::setSystemLogSink({}); }

    // Each call rewrites the same settings file for the port and loads it again, so the latest
    // port and time-out win. The alert callback appends to alerts_. The time-out is passed to
    // writeSettings as its total time-out in seconds.
    KwfInternetAccess access(int port, long totalTimeout = 5)
    {
        const auto file = dir_.path() / "Settings.json";
        infotest::writeSettings(file, port, totalTimeout);
        kvws::SettingsResult settings = kvws::loadServiceSettings(file);
        EXPECT_TRUE(settings.settings.has_value()) << settings.problem;
        return KwfInternetAccess(std::move(settings), strings_,
            [this](const std::string &title, const std::string &message) { alerts_.push_back({title, message}); });
    }

    // A port of 0 means the fixture's own server. Any other port, such as a closed one, goes into
    // the settings as given. The product, version and locale are fixed, so every request carries
    // the same three parameters.
    bool call(bool silent, InfoList &items, int port = 0)
    {
        return access(port == 0 ? server_.port() : port).getInformationWithProductID("3002", "1.18.0.0", "en", silent, items);
    }

    // Searches for a substring in each captured log line, so a test can match part of a message
    // without knowing its whole text.
    bool logged(const std::string &part) const
    {
        for (const std::string &line : log_)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    infotest::TempDir dir_;
    LocalizedStrings strings_; // no table: a key stands for itself
    HttpReply reply_;
    std::vector<infotest::CheckedRequest> checked_;
    std::vector<Alert> alerts_;
    std::vector<std::string> log_;
    // Declared last, the server is constructed after checked_ and reply_, which its handler uses.
    // It is also destroyed before them, so its thread stops before they go away.
    infotest::LoopbackSoapServer server_;
};

TEST_F(ServiceCall, TheRequestCarriesTheThreeEncryptedParametersInOrder)
{
    // A nil reply gives no items, so this test checks only what was sent.
    reply_.body = infotest::nilReply();
    InfoList items;
    EXPECT_TRUE(call(false, items));
    ASSERT_EQ(checked_.size(), 1u);
    // An empty problem means the path, headers, envelope and namespace passed and each parameter
    // decrypted.
    EXPECT_EQ(checked_[0].problem, "");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"productNo", "3002"}, {"productVer", "1.18.0.0"}, {"localeID", "en"}};
    EXPECT_EQ(checked_[0].parameters, expected);
}

TEST_F(ServiceCall, RepliesWithOneAndThreeItems)
{
    reply_.body = infotest::itemsReply({{"News", "Details here", "https://example.test/news", "20241231"}});
    InfoList items;
    EXPECT_TRUE(call(false, items));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].title, "News");
    EXPECT_EQ(items[0].contents, "Details here");
    EXPECT_EQ(items[0].url, "https://example.test/news");
    // The service's eight digits are turned into a dashed date: 20241231 becomes 2024-12-31.
    EXPECT_EQ(items[0].date, "2024-12-31");
    EXPECT_FALSE(items[0].checked);
    EXPECT_FALSE(items[0].hidden);

    reply_.body = infotest::itemsReply({
        {"First", "One", "http://a.test/1", "20240101"},
        {"\xe6\x96\xb0\xe7\x89\x88", "\xe8\xaa\xac\xe6\x98\x8e", "http://a.test/2", "20240215"}, // Japanese texts
        {"Third", "", "http://a.test/3", "20240310"},
    });
    // Cleared so that the count checked below comes from the second reply alone.
    items.clear();
    EXPECT_TRUE(call(false, items));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].title, "First");
    EXPECT_EQ(items[1].title, "\xe6\x96\xb0\xe7\x89\x88");
    EXPECT_EQ(items[1].contents, "\xe8\xaa\xac\xe6\x98\x8e");
    EXPECT_EQ(items[1].date, "2024-02-15");
    EXPECT_EQ(items[2].title, "Third");
    EXPECT_EQ(items[2].contents, "");
    EXPECT_EQ(items[2].url, "http://a.test/3");
    EXPECT_TRUE(alerts_.empty());
}

TEST_F(ServiceCall, NilListsGiveNoItems)
{
    reply_.body = infotest::nilReply();
    InfoList items;
    EXPECT_TRUE(call(false, items));
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(alerts_.empty());
}

// The service's message is a literal text, not a format: its percent signs must come through
// unchanged.
TEST_F(ServiceCall, AServiceErrorIsShownLiterally)
{
    reply_.body = infotest::errorReply("Maintenance %s%n 100%");
    InfoList items;
    EXPECT_FALSE(call(false, items));
    ASSERT_EQ(alerts_.size(), 1u);
    EXPECT_EQ(alerts_[0].title, "");
    EXPECT_EQ(alerts_[0].message, "Maintenance %s%n 100%");

    alerts_.clear();
    // Silent mode turns a service error into success with no items and no alert.
    EXPECT_TRUE(call(true, items)); // silent: no alert, no items
    EXPECT_TRUE(alerts_.empty());
    EXPECT_TRUE(items.empty());
}

TEST_F(ServiceCall, FaultsAndTransportFailures)
{
    // Each case is run once shown and once silent. A failure returns false when shown and true
    // when silent, and in both modes the log must hold the case's part.
    const struct {
        const char *name;
        HttpReply reply;
        bool refused;
        const char *logPart;
    } cases[] = {
        {"SOAP fault", {500, infotest::faultReply("Server was unable to process request."), false}, false,
            "Server was unable to process request."},
        {"fault with status 200", {200, infotest::faultReply("busy"), false}, false, "busy"},
        {"body not XML", {200, "<html><body>Gateway", false}, false, "not a SOAP envelope"},
        {"HTTP error without fault", {404, "not here", false}, false, "HTTP status 404"},
        {"50,000 nested elements", {200, infotest::nestedReply(50000), false}, false, "nested deeper than 256"},
        {"refused connection", {}, true, "getSoftware failed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reply_ = c.reply;
        // Only the refused case uses a port nobody listens on. Its default reply is never served.
        const int port = c.refused ? infotest::closedLoopbackPort() : 0;
        for (const bool silent : {false, true}) {
            alerts_.clear();
            log_.clear();
            InfoList items;
            // The expected result equals `silent`, which is how a failure is reported in either
            // mode.
            EXPECT_EQ(call(silent, items, port), silent);
            EXPECT_TRUE(items.empty());
            if (silent) {
                EXPECT_TRUE(alerts_.empty());
            } else {
                ASSERT_EQ(alerts_.size(), 1u);
                EXPECT_EQ(alerts_[0].title, "");
                // strings_ has no table, so the alert shows the key itself.
                EXPECT_EQ(alerts_[0].message, "keyGetInfoError");
            }
            EXPECT_TRUE(logged(c.logPart)) << (log_.empty() ? "" : log_.back());
        }
    }
}

TEST_F(ServiceCall, AnUnansweredCallEndsAtItsTimeOut)
{
    reply_.neverAnswer = true;
    InfoList items;
    const auto start = std::chrono::steady_clock::now();
    // A one-second total time-out against a server that holds the connection open; the call must
    // fail well inside four seconds.
    EXPECT_FALSE(access(server_.port(), 1).getInformationWithProductID("3002", "1.18.0.0", "en", false, items));
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 4.0);
    ASSERT_EQ(alerts_.size(), 1u);
    EXPECT_EQ(alerts_[0].message, "keyGetInfoError");
    // "imeout" matches both "Timeout" and "timeout".
    EXPECT_TRUE(logged("imeout") || logged("timed out")) << (log_.empty() ? "" : log_.back());
}

// Without usable settings nothing is sent: the alert says that no service is configured and names
// the setting and the file (a placeholder in the path stays as it is); new-only mode shows nothing.
TEST_F(ServiceCall, WithoutSettingsTheAlertNamesTheSetting)
{
    const std::filesystem::path resources = TSL_SOURCE_DIR "/resources/Newsvane";
    // A folder literally named {setting} checks that the path in the alert is shown as is, with
    // nothing substituted into it.
    const auto odd = dir_.path() / "{setting}" / "Settings.json";
    std::filesystem::create_directories(odd.parent_path());
    infotest::writeSettings(odd, server_.port());
    nlohmann::json badVector = nlohmann::json::parse(std::ifstream(odd));
    // A two-digit vector is too short, so loading fails on payloadIV rather than on endpointHost.
    badVector["payloadIV"] = "00";
    std::ofstream(odd) << badVector.dump();
    const struct {
        const char *name;
        std::filesystem::path file;
        const char *language;
        std::string message;
    } cases[] = {
        {"the shipped file", resources / "Settings.json", "en",
            "No information service is configured: the setting \"endpointHost\" in " + (resources / "Settings.json").string()
                + " is missing or not valid."},
        {"the shipped file in Japanese", resources / "Settings.json", "ja",
            "情報サービスが設定されていません。" + (resources / "Settings.json").string()
                + " の設定「endpointHost」がないか、正しくありません。"},
        {"a vector too short", odd, "en",
            "No information service is configured: the setting \"payloadIV\" in " + odd.string() + " is missing or not valid."},
        {"no file", dir_.path() / "missing.json", "en",
            "No information service is configured: the setting \"endpointHost\" in " + (dir_.path() / "missing.json").string()
                + " is missing or not valid."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Strings are loaded from the shipped resources in the case's language, so the Japanese
        // case gets the translated message.
        const LocalizedStrings strings(resources, c.language);
        alerts_.clear();
        log_.clear();
        const KwfInternetAccess unset(kvws::loadServiceSettings(c.file), strings,
            [this](const std::string &title, const std::string &message) { alerts_.push_back({title, message}); });
        InfoList items;
        EXPECT_FALSE(unset.getInformationWithProductID("3002", "1.18.0.0", "en", false, items));
        ASSERT_EQ(alerts_.size(), 1u);
        EXPECT_EQ(alerts_[0].title, "");
        EXPECT_EQ(alerts_[0].message, c.message);
        EXPECT_TRUE(logged("getSoftware has no usable settings"));
        alerts_.clear();
        // Silent, the same unusable settings give success, no alert and no items.
        EXPECT_TRUE(unset.getInformationWithProductID("3002", "1.18.0.0", "en", true, items));
        EXPECT_TRUE(alerts_.empty());
        EXPECT_TRUE(items.empty());
    }
    // Across all cases nothing reached the server.
    EXPECT_TRUE(server_.requests().empty());
}

// Reply shapes that break what the service promises are read without indexing past a list.
TEST_F(ServiceCall, ListsOfDifferentLengthsAndShortDates)
{
    // The reader is built from valid settings, but here itemsFromResult is fed a hand-made result
    // dictionary, and nothing is sent.
    const KwfInternetAccess reader = access(server_.port());
    // Wraps the encrypted texts under "string", the shape resultFromReply gives repeated elements,
    // as the ReplyForms test shows.
    const auto entries = [](const std::vector<std::string> &texts) {
        nlohmann::json list = nlohmann::json::array();
        for (const std::string &text : texts)
            list.push_back(infotest::serviceEncrypt(text));
        return nlohmann::json{{"string", list}};
    };
    // Lists of three, one and two entries. The item count follows the three titles, and an entry
    // past the end of a shorter list reads as an empty text.
    const platform::webservice::ResultDictionary result = {
        {"versionTitle", entries({"<A><a>", "<B><b>", "<C>"})},
        {"infoUrl", entries({"http://x.test/a"})},
        {"updataSize", entries({"20240101", "2024"})},
    };
    const InfoList items = reader.itemsFromResult(result);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].url, "http://x.test/a");
    EXPECT_EQ(items[1].url, "");
    EXPECT_EQ(items[1].date, "2024"); // shorter than 6 characters: left as it is
    EXPECT_EQ(items[2].title, "C");
    EXPECT_EQ(items[2].date, "");
    EXPECT_TRUE(logged("differ in length"));

    // One entry given as a single text, an undecryptable field as an empty text.
    const platform::webservice::ResultDictionary single = {
        {"versionTitle", {{"string", infotest::serviceEncrypt("<Only><one>")}}},
        {"infoUrl", {{"string", "garbage"}}},
        {"updataSize", {{"string", infotest::serviceEncrypt("20251001")}}},
    };
    // The undecryptable "garbage" field may print to standard error. The output is captured and
    // dropped so the test run stays quiet, and nothing here checks it.
    testing::internal::CaptureStderr();
    const InfoList one = reader.itemsFromResult(single);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].title, "Only");
    EXPECT_EQ(one[0].url, "");
    EXPECT_EQ(one[0].date, "2025-10-01");
    // A result with only errorMsg gives no items.
    EXPECT_TRUE(reader.itemsFromResult({{"errorMsg", "x"}}).empty());
}

// Worked examples of splitting an entry. The first two bracketed texts become title and contents
// and any third is ignored, so <a><b><c> gives a and b. Without brackets, News<Details still
// splits at the '<'.
TEST(ReplyText, TitleContentsAndDate)
{
    const struct {
        const char *entry;
        const char *title;
        const char *contents;
    } entries[] = {
        {"<News><Details here>", "News", "Details here"},
        {"<News>", "News", ""},
        {"<<News>><<Details>>", "News", "Details"},
        {"News<Details", "News", "Details"},
        {"", "", ""},
        {"<>", "", ""},
        {"<a><b><c>", "a", "b"},
    };
    for (const auto &e : entries) {
        std::string title, contents;
        splitTitleAndContents(e.entry, title, contents);
        EXPECT_EQ(title, e.title) << e.entry;
        EXPECT_EQ(contents, e.contents) << e.entry;
    }
    const struct {
        const char *text;
        const char *date;
    } dates[] = {{"20241231", "2024-12-31"}, {"20240101", "2024-01-01"}, {"202412", "2024-12-"}, {"20245", "20245"}, {"", ""}};
    for (const auto &d : dates)
        EXPECT_EQ(dateFromServiceText(d.text), d.date) << d.text;
}

TEST(ReplyForms, ElementsBecomeTextsArraysDictionariesAndNull)
{
    using platform::webservice::resultFromReply;
    // The wrappers down to getSoftwareResult are removed. Two string children become an array, one
    // becomes a text, i:nil="true" becomes null, and the CDATA section gives its text unescaped.
    const std::string wrapped = "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                                "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><s:Body><getSoftwareResponse>"
                                "<getSoftwareResult><versionTitle><string>a</string><string>b</string></versionTitle>"
                                "<infoUrl><string>u</string></infoUrl><updataSize i:nil=\"true\"/><errorMsg><![CDATA[x<y]]></errorMsg>"
                                "</getSoftwareResult></getSoftwareResponse></s:Body></s:Envelope>";
    const auto result = resultFromReply(200, wrapped, "getSoftware");
    EXPECT_EQ(result["versionTitle"]["string"], (nlohmann::json{"a", "b"}));
    EXPECT_EQ(result["infoUrl"]["string"], "u");
    EXPECT_TRUE(result["updataSize"].is_null());
    EXPECT_EQ(result["errorMsg"], "x<y");
    EXPECT_FALSE(platform::webservice::isFault(result));

    // A SOAP fault keeps its fault string and code under the webservice keys.
    const auto fault = resultFromReply(500, infotest::faultReply("no such product"), "getSoftware");
    EXPECT_TRUE(platform::webservice::isFault(fault));
    EXPECT_EQ(fault[platform::webservice::kWSFaultString], "no such product");
    EXPECT_EQ(fault[platform::webservice::kWSFaultCode], "soap:Server");
    // An empty body with status 200 is still a fault.
    EXPECT_TRUE(platform::webservice::isFault(resultFromReply(200, "", "getSoftware")));
}

// The reply is read level by level; nesting up to the bound is read, deeper nesting is a fault.
TEST(ReplyForms, NestingIsBounded)
{
    using platform::webservice::kMaxReplyDepth;
    using platform::webservice::resultFromReply;
    // nestedReply adds three wrapper levels, so kMaxReplyDepth - 3 inner levels make the whole
    // reply exactly kMaxReplyDepth deep, which is the deepest accepted.
    const auto deepest = resultFromReply(200, infotest::nestedReply(kMaxReplyDepth - 3), "getSoftware");
    ASSERT_FALSE(platform::webservice::isFault(deepest));
    const nlohmann::json *level = &deepest;
    int levels = 0;
    // Walks down the "a" keys, counting each level, until the innermost element, which reads as an
    // empty text.
    while (level->is_object() && level->contains("a")) {
        level = &(*level)["a"];
        ++levels;
    }
    EXPECT_EQ(levels, kMaxReplyDepth - 3);
    EXPECT_EQ(*level, "");

    // One level more than the bound is a fault.
    const auto deeper = resultFromReply(200, infotest::nestedReply(kMaxReplyDepth - 2), "getSoftware");
    ASSERT_TRUE(platform::webservice::isFault(deeper));
    EXPECT_EQ(deeper[platform::webservice::kWSFaultString], "the reply is nested deeper than 256 elements");
}

// A reply is one XML document: a second root element, before or after the envelope, makes it a
// fault, however deep or shallow either root is (a shallow first root once let a deep envelope
// past the depth check).
TEST(ReplyForms, OneRootElementOnly)
{
    using platform::webservice::resultFromReply;
    const std::string items = infotest::itemsReply({{"News", "Details", "https://example.test/n", "20241231"}});
    const struct {
        const char *name;
        std::string body;
        const char *fault; // empty: read as a reply
    } cases[] = {
        {"the envelope alone", items, ""},
        {"an element before the envelope", "<a/>" + items, "the reply has more than one root element"},
        {"an element after the envelope", items + "<a/>", "the reply has more than one root element"},
        {"a shallow element before a 100,000-deep envelope", "<a/>" + infotest::nestedReply(100000),
            "the reply has more than one root element"},
        {"two envelopes", items + items, "the reply has more than one root element"},
        {"a 100,000-deep element before the envelope", infotest::nestedReply(100000) + items,
            "the reply has more than one root element"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = resultFromReply(200, c.body, "getSoftware");
        // An empty fault text in the case means the body must be read as a normal reply.
        if (*c.fault == '\0') {
            EXPECT_FALSE(platform::webservice::isFault(result));
            EXPECT_TRUE(result.contains("versionTitle"));
        } else {
            EXPECT_TRUE(platform::webservice::isFault(result));
            // value() with a default makes a missing fault string compare as empty instead of
            // throwing.
            EXPECT_EQ(result.value(platform::webservice::kWSFaultString, std::string{}), c.fault);
        }
    }
}

TEST(Invocation, OnlyHttpEndpointsAreCalled)
{
    std::vector<std::string> log;
    kvws::setSystemLogSink([&](const std::string &line) { log.push_back(line); });
    // Only http and https with a usable host pass. Other schemes, a missing host, a host with a
    // space and a bare path are refused.
    for (const char *endpoint : {"http://127.0.0.1:1/kvws/kvws.asmx", "https://service.test/kvws/kvws.asmx"})
        EXPECT_TRUE(platform::webservice::isHttpEndpoint(endpoint)) << endpoint;
    for (const char *endpoint : {"file:///etc/passwd", "ftp://host/x", "http://", "http://a b/", "gopher://h/", "/kvws"})
        EXPECT_FALSE(platform::webservice::isHttpEndpoint(endpoint)) << endpoint;

    kvws::ServiceSettings settings;
    // A host with a space gives no usable endpoint. getSoftware then returns no result and logs
    // exactly one line in the form checked below.
    settings.endpointHost = "bad host";
    EXPECT_EQ(kvws::kvwsService::getSoftware(settings, "a", "b", "c"), std::nullopt);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "WSGeneratedObj handleError:\n\t-> NSURL URLWithString failed in createInvocationRef\n\t-> (null)\n\t-> 2 / -50");
    kvws::setSystemLogSink({});
}

} // namespace
