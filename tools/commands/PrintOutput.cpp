#include "PrintOutput.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <glib.h>
#include <wx/datetime.h>

#include "frame/Exceptions.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/AIFileFormat.h"
#include "hostapi/AIUnicodeString.h"
#include "tools/helpers/LayerBounds.h"
#include "tools/helpers/SpotLayers.h"
#include "tools/helpers/TextOutlines.h"
#include "tools/plugin/Messages.h"
#include "tools/plugin/PluginGlobals.h"
#include "tools/plugin/Preferences.h"

namespace {

constexpr const char *kEpsFormatName = "Adobe Illustrator EPSF";
constexpr const char *kEpsExtension = ".eps";
constexpr const char *kLayerFileSuffix = "_Tsl_LAYER_%02d_%s_%02d_%s";
constexpr const char *kEpsPathKey = "TslEpsFilePath";
constexpr const char *kPromptTag = "<kFileOutMsg>";
constexpr std::size_t kDefaultNameSize = 128;
constexpr std::size_t kExtensionSearchLength = 5;

// Codes that end a run without a message: the user cancelled.
constexpr ASErr kSilentCodes[] = {0x7001, 129};

struct SavedLayerAttributes {
    AIBoolean visible, preview, editable, printed, isTemplate;
};
static_assert(sizeof(SavedLayerAttributes) == 5);

bool Reported(ASErr code)
{
    for (ASErr silent : kSilentCodes)
        if (code == silent)
            return false;
    return code != kNoErr;
}

void ReportFailure(ASErr code)
{
    if (Reported(code))
        ErrorAlert(code);
}

// Takes back what the run changed in the document. An undo that fails leaves the changes in the
// document, so the user is told, unless the run's own failure was shown already.
void UndoRun(ASErr runCode)
{
    const ASErr undone = sAIUndo->UndoChanges();
    if (!Reported(runCode))
        ReportFailure(undone);
}

// The run's bounds of the visible layers, strokes inside (locked art in them is unlocked, and
// added to *unlocked when given); 0x7009 when they truncate to the zero rectangle.
AIRealRect PrintableBounds(std::vector<AIArtHandle> *unlocked = nullptr)
{
    AIRealRect bounds{};
    Exception(GetRunBounds(&bounds, unlocked));
    if (std::trunc(bounds.left) == 0 && std::trunc(bounds.top) == 0 && std::trunc(bounds.right) == 0 &&
        std::trunc(bounds.bottom) == 0)
        Exception(kNoPrintableArtError);
    return bounds;
}

// The document's file name without its extension, followed by ".eps".
void DefaultFileName(char *name, std::size_t size)
{
    const char *fileName = "";
    Exception(sAIDocument->GetDocumentFileName(&fileName));
    std::string base = fileName;
    auto dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0)
        base.erase(dot);
    std::snprintf(name, size, "%s%s", base.c_str(), kEpsExtension);
}

// Makes the EPS format the document's format; without it the format stays as it was.
void SetEpsFileFormat()
{
    ASInt32 count = 0;
    Exception(sAIFileFormat->CountFileFormats(&count));
    for (ASInt32 n = 0; n < count; ++n) {
        AIFileFormatHandle format = nullptr;
        const char *name = nullptr;
        Exception(sAIFileFormat->GetNthFileFormat(n, &format));
        Exception(sAIFileFormat->GetFileFormatName(format, &name));
        if (name && std::strcmp(name, kEpsFormatName) == 0) {
            Exception(sAIFileFormat->SetDocumentFileFormat(format));
            return;
        }
    }
}

// Writes the document as EPS to exactly the path (platform encoding), without asking.
void WriteEps(const std::string &path)
{
    SPPlatformFileReference file{};
    Exception(ConvertText(kConvertToUTF8, path.c_str(), file.path, sizeof file.path));
    Exception(sAIDocument->WriteDocument(&file, kEpsFormatName, false));
}

// A new untitled layer above all layers holding the unpainted rectangle of the bounds.
void AddBoundsLayer(const AIRealRect &bounds)
{
    AILayerHandle layer = nullptr;
    Exception(sAILayer->InsertLayer(nullptr, kPlaceAboveAll, &layer));
    Exception(CreateBoundsPath(BoundsPathVariant::Unpainted, layer, bounds));
}

// The saved attributes of every layer, from the host's block suite for one run.
class LayerAttributes {
public:
    LayerAttributes() = default;
    LayerAttributes(const LayerAttributes &) = delete;
    LayerAttributes &operator=(const LayerAttributes &) = delete;
    ~LayerAttributes()
    {
        if (records_)
            sAIBlock->DisposeBlock(records_);
    }

