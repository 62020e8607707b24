/*
 * Shows the about box, both from the host's about message and from the menu item, and handles its
 * two buttons. AboutPluginInitProc fills in the version text and the stored state of the
 * online-info check, and sends both buttons to ButtonNotifyProc. OK writes the check into
 * Frame().onlineInfo and the preferences. The info button runs CallOnlineInfo, which checks the
 * system version, builds the client's path beside the plug-in bundle and its argument string, then
 * launches it. The descriptor at the end ties this to the command list: its menu row, launcher
 * button 5, its dialog row, and the defaults that the stored preference is read over.
 */
#include "About.h"

#include <cstdio>
#include <cstring>

#include "frame/Exceptions.h"
#include "frame/Globals.h"
#include "Commands.h"
#include "Preferences.h"
#include "Messages.h"
#include "dialog/MakeDialog.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMDialog.h"
#include "hostapi/ADMItem.h"
#include "hostapi/ADMNotifier.h"
#include "hostapi/ai/FilePath.h"
#include "hostapi/ai/UnicodeString.h"

#include "platform/launch/ApplicationLauncher.h"
#include "platform/system/SystemVersion.h"

namespace {

constexpr const char *kVersionText = "1.18.0";
constexpr const char *kClientVersion = "1.18.0.0";
constexpr const char *kProductNumber = "3002";
constexpr const char *kClientBundle = "Newsvane.app";
constexpr std::int32_t kAboutDialogId = 16050;
constexpr std::int32_t kFirstSystemWithClient = 0x1040; // 10.4

constexpr const char *kAboutDialogName = "About Dialog";
constexpr const char *kOnlineInfoKey = "OnlineInfoCheck";

// These ids match the first field of the rows in kAboutItems; items 2 and 6 are static texts that
// no code here touches.
enum AboutItem : ASInt32 { kOkItem = 1, kOnlineInfoButton = 3, kOnlineInfoCheck = 4, kVersionItem = 5 };

// Whether the system is too old for the information client; a failed query counts as not old.
bool SystemTooOld()
{
    std::int32_t version = 0;
    return GestaltSystemVersion(&version) == kNoErr && version < kFirstSystemWithClient;
}

} // namespace

// The key joins the host's major version and its language name; for example host 24 in JAPANESE
// gives "…:AI24:JAPANESE" and "-L:ja". The fields are tab-separated, and an automatic start puts
// "-N" in front of them.
std::string OnlineInfoArguments(bool automaticStart)
{
    char key[128];
    std::snprintf(key, sizeof key, "TessalinePlugin:AI%d:%s", int(Frame().hostMajorVersion), Frame().languageName);
    // Only the exact name "JAPANESE" gives "ja"; every other language gives "en".
    const char *language = std::strcmp(Frame().languageName, "JAPANESE") == 0 ? "ja" : "en";
    char arguments[512];
    std::snprintf(arguments, sizeof arguments, automaticStart ? "-N\t-P:%s\t-S:%s\t-V:%s\t-L:%s" : "-P:%s\t-S:%s\t-V:%s\t-L:%s",
                  kProductNumber, key, kClientVersion, language);
    return arguments;
}

// The plug-in reference comes from the host's message, so this opens the same modal as AboutMain.
// It returns kNoErr whatever the modal returns.
ASErr goAbout(void *message)
{
    sADMDialog->Modal(static_cast<SPMessageData *>(message)->self, kAboutDialogName, kAboutDialogId, 0,
                      AboutPluginInitProc, nullptr);
    return kNoErr;
}

void AboutMain()
{
    sADMDialog->Modal(Frame().pluginRef, kAboutDialogName, kAboutDialogId, 0, AboutPluginInitProc, nullptr);
}

ASErr AboutPluginInitProc(ADMDialogRef dialog)
{
    // A failure during setup is shown as an alert but kNoErr is still returned, so the box opens
    // with whatever was set before the failure.
    ASErr result = Protect([&] {
        MakeDialog(dialog, kAboutLayout);
        sADMItem->SetText(sADMDialog->GetItem(dialog, kVersionItem), kVersionText);
        sADMItem->SetBooleanValue(sADMDialog->GetItem(dialog, kOnlineInfoCheck), Frame().onlineInfo);
        // On a too-old system both items are disabled, but they still get their notify procs
        // below.
        if (SystemTooOld()) {
            sADMItem->Enable(sADMDialog->GetItem(dialog, kOnlineInfoButton), false);
            sADMItem->Enable(sADMDialog->GetItem(dialog, kOnlineInfoCheck), false);
        }
        sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, kOnlineInfoButton), ButtonNotifyProc);
        sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, kOkItem), ButtonNotifyProc);
        // The toolkit would focus the topmost button, whose press Return would then start the
        // client; OK, the default item, takes the focus so that Return closes the box.
        sADMItem->Activate(sADMDialog->GetItem(dialog, kOkItem), true);
    });
    if (result != kNoErr)
        ErrorAlert(result);
    return kNoErr;
}

void ButtonNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    // The item's standard handling runs first; only a change made by the user goes on to the
    // command code.
    sADMItem->DefaultNotify(item, notifier);
    if (!sADMNotifier->IsNotifierType(notifier, kADMUserChangedNotifier))
        return;
    // A notify proc has no code to return, so a failure is shown here as an alert.
    Protect(
        [&] {
            const ASInt32 id = sADMItem->GetID(item);
            if (id == kOkItem) {
                ADMDialogRef dialog = sADMItem->GetDialog(item);
                // The check is read only when OK is pressed, so a box closed any other way leaves
                // both the global and the stored preference unchanged.
                Frame().onlineInfo = sADMItem->GetBooleanValue(sADMDialog->GetItem(dialog, kOnlineInfoCheck)) ? 1 : 0;
                Exception(PutBooleanPreference(kOnlineInfoKey, Frame().onlineInfo));
            } else if (id == kOnlineInfoButton) {
                // Flag 0 is a manual start, so the arguments get no "-N".
                Exception(CallOnlineInfo(0));
            }
        },
        [](ASErr code) { ErrorAlert(code); });
}

// Unlike SystemTooOld, a failed version query here is returned as an error, and a system that is
// too old returns kNoErr without launching anything.
ASErr CallOnlineInfo(int flag)
{
    return Protect([&] {
        // A failed version query is reported: nothing can be started on a system that cannot say
        // what it is.
        std::int32_t version = 0;
        Exception(GestaltSystemVersion(&version));
        if (version < kFirstSystemWithClient)
            return;
        char path[1024];
        Exception(GetFullPathFromPluginFolderAndName(path));
        const std::string arguments = OnlineInfoArguments(flag == 1);
        Exception(LaunchTheFile(path, arguments.c_str()));
    });
}

ASErr GetFullPathFromPluginFolderAndName(char (&path)[1024])
{
    return Protect([&] {
        SPPlatformFileReference reference{};
        Exception(sSPPlugins->GetPluginFileReference(Frame().pluginRef, &reference));
        char platform[1024];
        Exception(ConvertText(kConvertToPlatform, reference.path, platform, sizeof platform));
        // For example, "/A/B/Tools.plugin" has its last slash at index 4, so folderLength is 5 and
        // the result is "/A/B/" followed by the bundle name. Without a slash the result is the
        // bundle name alone.
        char *slash = std::strrchr(platform, '/');
        const std::size_t folderLength = slash ? std::size_t(slash - platform + 1) : 0;
        // The +1 leaves room for the terminator; a path that is too long fails before anything is
        // written into path.
        if (folderLength + std::strlen(kClientBundle) + 1 > sizeof path)
            Exception(kSPBadParameterError);
        std::memcpy(path, platform, folderLength);
        std::strcpy(path + folderLength, kClientBundle);
    });
}

ASErr LaunchTheFile(const char *applicationPath, const char *arguments)
{
    return Protect([&] {
        // The path names a file: back to UTF-8 before the system sees it.
        char utf8[4096];
        Exception(ConvertText(kConvertToUTF8, applicationPath, utf8, sizeof utf8));
        // The path check runs on every system. Only an osKind of 2 then goes on to open the
        // application; any other value returns kNoErr.
        Exception(CheckApplicationPath(utf8));
        if (Frame().osKind != 2)
            return;
        Exception(OpenApplication(LaunchRequest{utf8, arguments, Frame().launchHidden != 0}));
    });
}

namespace {

using namespace item_type;

// Texts in angle brackets are message tags; the ids are the AboutItem values that the init and
// notify procs look up.
const DialogItemLayout kAboutItems[] = {
    {1, 394, 218, 86, 20, push, "<kOKButton>", 0, 0},
    {2, 100, 58, 200, 16, statictext, "Korvane TessalineTools Ver", 2, kKeepWidth},
    {5, 302, 58, 164, 16, statictext, "Version", 0, kKeepWidth},
    {6, 20, 89, 460, 35, statictext, "Print preparation tools for UV and specialty printers.", 1, 0},
    {3, 130, 125, 240, 20, push, "<kAboutOnlineInfoButton>", 0, 0},
    {4, 30, 155, 420, 15, check, "<kOnlineInfoCheckCheckBox>", 0, 0},
    {kEndOfLayout, 0, 0, 0, 0, "", "", 0, 0},
};

// This row pairs kAboutLayout with the name and id passed to Modal, so MakeDialog finds it in the
// merged dialog table.
const DialogTableRow kAboutDialogs[] = {
    {kAboutLayout, kAboutDialogName, kAboutDialogId, "<kAboutDlgCaption>", 500, 250, kAboutItems},
};

// The information client starts at application start unless the box's check is stored off.
void SetAboutDefaults()
{
    Frame().onlineInfo = 1;
}

void ReadAboutPreferences()
{
    GetBooleanPreference(kOnlineInfoKey, &Frame().onlineInfo);
}

} // namespace

// Button number 5 is how CommandOfButton sends the launcher's "about" button to this command.
constinit const ToolsCommand kAboutCommand{
    .itemName = "Tessaline About",
    .textTag = "<kAboutMenuText>",
    .run = AboutMain,
    .button = {"about", 5, "setAboutToolTip", "<kLauncherAboutTip>"},
    .dialogs = kAboutDialogs,
    .setDefaults = SetAboutDefaults,
    .readPreferences = ReadAboutPreferences,
};
