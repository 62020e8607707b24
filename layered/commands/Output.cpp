#include "Output.h"

#include <cstdio>
#include <cstring>

#include "layered/plugin/PluginGlobals.h"
#include "frame/Exceptions.h"
#include "frame/Hooks.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/AIUndo.h"
#include "tools/helpers/LayerBounds.h"
#include "tools/helpers/LayerFiles.h"

namespace {

constexpr ASErr kUserCanceled = 0x7001;
constexpr ASErr kSilentCancel = 129;
constexpr const char *kPreferencePrefix = "KorvaneTrace";
constexpr const char *kStartFolderKey = "TslEpsFilePath";
constexpr const char *kFileTypes = "eps;pdf";
constexpr const char *kPromptTag = "<kFileOutMsg>";
constexpr const char *kLayerFileSuffix = "_Tsl_LAYER_%02d_%s_%02d_%s";
constexpr std::size_t kPathSize = 1024;

// The ink code of layer o (1 is the top layer) of an N-layer document.
const char *InkCode(ASInt32 layerCount, bool mirror, ASInt32 layer)
{
    static const char *const kThree[] = {"20", "22", "21"};
    static const char *const kFour[] = {"20", "22", "24", "20"};
    static const char *const kFourMirrored[] = {"21", "23", "25", "21"};
    static const char *const kFive[] = {"20", "22", "24", "22", "21"};
    const char *const *row = layerCount == 3 ? kThree : layerCount == 5 ? kFive : mirror ? kFourMirrored : kFour;
    return row[layer - 1];
}

// The part of layer o's file name after the base path, without the extension.
std::string LayerFileSuffix(ASInt32 layerCount, bool mirror, const std::string &timeTag, ASInt32 layer)
{
    const ASInt32 position = mirror ? layer : layerCount - layer + 1;
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, kLayerFileSuffix, layerCount % 100, timeTag.c_str(), position % 100,
                  InkCode(layerCount, mirror, layer));
    return suffix;
}

AILayerHandle NthLayer(ASInt32 index)
{
    AILayerHandle layer = nullptr;
    Exception(sAILayer->GetNthLayer(index, &layer));
    return layer;
}

// One EPS file per layer, each written with only that layer visible and the common bounds on a
// layer of its own, so that every file of the run carries the same bounding box.
void WriteLayerEpsFiles(ASInt32 layerCount, const std::string &base, const std::string &timeTag,
                        const AIRealRect &bounds, const LayerAttributes &saved)
{
    // The dialog offers the mirror for four layers only.
    const bool mirror = g->mirror != 0 && layerCount == 4;
    for (ASInt32 o = 1; o <= layerCount; ++o) {
        const std::string path = base + LayerFileSuffix(layerCount, mirror, timeTag, o) + kEpsExtension;
        for (ASInt32 j = 0; j < layerCount; ++j)
            Exception(sAILayer->SetLayerVisible(NthLayer(j), j == o - 1));
        AddBoundsLayer(bounds);
        WriteEps(path);
        Exception(sAIUndo->UndoChanges());
        saved.Restore();
    }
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
        AIRealRect bounds{};
        Exception(GetMaxBounds(MaxBoundsVariant::AllLayers, PrintBoundsVariant::AllArt, &bounds));
        const std::string defaultName = DefaultEpsFileName();
        const std::string timeTag = TimeTag();
        std::string base;
        if (!PutFileDialog(Tag2Msg(kPromptTag), defaultName.c_str(), &base))
            return;
        SetDocumentFileFormat(kEpsFormatName);
        WriteLayerEpsFiles(layerCount, base, timeTag, bounds, saved);
    });
    if (code != kNoErr && code != kUserCanceled && code != kSilentCancel)
        ErrorAlert(code);
    if (code != kNoErr)
        sAIUndo->UndoChanges();
}
