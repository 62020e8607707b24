/*
 * Writes the current document as EPS for the print output, either as one file or as one file per
 * ink layer, depending on g->printLayerCheck. Each run works inside Protect. It measures bounds,
 * prepares the document, asks for a path through PutFileDialog and writes the files. UndoRun then
 * takes every change back, whatever the outcome. The last chosen path is kept in the globals and
 * in the preference store under one key. The functions with the TslEPS suffix forward to shared
 * helpers and turn bool results into 1 or 0.
 */
#include "PrintOutput.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "frame/Exceptions.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/AIFileFormat.h"
#include "hostapi/AIUnicodeString.h"
#include "kit/LayerBounds.h"
#include "kit/LayerFiles.h"
#include "tools/ErrorCodes.h"
#include "tools/helpers/Normalise.h"
#include "tools/helpers/SpotLayers.h"
#include "tools/helpers/TextOutlines.h"
#include "tools/plugin/Messages.h"
#include "tools/plugin/PluginGlobals.h"
#include "tools/plugin/Preferences.h"

namespace {

// The preference key for the last chosen EPS path; the dialog and the start-up read both use it,
// so they see the same value.
constexpr const char *kEpsPathKey = "TslEpsFilePath";
constexpr const char *kPromptTag = "<kFileOutMsg>";

// Codes that end a run without a message: the user cancelled.
constexpr ASErr kSilentCodes[] = {kToolsUserCanceledErr, kToolsSilentCancelErr};

// A code counts as a real failure only if it is neither kNoErr nor a cancel code, so a cancelled
// dialog raises no alert.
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
// added to *unlocked when given); kNoPrintableArtError when they truncate to the zero rectangle.
AIRealRect PrintableBounds(std::vector<AIArtHandle> *unlocked = nullptr)
{
    AIRealRect bounds{};
    Exception(GetRunBounds(&bounds, unlocked));
    if (std::trunc(bounds.left) == 0 && std::trunc(bounds.top) == 0 && std::trunc(bounds.right) == 0 &&
        std::trunc(bounds.bottom) == 0)
        Exception(kNoPrintableArtError);
    return bounds;
}

} // namespace

// The dialog starts from the globals' path, and the stored preference is then read into the same
// buffer.
bool PutFileDialog(const char *prompt, const char *defaultName, char *path, std::size_t size)
{
    char stored[kPathSize];
    std::snprintf(stored, sizeof stored, "%s", g->printOutput.epsFilePath);
    GetStringPreference(kEpsPathKey, stored, sizeof stored);
    std::string chosen;
    // A cancel returns false with path left untouched and nothing stored.
    if (!AskPathToWrite(prompt, nullptr, defaultName, stored, &chosen))
        return false;
    // snprintf cuts a chosen path longer than size - 1 bytes, and that cut path is what the
    // globals and the store receive.
    std::snprintf(path, size, "%s", chosen.c_str());
    std::snprintf(g->printOutput.epsFilePath, sizeof g->printOutput.epsFilePath, "%s", path);
    PutStringPreference(kEpsPathKey, path);
    return true;
}

void TessalineEPS()
{
    // printLayerCheck is the settings dialog's switch: non-zero picks the per-ink-layer run.
    if (g->printLayerCheck)
        TessalineEPSv13();
    else
        TessalineEPSv12();
}

void TessalineEPSv12()
{
    const ASErr code = Protect([] {
        // Bounds come before the dialog, so a document with no printable art fails with
        // kNoPrintableArtError before the user is asked for a path.
        const AIRealRect bounds = PrintableBounds();
        const std::string defaultName = DefaultEpsFileName();
        char chosen[kPathSize];
        // A cancel leaves the lambda normally, so code is kNoErr and nothing is reported, but
        // UndoRun still runs.
        if (!PutFileDialog(Tag2Msg(kPromptTag), defaultName.c_str(), chosen, sizeof chosen))
            return;
        AddBoundsLayer(bounds);
        SetDocumentFileFormat(kAIEpsFileFormatName);
        std::string path = chosen;
        // The extension is appended only when it appears nowhere in the chosen path.
        if (path.find(kEpsExtension) == std::string::npos)
            path += kEpsExtension;
        WriteEps(path);
    });
    ReportFailure(code);
    // The undo runs after success too, so the bounds layer and the file format change never stay
    // in the document.
    UndoRun(code);
}

