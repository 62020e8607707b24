/*
 * Finds a preview folder on a network share by parsing the mount listing that an external tool
 * prints, and mounts the share first when it is not listed. It also exports PNG previews of art
 * through a temporary document. The host keeps the PNG settings as seven preferences, resolution
 * first and then kPngKeys in order; they are read and written as a leading prefix of that order,
 * whose length is carried as a count. ForcedPngSettings reads them, forces the export's values and
 * writes back only the prefix it read. BuildPngResolutionKey picks whether the resolution is
 * stored as a real or an integer.
 */
#include "ShareFolder.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "frame/Exceptions.h"
#include "frame/SuitePointers.h"
#include "frame/HostVersion.h"
#include "frame/Profile.h"
#include "hostapi/AICommandManager.h"
#include "hostapi/AIFileFormat.h"
#include "HostActions.h"
#include "platform/sharefolder/ShareTools.h"

namespace {

constexpr const char *kListingTool = "df";
// Asks the listing tool for human-readable sizes and only file systems of type smbfs.
const std::vector<std::string> kListingArguments{"-h", "-t", "smbfs"};
constexpr const char *kFolderTool = "mkdir";
constexpr const char *kMountTool = "mount_smbfs";

constexpr const char *kPngPrefix = "PNGFileFormat";
constexpr const char *kTemporaryDocumentName = "kvnpng";

// Splits on newlines; Fields splits a line on any whitespace.
std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> Fields(const std::string &line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; in >> field;)
        fields.push_back(field);
    return fields;
}

const std::string *FirstLineHolding(const std::vector<std::string> &lines, const std::string &pattern)
{
    for (const std::string &line : lines)
        if (IsStringContain(line, pattern))
            return &line;
    return nullptr;
}

std::string Listing()
{
    return ExecuteArbitraryCommand(kListingTool, kListingArguments);
}

// ---- the seven PNG settings, in the order they are read and written ----

struct PngKeyRow {
    const char *key;
    // A pointer to the member the row reads and writes; row 0 has none because the resolution is
    // an AIReal handled by ReadResolution and WriteResolution.
    ASInt32 PngFileFormat::*field; // empty for the resolution
    ASInt32 lowest, highest;
};

constexpr PngKeyRow kPngKeys[kPngFileFormatKeyCount] = {
    {nullptr, nullptr, 0, 0},
    {"AntiAlias", &PngFileFormat::antiAlias, 0, 2},
    {"Interlaced", &PngFileFormat::interlaced, 0, 1},
    {"BackgroundTransparent", &PngFileFormat::backgroundTransparent, 0, 1},
    {"Background/red", &PngFileFormat::red, 0, 65535},
    {"Background/green", &PngFileFormat::green, 0, 65535},
    {"Background/blue", &PngFileFormat::blue, 0, 65535},
};

constexpr const char *kRealResolutionKey = "ResolutionR";
constexpr const char *kIntegerResolutionKey = "Resolution";

ASErr ReadResolution(PngResolutionKey key, AIReal &resolution)
{
    if (key == PngResolutionKey::Real)
        return sAIPreference->GetRealPreference(kPngPrefix, kRealResolutionKey, &resolution);
    // Seeded from the current value and copied back only on success, so a failed read leaves
    // resolution unchanged.
    ASInt32 whole = ASInt32(resolution);
    const ASErr code = sAIPreference->GetIntegerPreference(kPngPrefix, kIntegerResolutionKey, &whole);
    if (code == kNoErr)
        resolution = whole;
    return code;
}

ASErr WriteResolution(PngResolutionKey key, AIReal resolution)
{
    if (key == PngResolutionKey::Real)
        return sAIPreference->PutRealPreference(kPngPrefix, kRealResolutionKey, resolution);
    return sAIPreference->PutIntegerPreference(kPngPrefix, kIntegerResolutionKey, ASInt32(resolution));
}

bool InRange(PngResolutionKey key, const PngFileFormat &values, int count)
{
    for (int n = 0; n < count && n < kPngFileFormatKeyCount; ++n) {
        if (n == 0) {
            // The resolution must be positive, and under the integer key its truncation must be
            // too: 0.5 passes the first test but truncates to 0 and is rejected.
            if (!(values.resolution > 0) || (key == PngResolutionKey::Integer && ASInt32(values.resolution) <= 0))
                return false;
            continue;
        }
        // Each following value must lie within its row's bounds, for example 0 to 65535 for a
        // colour channel. Only the first count entries are checked.
        const ASInt32 value = values.*kPngKeys[n].field;
        if (value < kPngKeys[n].lowest || value > kPngKeys[n].highest)
            return false;
    }
    return true;
}

