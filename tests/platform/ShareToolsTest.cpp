// The share folder's system tools in their Linux forms, run against the stand-in tools of
// standin-tools/ (which record their arguments), and the listing built from mount tables.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>

#include "platform/sharefolder/ShareTools.h"
#include "unit/OutputCheck.h"

using namespace platform::sharefolder;
using platform::process::RunSystemTool;
using platform::process::ToolEnd;
using outputcheck::ScratchDir;

namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;

// Reads the whole file in binary mode, so the NUL separators of a run record and any trailing
// newline come back byte for byte.
std::string ReadFile(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A trailing separator adds no empty part, so "a\nb\n" gives {"a", "b"}. An empty text gives no
// parts at all, which is how a run with no arguments reads as an empty argument list.
std::vector<std::string> Split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        parts.push_back(part);
    return parts;
}

// Fields as the listing's readers split them: at runs of spaces.
std::vector<std::string> Fields(const std::string &line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; in >> field;)
        fields.push_back(field);
    return fields;
}

// The uid and gid mount options the tests expect, built from the real IDs of the test process.
std::string Uid() { return "uid=" + std::to_string(::getuid()) + ",gid=" + std::to_string(::getgid()); }

// A listing line of a mounted share in the disk-usage form.
std::string ListingLine(const std::string &share, const std::string &mountPoint)
{
    // Seven size columns and then the mount point, matching the nine titles of kHeader.
    return share + "  1.8Ti  1.2Ti  620Gi  67%  0  0  100%  " + mountPoint;
}

// Splits into ten whitespace fields because "Mounted on" counts as two; several tests check for
// exactly ten.
const std::string kHeader = "Filesystem  Size  Used  Avail  Capacity  iused  ifree  %iused  Mounted on";

class ShareToolsTest : public ::testing::Test {
protected:
    // Points the tool lookup at the recording tools, sends their records to this test's scratch
    // directory and names the file the listing tool prints. It clears the two optional settings so
    // a value set by one test cannot carry into the next.
    void SetUp() override
    {
        ::setenv("TSL_TOOL_PATH", TSL_SOURCE_DIR "/tests/platform/standin-tools", 1);
        ::setenv("STANDIN_RECORDS", records_.path().c_str(), 1);
        ::setenv("STANDIN_LISTING", (listing_ / "listing").c_str(), 1);
        ::unsetenv("STANDIN_MOUNTED_LINE");
        ::unsetenv("STANDIN_MOUNT_STATUS");
    }
    // Unsets every variable SetUp or a test may have set, so tests outside this fixture run
    // without them.
    void TearDown() override
    {
        for (const char *name : {"TSL_TOOL_PATH", "STANDIN_RECORDS", "STANDIN_LISTING", "STANDIN_MOUNTED_LINE",
                                 "STANDIN_MOUNT_STATUS"})
            ::unsetenv(name);
    }

    // Replaces the listing file that the recorded df helper prints, so each call to Listing()
    // returns whatever was written last.
    void WriteListing(const std::string &text) { std::ofstream(listing_ / "listing", std::ios::binary) << text; }

    // The arguments of each run of a stand-in tool, in order.
    std::vector<Arguments> Runs(const std::string &tool) const
    {
        std::vector<Arguments> runs;
        // Counts records from 1 up to the first missing number. Each record holds one run's
        // arguments separated by NUL bytes.
        for (int n = 1; fs::exists(Record(tool, n)); ++n)
            runs.push_back(Split(ReadFile(Record(tool, n)), '\0'));
        return runs;
    }
    // For example, the second mount run is "mount.cifs.2". Tests also read files named by
    // appending ".credentials" or ".mode" to this path.
    fs::path Record(const std::string &tool, int n) const { return records_ / (tool + "." + std::to_string(n)); }
    // True only when no tool of any name left a record.
    bool NothingRan() const { return fs::is_empty(records_.path()); }

    // gtest builds a new fixture for each test, so each test starts with empty record and listing
    // directories.
    ScratchDir records_, listing_;
};

