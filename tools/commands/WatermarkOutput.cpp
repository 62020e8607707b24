// The watermark job: the OK procedure of the dialog, the hot folder's writability probe, the job
// names, the three job PDFs and the two PNG previews on the common share.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "Watermark.h"
#include "frame/Exceptions.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMDialog.h"
#include "hostapi/ADMItem.h"
#include "hostapi/ADMNotifier.h"
#include "hostapi/AIActionManager.h"
#include "hostapi/AICommandManager.h"
#include "hostapi/AIFileFormat.h"
#include "hostapi/AIGradient.h"
#include "kit/ArtSelector.h"
#include "kit/HostActions.h"
#include "kit/LayerFiles.h"
#include "kit/ShareFolder.h"
#include "tools/commands/PrintOutput.h"
#include "tools/plugin/Messages.h"
#include "tools/plugin/PluginGlobals.h"
#include "tools/plugin/Preferences.h"

namespace {

enum : ASInt32 {
    kHotFolderItem = 30,
    kMirrorItem = 33,
};

constexpr const char *kProbeName = "dummy.tmp";
constexpr const char *kShareMountPoint = "/tmp/workTslT";
constexpr const char *kPrefixFormat = "%s%s%s%s_";
constexpr int kLayerCount = 3;
// Ink codes of the three job files without mirror (clear, white, colour); mirrored one more.
constexpr int kInkCodes[kLayerCount] = {33, 28, 26};

std::string ToUtf8(const std::string &platform)
{
    char utf8[4 * kPathSize];
    Exception(ConvertText(kConvertToUTF8, platform.c_str(), utf8, sizeof utf8));
    return utf8;
}

// The document's name as the user sees it, without its extension; a "/" in it stays inside the
// name, so it never moves a job file into another folder.
std::string DocumentBaseName()
{
    std::string base = DocumentNameWithoutExtension();
    for (char &c : base)
        if (c == '/')
            c = '_';
    return base;
}

std::string Prefix(const char *folder, const std::string &base, const char *timeTag)
{
    const bool slash = folder[0] != '\0' && folder[std::strlen(folder) - 1] == '/';
    char prefix[3 * kPathSize];
    std::snprintf(prefix, sizeof prefix, kPrefixFormat, folder, slash ? "" : "/", base.c_str(),
                  LayerRunTag(kLayerCount, timeTag).c_str());
    return prefix;
}

void GetPreviewFolderPath()
{
    g->watermark.previewFolderPath[0] = '\0';
    // Only a share without a preview folder means no previews: a conversion that fails is the
    // host's failure (or a path the platform encoding cannot hold) and ends the run with its
    // alert, so that the previews are never left out without a word.
    char start[4 * kPathSize];
    Exception(ConvertText(kConvertToUTF8, g->watermark.hotFolderPath, start, sizeof start));
    const std::string folder = FindPreviewFolder(start, kShareMountPoint);
    if (folder.empty())
        return;
    const ASErr converted = ConvertText(kConvertToPlatform, folder.c_str(), g->watermark.previewFolderPath,
                                        sizeof g->watermark.previewFolderPath);
    if (converted != kNoErr) {
        g->watermark.previewFolderPath[0] = '\0';
        Exception(converted);
    }
}

// The inverse of a flat colour as the host's colour inversion gives it: gray and RGB component by
// component, process colour through its RGB form.
void Invert(AIColor &color)
{
    switch (color.kind) {
    case kGrayColor:
        color.c.g.gray = 1 - color.c.g.gray;
        return;
    case kThreeColor:
        color.c.rgb = {1 - color.c.rgb.red, 1 - color.c.rgb.green, 1 - color.c.rgb.blue};
        return;
    case kFourColor: {
        const AIFourColorStyle &f = color.c.f;
        AIReal rgb[3] = {1 - (1 - f.cyan) * (1 - f.black), 1 - (1 - f.magenta) * (1 - f.black),
                         1 - (1 - f.yellow) * (1 - f.black)};
        const AIReal black = 1 - std::max({rgb[0], rgb[1], rgb[2]});
        for (AIReal &v : rgb)
            v = black >= 1 ? 0 : (1 - v - black) / (1 - black);
        color.c.f = {rgb[0], rgb[1], rgb[2], black};
        return;
    }
    default:
        return;
    }
}

// The host's colour inversion of the clear job leaves gradients as they are, so a white gradient
// shape printed white there: nothing in the clear ink, although the white job holds it. In the
// clear job's own document, whose gradients the paste copied, every gradient of a pasted fill is
// inverted stop by stop as the inversion turns flat colours; the user's gradients stay as they are.
void InvertPastedGradients()
{
    std::set<AIGradientHandle> inverted;
    for (AIArtHandle art : SelectedArtList()) {
        const ASInt16 type = ArtType(art);
        if (type != kPathArt && type != kCompoundPathArt)
            continue;
        const AIPathStyle style = ArtPathStyle(art);
        if (style.fill.color.kind != kGradient || !inverted.insert(style.fill.color.c.b.gradient).second)
            continue;
        const AIGradientHandle gradient = style.fill.color.c.b.gradient;
        ASInt16 count = 0;
        Exception(sAIGradient->GetGradientStopCount(gradient, &count));
        for (ASInt16 n = 0; n < count; ++n) {
            AIGradientStop stop{};
            Exception(sAIGradient->GetNthGradientStop(gradient, n, &stop));
            Invert(stop.color);
            Exception(sAIGradient->SetNthGradientStop(gradient, n, &stop));
        }
    }
}

// The job's PDFs are written into a folder of their own and moved into the hot folder only once
// all three are written, so that the print workflow never picks up part of a job. The folder lies
// beside the hot folder, hidden and named after it, when both are on one file system (a move is
// then a rename); when the hot folder is a mount point (its parent is another file system), or its
// parent takes no new folder, it is a hidden folder inside the hot folder. A job that fails takes
// the folder away with what it holds, and the files it had moved in already.
class JobStage {
public:
    explicit JobStage(std::string hotFolder) : hot_(std::move(hotFolder))
    {
        while (hot_.size() > 1 && hot_.back() == '/')
            hot_.pop_back();
        const std::size_t slash = hot_.rfind('/');
        const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : hot_.substr(0, slash);
        const std::string name = hot_.substr(slash == std::string::npos ? 0 : slash + 1);
        struct stat hot {}, above {};
        if (::stat(hot_.c_str(), &hot) == 0 && ::stat(parent.c_str(), &above) == 0 && hot.st_dev == above.st_dev)
            folder_ = Made(parent + (parent == "/" ? "" : "/") + "." + name + ".job-XXXXXX");
        if (folder_.empty())
            folder_ = Made(hot_ + "/.job-XXXXXX");
        if (folder_.empty())
            Exception(kHotFolderNotFoundError);
    }
    JobStage(const JobStage &) = delete;
    JobStage &operator=(const JobStage &) = delete;
    ~JobStage()
    {
        for (const std::string &name : moved_)
            ::unlink((hot_ + "/" + name).c_str());
        for (const std::string &name : names_)
            ::unlink(at(name).c_str());
        ::rmdir(folder_.c_str());
    }

