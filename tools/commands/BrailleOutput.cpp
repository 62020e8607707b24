// What the braille dialog's OK does: the save dialog, the document reduced to what the RIP must
// receive for each file, the files written with the host's EPS format, the document rolled back
// through the host's undo and the settings stored.
#include "Braille.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "PrintOutput.h"
#include "frame/Exceptions.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/AIArt.h"
#include "hostapi/AICustomColor.h"
#include "hostapi/AIDocument.h"
#include "hostapi/AIFileFormat.h"
#include "hostapi/AIGroup.h"
#include "hostapi/AILayer.h"
#include "hostapi/AIPath.h"
#include "hostapi/AIPathStyle.h"
#include "hostapi/AIUndo.h"
#include "kit/ArtSelector.h"
#include "kit/LayerBounds.h"
#include "kit/LayerFiles.h"
#include "tools/ErrorCodes.h"
#include "tools/helpers/PathOperations.h"
#include "tools/helpers/SpotLayers.h"
#include "tools/helpers/TextOutlines.h"
#include "tools/plugin/Messages.h"
#include "tools/plugin/PluginGlobals.h"
#include "tools/plugin/Preferences.h"

namespace {

constexpr const char *kPromptTag = "<kFileOutMsg>";
constexpr const char *kWorkLayerName = "Tsl_Layer_Temp";
constexpr const char *kBoundsLayerName = "Tsl_Layer_Dummy";

// The braille spot colours and how each paints the art it is given.
struct BrailleInk {
    const char *name;
    AIFourColorStyle cmyk;
    bool stroke; // the compliant outline; otherwise the braille fill
};
constexpr BrailleInk kBrailleClear{"KvnBraille_Clear", {0.25, 0.25, 0, 0}, false};
constexpr BrailleInk kBrailleColor{"KvnBraille_Color", {1, 1, 1, 1}, false};
constexpr BrailleInk kBrailleJis{"KvnBraille_JIS", {0, 0.5, 1, 0}, true};
constexpr BrailleInk kBrailleAda{"KvnBraille_ADA", {0, 1, 0.5, 0}, true};
constexpr AIReal kOutlineWidth = 0.5;
constexpr AIReal kResolution = 72;

// snprintf into the buffer; a result that does not fit is a failure, never a cut name.
void Format(char *buffer, std::size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));
void Format(char *buffer, std::size_t size, const char *format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    if (written < 0 || std::size_t(written) >= size) {
        buffer[0] = '\0';
        Exception(kNameTooLongError);
    }
}

// The length of the longest start of the UTF-8 text that fits size - 1 bytes and ends between
// characters.
std::size_t FittingLength(const char *text, std::size_t size)
{
    std::size_t length = std::strlen(text);
    if (length < size)
        return length;
    length = size - 1;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return length;
}

// The document's file name without its extension, as the save dialog proposes it. The proposal
// is only shown to the user, so a name longer than the buffer is shortened between characters.
void DefaultFileName(char (&name)[kBrailleDefaultNameSize])
{
    const std::string base = DocumentNameWithoutExtension();
    const std::size_t length = FittingLength(base.c_str(), sizeof name);
    std::memcpy(name, base.c_str(), length);
    name[length] = '\0';
}

bool ShowSaveFileDialog(char (&base)[kBraillePathSize])
{
    char defaultName[kBrailleDefaultNameSize];
    DefaultFileName(defaultName);
    char chosen[kBraillePathSize] = {};
    if (!PutFileDialogTslEPS(Tag2Msg(kPromptTag), defaultName, chosen, sizeof chosen))
        return false;
    chosen[sizeof chosen - 1] = '\0';
    Format(base, sizeof base, "%s", BrailleBaseName(chosen).c_str());
    return true;
}

ASErr SetDocumentFileFormatEPS()
{
    return sAIDocument->SetDocumentFileFormat(kAIEpsFileFormatName);
}