void TessalineEPSv13()
{
    // One maker is shared by every copy of the buildLayer callback, so all ink layers of a run are
    // built by the same object.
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
        // The attributes are saved before any preparation, so each Restore below returns to the
        // state at the start of the run.
        saved.Save();
        std::vector<AIArtHandle> unlocked;
        // The art this unlocks is collected so it can be unlocked again after every per-file undo.
        const AIRealRect bounds = PrintableBounds(&unlocked);
        Exception(ExpandPrintingLiveArt());
        Exception(OutlineOfText(false));
        const std::string defaultName = DefaultEpsFileName();
        const std::string timeTag = TimeTag();
        // The survey runs after expansion and outlining, so it sees the art as it will be written.
        const InkLayers inks = output.survey();
        char chosen[kPathSize];
        if (!PutFileDialog(Tag2Msg(kPromptTag), defaultName.c_str(), chosen, sizeof chosen))
            return;
        const std::string base = BaseNameOfPath(chosen);
        SetDocumentFileFormat(kAIEpsFileFormatName);
        const int layerCount = int(inks.layers.size());
        // m counts from 1 because LayerFileSuffix takes the position: with three ink layers the
        // files carry positions 1, 2 and 3, each together with the count 3.
        for (int m = 1; m <= layerCount; ++m) {
            const LayerTypeEntry &entry = inks.layers[m - 1];
            const std::string suffix = LayerFileSuffix(layerCount, timeTag, m, output.layerName(entry));
            AddBoundsLayer(bounds);
            output.buildLayer(entry);
            WriteEps(base + suffix + kEpsExtension);
            // Each file's undo removes the bounds layer and the built layer before the next ink is
            // prepared, so one ink's art never reaches another's file.
            Exception(sAIUndo->UndoChanges());
            saved.Restore();
            // The undo also took back the unlocking, the expansions and the outlines; the next
            // file needs them all, so that locked and live art print in every ink file, not only
            // in the first. The undo gives back the same art, so the art unlocked at the start is
            // unlocked again.
            for (AIArtHandle art : unlocked)
                Exception(sAIArt->SetArtUserAttr(art, kArtLocked, 0));
            Exception(ExpandPrintingLiveArt());
            Exception(OutlineOfText(false));
        }
    });
    ReportFailure(code);
    // The closing undo takes back the last re-preparation, or everything when the run failed.
    UndoRun(code);
}

// The wrappers below return the helpers' results unchanged, except where a bool becomes 1 or 0.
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
    // Failures are shown here, so the caller gets 1 only for a chosen file, and 0 for a cancel or
    // any failure.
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

namespace {

// Start-up defaults: an empty last path.
void SetPrintOutputDefaults()
{
    g->printOutput = PrintOutputSettings{};
}

// Reads the stored path into the globals; the read's result is not looked at.
void ReadPrintOutputPreferences()
{
    GetStringPreference(kEpsPathKey, g->printOutput.epsFilePath, sizeof g->printOutput.epsFilePath);
}

} // namespace

constinit const ToolsCommand kPrintOutputCommand{
    .itemName = "Tessaline Tessaline Output",
    .textTag = "<kTessalineOutputMenuText>",
    .run = TessalineEPS,
    .button = {"tessalineOutput", 4, "setTessalineOutputToolTip", "<kLauncherTslOutputTip>"},
    .setDefaults = SetPrintOutputDefaults,
    .readPreferences = ReadPrintOutputPreferences,
};