    // Where the job file of that name is written first.
    std::string at(const std::string &name)
    {
        if (std::find(names_.begin(), names_.end(), name) == names_.end())
            names_.push_back(name);
        return folder_ + "/" + name;
    }

    // Every file written moves into the hot folder, replacing a file of its name there.
    void moveIn()
    {
        for (const std::string &name : names_) {
            if (::rename(at(name).c_str(), (hot_ + "/" + name).c_str()) != 0)
                Exception(kHotFolderNotFoundError);
            moved_.push_back(name);
        }
        names_.clear();
        moved_.clear();
    }

private:
    static std::string Made(std::string pattern)
    {
        return ::mkdtemp(pattern.data()) ? pattern : std::string();
    }

    std::string hot_, folder_;
    std::vector<std::string> names_, moved_;
};

AIDocumentHandle CurrentDocument()
{
    AIDocumentHandle document = nullptr;
    Exception(sAIDocument->GetDocument(&document));
    return document;
}

void OutputPDF(const std::string &hotPrefix)
{
    WatermarkRun &run = Watermark();
    const AIDocumentHandle remembered = CurrentDocument();
    const AILayerHandle layers[kLayerCount] = {run.clearLayer, run.whiteLayer, run.colorLayer};
    AIDocumentHandle documents[kLayerCount] = {};
    for (int n = 0; n < kLayerCount; ++n) {
        Exception(sAIDocumentList->Activate(remembered, true));
        Exception(DeselectAllLayer());
        SelectLayerArt(layers[n], true);
        Exception(sAIDocument->Copy());
        const AIRealRect bounds = ColourBounds();
        char name[16];
        std::snprintf(name, sizeof name, "kvnpdf%d", n + 1);
        ActionParameters parameters;
        parameters.text("name", name)
            .real("colr", 2)
            .real("wdth", std::abs(bounds.right - bounds.left))
            .real("heit", std::abs(bounds.top - bounds.bottom));
        documents[n] = PlayNewDocument(parameters);
        Exception(sAIDocumentList->Activate(documents[n], false));
        Exception(sAIDocument->Paste());
        if (layers[n] == run.clearLayer)
            InvertPastedGradients();
        PerformCommandByName(kAIFitArtboardToSelectedArtCommand);
    }
    Exception(sAIDocumentList->Activate(remembered, false));
    Exception(sAILayer->DeleteLayer(run.clearLayer));
    run.clearLayer = nullptr;
    Exception(sAILayer->DeleteLayer(run.whiteLayer));
    run.whiteLayer = nullptr;
    JobStage stage(ToUtf8(g->watermark.hotFolderPath));
    for (int n = 0; n < kLayerCount; ++n) {
        Exception(sAIDocumentList->Activate(documents[n], false));
        const std::string job = ToUtf8(JobPdfName(hotPrefix, n + 1, g->watermark.mirror));
        const std::string path = stage.at(job.substr(job.rfind('/') + 1));
        ActionParameters parameters;
        parameters.text("name", path.c_str())
            .text("frmt", kAIPdfFileFormatName)
            .boolean("bdoc", false)
            .boolean("gprm", false)
            .play(kAISaveDocumentAsAction);
        Exception(sAIDocument->SetDocumentModified(false));
        Exception(sAIDocumentList->Close(documents[n]));
    }
    stage.moveIn();
    Exception(sAIDocumentList->Activate(remembered, true));
}

void DeletePreviewLayer()
{
    WatermarkRun &run = Watermark();
    if (!run.previewLayer)
        return;
    Exception(sAILayer->DeleteLayer(run.previewLayer));
    run.previewLayer = nullptr;
    run.lightRaster = run.normalRaster = nullptr;
}

} // namespace