// The host's reference to the path (platform encoding). Every text of the platform encoding has a
// UTF-8 form, so a path that cannot be converted is one whose UTF-8 form is too long for it.
SPPlatformFileReference FileReference(const char *path)
{
    SPPlatformFileReference file{};
    if (ConvertText(kConvertToUTF8, path, file.path, sizeof file.path) != kNoErr)
        Exception(kNameTooLongError);
    return file;
}

// Writes the document as EPS to exactly that file, without asking.
void WriteEps(const SPPlatformFileReference &file)
{
    Exception(sAIDocument->WriteDocument(&file, kAIEpsFileFormatName, false));
}

bool LayerStillThere(AILayerHandle layer)
{
    for (ASInt32 n = 0, count = LayerCount(); n < count; ++n)
        if (LayerAt(n) == layer)
            return true;
    return false;
}

// The host keeps one layer at least: a reduction that would delete the last one has found
// nothing to print.
void DeleteLayer(AILayerHandle layer)
{
    if (LayerCount() <= 1)
        Exception(kNoPrintableArtError);
    Exception(sAILayer->DeleteLayer(layer));
}

void SelectAllOfLayer(AILayerHandle layer)
{
    Exception(DeselectAll());
    Exception(SetDeepAttr(LayerGroup(layer), kArtSelected, kArtSelected));
}

// The layers from index 1 to the one before the last: only the bounds layer on top and the work
// layer at the bottom stay visible.
void HideMiddleLayers()
{
    const ASInt32 count = LayerCount();
    for (ASInt32 n = 1; n <= count - 2; ++n)
        Exception(sAILayer->SetLayerVisible(LayerAt(n), false));
}

// The current path style with the ink's paint, created or redefined as a spot colour.
AIPathStyle BrailleStyle(const BrailleInk &ink)
{
    AIPathStyle style{};
    Exception(sAIPathStyle->GetCurrentPathStyle(&style));
    const AICustomColor definition{kCustomFourColor, {ink.cmyk}, kCustomSpotColor};
    AIColor color{};
    color.kind = kCustomColor;
    color.c.c.color = EnsureCustomColor(ink.name, definition);
    color.c.c.tint = 0;
    if (!ink.stroke) {
        style.fillPaint = true;
        style.strokePaint = false;
        style.fill.color = color;
        return style;
    }
    style.fillPaint = false;
    style.strokePaint = true;
    style.stroke.color = color;
    style.stroke.overprint = false;
    style.stroke.width = kOutlineWidth;
    style.stroke.dash = {};
    style.clip = false;
    style.lockClip = false;
    style.evenodd = false;
    style.resolution = kResolution;
    return style;
}

// What a walk over a layer's art does with an art: goes into it, passes over its subtree, or
// disposes of it with its subtree.
enum class Visit { Enter, Skip, Dispose };

// Walks the layer's art in pre-order, as visit says.
void WalkLayerArt(AILayerHandle layer, const std::function<Visit(AIArtHandle)> &visit)
{
    const AIArtHandle root = LayerGroup(layer);
    for (AIArtHandle art = FirstChild(root); art;) {
        const Visit what = visit(art);
        AIArtHandle next = nullptr;
        Exception(what == Visit::Enter ? NextArtInGroup(root, art, &next) : NextArtAfterSubtree(root, art, &next));
        if (what == Visit::Dispose)
            Exception(sAIArt->DisposeArt(art));
        art = next;
    }
}

void WalkDocumentArt(const std::function<Visit(AIArtHandle)> &visit)
{
    for (ASInt32 n = 0, count = LayerCount(); n < count; ++n)
        WalkLayerArt(LayerAt(n), visit);
}

// The reduction steps, the layer builders and the art changes. Each runs in its own protected
// block and returns the code that ended it.

