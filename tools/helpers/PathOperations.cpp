/*
 * Runs the host's pathfinder, outline-stroke and offset-path commands on the current selection.
 * PathfinderOnSelection and PathOutline first take the selection as a set, then run the command
 * and check for a user cancel. They then tell the host the selection changed and reselect the
 * members of that set that are still valid. PathOffsetAction orients the selected paths through
 * InsideOutsideTurnControl before it plays the offset action with its parameters. A pathfinder
 * operation is picked by number from a table of suite members and gets a fixed record whose layout
 * depends on the host version.
 */
#include "PathOperations.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include "PathControl.h"
#include "frame/Exceptions.h"
#include "frame/Globals.h"
#include "frame/SuitePointers.h"
#include "frame/HostVersion.h"
#include "hostapi/AIActionManager.h"
#include "hostapi/AIMenu.h"
#include "kit/ArtSelector.h"

namespace {

// The narrowest stroke handed to the outline command, and the shortest path worth outlining.
constexpr double kMinimumStrokeWidth = double(0.01f);
constexpr double kMinimumOutlineLength = 1.0;
constexpr AIReal kLengthFlatness = 1.0;

// The offset used for an offset of exactly 0, so that the host still rebuilds the contours.
constexpr float kZeroOffsetSubstitute = 0.001f;
// Parameter keys of the offset action: offset, miter limit and join type.
constexpr ActionParamKeyID kOffsetKey = FourCC("ofst");
constexpr ActionParamKeyID kMiterLimitKey = FourCC("mitr");
constexpr ActionParamKeyID kJoinTypeKey = FourCC("jntp");

struct JoinCode {
    const char *tag;
    ASInt32 code;
};
// The join type is compared as a whole string against these tags; any other string gives
// kBevelJoinCode.
constexpr JoinCode kJoinCodes[] = {{"<kMiterJoinType>", 2}, {"<kRoundJoinType>", 0}};
constexpr ASInt32 kBevelJoinCode = 1;

// The operations of the host's pathfinder suite in the order of their numbers.
using PathfinderOperation = ASErr (*AIPathfinderSuite::*)(const void *, AIFilterMessage *);
// RunPathfinder indexes this table with the caller's number, so changing the order changes which
// operation each kPathfinder number runs.
constexpr PathfinderOperation kPathfinderOperations[] = {
    &AIPathfinderSuite::Unite,          &AIPathfinderSuite::Intersect,      &AIPathfinderSuite::Exclude,
    &AIPathfinderSuite::BackMinusFront, &AIPathfinderSuite::FrontMinusBack, &AIPathfinderSuite::Divide,
    &AIPathfinderSuite::Outline,        &AIPathfinderSuite::Trim,           &AIPathfinderSuite::Merge,
    &AIPathfinderSuite::Crop,           &AIPathfinderSuite::Hard,           &AIPathfinderSuite::Soft,
    &AIPathfinderSuite::Trap,
};

// The fixed parameter values: the host works on the selection.
constexpr AIReal kPrecision = 10.0;
constexpr ASInt32 kRemoveRedundantPoints = 1;
constexpr ASInt32 kExtractUnpaintedArtwork = 1;
constexpr AIReal kMixRatio = 0.5;
constexpr ASInt32 kTrapOptions = 1;
constexpr AIReal kTrapValues[5] = {0.0, 1.0, 0.4, 1.0, 0.05};
// The record layout changed in this minor version of host version 25.
constexpr float kPathfinder25_4MinorVersion = 4;

// Both record layouts get the same fields and values; only the type differs.
template <class Record>
Record FixedRecord()
{
    Record record{};
    record.precision = kPrecision;
    record.removeRedundantPoints = kRemoveRedundantPoints;
    record.extractUnpaintedArtwork = kExtractUnpaintedArtwork;
    record.mixRatio = kMixRatio;
    record.trapOptions = kTrapOptions;
    for (int i = 0; i < 5; ++i)
        record.trapValues[i] = kTrapValues[i];
    return record;
}

ASErr RunPathfinder(ASInt32 n, const void *record)
{
    // A number outside the table runs nothing and returns success.
    if (n < 0 || n >= ASInt32(std::size(kPathfinderOperations)))
        return kNoErr;
    AIFilterMessage message{};
    ASErr code = (sAIPathfinder->*kPathfinderOperations[n])(record, &message);
    // The host running out of memory is reported as a user cancel.
    return code == kSPOutOfMemoryError ? kToolsUserCanceledErr : code;
}

void RaiseOnCancel()
{
    if (sAIUser->Cancel())
        Exception(kToolsUserCanceledErr);
}

// Takes the selection, runs the operation, selects what is left of it again.
ASErr PathfinderOnSelection(ASInt32 n, std::size_t minimumCount)
{
    return Protect([&] {
        ArtSetHolder selection;
        selection.fillSelected();
        // With minimumCount 0 the operation runs on any selection, an empty one included;
        // PathUnite asks for at least two members.
        if (selection.count() >= minimumCount) {
            Exception(PlayPathfinder(n));
            RaiseOnCancel();
            Exception(RenewalSelectState());
            // Members that the operation consumed are no longer valid, so ReselectArt skips them.
            Exception(ReselectArt(selection.get()));
        }
    });
}

// Widens hairline strokes and removes paths too short to outline.
void PrepareForOutline(AIArtHandle path)
{
    if (ArtType(path) != kPathArt)
        return;
    AIPathStyle style = ArtPathStyle(path);
    // Hairline strokes are widened to kMinimumStrokeWidth before outlining.
    if (style.strokePaint && style.stroke.width < kMinimumStrokeWidth) {
        style.stroke.width = kMinimumStrokeWidth;
        Exception(sAIPathStyle->SetPathStyle(path, &style));
    }
    AIReal length = 0;
    // Paths shorter than kMinimumOutlineLength are disposed; ReselectArt later skips them as
    // invalid.
    Exception(sAIPath->GetPathLength(path, &length, kLengthFlatness));
    if (length < kMinimumOutlineLength)
        Exception(sAIArt->DisposeArt(path));
}

ASInt32 JoinCodeOf(const char *joinType)
{
    for (const JoinCode &join : kJoinCodes)
        if (std::strcmp(joinType, join.tag) == 0)
            return join.code;
    return kBevelJoinCode;
}

} // namespace