// The one df argument form that is run; other df forms are refused in
// OtherToolsAndOtherArgumentsRunNothing.
SystemToolRun Listing() { return RunShareTool("df", {"-h", "-t", "smbfs"}); }

TEST_F(ShareToolsTest, ListingIsTheHelpersOutputWithoutArguments)
{
    const std::string text = kHeader + "\n" + ListingLine("//bob@fs1/Jobs", "/Volumes/Jobs") + "\n"
                             + ListingLine("//bob@fs1/KorvaneCmn", "/Volumes/KorvaneCmn") + "\n";
    WriteListing(text);
    const SystemToolRun run = Listing();
    EXPECT_TRUE(run.succeeded());
    EXPECT_EQ(run.output, text);
    // {{}} means exactly one run of the helper, with an empty argument list.
    EXPECT_EQ(Runs("tsl-smbfs-df"), std::vector<Arguments>{{}});
    EXPECT_TRUE(Runs("mkdir").empty());
    EXPECT_TRUE(Runs("mount.cifs").empty());
}

TEST_F(ShareToolsTest, ListingLongerThan8191BytesIsEmpty)
{
    // 8191 bytes is the largest output still accepted, and 8192 is the first size refused.
    for (const std::size_t size : {std::size_t(8191), std::size_t(8192), std::size_t(20000)}) {
        SCOPED_TRACE(size);
        std::string text = kHeader + "\n";
        // Pads past the wanted size, then cuts to size - 1 and adds a newline, so the text is
        // exactly size bytes and ends a line. For size 8192 that is 8191 characters plus '\n'.
        while (text.size() < size)
            text += ListingLine("//bob@fs1/Share" + std::to_string(text.size()), "/Volumes/S") + "\n";
        text.resize(size - 1);
        text += '\n';
        WriteListing(text);
        const SystemToolRun run = Listing();
        EXPECT_EQ(run.outputTooLong, size > 8191);
        // Output that is too long is dropped entirely rather than truncated, and the run does not
        // count as a success.
        EXPECT_EQ(run.output, size > 8191 ? "" : text);
        EXPECT_EQ(run.succeeded(), size <= 8191);
    }
}

TEST_F(ShareToolsTest, FolderNameIsOneArgumentAfterTheEndOfOptions)
{
    // Spaces, a leading dash and shell characters each reach mkdir as one argument after "--". So
    // "-p" is a folder name, and no shell sees the ";" or "$(c)".
    for (const std::string folder : {"/tmp/workTslT", "/tmp/work Tsl T", "-p", "/tmp/a;b $(c)"}) {
        ASSERT_TRUE(RunShareTool("mkdir", {folder}).succeeded()) << folder;
    }
    EXPECT_EQ(Runs("mkdir"), (std::vector<Arguments>{{"--", "/tmp/workTslT"},
                                                     {"--", "/tmp/work Tsl T"},
                                                     {"--", "-p"},
                                                     {"--", "/tmp/a;b $(c)"}}));
}

