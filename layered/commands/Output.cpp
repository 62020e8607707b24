#include "Output.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "OutputRun.h"
#include "layered/ErrorCodes.h"
#include "layered/plugin/PluginGlobals.h"
#include "frame/Exceptions.h"
#include "layered/plugin/Messages.h"
#include "frame/HostVersion.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/AIFileFormat.h"
#include "hostapi/AIUndo.h"
#include "kit/ArtSelector.h"
#include "kit/LayerBounds.h"
#include "kit/LayerFiles.h"
#include "kit/ShareFolder.h"

namespace {

constexpr const char *kStartFolderKey = "TslEpsFilePath";
constexpr const char *kFileTypes = "eps;pdf";
constexpr const char *kPromptTag = "<kFileOutMsg>";
constexpr const char *kPreviewMountPoint = "/tmp/workTslTPlyweave";
// The build without the share folder and the previews.
constexpr int kHostVersionWithoutPreviews = 19;
constexpr std::size_t kPathSize = 1024;
// The folder's "/" is looked for from the end down to this index.
constexpr std::size_t kFirstFolderSlash = 3;

// One EPS file per layer, each written with only that layer visible and the common bounds on a
// layer of its own, so that every file of the run carries the same bounding box.
void WriteLayerEpsFiles(const LayerOutputRun &run)
{
    for (ASInt32 o = 1; o <= run.layerCount; ++o) {
        const std::string path = run.LayerFile(o, kEpsExtension);
        for (ASInt32 j = 0; j < run.layerCount; ++j)
            Exception(sAILayer->SetLayerVisible(LayerAt(j), j == o - 1));
        AddBoundsLayer(run.bounds);
        WriteEps(path);
        Exception(sAIUndo->UndoChanges());
        run.saved->Restore();
    }
    if (!run.previewPrefix.empty()) {
        Exception(sAIUndo->SetSilent(true));
        OutputLayerPreviews(run);
        // The previews unlock the layers; the document is left as it was before the command.
        Exception(sAIUndo->UndoChanges());
        run.saved->Restore();
    }
}

// The preview prefix on the common share of the share the output folder lies on (UTF-8), or an
// empty text: no share, no preview folder there, or the build without previews.
std::string PreviewPrefix(const LayerOutputRun &run)
{
    if (BuildHostVersion() == kHostVersionWithoutPreviews)
        return {};
    const std::string base = PlatformToUtf8(run.base);
    const auto slash = base.rfind('/');
    if (slash == std::string::npos || slash < kFirstFolderSlash)
        return {};
    const std::string folder = FindPreviewFolder(base.substr(0, slash), kPreviewMountPoint);
    struct stat status {};
    if (folder.empty() || ::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return {};
    char prefix[4 * kPathSize];
    std::snprintf(prefix, sizeof prefix, "%s/%s%s_", folder.c_str(), base.substr(slash + 1).c_str(),
                  LayerRunTag(run.layerCount % 100, run.timeTag).c_str());
    return prefix;
}

} // namespace

bool PutFileDialog(const char *title, const char *defaultName, std::string *path)
{
    char stored[kPathSize] = "";
    sAIPreference->GetStringPreference(kPreferencePrefix, kStartFolderKey, stored, sizeof stored);
    if (!AskPathToWrite(title, kFileTypes, defaultName, stored, path))
        return false;
    const auto pdf = path->find(".pdf"), eps = path->find(".eps");
    g->outputType = pdf != std::string::npos && (eps == std::string::npos || pdf > eps) ? 1 : 0;
    // The next save dialog starts at the chosen file; a failed write only loses that.
    sAIPreference->PutStringPreference(kPreferencePrefix, kStartFolderKey, path->c_str());
    *path = BaseNameOfPath(*path);
    return true;
}

void EndProcessing()
{
    if (g->viewRectPath && sAIArt->ValidArt(g->viewRectPath, false))
        sAIArt->DisposeArt(g->viewRectPath);
    g->viewRectPath = nullptr;
}

void OutoputPlyweave(ASInt32 layerCount)
{
    LayerAttributes saved;
    const ASErr code = Protect([&] {
        Exception(sAIUndo->UndoChanges());
        saved.Save();
        // The dialog offers the mirror for four layers only.
        LayerOutputRun run{.layerCount = layerCount, .mirror = g->mirror != 0 && layerCount == 4, .saved = &saved};
        // What the files print, strokes included, so that no file of the run has a bounding box
        // of its own and none holds art that prints in no file.
        Exception(GetRunBounds(&run.bounds));
        const std::string defaultName = DefaultEpsFileName();
        run.timeTag = TimeTag();
        if (!PutFileDialog(Tag2Msg(kPromptTag), defaultName.c_str(), &run.base))
            return;
        const bool pdf = g->outputType == 1;
        if (pdf)
            RunPdfOutputTypeDialog();
        if (SetDocumentFileFormat(pdf ? kAIPdfFileFormatName : kAIEpsFileFormatName))
            Exception(sAIDocument->ClearDocumentFileFormatParameters());
        run.previewPrefix = PreviewPrefix(run);
        if (pdf)
            WriteLayerPdfFiles(run);
        else
            WriteLayerEpsFiles(run);
    });
    if (code != kNoErr && code != kUserCanceled && code != kSilentCancel)
        ErrorAlert(code);
    if (code != kNoErr)
        sAIUndo->UndoChanges();
}
