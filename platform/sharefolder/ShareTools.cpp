/*
 * Runs the share-folder procedure's three tools by their procedure names and builds the SMB
 * listing printed in place of the disk-usage one. RunShareTool finds the name in kShareTools,
 * whose translate function checks the arguments' exact shape and fills a LinuxCommand. The system
 * tool runs only when that function returns 0, and it gets the row's timeout. A mount with a user
 * gets a credentials file owned by that LinuxCommand, so the file lasts through the run and is
 * removed afterwards. The listing re-encodes each cifs or smb3 mount-table entry with Encode, and
 * ParseShareSpec decodes the same form when a field comes back as a mount spec.
 */
#include "ShareTools.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace platform::sharefolder {

namespace {

namespace fs = std::filesystem;
using platform::process::RunSystemTool;
using platform::process::SystemToolOptions;
using namespace std::chrono_literals;

// ---- names inside the listing's first field ----

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// True when any byte is a C0 control or DEL; such a byte, a newline above all, would end or split
// a line of the listing or of a credentials file.
bool HoldsControl(std::string_view text)
{
    for (unsigned char c : text)
        if (IsControl(c))
            return true;
    return false;
}

// Percent-encodes what would split the field or move its separators; keepSlash leaves the
// slashes of a share path.
std::string Encode(std::string_view name, bool keepSlash = false)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : name) {
        // A slash is encoded in the domain, user and server but kept in a share path, so "/a b"
        // becomes "/a%20b" while a server "x/y" becomes "x%2Fy".
        const bool special = c == ' ' || c == '%' || c == '@' || c == ';' || c == ':' || (c == '/' && !keepSlash);
        if (special || IsControl(c)) {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0xf];
        } else {
            encoded += char(c);
        }
    }
    return encoded;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The reverse of Encode; a '%' without two hex digits stands for itself.