TEST_F(ShareToolsTest, MountGetsTheShareAndTheUserInACredentialsFile)
{
    // Percent escapes are decoded, and "DOMAIN;user" becomes a separate domain line. Commas in the
    // user stay inside the credentials file instead of becoming mount options, and a lone '%' is
    // kept as it is.
    const struct {
        const char *spec;
        const char *source;
        const char *credentials; // empty: no credentials file
    } cases[] = {
        {"//bob@fs1/KorvaneCmn", "//fs1/KorvaneCmn", "username=bob\n"},
        {"//John Smith@file server/KorvaneCmn", "//file server/KorvaneCmn", "username=John Smith\n"},
        {"//John%20Smith@fs%2Dsouth/Korvane%20Cmn", "//fs-south/Korvane Cmn", "username=John Smith\n"},
        {"//CORP;jdoe%40corp.example@fs1/KorvaneCmn", "//fs1/KorvaneCmn", "username=jdoe@corp.example\ndomain=CORP\n"},
        {"//bob,uid=0,credentials=%2Fetc%2Fshadow@fs1/KorvaneCmn", "//fs1/KorvaneCmn",
         "username=bob,uid=0,credentials=/etc/shadow\n"},
        {"//100%@fs1/KorvaneCmn", "//fs1/KorvaneCmn", "username=100%\n"},
        {"//fs1/KorvaneCmn", "//fs1/KorvaneCmn", ""},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.spec);
        ++n;
        // n counts the mount runs so far, so the n-th record belongs to this case.
        const SystemToolRun run = RunShareTool("mount_smbfs", {c.spec, "/tmp/workTslT"});
        EXPECT_TRUE(run.succeeded());
        const auto runs = Runs("mount.cifs");
        ASSERT_EQ(runs.size(), std::size_t(n));
        const Arguments &arguments = runs.back();
        // The four arguments are source, mount point, "-o" and one options string.
        ASSERT_EQ(arguments.size(), 4u);
        EXPECT_EQ(arguments[0], c.source);
        EXPECT_EQ(arguments[1], "/tmp/workTslT");
        EXPECT_EQ(arguments[2], "-o");
        const fs::path record = Record("mount.cifs", n);
        if (*c.credentials) {
            // The options must be exactly an absolute credentials path named tsl-smb-credentials-…
            // followed by the uid and gid. The path is captured so the test can check that the
            // file was removed.
            const std::regex form("credentials=(/[^,]+/tsl-smb-credentials-[^,]+)," + Uid());
            std::smatch match;
            ASSERT_TRUE(std::regex_match(arguments[3], match, form)) << arguments[3];
            // The recording mount tool saved the file's contents and permission bits while it ran;
            // 600 means only the owner can read or write it.
            EXPECT_EQ(ReadFile(record.string() + ".credentials"), c.credentials);
            EXPECT_EQ(ReadFile(record.string() + ".mode"), "600\n");
            EXPECT_FALSE(fs::exists(match[1].str())) << "the credentials file outlived the mount";
        } else {
            // With no user in the spec, only the uid and gid are passed and no credentials file is
            // written.
            EXPECT_EQ(arguments[3], Uid());
            EXPECT_FALSE(fs::exists(record.string() + ".credentials"));
        }
    }
}

TEST_F(ShareToolsTest, MountedShareAppearsInTheNextListing)
{
    const std::string jobs = ListingLine("//bob@fs1/Jobs", "/Volumes/Jobs");
    const std::string common = ListingLine("//bob@fs1/KorvaneCmn", "/tmp/workTslT");
    WriteListing(kHeader + "\n" + jobs + "\n");
    ::setenv("STANDIN_MOUNTED_LINE", common.c_str(), 1);

    EXPECT_EQ(Listing().output.find("KorvaneCmn"), std::string::npos);
    EXPECT_TRUE(RunShareTool("mkdir", {"/tmp/workTslT"}).succeeded());
    EXPECT_TRUE(RunShareTool("mount_smbfs", {"//bob@fs1/KorvaneCmn", "/tmp/workTslT"}).succeeded());
    EXPECT_EQ(Listing().output, kHeader + "\n" + jobs + "\n" + common + "\n");
    // Each call ran its tool exactly once: two listings, one mkdir and one mount.
    EXPECT_EQ(Runs("tsl-smbfs-df").size(), 2u);
    EXPECT_EQ(Runs("mkdir").size(), 1u);
    EXPECT_EQ(Runs("mount.cifs").size(), 1u);
}

TEST_F(ShareToolsTest, FailedMountReportsItsStatus)
{
    ::setenv("STANDIN_MOUNT_STATUS", "32", 1);
    const SystemToolRun run = RunShareTool("mount_smbfs", {"//bob@fs1/KorvaneCmn", "/tmp/workTslT"});
    EXPECT_EQ(run.end, ToolEnd::Exited);
    EXPECT_EQ(run.code, 32);
    EXPECT_FALSE(run.succeeded());
}

