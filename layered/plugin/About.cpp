/*
 * Opens the plug-in's about box as a modal dialog and gives its link item its own drawing and
 * click handling. The init procedure sizes the dialog, builds its items from the about layout and
 * attaches the link procedures. The link is drawn as blue underlined text, and a click passes the
 * item's text to the host to open as an address.
 */
#include "About.h"

#include "dialog/MakeDialog.h"
#include "DialogLayouts.h"
#include "PluginGlobals.h"
#include "frame/Exceptions.h"
#include "Messages.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMDialog.h"
#include "hostapi/ADMDrawer.h"
#include "hostapi/ADMItem.h"
#include "hostapi/AIURL.h"

namespace {

constexpr std::int32_t kAboutDialogId = 16054;
constexpr ASInt32 kLinkItem = 6;
constexpr ADMColor kBackgroundColour = 5;

} // namespace

ASErr goAbout(void *message)
{
    // The modal run's result is not used; goAbout returns kNoErr in every case.
    sADMDialog->Modal(static_cast<SPMessageData *>(message)->self, "About Dialog", kAboutDialogId, 0,
                      AboutPluginInitProc, nullptr);
    return kNoErr;
}

ASErr AboutPluginInitProc(ADMDialogRef dialog)
{
    const ASErr result = Protect([&] {
        const ADMRect size{0, 0, 450, 170};
        sADMDialog->SetLocalRect(dialog, &size);
        MakeDialog(dialog, kAboutLayout);
        ADMItemRef link = sADMDialog->GetItem(dialog, kLinkItem);
        sADMItem->SetNotifyProc(link, JumpURLNotifyProc);
        sADMItem->SetDrawProc(link, JumpURLDrawProc);
    });
    // A failure while building the dialog is alerted, and the procedure still returns kNoErr.
    if (result != kNoErr)
        ErrorAlert(result);
    return kNoErr;
}

void JumpURLNotifyProc(ADMItemRef item, ADMNotifierRef)
{
    Protect(
        [&] {
            char address[1024];
            sADMItem->GetText(item, address, sizeof address);
            // Ending the buffer with a null keeps the text terminated even when it fills all 1024
            // bytes.
            address[sizeof address - 1] = '\0';
            // The host refuses an address that is not http or https; nothing is shown for it.
            sAIURL->IsBrowserAvailable();
            sAIURL->OpenURL(address);
        },
        [](ASErr code) {
            if (code != kUserCanceled)
                ErrorAlert(code);
        });
}

void JumpURLDrawProc(ADMItemRef item, ADMDrawerRef drawer)
{
    ADMRect bounds{};
    sADMDrawer->GetBoundsRect(drawer, &bounds);
    sADMDrawer->SetADMColor(drawer, kBackgroundColour);
    sADMDrawer->FillRect(drawer, &bounds);
    // The fill comes first, so a hidden link shows as plain background.
    if (!sADMItem->IsVisible(item))
        return;
    char text[1024];
    sADMItem->GetText(item, text, sizeof text);
    text[sizeof text - 1] = '\0';
    const ADMRGBColor blue{0, 0, 0xFFFF};
    sADMDrawer->SetRGBColor(drawer, &blue);
    sADMDrawer->DrawTextLeft(drawer, text, &bounds);
    const ADMPoint from{bounds.left, bounds.bottom - 1};
    const ADMPoint to{sADMDrawer->GetTextWidth(drawer, text), bounds.bottom - 1};
    sADMDrawer->DrawLine(drawer, &from, &to);
}
