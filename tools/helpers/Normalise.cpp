#include "Normalise.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "PathOperations.h"
#include "TextOutlines.h"
#include "frame/Exceptions.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/AIArtStyle.h"
#include "hostapi/AIExpand.h"
#include "hostapi/AILegacyTextConversion.h"
#include "hostapi/AIPluginGroup.h"
#include "hostapi/AISymbol.h"
#include "hostapi/AITextFrame.h"
#include "hostapi/ai/UnicodeString.h"
#include "kit/ArtSelector.h"

std::int16_t sProgressNumerator = 0;
std::int16_t sProgressDenominator = 0;

namespace {

// Plug-in art and symbol instances become their result art, nothing else.
constexpr ASInt32 kExpandLiveArtFlags = kExpandShowProgress | kExpandSymbolInstances | kExpandPluginArt;
constexpr ASInt32 kExpandSteps = 255;
// The longest progress text the host is handed, without its terminating zero.
constexpr std::size_t kMaxProgressText = 127;

// The art kinds that stay images or unknown shapes after the image step.
constexpr ASInt16 kImpossibleKinds[] = {kUnknownArt, kPlacedArt, kMysteryPathArt, kRasterArt, kMeshArt};

// An earlier member's change (an expansion, a merge) can remove later members of a set.
bool Valid(AIArtHandle art)
{
    return sAIArt->ValidArt(art, true);
}

void Unlock(AIArtHandle root)
{
    if (root)
        Exception(SetDeepAttr(root, kArtLocked, 0));
}

// The visible selected plug-in art and symbol instances, in the order the host lists them.
std::vector<AIArtHandle> VisibleLiveArt()
{
    std::vector<AIArtHandle> live;
    for (AIArtHandle art : MatchingArtList({SelectedSpec(kPluginArt), SelectedSpec(kSymbolArt)}))
        if (VisibleArt(art))
            live.push_back(art);
    return live;
}

// Expands plug-in art and symbol instances until a pass finds none. A pass that leaves the same
// live art as it found has changed nothing, and another pass would change nothing either, so
// the loop ends there too, whatever the pass counted.
void ExpandLiveArtUntilSettled()
{
    std::vector<AIArtHandle> before = VisibleLiveArt();
    for (;;) {
        std::int32_t count = 0;
        Exception(ExpandPluginArt(&count));
        if (count == 0)
            return;
        std::vector<AIArtHandle> after = VisibleLiveArt();
        if (after == before)
            return;
        before = std::move(after);
    }
}

AIPathStyle ImageRectangleStyle()
{
    AIPathStyle style{};
    style.fillPaint = true;
    style.fill.color.kind = kGrayColor;
    style.fill.color.c.g.gray = 0;
    style.strokePaint = false;
    style.resolution = 72.0;
    return style;
}

// A filled rectangle of the image's bounds just above it, selected; the image goes.
void ReplaceImageByRectangle(AIArtHandle image)
{
    AIArtHandle path = nullptr;
    Exception(sAIArt->NewArt(kPathArt, kPlaceAbove, image, &path));
    const AIPathStyle style = ImageRectangleStyle();
    Exception(sAIPathStyle->SetPathStyle(path, &style));
    AIRealRect b{};
    Exception(sAIArt->GetArtBounds(image, &b));
    const AIRealPoint corners[4] = {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}};
    AIPathSegment segments[4];
    for (int i = 0; i < 4; ++i)
        segments[i] = {corners[i], corners[i], corners[i], true};
    Exception(sAIPath->SetPathSegments(path, 0, 4, segments));
    Exception(sAIPath->SetPathClosed(path, true));
    Exception(sAIArt->SetArtUserAttr(path, kArtSelected, kArtSelected));
    Exception(sAIArt->DisposeArt(image));
}

// Clip groups nested in a selected clip group stop clipping, and so do the paths that clipped
// them; paths met before the first nested clip group keep clipping the outer group.
void UnclipNestedGroups()
{
    for (AIArtHandle group : MatchingArtList({SelectedSpec(kGroupArt)})) {
        if (!Valid(group) || !GroupClipped(group))
            continue;
        bool nested = false;
        AIArtHandle art = nullptr;
        Exception(NextArtInGroup(group, group, &art));
        while (art) {
            const ASInt16 type = ArtType(art);
            if (type == kGroupArt && GroupClipped(art)) {
                Exception(sAIGroup->SetGroupClipped(art, false));
                nested = true;
            } else if (type == kPathArt && nested) {
                AIPathStyle style = ArtPathStyle(art);
                if (style.clip) {
                    style.clip = false;
                    Exception(sAIPathStyle->SetPathStyle(art, &style));
                }
            }
            Exception(NextArtInGroup(group, art, &art));
        }
    }
}

