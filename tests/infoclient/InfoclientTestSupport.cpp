/*
 * Provides test helpers for the info client: a temporary directory, a runner that spawns a tool
 * with its standard input and output redirected to files, and a loopback HTTP server that records
 * each request on a background thread and answers through a replaceable handler. Payloads are
 * AES-256-CBC encrypted and Base64-encoded with a fixed test key and IV, and writeSettings writes
 * a settings file that names the server's port together with the same key and IV in hex. The reply
 * builders wrap encrypted entries in SOAP envelopes for the handler to return, and checkRequest
 * decrypts and validates a recorded getSoftware call.
 */
#include "InfoclientTestSupport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <pugixml.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char **environ;

namespace infotest {
namespace {

// The counts in the trailing comments are the lengths testKey and testIV copy, so changing a text
// needs the matching count there too.
constexpr const char *kKeyText = "TessalineKey14"; // 14 characters
constexpr const char *kIvText = "Newsvane10";      // 10 characters

std::string readFile(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each byte goes through unsigned char before tolower, since a negative char value is outside what
// tolower accepts.
std::string lower(std::string text)
{
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Runs AES-256-CBC with the test key and IV in either direction, with the default block padding.
// The output buffer is the input plus 32 bytes, room for the extra padding block, so a 5-byte
// input encrypts to 16 bytes. On any step failing it returns an empty string and sets *ok to false
// when ok is given.
std::string cipher(const std::string &input, bool encrypt, bool *ok)
{
    const auto key = testKey();
    const auto iv = testIV();
    EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
    std::string out(input.size() + 32, '\0');
    int length = 0;
    int final = 0;
    const bool done = EVP_CipherInit_ex(context, EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) == 1
        && EVP_CipherUpdate(context, reinterpret_cast<unsigned char *>(out.data()), &length,
               reinterpret_cast<const unsigned char *>(input.data()), static_cast<int>(input.size())) == 1
        && EVP_CipherFinal_ex(context, reinterpret_cast<unsigned char *>(out.data()) + length, &final) == 1;
    EVP_CIPHER_CTX_free(context);
    if (ok != nullptr)
        *ok = done;
    if (!done)
        return {};
    // The update and final steps each wrote part of the result, and together they give its real
    // length.
    out.resize(static_cast<std::size_t>(length + final));
    return out;
}

// Gives each text its own string element, so wrapEntries("infoUrl", {"x", "y"}) yields
// "<infoUrl><string>x</string><string>y</string></infoUrl>".
std::string wrapEntries(const char *name, const std::vector<std::string> &texts)
{
    std::string xml = "<" + std::string{name} + ">";
    for (const std::string &text : texts)
        xml += "<string>" + text + "</string>";
    return xml + "</" + name + ">";
}

// The xsi namespace is declared on the envelope because nilReply uses xsi:nil inside it.
std::string envelope(const std::string &body)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
           "<soap:Body>"
        + body + "</soap:Body></soap:Envelope>";
}

// The response element carries the same namespace that checkRequest expects on the request.
std::string response(const std::string &inner)
{
    return envelope("<getSoftwareResponse xmlns=\"http://" + std::string{kNamespaceHost} + "/kvws/\">" + inner
        + "</getSoftwareResponse>");
}

// Reads into buffer until complete() holds; the predicate is checked before every read, so data
// already buffered can satisfy it without reading more. It gives up after 30 seconds, once more
// than 1 MiB is buffered, when poll times out or fails, or when the peer closes or a read fails.
bool readUntil(int fd, std::string &buffer, const std::function<bool()> &complete)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    char chunk[4096];
    while (!complete()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || buffer.size() > (1 << 20))
            return false;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            return false;
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0)
            return false;
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

// mkdtemp replaces the six X characters in place and creates the directory, and a failure throws
// so no test runs without one.
TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "newsvane-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

// The error_code form keeps the destructor from throwing when removal fails.
TempDir::~TempDir()
{
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

// Runs a program found through PATH with the input file as its standard input and a new file as
// its standard output, waits for it, and reports its exit status, or -1 when it did not exit
// normally.
ToolResult runTool(const std::vector<std::string> &arguments, const std::string &input)
{
    const TempDir dir;
    const auto inFile = dir.path() / "in";
    const auto outFile = dir.path() / "out";
    // The temporary stream is closed at the end of this statement, so the input is on disk before
    // the child opens it.
    std::ofstream(inFile, std::ios::binary) << input;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inFile.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    ToolResult result;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // The output is read only after waitpid, when the child has finished writing.
        result.out = readFile(outFile);
    }
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

// Writes two lower-case digits per byte, high nibble first, so 0xA5 becomes "a5".
std::string hex(const std::vector<std::uint8_t> &bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const std::uint8_t b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

std::string hex(const std::string &bytes) { return hex(std::vector<std::uint8_t>(bytes.begin(), bytes.end())); }

// Copies the text into a zero-filled 32-byte buffer, the key size AES-256 needs; testIV does the
// same for the 16-byte block size.
std::vector<std::uint8_t> testKey()
{
    std::vector<std::uint8_t> key(32, 0);
    std::copy_n(kKeyText, 14, key.begin());
    return key;
}

std::vector<std::uint8_t> testIV()
{
    std::vector<std::uint8_t> iv(16, 0);
    std::copy_n(kIvText, 10, iv.begin());
    return iv;
}

// Encrypts and Base64-encodes on one line; EVP_EncodeBlock writes 4 characters per 3 bytes plus a
// closing NUL, so a 16-byte ciphertext needs 24 characters and a buffer of 25, which is then
// trimmed to the length it reports.
std::string serviceEncrypt(const std::string &plain)
{
    const std::string bytes = cipher(plain, true, nullptr);
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char *>(out.data()),
        reinterpret_cast<const unsigned char *>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(length));
    return out;
}

// Reverses serviceEncrypt and accepts line breaks inside the Base64 text. EVP_DecodeBlock counts
// padding characters as decoded zero bytes, so the trailing '=' signs are subtracted: 24
// characters ending in "==" decode to 18 bytes, trimmed to 16 before decryption.
std::string serviceDecrypt(const std::string &base64, bool *ok)
{
    std::string compact;
    for (const char c : base64)
        if (c != '\r' && c != '\n')
            compact += c;
    std::string bytes(compact.size(), '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char *>(bytes.data()),
        reinterpret_cast<const unsigned char *>(compact.data()), static_cast<int>(compact.size()));
    if (length < 0 || compact.size() % 4 != 0) {
        if (ok != nullptr)
            *ok = false;
        return {};
    }
    std::size_t padding = 0;
    while (padding < 2 && compact.size() > padding && compact[compact.size() - 1 - padding] == '=')
        ++padding;
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return cipher(bytes, false, ok);
}

// The hex key and IV match testKey and testIV, so the client encrypts exactly as serviceDecrypt
// expects; the connect timeout is fixed at 2 seconds while the total timeout comes from the
// caller.
void writeSettings(const std::filesystem::path &file, int port, long totalTimeoutSeconds)
{
    std::ofstream(file) << "{\n  \"endpointHost\": \"127.0.0.1:" << port << "\",\n  \"namespaceHost\": \""
                        << kNamespaceHost << "\",\n  \"payloadKey\": \"" << hex(testKey())
                        << "\",\n  \"payloadIV\": \"" << hex(testIV())
                        << "\",\n  \"connectTimeoutSeconds\": 2,\n  \"totalTimeoutSeconds\": " << totalTimeoutSeconds
                        << "\n}\n";
}

// Binding to port 0 on the loopback address lets the kernel pick a free port, which getsockname
// reads back into port_ before the serving thread starts; SOCK_CLOEXEC keeps tools spawned by
// runTool from inheriting the socket.
LoopbackSoapServer::LoopbackSoapServer(Handler handler) : handler_(std::move(handler))
{
    // A proxy set in the environment must not take the loopback calls.
    ::setenv("no_proxy", "127.0.0.1", 1);
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        throw std::runtime_error("the loopback server cannot listen");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

// serve sees stop_ within one 50 ms poll, and the thread is joined before the listener is closed
// so it never polls a closed descriptor.
LoopbackSoapServer::~LoopbackSoapServer()
{
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

// Returns a copy taken under the lock, since the serving thread appends while a test reads.
std::vector<HttpRequest> LoopbackSoapServer::requests() const
{
    const std::lock_guard lock(mutex_);
    return requests_;
}

// A new handler applies from the next request on, because answer copies the handler under the same
// lock.
void LoopbackSoapServer::setHandler(Handler handler)
{
    const std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

// Handles one connection at a time: each is answered and closed before the next is accepted, and
// the short poll timeout lets a stop request end the loop.
void LoopbackSoapServer::serve()
{
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        answer(connection);
        ::close(connection);
    }
}

// Parses the request line into method and path, stores headers under lower-cased names with
// leading spaces trimmed from values, then reads the body by Content-Length; a missing length
// reads as 0, giving an empty body. With the header end at 100 and a length of 50, the buffer must
// reach 154 bytes.
void LoopbackSoapServer::answer(int connection)
{
    std::string buffer;
    if (!readUntil(connection, buffer, [&] { return buffer.find("\r\n\r\n") != std::string::npos; }))
        return;
    HttpRequest request;
    const std::size_t headerEnd = buffer.find("\r\n\r\n");
    std::istringstream head(buffer.substr(0, headerEnd));
    std::string line;
    std::getline(head, line);
    std::istringstream requestLine(line);
    requestLine >> request.method >> request.path;
    while (std::getline(head, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        request.headers[lower(line.substr(0, colon))] = value;
    }
    const std::size_t contentLength = std::strtoul(request.headers["content-length"].c_str(), nullptr, 10);
    if (!readUntil(connection, buffer, [&] { return buffer.size() >= headerEnd + 4 + contentLength; }))
        return;
    request.body = buffer.substr(headerEnd + 4, contentLength);
    // The request is recorded and the handler copied under the lock, but the handler runs outside
    // it, so requests() and setHandler do not wait for a reply to be built.
    Handler handler;
    {
        const std::lock_guard lock(mutex_);
        requests_.push_back(request);
        handler = handler_;
    }
    const HttpReply reply = handler(request);
    // A reply that never comes keeps the connection open and drains anything the client sends,
    // until the client closes or the server stops, so the client's own timeout decides the
    // outcome.
    if (reply.neverAnswer) {
        while (!stop_) {
            pollfd p{connection, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0) {
                char sink[256];
                if (::read(connection, sink, sizeof sink) <= 0)
                    return; // the client gave up
            }
        }
        return;
    }
    // Any status other than 200 gets the reason text " Error"; Connection: close matches the
    // connection being closed after this one reply.
    const std::string text = "HTTP/1.1 " + std::to_string(reply.status) + (reply.status == 200 ? " OK" : " Error")
        + "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " + std::to_string(reply.body.size())
        + "\r\nConnection: close\r\n\r\n" + reply.body;
    std::size_t sent = 0;
    while (sent < text.size()) {
        // MSG_NOSIGNAL turns a client that already closed into a failed send instead of a SIGPIPE
        // that would end the test process.
        const ssize_t n = ::send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

// Returns a port the kernel just assigned on the loopback address; once the socket is closed
// nothing listens there, so a client can be pointed at a port with no server.
int closedLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Builds the three parallel arrays of a getSoftware reply, one string per entry in the same order;
// each title element carries "<title><contents>" encrypted as one text, and the date goes into the
// updataSize array.
std::string itemsReply(const std::vector<ServiceEntry> &entries)
{
    std::vector<std::string> titles, urls, dates;
    for (const ServiceEntry &entry : entries) {
        titles.push_back(serviceEncrypt("<" + entry.title + "><" + entry.contents + ">"));
        urls.push_back(serviceEncrypt(entry.url));
        dates.push_back(serviceEncrypt(entry.date));
    }
    return response(wrapEntries("versionTitle", titles) + wrapEntries("infoUrl", urls) + wrapEntries("updataSize", dates));
}

// All three arrays are marked nil, so the reply carries no entries at all.
std::string nilReply()
{
    return response("<versionTitle xsi:nil=\"true\" /><infoUrl xsi:nil=\"true\" /><updataSize xsi:nil=\"true\" />");
}

std::string errorReply(const std::string &message) { return response("<errorMsg>" + serviceEncrypt(message) + "</errorMsg>"); }

// The fault replaces the response element directly inside the Body.
std::string faultReply(const std::string &faultString)
{
    return envelope("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>" + faultString
        + "</faultstring></soap:Fault>");
}

// Nests levels empty a elements, so 2 gives "<a><a></a></a>"; each level adds seven characters,
// three for the opening tag and four for the closing one, which is what the reserve covers.
std::string nestedReply(int levels)
{
    std::string inner;
    inner.reserve(static_cast<std::size_t>(levels) * 7);
    for (int i = 0; i < levels; ++i)
        inner += "<a>";
    for (int i = 0; i < levels; ++i)
        inner += "</a>";
    return response(inner);
}

// Checks the request line, the SOAPAction and Content-Type headers, the XML body, the method
// element and then its parameters, stopping at the first check that fails and recording a problem;
// parameters are cleared on a parameter failure, so they are only ever returned together with a
// request that passed every check.
CheckedRequest checkRequest(const HttpRequest &request)
{
    CheckedRequest checked;
    const std::string ns = "http://" + std::string{kNamespaceHost} + "/kvws/";
    auto header = [&](const char *name) {
        const auto found = request.headers.find(name);
        return found == request.headers.end() ? std::string{} : found->second;
    };
    if (request.method != "POST" || request.path != "/kvws/kvws.asmx") {
        checked.problem = "request line " + request.method + " " + request.path;
        return checked;
    }
    // Header names were lower-cased by answer, and the SOAPAction value must include its
    // surrounding quotes.
    if (header("soapaction") != "\"" + ns + "getSoftware\"") {
        checked.problem = "SOAPAction " + header("soapaction");
        return checked;
    }
    // rfind from position 0 tests for a prefix, so "text/xml; charset=utf-8" passes.
    if (header("content-type").rfind("text/xml", 0) != 0) {
        checked.problem = "Content-Type " + header("content-type");
        return checked;
    }
    pugi::xml_document document;
    if (!document.load_string(request.body.c_str())) {
        checked.problem = "the body is not XML";
        return checked;
    }
    // local-name() matches Envelope and Body whatever prefix the client uses, and *[1] takes the
    // first element in the Body as the method.
    const pugi::xpath_node method = document.select_node("/*[local-name()='Envelope']/*[local-name()='Body']/*[1]");
    const pugi::xml_node element = method.node();
    // The namespace must be declared as a plain xmlns attribute on the element itself, and a
    // prefixed name would not equal "getSoftware".
    if (!element || std::string{element.name()} != "getSoftware" || ns != element.attribute("xmlns").value()) {
        checked.problem = "method element";
        return checked;
    }
    const std::vector<std::string> expected = {"productNo", "productVer", "localeID"};
    std::size_t index = 0;
    for (const pugi::xml_node &parameter : element.children()) {
        // Whitespace and other non-element nodes between parameters are skipped.
        if (parameter.type() != pugi::node_element)
            continue;
        // Parameters must be exactly productNo, productVer and localeID in that order; an unknown
        // name or a fourth element fails here.
        if (index >= expected.size() || expected[index] != parameter.name()) {
            checked.problem = std::string{"parameter "} + parameter.name() + " out of order";
            checked.parameters.clear();
            return checked;
        }
        bool ok = false;
        const std::string value = serviceDecrypt(parameter.child_value(), &ok);
        if (!ok) {
            checked.problem = std::string{"parameter "} + parameter.name() + " does not decrypt";
            checked.parameters.clear();
            return checked;
        }
        checked.parameters.emplace_back(parameter.name(), value);
        ++index;
    }
    // Fewer than three parameters fail here, after all the present ones decrypted.
    if (index != expected.size()) {
        checked.problem = "parameters missing";
        checked.parameters.clear();
    }
    return checked;
}

} // namespace infotest