TEST_F(ShareToolsTest, OtherToolsAndOtherArgumentsRunNothing)
{
    // Refused cases cover tools outside the set, df and mkdir forms other than the accepted ones,
    // and a missing, relative or option-like mount point. They also cover specs with no "//", an
    // empty host or share, a doubled slash, two '@', an encoded '/' in the host, and an encoded
    // line break in the user or domain.
    const struct {
        const char *tool;
        Arguments arguments;
    } cases[] = {
        {"sh", {"-c", "id"}},
        {"mount.cifs", {"//fs1/KorvaneCmn", "/tmp/workTslT"}},
        {"df", {}},
        {"df", {"-h", "-t", "nfs"}},
        {"mkdir", {}},
        {"mkdir", {""}},
        {"mkdir", {"/tmp/a", "/tmp/b"}},
        {"mount_smbfs", {"//bob@fs1/KorvaneCmn"}},
        {"mount_smbfs", {"//bob@fs1/KorvaneCmn", "workTslT"}},
        {"mount_smbfs", {"//bob@fs1/KorvaneCmn", "-o"}},
        {"mount_smbfs", {"bob@fs1/KorvaneCmn", "/tmp/workTslT"}},
        {"mount_smbfs", {"//bob@/KorvaneCmn", "/tmp/workTslT"}},
        {"mount_smbfs", {"//bob@fs1/", "/tmp/workTslT"}},
        {"mount_smbfs", {"//bob@fs1", "/tmp/workTslT"}},
        {"mount_smbfs", {"//bob@fs1//KorvaneCmn", "/tmp/workTslT"}},
        {"mount_smbfs", {"//a@b@fs1/KorvaneCmn", "/tmp/workTslT"}},
        {"mount_smbfs", {"//fs%2F1/KorvaneCmn", "/tmp/workTslT"}},
        {"mount_smbfs", {"//bob%0Apassword=x@fs1/KorvaneCmn", "/tmp/workTslT"}},
        {"mount_smbfs", {"//CORP%0Dx;bob@fs1/KorvaneCmn", "/tmp/workTslT"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tool + (c.arguments.empty() ? std::string() : " " + c.arguments[0]));
        const SystemToolRun run = RunShareTool(c.tool, c.arguments);
        // Refusal happens before anything starts and reports EINVAL; the check after the loop
        // confirms no tool recorded a run.
        EXPECT_EQ(run.end, ToolEnd::NotStarted);
        EXPECT_EQ(run.code, EINVAL);
    }
    EXPECT_TRUE(NothingRan());
}

// ---- the listing built from a mount table ----

class SmbSharesListingTest : public ::testing::Test {
protected:
    // Feeds the text in as a mount table and returns the listing split into lines.
    std::vector<std::string> LinesOf(const std::string &mountTable)
    {
        std::istringstream table(mountTable);
        return Split(SmbSharesListing(table), '\n');
    }
};

TEST_F(SmbSharesListingTest, SmbMountsInTheSmbfsForm)
{
    // Only the cifs and smb3 entries count. The \040 escapes of the mount table decode to spaces,
    // and the user comes from username= or user=, with domain= placed before it followed by ';'.
    // Spaces and '@' are percent-encoded in the source, sec=none yields no user, and the fs5
    // entry, whose mount point holds an escaped newline, is left out.
    const auto lines = LinesOf("proc /proc proc rw,relatime 0 0\n"
                               "//fs1/Jobs /nonexistent/jobs cifs rw,relatime,vers=3.1.1,cache=strict,username=bob,"
                               "uid=1000,addr=10.0.0.5 0 0\n"
                               "//fs1/KorvaneCmn /nonexistent/Korvane\\040Cmn cifs rw,username=John\\040Smith,"
                               "domain=CORP 0 0\n"
                               "//fs2/Print\\040Room/sub /nonexistent/print smb3 rw,user=jdoe@corp.example 0 0\n"
                               "//fs3/Guest /nonexistent/guest cifs rw,sec=none 0 0\n"
                               "fs4:/export /nonexistent/nfs nfs4 rw,addr=10.0.0.6 0 0\n"
                               "/dev/sda1 / ext4 rw,relatime 0 0\n"
                               "//fs5/Odd /nonexistent/odd\\012name cifs rw,username=bob 0 0\n");
    // The header plus four shares; no fs5 line.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(Fields(lines[0]), (std::vector<std::string>{"Filesystem", "Size", "Used", "Avail", "Capacity", "iused",
                                                          "ifree", "%iused", "Mounted", "on"}));
    const struct {
        const char *first;
        const char *mountPoint;
    } expected[] = {
        {"//bob@fs1/Jobs", "/nonexistent/jobs"},
        {"//CORP;John%20Smith@fs1/KorvaneCmn", "/nonexistent/Korvane Cmn"},
        {"//jdoe%40corp.example@fs2/Print%20Room/sub", "/nonexistent/print"},
        {"//fs3/Guest", "/nonexistent/guest"},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(lines[i + 1]);
        const auto fields = Fields(lines[i + 1]);
        ASSERT_GE(fields.size(), 9u);
        EXPECT_EQ(fields[0], expected[i].first);
        for (std::size_t column = 1; column < 8; ++column)
            EXPECT_EQ(fields[column], "-"); // no statistics for a mount point that is not there
        // The mount point stands as it is after the seven size columns.
        EXPECT_EQ(lines[i + 1].substr(lines[i + 1].find(" " + std::string(expected[i].mountPoint)) + 1),
                  expected[i].mountPoint);
    }
    // A mount point without spaces is the field a reader finds by the header's field count.
    EXPECT_EQ(Fields(lines[1])[Fields(lines[0]).size() - 2], "/nonexistent/jobs");
}

