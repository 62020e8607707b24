// What the information client's tests share: a temporary folder, running a command-line tool,
// the service's side of the payload cipher (straight on OpenSSL, not through the client's code),
// a settings file, and a loopback SOAP server.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace infotest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path &path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct ToolResult {
    int exitCode = -1;
    std::string out;
};
// Runs the program (looked up in PATH) with the arguments, the input on its standard input.
ToolResult runTool(const std::vector<std::string> &arguments, const std::string &input = {});

std::string hex(const std::vector<std::uint8_t> &bytes);
std::string hex(const std::string &bytes);

// The payload key and vector of the tests, in the shipped forms: 14 printable characters and 18
// zero bytes, 10 printable characters and 6 zero bytes.
std::vector<std::uint8_t> testKey();
std::vector<std::uint8_t> testIV();

// The service's side: AES-256-CBC with PKCS#7 through OpenSSL, Base64 through OpenSSL.
std::string serviceEncrypt(const std::string &plain);
// None-as-empty with ok=false when the text does not decrypt.
std::string serviceDecrypt(const std::string &base64, bool *ok = nullptr);

// Writes a settings file for an endpoint on 127.0.0.1 at the port.
void writeSettings(const std::filesystem::path &file, int port, long totalTimeoutSeconds = 5);

inline constexpr const char *kNamespaceHost = "kvws.example.test";

struct HttpRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
};

struct HttpReply {
    int status = 200;
    std::string body;
    bool neverAnswer = false; // hold the connection open without answering
};

// An HTTP server on 127.0.0.1 (a free port) that answers each request with the handler's reply,
// one connection at a time, until it is destroyed.
class LoopbackSoapServer {
public:
    using Handler = std::function<HttpReply(const HttpRequest &)>;
    explicit LoopbackSoapServer(Handler handler);
    ~LoopbackSoapServer();
    int port() const { return port_; }
    std::vector<HttpRequest> requests() const;
    void setHandler(Handler handler);

private:
    void serve();
    void answer(int connection);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    Handler handler_;
    std::vector<HttpRequest> requests_;
    std::thread thread_;
};

// A port on 127.0.0.1 that nothing listens on.
int closedLoopbackPort();

// Reply bodies of the service.
struct ServiceEntry {
    std::string title;
    std::string contents;
    std::string url;
    std::string date; // eight digits
};
std::string itemsReply(const std::vector<ServiceEntry> &entries);
std::string nilReply();
std::string errorReply(const std::string &message);
std::string faultReply(const std::string &faultString);
// A getSoftware reply whose response element holds `levels` elements nested in one another; the
// whole reply is nested levels + 3 elements deep (envelope, body, response).
std::string nestedReply(int levels);

// Checks a request as the service would: path, headers, envelope, namespace, parameter order,
// and that each parameter decrypts. Returns the decrypted parameters, or an empty list and the
// problem.
struct CheckedRequest {
    std::vector<std::pair<std::string, std::string>> parameters;
    std::string problem;
};
CheckedRequest checkRequest(const HttpRequest &request);

} // namespace infotest