ASErr PathOutline()
{
    return Protect([] {
        {
            ArtSetHolder selection;
            selection.fillSelected();
            for (AIArtHandle art : ArtSetMembers(selection.get()))
                PrepareForOutline(art);
            // Outline Stroke is reached through its menu item, which OtherPluginCall looks up by
            // name.
            Exception(OtherPluginCall(kAIOutlineStrokeMenuItem, kAIMenuCaller, kAIMenuGoSelector));
            RaiseOnCancel();
            Exception(RenewalSelectState());
            Exception(ReselectArt(selection.get()));
        }
        // After outlining, the isolated-blending flag is cleared on every selected path.
        for (AIArtHandle path : MatchingArtList({SelectedSpec(kPathArt)}))
            Exception(sAIBlendStyle->SetIsolated(path, false));
    });
}

ASErr PathOffsetAction(float offset, const char *joinType, float miterLimit)
{
    AIActionParamValueRef parameters = nullptr;
    ASErr code = Protect([&] {
        // With two or more selected paths, outer contours end clockwise and contained ones
        // alternate by depth, so a path's direction says which way the offset moves it.
        Exception(InsideOutsideTurnControl(false));
        const float d = offset == 0 ? kZeroOffsetSubstitute : offset;
        const double reach = std::fabs(d);
        for (AIArtHandle path : MatchingArtList({SelectedSpec(kPathArt)})) {
            AIRealRect bounds{};
            Exception(sAIArt->GetArtBounds(path, &bounds));
            const bool clockwise = IsClockwisePath(path);
            // Worked: a 4 × 6 candidate with an offset of 5 is kept, because 5 < 6; with an offset
            // of 6 it is removed, because 6 reaches both sides.
            const bool candidate = (!clockwise && d > 0) || (clockwise && d < 0);
            // A contour the offset would close up is removed before the host sees it.
            if (candidate && reach >= std::fabs(bounds.right - bounds.left) &&
                reach >= std::fabs(bounds.top - bounds.bottom))
                Exception(sAIArt->DisposeArt(path));
        }

        Exception(sAIActionManager->AINewActionParamValue(&parameters));
        Exception(sAIActionManager->AIActionSetReal(parameters, kOffsetKey, double(d)));
        Exception(sAIActionManager->AIActionSetReal(parameters, kMiterLimitKey, double(miterLimit)));
        // The enumerated join value goes in with an empty name; only its code is set.
        Exception(sAIActionManager->AIActionSetEnumerated(parameters, kJoinTypeKey, "", JoinCodeOf(joinType)));
        // The action is played with the dialog off, so the host takes the values above without
        // asking.
        Exception(sAIActionManager->PlayActionEvent(kAIOffsetPathAction, kDialogOff, parameters));
    });
    // The parameter value is deleted whether or not the protected block failed.
    if (parameters)
        sAIActionManager->AIDeleteActionParamValue(parameters);
    return code;
}