ASErr UnlockLayerAndArt()
{
    return Protect([] {
        for (ASInt32 n = 0, count = LayerCount(); n < count; ++n) {
            const AILayerHandle layer = LayerAt(n);
            AIBoolean editable = true;
            Exception(sAILayer->GetLayerEditable(layer, &editable));
            if (editable)
                continue;
            const ASErr code = sAILayer->SetLayerEditable(layer, true);
            Exception(code == kAIRefusedError ? kInIsolationError : code);
        }
        for (AIArtHandle art : MatchingArtList({{kAnyArtType, kArtLocked, kArtLocked}})) {
            AILayerHandle layer = nullptr;
            AIBoolean visible = true;
            Exception(sAIArt->GetLayerOfArt(art, &layer));
            Exception(sAILayer->GetLayerVisible(layer, &visible));
            if (!visible)
                Exception(sAILayer->SetLayerVisible(layer, true));
            Exception(sAIArt->SetArtUserAttr(art, kArtLocked, 0));
            if (!visible)
                Exception(sAILayer->SetLayerVisible(layer, false));
        }
    });
}

// The sub-layers of the layer, at any depth, whose art prints nowhere go with their art.
void DeleteSubLayersThatPrintNothing(AILayerHandle parent)
{
    AILayerHandle sub = nullptr;
    Exception(sAILayer->GetLayerFirstChild(parent, &sub));
    while (sub) {
        AILayerHandle next = nullptr;
        Exception(sAILayer->GetNextLayerAtSameLevel(sub, &next));
        if (LayerPrints(sub))
            DeleteSubLayersThatPrintNothing(sub);
        else
            Exception(sAILayer->DeleteLayer(sub));
        sub = next;
    }
}

// Every layer and sub-layer whose art prints nowhere (hidden, not printed or a template) is
// deleted, so that its art reaches neither file: the colour file copies the layers' groups, in
// which a sub-layer is ordinary art.
ASErr DeleteLayerByVisiblePrinted()
{
    return Protect([] {
        for (ASInt32 n = 0; n < LayerCount();) {
            const AILayerHandle layer = LayerAt(n);
            if (LayerPrints(layer)) {
                DeleteSubLayersThatPrintNothing(layer);
                ++n;
            } else {
                DeleteLayer(layer);
            }
        }
    });
}

ASErr DisposeArtByVisible()
{
    return Protect([] {
        WalkDocumentArt([](AIArtHandle art) {
            ASInt32 attributes = 0;
            Exception(sAIArt->GetArtUserAttr(art, kArtHidden, &attributes));
            return attributes & kArtHidden ? Visit::Dispose : Visit::Enter;
        });
    });
}

ASErr DeleteLayerByHasNoArt()
{
    return Protect([] {
        for (ASInt32 n = 0; n < LayerCount();) {
            const AILayerHandle layer = LayerAt(n);
            if (FirstChild(LayerGroup(layer)))
                ++n;
            else
                DeleteLayer(layer);
        }
    });
}

ASErr DisposeOpenPathArt()
{
    return Protect([] {
        WalkDocumentArt([](AIArtHandle art) {
            const ASInt16 type = ArtType(art);
            if (type == kGroupArt)
                return GroupClipped(art) ? Visit::Skip : Visit::Enter;
            AIBoolean closed = true;
            if (type == kPathArt)
                Exception(sAIPath->GetPathClosed(art, &closed));
            return closed ? Visit::Enter : Visit::Dispose;
        });
    });
}

// Every member of the clip group after its first (the clipping path) is disposed, and the group
// no longer clips: the clipping path alone is left to be painted like any other path.
void KeepOnlyClippingPath(AIArtHandle group)
{
    Exception(sAIGroup->SetGroupClipped(group, false));
    AIArtHandle member = FirstChild(group);
    AIArtHandle next = nullptr;
    Exception(sAIArt->GetArtSibling(member, &next));
    while (next) {
        AIArtHandle after = nullptr;
        Exception(sAIArt->GetArtSibling(next, &after));
        Exception(sAIArt->DisposeArt(next));
        next = after;
    }
}

ASErr ReleaseClipPathForBraille(AILayerHandle layer)
{
    return Protect([layer] {
        WalkLayerArt(layer, [](AIArtHandle art) {
            if (ArtType(art) == kGroupArt && GroupClipped(art) && FirstChild(art))
                KeepOnlyClippingPath(art);
            return Visit::Enter;
        });
    });
}