std::string Decode(std::string_view text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits are checked before the two-character skip, so "%4" or "%zz" is copied as it
        // stands, and "%41%" yields "A%".
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            decoded += char(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// ---- the mount table ----

// A mount table field with its octal escapes ("\040" for a space) undone.
std::string Unescape(std::string_view field)
{
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // The first digit is limited to 0-3 so the value fits one byte, at most \377 = 255; any
        // other backslash is copied unchanged.
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3'
            && field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
            text += char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

struct SmbMount {
    std::string domain, user, server, sharePath, mountPoint;
};

// Options are scanned in order and each is tried against every key, so "user=a,username=b" yields
// "a" whatever the key order; "user=" yields an empty value.
std::optional<std::string> OptionValue(std::string_view options, std::initializer_list<std::string_view> keys)
{
    while (!options.empty()) {
        const auto comma = options.find(',');
        const std::string_view option = options.substr(0, comma);
        for (std::string_view key : keys)
            if (option.size() > key.size() && option.substr(0, key.size()) == key && option[key.size()] == '=')
                return std::string(option.substr(key.size() + 1));
        options = comma == std::string_view::npos ? std::string_view() : options.substr(comma + 1);
    }
    return std::nullopt;
}

std::optional<SmbMount> ReadSmbMount(const std::string &line)
{
    std::istringstream fields(line);
    std::string source, target, type, options;
    // The mount table escapes spaces inside fields, so splitting on whitespace comes before
    // Unescape; other types and lines with fewer than four fields are skipped.
    if (!(fields >> source >> target >> type >> options) || (type != "cifs" && type != "smb3"))
        return std::nullopt;
    SmbMount mount;
    source = Unescape(source);
    mount.mountPoint = Unescape(target);
    const auto slash = source.find('/', 2);
    // The source must be "//SERVER/..." with a non-empty server (slash == 2 is "///"); a mount
    // point with a control character is dropped because it is printed as it stands.
    if (source.rfind("//", 0) != 0 || slash == std::string::npos || slash == 2 || HoldsControl(mount.mountPoint))
        return std::nullopt;
    mount.server = source.substr(2, slash - 2);
    mount.sharePath = source.substr(slash);
    options = Unescape(options);
    mount.user = OptionValue(options, {"username", "user"}).value_or("");
    mount.domain = OptionValue(options, {"domain"}).value_or("");
    return mount;
}

// The domain is written only with a user: domain CORP, user "a b", server srv, path "/S" give
// "//CORP;a%20b@srv/S"; without a user the field is "//srv/S".
std::string FirstField(const SmbMount &mount)
{
    std::string field = "//";
    if (!mount.user.empty()) {
        if (!mount.domain.empty())
            field += Encode(mount.domain) + ';';
        field += Encode(mount.user) + '@';
    }
    return field + Encode(mount.server) + Encode(mount.sharePath, true);
}

// ---- sizes as the disk-usage tool prints them with -h ----

// Powers of 1024 with one decimal below ten units: "0Bi", "512Ki", "1.5Gi", "233Gi".
std::string HumanSize(std::uint64_t bytes)
{
    static constexpr const char *kUnits[] = {"Bi", "Ki", "Mi", "Gi", "Ti", "Pi", "Ei"};
    double value = double(bytes);
    std::size_t unit = 0;
    while (value >= 1024 && unit + 1 < std::size(kUnits)) {
        value /= 1024;
        ++unit;
    }
    char text[32];
    // One decimal is shown only below 9.95 units, where one place still rounds under 10: 10188
    // bytes is "9.9Ki", 10189 bytes is "10Ki"; plain bytes stay whole.
    const bool decimal = unit > 0 && value < 9.95;
    const auto end = std::to_chars(text, text + sizeof text, decimal ? value : double(std::uint64_t(value + 0.5)),
                                   std::chars_format::fixed, decimal ? 1 : 0)
                         .ptr;
    return std::string(text, end) + kUnits[unit];
}

std::string Percent(std::uint64_t part, std::uint64_t whole)
{
    // Rounds up: a part of 1 in 3 gives (100 + 2) / 3 = 34%, any nonzero part shows at least 1%,
    // and a whole of zero gives 0%.
    return std::to_string(whole == 0 ? 0 : (part * 100 + whole - 1) / whole) + "%";
}

using SizeColumns = std::array<std::string, 7>;

SizeColumns Sizes(const std::string &mountPoint)
{
    struct statvfs stats {};
    // When the statistics cannot be read, all seven columns show "-" and the share is still
    // listed.
    if (::statvfs(mountPoint.c_str(), &stats) != 0) {
        SizeColumns unknown;
        unknown.fill("-");
        return unknown;
    }
    const std::uint64_t unit = stats.f_frsize ? stats.f_frsize : stats.f_bsize;
    // Capacity is reckoned against used plus available, not the total, so blocks free only to the
    // superuser (f_bfree minus f_bavail) count as neither.
    const std::uint64_t used = (stats.f_blocks - stats.f_bfree) * unit, available = stats.f_bavail * unit;
    const std::uint64_t inodesUsed = stats.f_files - stats.f_ffree;
    return {HumanSize(stats.f_blocks * unit), HumanSize(used), HumanSize(available), Percent(used, used + available),
            std::to_string(inodesUsed), std::to_string(stats.f_ffree), Percent(inodesUsed, stats.f_files)};
}

// ---- the procedure's tools in their Linux forms ----

// A file that lives as long as the command that reads it.
class ScopedFile {
public:
    ScopedFile() = default;
    explicit ScopedFile(fs::path path) : path_(std::move(path)) {}
    ScopedFile(ScopedFile &&other) noexcept : path_(std::exchange(other.path_, {})) {}
    ScopedFile &operator=(ScopedFile &&other) noexcept
    {
        // The swap hands the old path to the source, whose destructor removes that file; in
        // WriteCredentials the source is a temporary.
        std::swap(path_, other.path_);
        return *this;
    }
    ~ScopedFile()
    {
        std::error_code ec;
        if (!path_.empty())
            fs::remove(path_, ec);
    }
    const fs::path &path() const { return path_; }

private:
    fs::path path_;
};

struct LinuxCommand {
    std::string tool;
    std::vector<std::string> arguments;
    ScopedFile credentials;
};

int ListingCommand(const std::vector<std::string> &arguments, LinuxCommand &command)
{
    if (arguments != std::vector<std::string>{"-h", "-t", "smbfs"})
        return EINVAL;
    command.tool = "tsl-smbfs-df";
    return 0;
}

int FolderCommand(const std::vector<std::string> &arguments, LinuxCommand &command)
{
    if (arguments.size() != 1 || arguments[0].empty())
        return EINVAL;
    command.tool = "mkdir";
    // The "--" keeps a path beginning with '-' from being read as an option.
    command.arguments = {"--", arguments[0]};
    return 0;
}

// "//[DOMAIN;]USER@SERVER/SHARE[/PATH]" or "//SERVER/SHARE[/PATH]", percent-encoded as in the
// listing; none when the text has another form or a name holds a control character.
std::optional<SmbMount> ParseShareSpec(std::string_view spec)
{
    if (spec.substr(0, 2) != "//")
        return std::nullopt;
    const auto slash = spec.find('/', 2);
    // There must be a slash after the authority with something after it, so "//srv" and "//srv/"
    // are refused.
    if (slash == std::string_view::npos || slash + 1 == spec.size())
        return std::nullopt;
    std::string_view authority = spec.substr(2, slash - 2);
    SmbMount share;
    if (const auto at = authority.find('@'); at != std::string_view::npos) {
        const std::string_view userPart = authority.substr(0, at);
        const auto semicolon = userPart.find(';');
        if (semicolon != std::string_view::npos)
            share.domain = Decode(userPart.substr(0, semicolon));
        share.user = Decode(semicolon == std::string_view::npos ? userPart : userPart.substr(semicolon + 1));
        authority = authority.substr(at + 1);
    }
    share.server = Decode(authority);
    share.sharePath = Decode(spec.substr(slash));
    // Checked after decoding: "//a%40b@srv/S" gives user "a@b" and passes, while "//srv%2Fx/S"
    // decodes the server to "srv/x" and is refused, as is a path "//S" that would change the
    // rebuilt source.
    const bool wellFormed = !share.server.empty() && share.server.find_first_of("/@") == std::string::npos
                            && share.sharePath[1] != '/' && !HoldsControl(share.server)
                            && !HoldsControl(share.sharePath) && !HoldsControl(share.user)
                            && !HoldsControl(share.domain);
    return wellFormed ? std::optional(share) : std::nullopt;
}

// The user's name for the mount tool, in the tool's credentials-file form.
int WriteCredentials(const SmbMount &share, ScopedFile &file)
{
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "tsl-smb-credentials-XXXXXX").string();
    // The path follows "credentials=" in the mount tool's comma-separated option list, where a
    // comma would start another option.
    if (ec || pattern.find(',') != std::string::npos)
        return EINVAL;
    const int fd = ::mkstemp(pattern.data()); // mode 0600: only its owner can read it
    if (fd < 0)
        return errno;
    file = ScopedFile(pattern);
    // ParseShareSpec refuses control characters, so neither user nor domain can add a line to this
    // file.
    std::string content = "username=" + share.user + "\n";
    if (!share.domain.empty())
        content += "domain=" + share.domain + "\n";
    const bool written = ::write(fd, content.data(), content.size()) == ssize_t(content.size());
    const int closeResult = ::close(fd);
    return written && closeResult == 0 ? 0 : EIO;
}

int MountCommand(const std::vector<std::string> &arguments, LinuxCommand &command)
{
    if (arguments.size() != 2 || arguments[1].empty() || arguments[1][0] != '/')
        return EINVAL;
    const auto share = ParseShareSpec(arguments[0]);
    if (!share)
        return EINVAL;
    std::string options = "uid=" + std::to_string(::getuid()) + ",gid=" + std::to_string(::getgid());
    if (!share->user.empty()) {
        if (const int error = WriteCredentials(*share, command.credentials))
            return error;
        options = "credentials=" + command.credentials.path().string() + "," + options;
    }
    command.tool = "mount.cifs";
    // The source is rebuilt from the decoded server and path alone: "//CORP;a@srv/S" is mounted as
    // "//srv/S".
    command.arguments = {"//" + share->server + share->sharePath, arguments[1], "-o", options};
    return 0;
}

struct ShareToolRow {
    const char *name; // as the share-folder procedure names it
    std::chrono::milliseconds timeout;
    int (*translate)(const std::vector<std::string> &arguments, LinuxCommand &command);
};

constexpr ShareToolRow kShareTools[] = {
    {"df", 15s, ListingCommand},
    {"mkdir", 15s, FolderCommand},
    {"mount_smbfs", 60s, MountCommand},
};

} // namespace

SystemToolRun RunShareTool(const std::string &tool, const std::vector<std::string> &arguments)
{
    // The code starts as EINVAL so that a name missing from the table returns it without running
    // anything.
    SystemToolRun refused;
    refused.code = EINVAL;
    for (const ShareToolRow &row : kShareTools) {
        if (tool != row.name)
            continue;
        LinuxCommand command;
        refused.code = row.translate(arguments, command);
        if (refused.code != 0)
            return refused;
        SystemToolOptions options;
        options.timeout = row.timeout;
        // The credentials file in command is removed only when command is destroyed, after
        // RunSystemTool has returned.
        return RunSystemTool(command.tool, command.arguments, options);
    }
    return refused;
}

std::string SmbSharesListing(std::istream &mountTable)
{
    struct Row {
        std::string first;
        SizeColumns sizes;
        std::string mountPoint;
    };
    std::vector<Row> rows{{"Filesystem", {"Size", "Used", "Avail", "Capacity", "iused", "ifree", "%iused"}, "Mounted on"}};
    std::string line;
    while (std::getline(mountTable, line))
        if (const auto mount = ReadSmbMount(line))
            rows.push_back({FirstField(*mount), Sizes(mount->mountPoint), mount->mountPoint});

    // Entry 0 is for the first field and entries 1 to 7 for the size columns; the mount point ends
    // the line and is not padded.
    std::array<std::size_t, 8> widths{};
    for (const Row &row : rows) {
        widths[0] = std::max(widths[0], row.first.size());
        for (std::size_t i = 0; i < row.sizes.size(); ++i)
            widths[i + 1] = std::max(widths[i + 1], row.sizes[i].size());
    }
    std::string listing;
    for (const Row &row : rows) {
        // The first field is padded on the right and each size column on the left behind one
        // space, so sizes align at their right edge.
        listing += row.first + std::string(widths[0] - row.first.size(), ' ');
        for (std::size_t i = 0; i < row.sizes.size(); ++i)
            listing += ' ' + std::string(widths[i + 1] - row.sizes[i].size(), ' ') + row.sizes[i];
        listing += "  " + row.mountPoint + "\n";
    }
    return listing;
}

} // namespace platform::sharefolder