ASErr PlayPathfinder(ASInt32 n)
{
    return Protect([&] {
        // The 25.4 record is used when the build version is at least 25 and the host's minor
        // version is at least 4; otherwise the older record is used.
        if (BuildHostVersion() >= 25 && Frame().hostMinorVersion >= kPathfinder25_4MinorVersion)
            Exception(PlayPathfinderWithParams_25_4(n, FixedRecord<AIPathfinderData_25_4>()));
        else
            Exception(PlayPathfinderWithParams(n, FixedRecord<AIPathfinderData>()));
    });
}

ASErr PlayPathfinderWithParams(ASInt32 n, const AIPathfinderData &parameters)
{
    return RunPathfinder(n, &parameters);
}

ASErr PlayPathfinderWithParams_25_4(ASInt32 n, const AIPathfinderData_25_4 &parameters)
{
    return RunPathfinder(n, &parameters);
}

ASErr PathUnite()
{
    return PathfinderOnSelection(kPathfinderUnite, 2);
}

ASErr PathBackMinusFront()
{
    return PathfinderOnSelection(kPathfinderBackMinusFront, 0);
}

ASErr PathMerge()
{
    return PathfinderOnSelection(kPathfinderMerge, 0);
}

ASErr OtherPluginCall(const char *menuItemName, const char *caller, const char *selector)
{
    return Protect([&] {
        AIMenuMessage message{};
        ASInt32 count = 0;
        Exception(sAIMenu->CountMenuItems(&count));
        bool found = false;
        // Exact-name linear search; the loop stops at the first match and leaves that item in
        // message.menuItem.
        for (ASInt32 n = 0; n < count && !found; ++n) {
            Exception(sAIMenu->GetNthMenuItem(n, &message.menuItem));
            const char *name = nullptr;
            Exception(sAIMenu->GetMenuItemName(message.menuItem, &name));
            found = name && std::strcmp(name, menuItemName) == 0;
        }
        // A menu with no item of that name, an empty menu included, ends with
        // kToolsMenuItemNotFoundErr.
        if (!found)
            Exception(kToolsMenuItemNotFoundErr);
        SPPluginRef plugin = nullptr;
        Exception(sAIMenu->GetMenuItemPlugin(message.menuItem, &plugin));
        // The host fills the message's common data for the receiver as it sends it.
        ASErr result = kNoErr;
        // The send's own code is raised first, then the code the receiving plug-in stored in
        // result.
        Exception(sSPInterface->SendMessage(plugin, caller, selector, &message, &result));
        Exception(result);
    });
}