ASErr ReleaseClipPathForJISADA()
{
    return Protect([] {
        ArtSetHolder selected;
        selected.fillSelected();
        for (AIArtHandle art : ArtSetMembers(selected.get())) {
            if (!sAIArt->ValidArt(art, false) || ArtType(art) != kGroupArt || !GroupClipped(art) || !FirstChild(art))
                continue;
            KeepOnlyClippingPath(art);
            Exception(ReselectArt(selected.get()));
        }
    });
}

ASErr ReplaceRasterWithPath()
{
    return Protect([] {
        for (AIArtHandle art : SelectedArtList()) {
            const ASInt16 type = ArtType(art);
            if (type != kRasterArt && type != kPlacedArt)
                continue;
            AIRealRect b{};
            Exception(sAIArt->GetArtBounds(art, &b));
            AIArtHandle path = nullptr;
            Exception(sAIArt->NewArt(kPathArt, kPlaceAbove, art, &path));
            AIPathStyle style{};
            Exception(sAIPathStyle->GetCurrentPathStyle(&style));
            style.fillPaint = true;
            style.fill.color = {};
            style.fill.color.kind = kGrayColor;
            style.fill.color.c.g.gray = 0;
            style.strokePaint = false;
            style.clip = false;
            style.lockClip = false;
            style.evenodd = false;
            style.resolution = kResolution;
            Exception(sAIPathStyle->SetPathStyle(path, &style));
            const AIRealPoint corners[] = {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}};
            AIPathSegment segments[4];
            for (int n = 0; n < 4; ++n)
                segments[n] = {corners[n], corners[n], corners[n], true};
            Exception(sAIPath->SetPathSegmentCount(path, 4));
            Exception(sAIPath->SetPathSegments(path, 0, 4, segments));
            Exception(sAIPath->SetPathClosed(path, true));
            Exception(sAIArt->SetArtUserAttr(path, kArtSelected, kArtSelected));
            Exception(sAIArt->DisposeArt(art));
        }
    });
}

// Paints every member of the set with the style; layer groups, which have no paint, stay.
ASErr SetSpotColor(AIArtSet set, std::size_t count, const AIPathStyle &style)
{
    return Protect([&] {
        const std::vector<AIArtHandle> members = ArtSetMembers(set);
        for (std::size_t n = 0; n < count && n < members.size(); ++n) {
            if (!ArtParent(members[n]))
                continue;
            Exception(sAIPathStyle->SetPathStyle(members[n], &style));
        }
    });
}

ASErr GetStyleKvnBrailleClear(AIPathStyle *style)
{
    return Protect([style] { *style = BrailleStyle(kBrailleClear); });
}

ASErr GetStyleKvnBrailleColor(AIPathStyle *style)
{
    return Protect([style] { *style = BrailleStyle(kBrailleColor); });
}

ASErr GetStyleKvnBrailleJIS(AIPathStyle *style)
{
    return Protect([style] { *style = BrailleStyle(kBrailleJis); });
}

ASErr GetStyleKvnBrailleADA(AIPathStyle *style)
{
    return Protect([style] { *style = BrailleStyle(kBrailleAda); });
}

ASErr MakeBrailleLayer(AILayerHandle *layer, AIArtSet set, std::size_t count)
{
    return Protect([&] {
        Exception(CreateLayer(LayerVariant::NamedOrdered, kWorkLayerName, layer, kPlaceBelowAll));
        const AIArtHandle group = LayerGroup(*layer);
        const std::vector<AIArtHandle> members = ArtSetMembers(set);
        for (std::size_t n = 0; n < count && n < members.size(); ++n) {
            if (!IsNeedsCopyArt(members[n], set))
                continue;
            AIArtHandle copy = nullptr;
            Exception(sAIArt->DuplicateArt(members[n], kPlaceInsideOnBottom, group, &copy));
        }
    });
}