    void Save()
    {
        Exception(sAILayer->CountLayers(&count_));
        if (count_ <= 0)
            return;
        void *block = nullptr;
        Exception(sAIBlock->AllocateBlock(std::size_t(count_) * sizeof(SavedLayerAttributes), &block));
        records_ = static_cast<SavedLayerAttributes *>(block);
        for (ASInt32 n = count_ - 1; n >= 0; --n) {
            AILayerHandle layer = nullptr;
            Exception(sAILayer->GetNthLayer(n, &layer));
            SavedLayerAttributes &r = records_[n];
            Exception(sAILayer->GetLayerVisible(layer, &r.visible));
            Exception(sAILayer->GetLayerPreview(layer, &r.preview));
            Exception(sAILayer->GetLayerEditable(layer, &r.editable));
            Exception(sAILayer->GetLayerPrinted(layer, &r.printed));
            Exception(sAILayer->GetLayerIsTemplate(layer, &r.isTemplate));
        }
    }

    // Failures are ignored: a layer that cannot be set keeps what the undo gave it.
    void Restore() const
    {
        for (ASInt32 n = 0; records_ && n < count_; ++n) {
            AILayerHandle layer = nullptr;
            if (sAILayer->GetNthLayer(n, &layer) != kNoErr)
                continue;
            const SavedLayerAttributes &r = records_[n];
            sAILayer->SetLayerVisible(layer, r.visible);
            sAILayer->SetLayerPreview(layer, r.preview);
            sAILayer->SetLayerEditable(layer, r.editable);
            sAILayer->SetLayerPrinted(layer, r.printed);
            sAILayer->SetLayerIsTemplate(layer, r.isTemplate);
        }
    }

private:
    ASInt32 count_ = 0;
    SavedLayerAttributes *records_ = nullptr;
};

// A fixed "HHMMSS" from the environment, when set and well formed.
bool FixedTime(std::int16_t *hour, std::int16_t *minute, std::int16_t *second)
{
    const char *fixed = std::getenv(kFixedTimeVariable);
    if (!fixed || std::strlen(fixed) != 6)
        return false;
    for (int i = 0; i < 6; ++i)
        if (fixed[i] < '0' || fixed[i] > '9')
            return false;
    auto pair = [fixed](int at) { return std::int16_t((fixed[at] - '0') * 10 + (fixed[at + 1] - '0')); };
    if (pair(0) > 23 || pair(2) > 59 || pair(4) > 59)
        return false;
    *hour = pair(0);
    *minute = pair(2);
    *second = pair(4);
    return true;
}

} // namespace

std::string BaseNameOfPath(const std::string &path)
{
    const std::size_t length = path.size();
    const auto slash = path.rfind('/');
    for (std::size_t back = 1; back <= kExtensionSearchLength && back < length; ++back) {
        const std::size_t at = length - back;
        if (slash != std::string::npos && at <= slash)
            break;
        if (path[at] == '.')
            return path.substr(0, at);
    }
    return path;
}

void GetCurrentDateTime(std::int16_t *hour, std::int16_t *minute, std::int16_t *second)
{
    if (FixedTime(hour, minute, second))
        return;
    const wxDateTime now = wxDateTime::Now();
    *hour = std::int16_t(now.GetHour());
    *minute = std::int16_t(now.GetMinute());
    *second = std::int16_t(now.GetSecond());
}

bool PutFileDialog(const char *prompt, const char *defaultName, char *path, std::size_t size)
{
    char stored[kPathSize];
    std::snprintf(stored, sizeof stored, "%s", g->epsFilePath);
    GetStringPreference(kEpsPathKey, stored, sizeof stored);
    SPPlatformFileReference start{};
    if (ConvertText(kConvertToUTF8, stored, start.path, sizeof start.path) != kNoErr)
        start.path[0] = '\0';

    // The host's dialog takes UTF-8; the prompt is a message in the platform encoding.
    char title[kPathSize];
    if (ConvertText(kConvertToUTF8, prompt, title, sizeof title) != kNoErr)
        std::snprintf(title, sizeof title, "%s", prompt);
    SPPlatformFileReference chosen{};
    const ASErr answered = sAIUser->PutFileDialog(title, nullptr, defaultName, &start, &chosen);
    if (answered == kAICanceledError)
        return false;
    Exception(answered);
    // A path the platform encoding cannot hold (Cyrillic under a Western host) is a failure the
    // user is told of, not a cancel.
    gchar *composed = g_utf8_normalize(chosen.path, -1, G_NORMALIZE_NFC);
    if (!composed)
        Exception(kAITextConversionError);
    const ASErr converted = ConvertText(kConvertToPlatform, composed, path, size);
    g_free(composed);
    Exception(converted);
    std::snprintf(g->epsFilePath, sizeof g->epsFilePath, "%s", path);
    PutStringPreference(kEpsPathKey, path);
    return true;
}

void TessalineEPS()
{
    if (g->printLayerCheck)
        TessalineEPSv13();
    else
        TessalineEPSv12();
}