// The fill of a clipping path goes to a copy behind its clip group, the stroke to a copy in front
// of it; the clipping path itself keeps only its clipping.
void MovePaintOutOfClippingPaths()
{
    for (AIArtHandle path : MatchingArtList({SelectedSpec(kPathArt)})) {
        if (!Valid(path) || !VisibleArt(path))
            continue;
        AIPathStyle style = ArtPathStyle(path);
        if (!style.clip || (!style.fillPaint && !style.strokePaint))
            continue;
        AIArtHandle clipGroup = nullptr;
        Exception(sAIArt->GetArtParent(path, &clipGroup));
        auto copyWith = [&](ASInt16 paintOrder, bool fill, bool stroke) {
            AIArtHandle copy = nullptr;
            Exception(sAIArt->DuplicateArt(path, paintOrder, clipGroup, &copy));
            AIPathStyle copyStyle = style;
            copyStyle.clip = false;
            copyStyle.fillPaint = fill;
            copyStyle.strokePaint = stroke;
            Exception(sAIPathStyle->SetPathStyle(copy, &copyStyle));
        };
        if (style.fillPaint)
            copyWith(kPlaceBelow, true, false);
        if (style.strokePaint)
            copyWith(kPlaceAbove, false, true);
        style.fillPaint = false;
        style.strokePaint = false;
        Exception(sAIPathStyle->SetPathStyle(path, &style));
    }
}

// Merges a clip group's content into plain shapes on its own, the rest of the selection put
// aside meanwhile and selected again afterwards.
void MergeClipGroup(AIArtHandle group)
{
    const std::vector<AIArtHandle> kept = SelectedArtList();
    for (AIArtHandle art : kept)
        if (Valid(art) && VisibleArt(art))
            Exception(sAIArt->SetArtUserAttr(art, kArtSelected, 0));
    Exception(SetDeepAttr(group, kArtSelected, kArtSelected));
    Exception(PathMerge());
    for (AIArtHandle art : kept)
        if (Valid(art) && VisibleArt(art))
            Exception(sAIArt->SetArtUserAttr(art, kArtSelected, kArtSelected));
}

// A group holding only one plain group is dissolved one level; clip groups are merged.
void SimplifyGroups()
{
    for (AIArtHandle group : MatchingArtList({SelectedSpec(kGroupArt)})) {
        if (!Valid(group) || !VisibleArt(group))
            continue;
        AIArtHandle parent = nullptr, first = nullptr;
        Exception(sAIArt->GetArtParent(group, &parent));
        Exception(sAIArt->GetArtFirstChild(group, &first));
        if (parent && !first)
            continue;
        if (parent && first && ArtType(first) == kGroupArt && !GroupClipped(first)) {
            AIArtHandle sibling = nullptr;
            Exception(sAIArt->GetArtSibling(first, &sibling));
            if (!sibling) {
                Exception(sAIArt->ReorderArt(first, kPlaceAbove, group));
                Exception(sAIArt->DisposeArt(group));
                continue;
            }
        }
        if (GroupClipped(group))
            MergeClipGroup(group);
    }
}

// Cuts text to at most size bytes without splitting a UTF-8 character.
std::size_t Utf8Prefix(const char *text, std::size_t size)
{
    std::size_t length = std::strlen(text);
    if (length <= size)
        return length;
    while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80)
        --size;
    return size;
}

} // namespace

void ProgressCountSet(std::int16_t total)
{
    sProgressNumerator = 0;
    sProgressDenominator = total;
}

void ProgressTextUpdate()
{
    ++sProgressNumerator;
    // A long message from a language file is shortened so that the counter always shows.
    char counter[32];
    std::snprintf(counter, sizeof counter, " (%d / %d) ", int(sProgressNumerator), int(sProgressDenominator));
    // The message comes in the platform encoding; the host takes UTF-8.
    const char *platform = Tag2Msg("<kProgressTextShori>");
    ai::UnicodeString converted;
    const std::string message =
        ai::UnicodeString::FromPlatform(platform, converted) == kNoErr ? converted.as_UTF8() : platform;
    const std::size_t room = kMaxProgressText - std::strlen(counter);
    char text[kMaxProgressText + 1];
    std::snprintf(text, sizeof text, "%.*s%s", int(Utf8Prefix(message.c_str(), room)), message.c_str(), counter);
    sAIUser->SetProgressText(text);
}