ASErr MakeColorLayer(AILayerHandle *layer)
{
    return Protect([layer] {
        Exception(CreateLayer(LayerVariant::NamedOrdered, kWorkLayerName, layer, kPlaceBelowAll));
        const AIArtHandle group = LayerGroup(*layer);
        // A copy of a layer's group is an ordinary group of the colour layer; each goes below the
        // one before, so the copies keep the layers' stacking order.
        for (ASInt32 n = 0, count = LayerCount(); n <= count - 2; ++n) {
            AIArtHandle copy = nullptr;
            Exception(sAIArt->DuplicateArt(LayerGroup(LayerAt(n)), kPlaceInsideOnBottom, group, &copy));
        }
    });
}

ASErr MakeDummyLayer()
{
    return Protect([] {
        // The run's rectangle, strokes inside, as every file of a run shares it: the braille file
        // (its art unstroked) and the colour file then carry one bounding box.
        AIRealRect bounds{};
        Exception(GetRunBounds(&bounds));
        if (std::trunc(bounds.left) == 0 && std::trunc(bounds.top) == 0 && std::trunc(bounds.right) == 0 &&
            std::trunc(bounds.bottom) == 0)
            Exception(kNoPrintableArtError);
        AILayerHandle layer = nullptr;
        Exception(CreateLayer(LayerVariant::NamedOrdered, kBoundsLayerName, &layer, kPlaceAboveAll));
        Exception(CreateBoundsPathTslEPS(layer, bounds));
    });
}

// The first steps of every preparation.
void CommonReduction()
{
    Exception(UnlockLayerAndArt());
    Exception(DeleteLayerByVisiblePrinted());
    Exception(DisposeArtByVisible());
}

// Paints the selected art in the ink of the style getter.
void PaintSelection(ASErr (*getStyle)(AIPathStyle *))
{
    AIPathStyle style{};
    Exception(getStyle(&style));
    ArtSetHolder selected;
    selected.fillSelected();
    Exception(SetSpotColor(selected.get(), selected.count(), style));
}

ASErr PrepareBraillePrintData()
{
    return Protect([] {
        CommonReduction();
        Exception(DeleteLayerByHasNoArt());
        AILayerHandle layer = nullptr;
        {
            ArtSetHolder selected;
            selected.fillSelected();
            Exception(MakeBrailleLayer(&layer, selected.get(), selected.count()));
        }
        Exception(MakeDummyLayer());
        Exception(DisposeOpenPathArt());
        Exception(DeleteLayerByHasNoArt());
        // The copies may all have been open paths: then the braille layer went with them.
        if (!LayerStillThere(layer))
            Exception(kNoPrintableArtError);
        if (LayerCount() >= 3)
            HideMiddleLayers();
        Exception(ReleaseClipPathForBraille(layer));
        SelectAllOfLayer(layer);
        Exception(OutlineOfText(true));
        Exception(ReplaceRasterWithPath());
        SelectAllOfLayer(layer);
        PaintSelection(g->braille.mode == 2 ? GetStyleKvnBrailleClear : GetStyleKvnBrailleColor);
    });
}

ASErr PrepareColorPrintData()
{
    return Protect([] {
        CommonReduction();
        Exception(DeleteLayerByHasNoArt());
        AILayerHandle layer = nullptr;
        Exception(MakeColorLayer(&layer));
        Exception(MakeDummyLayer());
        HideMiddleLayers();
        if (!LayerStillThere(layer))
            Exception(kNoPrintableArtError);
        SelectAllOfLayer(layer);
        Exception(OutlineOfText(true));
    });
}

ASErr PrepareJISADAPrintData()
{
    return Protect([] {
        CommonReduction();
        Exception(DisposeOpenPathArt());
        Exception(DeleteLayerByHasNoArt());
        Exception(ReleaseClipPathForJISADA());
        Exception(OutlineOfText(true));
        Exception(ReplaceRasterWithPath());
        PaintSelection(g->braille.type == 1 ? GetStyleKvnBrailleJIS : GetStyleKvnBrailleADA);
    });
}

} // namespace

std::string BrailleBaseName(const std::string &path)
{
    const auto slash = path.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = path.rfind('.');
    if (dot == std::string::npos || dot < start)
        return path;
    return path.substr(0, dot);
}