void TessalineEPSv12()
{
    const ASErr code = Protect([] {
        const AIRealRect bounds = PrintableBounds();
        char defaultName[kDefaultNameSize];
        DefaultFileName(defaultName, sizeof defaultName);
        char chosen[kPathSize];
        if (!PutFileDialog(Tag2Msg(kPromptTag), defaultName, chosen, sizeof chosen))
            return;
        AddBoundsLayer(bounds);
        SetEpsFileFormat();
        std::string path = chosen;
        if (path.find(kEpsExtension) == std::string::npos)
            path += kEpsExtension;
        WriteEps(path);
    });
    ReportFailure(code);
    UndoRun(code);
}

void TessalineEPSv13()
{
    auto maker = std::make_shared<SpotLayerMaker>();
    WriteInkLayerFiles({
        [] {
            InkLayers inks;
            Exception(GetColorNums(kPrintInkLayerOrder, inks));
            return inks;
        },
        [](const LayerTypeEntry &entry) { return std::string(entry.code); },
        [maker](const LayerTypeEntry &entry) { Exception(maker->make(entry.kind)); },
    });
}

void WriteInkLayerFiles(const InkLayerOutput &output)
{
    LayerAttributes saved;
    const ASErr code = Protect([&] {
        saved.Save();
        std::vector<AIArtHandle> unlocked;
        const AIRealRect bounds = PrintableBounds(&unlocked);
        Exception(OutlineOfText(false));
        char defaultName[kDefaultNameSize];
        DefaultFileName(defaultName, sizeof defaultName);
        std::int16_t hour = 0, minute = 0, second = 0;
        GetCurrentDateTime(&hour, &minute, &second);
        char timeTag[16];
        std::snprintf(timeTag, sizeof timeTag, "%02d%02d%02d", hour % 100, minute % 100, second % 100);
        const InkLayers inks = output.survey();
        char chosen[kPathSize];
        if (!PutFileDialog(Tag2Msg(kPromptTag), defaultName, chosen, sizeof chosen))
            return;
        const std::string base = BaseNameOfPath(chosen);
        SetEpsFileFormat();
        const int layerCount = int(inks.layers.size());
        for (int m = 1; m <= layerCount; ++m) {
            const LayerTypeEntry &entry = inks.layers[m - 1];
            char suffix[128];
            std::snprintf(suffix, sizeof suffix, kLayerFileSuffix, layerCount, timeTag, m, output.layerName(entry).c_str());
            AddBoundsLayer(bounds);
            output.buildLayer(entry);
            WriteEps(base + suffix + kEpsExtension);
            Exception(sAIUndo->UndoChanges());
            saved.Restore();
            // The undo also took back the unlocking and the outlines; the next file needs both,
            // so that locked art prints in every ink file, not only in the first. The undo gives
            // back the same art, so the art unlocked at the start is unlocked again.
            for (AIArtHandle art : unlocked)
                Exception(sAIArt->SetArtUserAttr(art, kArtLocked, 0));
            Exception(OutlineOfText(false));
        }
    });
    ReportFailure(code);
    UndoRun(code);
}

ASErr GetMaxBoundsTslEPS(AIRealRect *bounds)
{
    return GetMaxBounds(MaxBoundsVariant::VisibleLayers, PrintBoundsVariant::VisibleUnlocking, bounds);
}

ASErr CreateBoundsPathTslEPS(AILayerHandle layer, const AIRealRect &rect)
{
    return CreateBoundsPath(BoundsPathVariant::Unpainted, layer, rect);
}

std::uint8_t PutFileDialogTslEPS(const char *prompt, const char *defaultName, char *path, std::size_t size)
{
    bool chosen = false;
    const ASErr code = Protect([&] { chosen = PutFileDialog(prompt, defaultName, path, size); });
    ReportFailure(code);
    return code == kNoErr && chosen ? 1 : 0;
}

void GetCurrentDateTimeTslEPS(std::int16_t *hour, std::int16_t *minute, std::int16_t *second)
{
    GetCurrentDateTime(hour, minute, second);
}

ASErr GetClippingArtTslEPS(AIArtHandle art, AIArtHandle *result)
{
    return getClippingArt(art, result);
}

int CheckMetallicTslEPS(const char *name)
{
    return checkMetallic(name) ? 1 : 0;
}

int CheckRoland100MetallicTslEPS(const AIColor &color)
{
    return checkRoland100Metallic(color) ? 1 : 0;
}

int CheckRoland50MetallicTslEPS(const AIColor &color)
{
    return checkRoland50Metallic(color) ? 1 : 0;
}

ASErr SetKVNEM01StyleTslEPS(AIPathStyle *styleOut, const AIPathStyle *styleIn, bool fill, bool stroke)
{
    return SetKVNEM01Style(styleOut, styleIn, fill, stroke);
}

ASErr SetKVNEM02StyleTslEPS(AIPathStyle *styleOut, const AIPathStyle *styleIn, bool fill, bool stroke)
{
    return SetKVNEM02Style(styleOut, styleIn, fill, stroke);
}