ASErr ExpandArtStyle()
{
    return Protect([] {
        for (AIArtHandle art : MatchingArtList({SelectedSpec(kAnyArtType)})) {
            if (!Valid(art) || !VisibleArt(art))
                continue;
            ASInt32 mode = kAINormalBlendingMode;
            Exception(sAIBlendStyle->GetBlendingMode(art, &mode));
            if (mode != kAINormalBlendingMode)
                Exception(sAIBlendStyle->SetBlendingMode(art, kAINormalBlendingMode));
            AIArtStyleHandle style = nullptr;
            Exception(sAIArtStyle->GetArtStyle(art, &style));
            if (style)
                Exception(sAIArtStyle->ExpandArtStyle(art));
        }
    });
}

ASErr ExpandPluginArt(std::int32_t *count)
{
    *count = 0;
    return Protect([count] {
        for (AIArtHandle art : MatchingArtList({SelectedSpec(kPluginArt), SelectedSpec(kSymbolArt)})) {
            if (!Valid(art) || !VisibleArt(art))
                continue;
            if (ArtType(art) == kPluginArt) {
                AIArtHandle edit = nullptr, result = nullptr;
                Exception(sAIPluginGroup->GetPluginArtEditArt(art, &edit));
                Unlock(edit);
                Exception(sAIPluginGroup->GetPluginArtResultArt(art, &result));
                Unlock(result);
            } else {
                // The expanded art takes the instance's place, its selection included, so that
                // the later steps and the next pass see what came out of the symbol.
                AIArtHandle expanded = nullptr;
                Exception(sAISymbol->BreakLinkToSymbol(art, kPlaceBelow, art, &expanded));
                Exception(sAIArt->DisposeArt(art));
                Unlock(expanded);
                Exception(SetDeepAttr(expanded, kArtSelected, kArtSelected));
                art = expanded;
            }
            Exception(sAIExpand->Expand(art, kExpandLiveArtFlags, kExpandSteps));
            ++*count;
        }
    });
}

ASErr ExpandPrintingLiveArt()
{
    return Protect([] {
        Exception(DeselectAll());
        for (AIArtHandle art : MatchingArtList({{kPluginArt, 0, 0}, {kSymbolArt, 0, 0}}))
            if (ArtIsShown(art, ShownRule::LayerTreePrints))
                Exception(sAIArt->SetArtUserAttr(art, kArtSelected, kArtSelected));
        ExpandLiveArtUntilSettled();
        Exception(DeselectAll());
    });
}

ASErr ConvertPathFromRaster()
{
    return Protect([] {
        for (AIArtHandle art : SelectedArtList()) {
            if (!Valid(art))
                continue;
            switch (ArtType(art)) {
            case kUnknownArt:
            case kMysteryPathArt:
            case kMeshArt:
                Exception(sAIArt->DisposeArt(art));
                break;
            case kPlacedArt:
            case kRasterArt:
                ReplaceImageByRectangle(art);
                break;
            default:
                break;
            }
        }
    });
}

ASErr CheckImpossibleArt()
{
    return Protect([] {
        for (AIArtHandle art : SelectedArtList()) {
            const ASInt16 type = ArtType(art);
            for (ASInt16 impossible : kImpossibleKinds)
                if (type == impossible)
                    Exception(kImpossibleArtErr);
        }
    });
}

ASErr ClippingManagement()
{
    return Protect([] {
        UnclipNestedGroups();
        MovePaintOutOfClippingPaths();
        SimplifyGroups();
    });
}

ASErr DeselectNoFillAndStrokePath()
{
    return Protect([] {
        for (AIArtHandle path : MatchingArtList({SelectedSpec(kPathArt)})) {
            const AIPathStyle style = ArtPathStyle(path);
            if (!style.fillPaint && !style.strokePaint && !style.clip)
                Exception(sAIArt->SetArtUserAttr(path, kArtSelected, 0));
        }
    });
}

ASErr PileRecogniteProcess(void (*cautionNoPath)())
{
    return Protect([cautionNoPath] {
        Exception(ExpandArtStyle());
        ExpandLiveArtUntilSettled();
        Exception(ExpandArtStyle());
        Exception(OutlineOfText(true));
        Exception(ConvertPathFromRaster());
        Exception(CheckImpossibleArt());
        Exception(ClippingManagement());
        Exception(DeselectNoFillAndStrokePath());
        if (GetSelectedPathCount() == 0) {
            cautionNoPath();
            Exception(kToolsUserCanceledErr);
        }
        ProgressTextUpdate();
        Exception(PathOutline());
        ProgressTextUpdate();
        Exception(PathMerge());
    });
}