void GetFullPathString(const char *base, const char *timeTag, char (&colour)[kBraillePathSize],
                       char (&braille)[kBraillePathSize])
{
    const bool highSpeed = g->braille.mode == 1;
    const std::int32_t order = highSpeed ? g->braille.compositeOrderHighSpeed : g->braille.compositeOrderStandard;
    const std::int32_t level = highSpeed ? g->braille.levelHighSpeed : g->braille.levelStandard;
    const int code = highSpeed && g->braille.compositeOrderHighSpeed == 2 && g->braille.white ? 51 : 50;

    char prefix[kBraillePathSize], first[kBraillePathSize], second[kBraillePathSize], coded[kBraillePathSize];
    Format(prefix, sizeof prefix, "%s%s", base, LayerRunTag(2, timeTag).c_str());
    Format(first, sizeof first, "%s_01", prefix);
    Format(second, sizeof second, "%s_02", prefix);
    const char *colourAt = order == 2 ? second : first;
    const char *brailleAt = order == 2 ? first : second;
    Format(colour, sizeof colour, "%s_%02d.eps", colourAt, 5);
    Format(coded, sizeof coded, "%s_%02d", brailleAt, code);
    Format(braille, sizeof braille, "%s%02d%01d%01d%01d.eps", coded, int(level), 0, 1, int(level));
}

void GetJISADAPathString(const char *base, char (&name)[kBraillePathSize])
{
    Format(name, sizeof name, "%s.eps", base);
}

ASErr PutPreferenceBraillParams()
{
    return Protect([] {
        Exception(PutIntegerPreference("BrailleTypeJISADA", g->braille.type));
        Exception(PutIntegerPreference("BrailleLevelStandard", g->braille.levelStandard));
        Exception(PutIntegerPreference("BrailleLevelHighSpeed", g->braille.levelHighSpeed));
        Exception(PutIntegerPreference("BrailleCompositeOrderStandard", g->braille.compositeOrderStandard));
        Exception(PutIntegerPreference("BrailleCompositeOrderHighSpeed", g->braille.compositeOrderHighSpeed));
        Exception(PutBooleanPreference("BrailleWhite", g->braille.white));
    });
}

void BrailleOKNotifyProc(ADMItemRef, ADMNotifierRef)
{
    const ASErr code = Protect([] {
        Exception(sAIUndo->SetSilent(true));
        char base[kBraillePathSize];
        if (!ShowSaveFileDialog(base))
            Exception(kToolsUserCanceledErr);
        Exception(SetDocumentFileFormatEPS());
        if (g->braille.mode == 1 || g->braille.mode == 2) {
            std::int16_t hour = 0, minute = 0, second = 0;
            GetCurrentDateTimeTslEPS(&hour, &minute, &second);
            char timeTag[16];
            Format(timeTag, sizeof timeTag, "%02d%02d%02d", hour % 100, minute % 100, second % 100);
            char colour[kBraillePathSize], braille[kBraillePathSize];
            GetFullPathString(base, timeTag, colour, braille);
            // Both names are known to fit before anything is written. The braille file is written
            // first, whatever position its name carries.
            const SPPlatformFileReference brailleFile = FileReference(braille), colourFile = FileReference(colour);
            Exception(PrepareBraillePrintData());
            WriteEps(brailleFile);
            Exception(sAIUndo->UndoChanges());
            Exception(PrepareColorPrintData());
            WriteEps(colourFile);
        } else {
            char name[kBraillePathSize];
            GetJISADAPathString(base, name);
            const SPPlatformFileReference file = FileReference(name);
            Exception(PrepareJISADAPrintData());
            WriteEps(file);
        }
        Exception(PutPreferenceBraillParams());
    });
    const bool shown = code != kNoErr && code != kToolsUserCanceledErr && code != kToolsSilentCancelErr;
    if (shown)
        ErrorAlert(code);
    // An undo that fails leaves the changes in the document: the user is told, unless the run's
    // own failure was shown already.
    const ASErr undone = sAIUndo->UndoChanges();
    if (undone != kNoErr && !shown)
        ErrorAlert(undone);
}