std::string JobPdfName(const std::string &hotPrefix, int document, bool mirror)
{
    const int order = mirror ? kLayerCount + 1 - document : document;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "%02d_%02d.pdf", order, kInkCodes[document - 1] + (mirror ? 1 : 0));
    return hotPrefix + suffix;
}

bool IsAvailablePath(const char *folder)
{
    if (!folder || folder[0] == '\0')
        return false;
    const bool slash = folder[std::strlen(folder) - 1] == '/';
    const std::string probe = ToUtf8(std::string(folder) + (slash ? "" : "/") + kProbeName);
    // Created only when no file of that name is there, never through a link: a user's own file
    // of that name is never emptied or removed.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.c_str());
        return true;
    }
    if (errno != EEXIST)
        return false;
    // A file of that name is there: the folder's rights tell whether a file could be created.
    const std::string utf8Folder = ToUtf8(folder);
    struct stat status {};
    return ::stat(utf8Folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           ::access(utf8Folder.c_str(), W_OK | X_OK) == 0;
}

ASErr GetOutputFilePath(std::string &hotPrefix, std::string &previewPrefix)
{
    return Protect([&] {
        const std::string utf8Base = DocumentBaseName();
        char base[kPathSize];
        Exception(ConvertText(kConvertToPlatform, utf8Base.c_str(), base, sizeof base));
        std::int16_t hour = 0, minute = 0, second = 0;
        GetCurrentDateTime(&hour, &minute, &second);
        char timeTag[16];
        std::snprintf(timeTag, sizeof timeTag, "%02d%02d%02d", hour % 100, minute % 100, second % 100);
        hotPrefix = Prefix(g->watermark.hotFolderPath, base, timeTag);
        // The preview folder never ends with "/": the separator is always written.
        char previewPrefixText[3 * kPathSize];
        std::snprintf(previewPrefixText, sizeof previewPrefixText, kPrefixFormat, g->watermark.previewFolderPath, "/",
                      base, LayerRunTag(kLayerCount, timeTag).c_str());
        previewPrefix = previewPrefixText;
    });
}

void WatermarkOKNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    sADMItem->DefaultNotify(item, notifier);
    if (!sADMNotifier->IsNotifierType(notifier, kADMUserChangedNotifier))
        return;
    WatermarkRun &run = Watermark();
    const ASErr code = Protect([&] {
        const ADMDialogRef dialog = sADMItem->GetDialog(item);
        g->watermark.mirror = sADMItem->GetBooleanValue(sADMDialog->GetItem(dialog, kMirrorItem)) ? 1 : 0;
        sADMItem->GetText(sADMDialog->GetItem(dialog, kHotFolderItem), g->watermark.hotFolderPath,
                          ASInt32(sizeof g->watermark.hotFolderPath));
        if (!IsAvailablePath(g->watermark.hotFolderPath)) {
            g->watermark.hotFolderPath[0] = '\0';
            DeletePreviewLayer();
            Exception(kHotFolderNotFoundError);
        }
        sAIUndo->SetSilent(true);
        GetPreviewFolderPath();
        std::string hotPrefix, previewPrefix;
        Exception(GetOutputFilePath(hotPrefix, previewPrefix));
        if (IsAvailablePath(g->watermark.previewFolderPath)) {
            const PngPreview previews[] = {{run.lightRaster, 40}, {run.normalRaster, 41}};
            Exception(OutputPNG(ToUtf8(previewPrefix), ColourBounds(), previews, BuildPngResolutionKey()));
        }
        DeletePreviewLayer();
        Exception(CreateWhiteJobLayer());
        Exception(CreateClearJobLayer());
        OutputPDF(hotPrefix);
        Exception(DeselectAllLayer());
        PutBooleanPreference(kWatermarkMirrorKey, g->watermark.mirror);
        UpdateHotFolderHistory();
    });
    if (code == kNoErr)
        return;
    if (g->watermark.hotFolderPath[0] != '\0')
        run.outputFailed = true;
    if (code != kToolsUserCanceledErr)
        ErrorAlert(code);
}
