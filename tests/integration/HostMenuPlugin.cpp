// A plug-in written straight against the host's interface (no frame), loaded by plughost in the
// integration tests. It adds two menu items: "Host Test Draw" draws a rectangle into the current
// layer; "Host Test Ask" asks the user a yes/no question and for a file, and undoes its drawing
// when the answer is no.
#include <cstring>

#include "hostapi/AIArt.h"
#include "hostapi/AIMenu.h"
#include "hostapi/AINotifier.h"
#include "hostapi/AIPath.h"
#include "hostapi/AIUndo.h"
#include "hostapi/AIUser.h"
#include "hostapi/SPBasic.h"

namespace {

// Handles filled in by Startup; PluginMain compares a menu message's item against them to decide
// which command runs.
AIMenuItemHandle gDraw = nullptr, gAsk = nullptr;

// Acquires a suite by name and version and returns null instead of an error code when acquisition
// fails; every successful acquire is matched by a ReleaseSuite with the same name and version.
template <typename T>
const T *Suite(SPBasicSuite *basic, const char *name, ASInt32 version)
{
    const void *suite = nullptr;
    return basic->AcquireSuite(name, version, &suite) == kNoErr ? static_cast<const T *>(suite) : nullptr;
}

// Handles the interface startup message by adding both menu items and a document-opened notifier,
// and stops at the first registration error.
ASErr Startup(SPMessageData *d)
{
    auto *menu = Suite<AIMenuSuite>(d->basic, kAIMenuSuite, 1011);
    auto *notifier = Suite<AINotifierSuite>(d->basic, kAINotifierSuite, 1004);
    if (!menu || !notifier)
        return kSPSuiteNotFoundError;
    // Each item's platform data gives its group and its visible text; both items go into the same
    // group.
    AIPlatformAddMenuItemData draw{"Object Utilities", "Draw a square"};
    AIPlatformAddMenuItemData ask{"Object Utilities", "Ask and keep"};
    // The draw item asks for update messages, while the ask item stays enabled without them.
    if (ASErr e = menu->AddMenuItem(d->self, "Host Test Draw", &draw, kMenuItemWantsUpdateOption, &gDraw))
        return e;
    if (ASErr e = menu->AddMenuItem(d->self, "Host Test Ask", &ask, kMenuItemAlwaysEnabled, &gAsk))
        return e;
    AINotifierHandle opened;
    ASErr e = notifier->AddNotifier(d->self, "Host Test Opened", kAIDocumentOpenedNotifier, &opened);
    d->basic->ReleaseSuite(kAIMenuSuite, 1011);
    d->basic->ReleaseSuite(kAINotifierSuite, 1004);
    return e;
}

// Adds new path art above all other art and gives it four corner points, at (0,0), (0,72), (72,72)
// and (72,0), forming a closed 72-by-72 square.
ASErr DrawSquare(SPBasicSuite *basic)
{
    auto *art = Suite<AIArtSuite>(basic, kAIArtSuite, 1021);
    auto *path = Suite<AIPathSuite>(basic, kAIPathSuite, 1012);
    AIArtHandle square;
    if (ASErr e = art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &square))
        return e;
    // Each segment's anchor and both control points coincide, so every edge is a straight line.
    AIPathSegment segments[4] = {{{0, 0}, {0, 0}, {0, 0}, true},
                                 {{0, 72}, {0, 72}, {0, 72}, true},
                                 {{72, 72}, {72, 72}, {72, 72}, true},
                                 {{72, 0}, {72, 0}, {72, 0}, true}};
    if (ASErr e = path->SetPathSegments(square, 0, 4, segments))
        return e;
    // The closing call's result is kept until both suites are released, so a failure here still
    // releases them.
    ASErr e = path->SetPathClosed(square, true);
    basic->ReleaseSuite(kAIArtSuite, 1021);
    basic->ReleaseSuite(kAIPathSuite, 1012);
    return e;
}

// Draws the square first, then shows the save dialog; the drawing is undone when the dialog
// succeeds and the user answers no to keeping it.
ASErr AskAndKeep(SPBasicSuite *basic)
{
    auto *user = Suite<AIUserSuite>(basic, kAIUserSuite, 1019);
    auto *undo = Suite<AIUndoSuite>(basic, kAIUndoSuite, 1009);
    if (ASErr e = DrawSquare(basic))
        return e;
    SPPlatformFileReference file{};
    ASErr result = user->PutFileDialog("Save the square", "eps", "square.eps", nullptr, &file);
    if (result == kNoErr && !user->YesNoAlert("Keep the square?"))
        result = undo->UndoChanges();
    basic->ReleaseSuite(kAIUserSuite, 1019);
    basic->ReleaseSuite(kAIUndoSuite, 1009);
    // A canceled dialog also undoes the square, and the undo's result is returned in place of the
    // cancellation code.
    return result == kAICanceledError ? undo->UndoChanges() : result;
}

} // namespace

// Exported with C linkage and default visibility so the host can find the entry point by name; it
// routes each message by its caller and selector strings.
extern "C" __attribute__((visibility("default"))) ASErr PluginMain(const char *caller, const char *selector,
                                                                   void *message)
{
    auto *d = static_cast<SPMessageData *>(message);
    if (!std::strcmp(caller, kSPInterfaceCaller) && !std::strcmp(selector, kSPInterfaceStartupSelector))
        return Startup(d);
    if (!std::strcmp(caller, kAIMenuCaller)) {
        auto *m = static_cast<AIMenuMessage *>(message);
        // Update messages mark the item as checked rather than enabling or disabling it.
        if (!std::strcmp(selector, kAIMenuUpdateSelector)) {
            auto *menu = Suite<AIMenuSuite>(d->basic, kAIMenuSuite, 1011);
            menu->CheckItem(m->menuItem, true);
            d->basic->ReleaseSuite(kAIMenuSuite, 1011);
            return kNoErr;
        }
        if (m->menuItem == gDraw)
            return DrawSquare(d->basic);
        if (m->menuItem == gAsk)
            return AskAndKeep(d->basic);
    }
    // Any other caller, selector or menu item is answered with no error.
    return kNoErr;
}