// The host's PNG settings forced for the export, put back as they were read on every way out.
class ForcedPngSettings {
public:
    explicit ForcedPngSettings(PngResolutionKey key) : key_(key)
    {
        // A failed read still forces the export's values; only what was read goes back.
        GetPreferencePNGFileFormat(key_, saved_, &readCount_);
        // If forcing fails, the constructor throws, so no destructor runs and nothing is put back.
        Exception(PutPreferencePNGFileFormat(key_, PngFileFormat{}));
    }
    // Errors are ignored here. After restore() the count is 0, so this put validates and writes
    // nothing.
    ~ForcedPngSettings() { PutPreferencePNGFileFormat(key_, saved_, readCount_); }
    ForcedPngSettings(const ForcedPngSettings &) = delete;
    ForcedPngSettings &operator=(const ForcedPngSettings &) = delete;

    // The put-back's own failure, for a run that got this far without one.
    void restore()
    {
        const ASErr code = PutPreferencePNGFileFormat(key_, saved_, readCount_);
        // Zeroed before raising, so the destructor does not write the values a second time.
        readCount_ = 0;
        Exception(code);
    }

private:
    PngResolutionKey key_;
    PngFileFormat saved_;
    int readCount_ = 0;
};

} // namespace

std::string ExecuteArbitraryCommand(const std::string &tool, const std::vector<std::string> &arguments)
{
    const auto run = platform::sharefolder::RunShareTool(tool, arguments);
    // A tool that fails yields an empty string, which parses as a listing with no lines.
    return run.succeeded() ? run.output : std::string();
}

bool IsStringContain(const std::string &text, const std::string &pattern)
{
    return text.find(pattern) != std::string::npos;
}

int CountDelim(const std::string &listing)
{
    const auto lines = Lines(listing);
    // The number of fields in the first line minus one: a header of seven fields gives 6, and an
    // empty listing gives -1.
    return lines.empty() ? -1 : int(Fields(lines.front()).size()) - 1;
}

// Takes the first field of the first line that contains the pattern. A matching line with no
// fields still returns true, with field left empty.
bool GetMountedUserName(const std::string &listing, const std::string &pattern, std::string &field)
{
    field.clear();
    const auto lines = Lines(listing);
    const std::string *line = FirstLineHolding(lines, pattern);
    if (!line)
        return false;
    const auto fields = Fields(*line);
    if (!fields.empty())
        field = fields.front();
    return true;
}

bool GetMountedMountPoint(const std::string &listing, const std::string &pattern, std::string &mountPoint)
{
    mountPoint.clear();
    const int n = CountDelim(listing);
    const auto lines = Lines(listing);
    const std::string *line = FirstLineHolding(lines, pattern);
    if (!line)
        return false;
    const auto fields = Fields(*line);
    // The field is picked by the header's count: n = 6 takes index 5. A count of 1 or less takes
    // index 0, and a line too short for the index gives true with an empty mount point.
    const std::size_t wanted = n > 1 ? std::size_t(n - 1) : 0;
    if (wanted < fields.size())
        mountPoint = fields[wanted];
    return true;
}

std::string FindPreviewFolder(const std::string &startFolder, const std::string &mountPoint)
{
    std::string firstField;
    // The first field is split around the first "@": "//user@srv/docs" gives the share spec
    // "//user@srv" followed by kCommonShareName.
    if (!GetMountedUserName(Listing(), startFolder, firstField))
        return {};
    const auto at = firstField.find('@');
    if (at == std::string::npos)
        return {};
    const auto slash = firstField.find('/', at + 1);
    const std::string server = firstField.substr(at + 1, slash == std::string::npos ? std::string::npos : slash - at - 1);
    const std::string shareSpec = firstField.substr(0, at) + "@" + server + kCommonShareName;

    std::string mounted;
    // When the share is not listed, the mount point is created and mounted. The tools' outputs are
    // ignored; success is judged only by listing again.
    if (!GetMountedMountPoint(Listing(), shareSpec, mounted)) {
        ExecuteArbitraryCommand(kFolderTool, {mountPoint});
        ExecuteArbitraryCommand(kMountTool, {shareSpec, mountPoint});
        if (!GetMountedMountPoint(Listing(), shareSpec, mounted))
            return {};
    }
    return mounted.empty() ? std::string() : mounted + kPreviewFolderOnShare;
}

