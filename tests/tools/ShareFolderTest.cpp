// The preview share folder found from the stand-in tools' listing, and the PNG export of previews
// through a temporary document with the host's PNG settings forced and put back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HelperFixture.h"
#include "hostapi/AIActionManager.h"
#include "kit/ShareFolder.h"
#include "tests/unit/OutputCheck.h"

namespace {

namespace fs = std::filesystem;
using outputcheck::ScratchDir;
using Arguments = std::vector<std::string>;

// A header of ten space-separated fields, of which "Mounted on" is two; the lookups treat it as
// one more line, so a pattern such as "Mounted" can match it.
const std::string kHeader = "Filesystem  Size  Used  Avail  Capacity  iused  ifree  %iused  Mounted on";

// Ten fields like the header, the share first and the mount point last; the test expects
// CountDelim to give 9 for a listing that starts with kHeader, counting the gaps on the first line
// only.
std::string ListingLine(const std::string &share, const std::string &mountPoint)
{
    return share + "  1.8Ti  1.2Ti  620Gi  67%  0  0  100%  " + mountPoint;
}

std::string ReadFile(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Arguments SplitRecord(const std::string &text)
{
    Arguments parts;
    std::string part;
    for (char c : text) {
        if (c == '\0') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    return parts;
}

TEST(ShareListing, LookupsFollowTheFieldsOfTheListing)
{
    const std::string listing = kHeader + "\n" + ListingLine("//bob@fs1/Jobs", "/Volumes/Jobs") + "\n" +
                                ListingLine("//bob@fs1/KorvaneCmn", "/Volumes/KorvaneCmn") + "\n";
    // The second expectation shows the count stops at the first newline: "a b" has one gap. An
    // empty text gives -1, not 0.
    EXPECT_EQ(CountDelim(listing), 9);
    EXPECT_EQ(CountDelim("a b\nc d e f"), 1);
    EXPECT_EQ(CountDelim(""), -1);
    EXPECT_TRUE(IsStringContain("/Volumes/Jobs", "Jobs"));
    EXPECT_FALSE(IsStringContain("/Volumes/Jobs", "/Volumes/Jobs/sub"));

    struct Case {
        std::string pattern;
        bool found;
        std::string user, mountPoint;
    };
    // A match gives the line's first field as the user and its last listed field as the mount
    // point; a pattern longer than any line's text finds nothing.
    const Case cases[] = {
        {"/Volumes/Jobs", true, "//bob@fs1/Jobs", "/Volumes/Jobs"},
        {"//bob@fs1/KorvaneCmn", true, "//bob@fs1/KorvaneCmn", "/Volumes/KorvaneCmn"},
        {"Mounted", true, "Filesystem", "Mounted"}, // the header is a line like the others
        {"/Volumes/Jobs/Hot", false, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern);
        // Seeded with "x" so the miss case shows that both outputs are cleared to "" rather than
        // left as they were.
        std::string user = "x", mountPoint = "x";
        EXPECT_EQ(GetMountedUserName(listing, c.pattern, user), c.found);
        EXPECT_EQ(GetMountedMountPoint(listing, c.pattern, mountPoint), c.found);
        EXPECT_EQ(user, c.user);
        EXPECT_EQ(mountPoint, c.mountPoint);
    }
    // A first line of two fields or fewer: the mount point is the line's first field.
    std::string mountPoint;
    // The first line "a b" has one gap, and the expected mount point is the matching line's first
    // field rather than "/mnt".
    EXPECT_TRUE(GetMountedMountPoint("a b\n//u@s/x /mnt\n", "//u@s", mountPoint));
    EXPECT_EQ(mountPoint, "//u@s/x");
}

class ShareFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("TSL_TOOL_PATH", TSL_SOURCE_DIR "/tests/platform/standin-tools", 1);
        ::setenv("STANDIN_RECORDS", records_.path().c_str(), 1);
        ::setenv("STANDIN_LISTING", (listing_ / "listing").c_str(), 1);
        ::unsetenv("STANDIN_MOUNTED_LINE");
    }
    void TearDown() override
    {
        for (const char *name : {"TSL_TOOL_PATH", "STANDIN_RECORDS", "STANDIN_LISTING", "STANDIN_MOUNTED_LINE"})
            ::unsetenv(name);
    }

    void WriteListing(const std::string &text) { std::ofstream(listing_ / "listing", std::ios::binary) << text; }

    // Records are numbered from 1 per tool, and the scan stops at the first missing number, so a
    // gap hides later runs.
    std::vector<Arguments> Runs(const std::string &tool) const
    {
        std::vector<Arguments> runs;
        for (int n = 1; fs::exists(records_ / (tool + "." + std::to_string(n))); ++n)
            runs.push_back(SplitRecord(ReadFile(records_ / (tool + "." + std::to_string(n)))));
        return runs;
    }

    ScratchDir records_, listing_;
};

TEST_F(ShareFolder, CommonShareAlreadyMountedIsUsedAsItIs)
{
    WriteListing(kHeader + "\n" + ListingLine("//bob@fs1/Jobs", "/Volumes/Hot") + "\n" +
                 ListingLine("//bob@fs1/KorvaneCmn", "/Volumes/KorvaneCmn") + "\n");
    // The start folder's share is //bob@fs1/Jobs, and the common share of the same user is already
    // listed, so its mount point is used. Two listing runs and no mkdir or mount show that nothing
    // else was tried.
    EXPECT_EQ(FindPreviewFolder("/Volumes/Hot", "/tmp/workTslT"), "/Volumes/KorvaneCmn/Tsl7/Tandora");
    EXPECT_EQ(Runs("tsl-smbfs-df").size(), 2u);
    EXPECT_TRUE(Runs("mkdir").empty());
    EXPECT_TRUE(Runs("mount.cifs").empty());
}

TEST_F(ShareFolder, CommonShareNotMountedIsMountedAtTheCallersMountPoint)
{
    // A user name with a space stays one argument: the listing encodes it, the mount decodes it.
    WriteListing(kHeader + "\n" + ListingLine("//John%20Smith@fs1/Jobs", "/Volumes/Hot") + "\n");
    ::setenv("STANDIN_MOUNTED_LINE", ListingLine("//John%20Smith@fs1/KorvaneCmn", "/tmp/workTslT").c_str(), 1);
    // The caller's mount point becomes the base of the preview folder once the mount shows up in a
    // later listing.
    EXPECT_EQ(FindPreviewFolder("/Volumes/Hot", "/tmp/workTslT"), "/tmp/workTslT/Tsl7/Tandora");
    // The "--" keeps a mount point that starts with a dash from being read as an option.
    EXPECT_EQ(Runs("mkdir"), (std::vector<Arguments>{{"--", "/tmp/workTslT"}}));
    const auto mounts = Runs("mount.cifs");
    ASSERT_EQ(mounts.size(), 1u);
    ASSERT_GE(mounts[0].size(), 2u);
    // The mount source drops the user part; the user reaches mount.cifs only through the
    // credentials file, decoded from %20 to a space.
    EXPECT_EQ(mounts[0][0], "//fs1/KorvaneCmn");
    EXPECT_EQ(mounts[0][1], "/tmp/workTslT");
    EXPECT_EQ(ReadFile(records_ / "mount.cifs.1.credentials"), "username=John Smith\n");
    // Three listings: two before the mount and one after it to see the new line.
    EXPECT_EQ(Runs("tsl-smbfs-df").size(), 3u);
}

TEST_F(ShareFolder, NoPreviewFolderWithoutAShareToFindOrMount)
{
    struct Case {
        const char *what;
        std::string listing;
        std::string startFolder;
    };
    // Appends lines with distinct share names until the text passes 9000 bytes, well over the
    // 8192-byte limit the case names.
    std::string tooLong = kHeader + "\n" + ListingLine("//bob@fs1/Jobs", "/Volumes/Hot") + "\n";
    while (tooLong.size() < 9000)
        tooLong += ListingLine("//bob@fs1/Share" + std::to_string(tooLong.size()), "/Volumes/S") + "\n";
    const Case cases[] = {
        {"a sub-folder of the share matches no line", kHeader + "\n" + ListingLine("//bob@fs1/Jobs", "/Volumes/Hot") + "\n",
         "/Volumes/Hot/Job"},
        {"a share without a user", kHeader + "\n" + ListingLine("//fs1/Jobs", "/Volumes/Hot") + "\n", "/Volumes/Hot"},
        {"a listing of 8192 bytes or more", tooLong, "/Volumes/Hot"},
        {"a mount that does not show up", kHeader + "\n" + ListingLine("//bob@fs1/Jobs", "/Volumes/Hot") + "\n",
         "/Volumes/Hot"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WriteListing(c.listing);
        // Every case must come back as an empty path, including the last, where
        // STANDIN_MOUNTED_LINE stays unset and the mount never shows up.
        EXPECT_EQ(FindPreviewFolder(c.startFolder, "/tmp/workTslT"), "");
    }
}

// ---- the PNG export in the host ----

constexpr const char *kPng = "PNGFileFormat";

class PngExport : public helpers::HelperTest {
protected:
    void StorePng(double resolution, int antiAlias, int transparent, int red)
    {
        // Writes one full set under PNGFileFormat; Interlaced, green and blue are always fixed,
        // and only the four arguments vary.
        auto &prefs = host_->preferences();
        prefs.put(kPng, "ResolutionR", resolution);
        prefs.put(kPng, "AntiAlias", antiAlias);
        prefs.put(kPng, "Interlaced", 1);
        prefs.put(kPng, "BackgroundTransparent", transparent);
        prefs.put(kPng, "Background/red", red);
        prefs.put(kPng, "Background/green", 0);
        prefs.put(kPng, "Background/blue", 0);
    }
    // An empty object when the group is absent, so before-and-after comparisons still work on a
    // bare host.
    nlohmann::json PngSettings() { return host_->preferences().all().value(kPng, nlohmann::json::object()); }

    // A blue square 0..40 on the first layer.
    AIArtHandle Square()
    {
        // The rectangle is the same as the export bounds used by the tests, so the square fills
        // the whole 40-point frame.
        AIPathStyle style = host::model::Filled(host::model::Rgb(0, 0, 1));
        auto &art = host::model::AddRectangle(*doc, Layer0(), {10, 50, 50, 10}, &style);
        return H(art.id);
    }

    ScratchDir out_;
};

TEST_F(PngExport, WritesEachPreviewAndPutsTheSettingsBack)
{
    StorePng(144, 1, 1, 12);
    const auto before = PngSettings();
    // A blue square in the lower left quarter of an unpainted frame 0..40: the rest is background.
    auto &group = host::model::AddGroup(*doc, Layer0());
    // The unpainted rectangle only sets the group's bounds to the full frame, so the blue quarter
    // leaves background around it.
    host::model::AddRectangle(*doc, group.id, {10, 50, 50, 10});
    AIPathStyle blue = host::model::Filled(host::model::Rgb(0, 0, 1));
    host::model::AddRectangle(*doc, group.id, {10, 30, 30, 10}, &blue);
    const AIArtHandle art = H(group.id);
    // Each preview is written as this prefix plus "PR_", its number and ".png".
    const std::string prefix = (out_ / "Mug_Tsl_LAYER_03_140509_").string();
    const PngPreview previews[] = {{art, 40}, {art, 41}};
    // Counted so the test can check that the temporary document is closed again and the caller's
    // document is current afterwards.
    const auto documentsBefore = host_->documents().all().size();
    ASSERT_EQ(OutputPNG(prefix, {10, 50, 50, 10}, previews, PngResolutionKey::Real), kNoErr);
    EXPECT_EQ(PngSettings(), before);
    EXPECT_EQ(host_->documents().all().size(), documentsBefore);
    EXPECT_EQ(host_->documents().current(), doc);
    for (const char *name : {"PR_40.png", "PR_41.png"}) {
        SCOPED_TRACE(name);
        const auto png = outputcheck::ReadPng(prefix + name);
        // Exported at the forced 72 dpi, opaque, on white: 40 points are 40 pixels.
        EXPECT_EQ(png.width, 40);
        EXPECT_EQ(png.height, 40);
        // PNG rows run from the top, so (10, 30) lies in the lower left quarter and (30, 10) in
        // the upper right.
        const std::uint8_t *square = png.at(10, 30), *background = png.at(30, 10);
        EXPECT_EQ(square[0], 255);
        EXPECT_LT(square[1], 10);
        EXPECT_EQ(square[3], 255);
        EXPECT_EQ(std::vector<int>(background, background + 4), (std::vector<int>{255, 255, 255, 255}));
    }
}

TEST_F(PngExport, ValuesOutOfRangeAreNotWrittenBack)
{
    StorePng(150, 3, 0, 65535);
    const AIArtHandle art = Square();
    const PngPreview previews[] = {{art, 40}};
    ASSERT_EQ(OutputPNG((out_ / "a_").string(), {10, 50, 50, 10}, previews, PngResolutionKey::Real), kNoErr);
    // The stored anti-alias of 3 was read, and the whole set stays at the forced values.
    const auto after = PngSettings();
    // Reading back 2 and 72 shows the forced values. The stored 3 and 150 are not restored, and
    // neither is red 65535.
    EXPECT_EQ(after.value("AntiAlias", -1), 2);
    EXPECT_EQ(after.value("ResolutionR", -1.0), 72.0);
}

TEST_F(PngExport, AFailingReadPutsBackOnlyWhatWasRead)
{
    StorePng(144, 1, 1, 12);
    // The fourth setting read has the wrong type, so exactly three values are read before the
    // error.
    host_->preferences().put(kPng, "BackgroundTransparent", "yes"); // another type: the read fails there
    PngFileFormat values;
    int read = -1;
    EXPECT_EQ(GetPreferencePNGFileFormat(PngResolutionKey::Real, values, &read), ASErr(FourCC("PTYP")));
    // The count tells OutputPNG how many values to restore; only ResolutionR, AntiAlias and
    // Interlaced get their stored values back.
    EXPECT_EQ(read, 3);
    EXPECT_EQ(values.resolution, 144);
    EXPECT_EQ(values.antiAlias, 1);
    EXPECT_EQ(values.interlaced, 1);

    const AIArtHandle art = Square();
    const PngPreview previews[] = {{art, 40}};
    ASSERT_EQ(OutputPNG((out_ / "a_").string(), {10, 50, 50, 10}, previews, PngResolutionKey::Real), kNoErr);
    const auto after = PngSettings();
    EXPECT_EQ(after.value("ResolutionR", -1.0), 144.0);
    EXPECT_EQ(after.value("AntiAlias", -1), 1);
    EXPECT_EQ(after.value("Interlaced", -1), 1);
    // 65535 is the forced background red, left in place because the failed read never reached it.
    EXPECT_EQ(after.value("Background/red", -1), 65535); // forced, never read, so not put back
}

TEST_F(PngExport, TheIntegerResolutionOfOlderHosts)
{
    // Older hosts keep an integer "Resolution" key; the old getter and setter use only that key
    // and never create ResolutionR.
    host_->preferences().put(kPng, "Resolution", 300);
    PngFileFormat values;
    ASSERT_EQ(GetPreferencePNGFileFormatOld(values), kNoErr);
    EXPECT_EQ(values.resolution, 300);
    values.resolution = 96;
    ASSERT_EQ(PutPreferencePNGFileFormatOld(values), kNoErr);
    EXPECT_EQ(host_->preferences().find(kPng, "Resolution")->get<int>(), 96);
    EXPECT_EQ(host_->preferences().find(kPng, "ResolutionR"), nullptr);
}

TEST_F(PngExport, AUsersDocumentOfTheTemporaryNameIsLeftAlone)
{
    // The user's document has the name the export gives its temporary document. The test makes the
    // fixture's document current again, so the export starts from it.
    auto &users = host_->documents().add(host::model::NewDocument("kvnpng", 2, 100, 100));
    users.modified = true;
    host_->documents().activate(doc->id);
    const AIArtHandle art = Square();
    const PngPreview previews[] = {{art, 40}};
    ASSERT_EQ(OutputPNG((out_ / "a_").string(), {10, 50, 50, 10}, previews, PngResolutionKey::Real), kNoErr);
    // The export must neither close nor touch this document: it stays open, still modified, with
    // one layer.
    ASSERT_NE(host_->documents().find(users.id), nullptr);
    EXPECT_TRUE(users.modified);
    EXPECT_EQ(users.layers.size(), 1u);
}

TEST_F(PngExport, AFailingExportStillPutsTheSettingsBack)
{
    StorePng(144, 1, 1, 12);
    const auto before = PngSettings();
    const AIArtHandle art = Square();
    const PngPreview previews[] = {{art, 40}, {art, 41}};
    const ASErr boom = ASErr(FourCC("BOOM"));
    // With the third PlayActionEvent call failing, the first preview is still written and the
    // second is not. The error comes back unchanged, and the settings are restored anyway.
    host_->faults().inject(kAIActionManagerSuite, "PlayActionEvent", 3, boom); // the second export
    EXPECT_EQ(OutputPNG((out_ / "a_").string(), {10, 50, 50, 10}, previews, PngResolutionKey::Real), boom);
    EXPECT_EQ(PngSettings(), before);
    EXPECT_TRUE(fs::exists(out_ / "a_PR_40.png"));
    EXPECT_FALSE(fs::exists(out_ / "a_PR_41.png"));
}

} // namespace