TEST_F(SmbSharesListingTest, NoSmbMountsGiveTheHeaderAlone)
{
    // The nfs4 entry is excluded even though it has a username= option, so only the filesystem
    // type decides.
    const auto lines = LinesOf("/dev/sda1 / ext4 rw 0 0\nfs4:/export /mnt/nfs nfs4 rw,username=bob 0 0\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Fields(lines[0]).size(), 10u);
}

TEST_F(SmbSharesListingTest, SizesOfAMountedFolderAsTheDiskUsageToolCountsThem)
{
    ScratchDir mounted;
    const auto lines = LinesOf("//fs1/Jobs " + mounted.path().string() + " cifs rw,username=bob 0 0\n");
    ASSERT_EQ(lines.size(), 2u);
    const auto fields = Fields(lines[1]);
    ASSERT_EQ(fields.size(), 9u);
    // A mounted folder that exists gets real figures: human-readable sizes with at most one
    // decimal, inode counts and an inode percentage.
    const std::regex human("[0-9]+(\\.[0-9])?(Bi|Ki|Mi|Gi|Ti|Pi|Ei)"), count("[0-9]+"), percent("[0-9]+%");
    for (std::size_t column : {1, 2, 3})
        EXPECT_TRUE(std::regex_match(fields[column], human)) << fields[column];
    EXPECT_TRUE(std::regex_match(fields[5], count)) << fields[5];
    EXPECT_TRUE(std::regex_match(fields[6], count)) << fields[6];
    EXPECT_TRUE(std::regex_match(fields[7], percent)) << fields[7];
    EXPECT_EQ(fields[8], mounted.path().string());

    const auto df = outputcheck::RunTool({"df", "--output=pcent", mounted.path().string()});
    ASSERT_EQ(df.status, 0);
    // The last field of df's output is the use percentage for the same folder, and it must equal
    // column 4.
    EXPECT_EQ(Fields(df.output).back(), fields[4]);
}

TEST(SmbfsListingHelperTest, PrintsTheHeaderAndOnlySmbShares)
{
    ::unsetenv("TSL_TOOL_PATH");
    const SystemToolRun run = RunSystemTool("tsl-smbfs-df", {});
    ASSERT_TRUE(run.succeeded()) << int(run.end) << " " << run.code;
    const auto lines = Split(run.output, '\n');
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(Fields(lines[0]).size(), 10u);
    // Every line after the header must be a share whose source begins with "//".
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].substr(0, 2), "//") << lines[i];

    // The helper rejects any argument and exits with status 2.
    const SystemToolRun refused = RunSystemTool("tsl-smbfs-df", {"-h"});
    EXPECT_EQ(refused.end, ToolEnd::Exited);
    EXPECT_EQ(refused.code, 2);
}

} // namespace