ASErr GetPreferencePNGFileFormat(PngResolutionKey key, PngFileFormat &values, int *readCount)
{
    int read = 0;
    ASErr code = ReadResolution(key, values.resolution);
    // read counts the resolution and then each key read without error, stopping at the first
    // failure. For example, with AntiAlias read and Interlaced failing, read is 2 and Interlaced's
    // error is returned. When every read succeeds, read equals kPngFileFormatKeyCount.
    for (int n = 1; code == kNoErr; ++n) {
        ++read;
        if (n == kPngFileFormatKeyCount)
            break;
        code = sAIPreference->GetIntegerPreference(kPngPrefix, kPngKeys[n].key, &(values.*kPngKeys[n].field));
    }
    if (readCount)
        *readCount = read;
    return code;
}

ASErr PutPreferencePNGFileFormat(PngResolutionKey key, const PngFileFormat &values, int count)
{
    // Values out of range are not written at all, yet kNoErr is returned.
    if (!InRange(key, values, count))
        return kNoErr;
    for (int n = 0; n < count && n < kPngFileFormatKeyCount; ++n) {
        // Writes in key order and stops at the first failure; values already written stay.
        const ASErr code = n == 0 ? WriteResolution(key, values.resolution)
                                  : sAIPreference->PutIntegerPreference(kPngPrefix, kPngKeys[n].key,
                                                                        values.*kPngKeys[n].field);
        if (code != kNoErr)
            return code;
    }
    return kNoErr;
}

ASErr GetPreferencePNGFileFormatOld(PngFileFormat &values, int *readCount)
{
    return GetPreferencePNGFileFormat(PngResolutionKey::Integer, values, readCount);
}

ASErr PutPreferencePNGFileFormatOld(const PngFileFormat &values, int count)
{
    return PutPreferencePNGFileFormat(PngResolutionKey::Integer, values, count);
}

PngResolutionKey BuildPngResolutionKey()
{
    return kProfile.StoresPngResolutionAsInteger(BuildHostVersion()) ? PngResolutionKey::Integer : PngResolutionKey::Real;
}

ASErr OutputPNG(const std::string &prefix, const AIRealRect &bounds, std::span<const PngPreview> previews,
                PngResolutionKey key)
{
    return Protect([&] {
        AIDocumentHandle remembered = nullptr;
        Exception(sAIDocument->GetDocument(&remembered));

        ActionParameters parameters;
        // The temporary document is sized to the bounds; the absolute values make the size
        // independent of the corners' order.
        parameters.text("name", kTemporaryDocumentName)
            .real("colr", 2)
            .real("wdth", std::abs(bounds.right - bounds.left))
            .real("heit", std::abs(bounds.top - bounds.bottom))
            .integer("rulr", 5)
            .integer("rast", 72)
            .integer("pxpr", 0)
            .boolean("tran", false);
        const AIDocumentHandle temporary = PlayNewDocument(parameters);
        Exception(sAIDocumentList->Activate(temporary, false));
        AILayerHandle firstLayer = nullptr;
        Exception(sAILayer->GetNthLayer(0, &firstLayer));
        AIArtHandle target = nullptr;
        // The first art of the temporary document's first layer receives each copy, placed inside
        // it on top.
        Exception(sAIArt->GetFirstArtOfLayer(firstLayer, &target));

        // Forced only once the temporary document exists. The destructor puts the settings back if
        // anything below raises.
        ForcedPngSettings settings(key);
        for (const PngPreview &preview : previews) {
            AIArtHandle copy = nullptr;
            Exception(sAIArt->DuplicateArt(preview.art, kPlaceInsideOnTop, target, &copy));
            // Fits the artboard after each copy so that each export uses the artboard fitted for
            // that preview.
            PerformCommandByName(kAIFitArtboardToSelectedArtCommand);
            char code[16];
            // The modulo keeps the code to two digits: code 7 gives prefix + "PR_07.png".
            std::snprintf(code, sizeof code, "PR_%02d.png", preview.code % 100);
            const std::string name = prefix + code;
            ActionParameters()
                .text("name", name.c_str())
                .text("frmt", kAIPngFileFormatName)
                .text("extn", "png")
                .boolean("smab", false)
                .boolean("sall", true)
                .text("sran", "1")
                .play(kAIExportDocumentAction);
            // Each copy is disposed before the next, so every export holds one preview.
            Exception(sAIArt->DisposeArt(copy));
        }
        // Puts the settings back explicitly so that its failure is raised; the destructor then
        // writes nothing.
        settings.restore();

        // The temporary document is marked unmodified before it is closed and the remembered
        // document is made active again.
        Exception(sAIDocument->SetDocumentModified(false));
        Exception(sAIDocumentList->Close(temporary));
        Exception(sAIDocumentList->Activate(remembered, true));
    });
}
