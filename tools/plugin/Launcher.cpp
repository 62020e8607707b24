#include "Launcher.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/window.h>
#include <wx/xrc/xmlres.h>

#include "Commands.h"
#include "dialog/LayerVariant.h"
#include "Common/PluginMain.h"
#include "Menus.h"
#include "PluginGlobals.h"
#include "frame/Exceptions.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/AIContext.h"
#include "hostapi/AIPanel.h"
#include "hostapi/SPPlugins.h"
#include "hostapi/ai/UnicodeString.h"
#include "kit/SharedMenu.h"
#include "tools/helpers/PathOperations.h"

namespace {

// The buttons that run the items of plug-ins outside this one, by the item's name.
struct OtherPluginButton {
    LauncherAction action;
    const char *itemName;
};
const OtherPluginButton kOtherPluginButtons[] = {
    {{"autoTrace", 6, "setAutoTraceToolTip", "<kLauncherAutoTraceTip>"}, "Tessaline Trace"},
    {{"laminaUI", 10, "setLaminaUIToolTip", "<kPlyweeveDlgCaption>"}, "Tessaline Lamina"},
    {{"createfoil", 13, "setCreateFoilToolTip", "<kLauncherCreateFoilTip>"}, "Tessaline Create a Foil"},
    {{"swatchOpen", 14, "setSwatchOpenToolTip", "<kLauncherSwatchOpenTip>"}, "Tessaline Open a Foil Pattern"},
};

const std::vector<LauncherAction> &Actions()
{
    static const std::vector<LauncherAction> actions = [] {
        std::vector<LauncherAction> all;
        for (const ToolsCommand *command : ToolsCommands())
            if (command->button.buttonNumber != 0)
                all.push_back(command->button);
        for (const OtherPluginButton &other : kOtherPluginButtons)
            all.push_back(other.action);
        std::stable_sort(all.begin(), all.end(), [](const LauncherAction &a, const LauncherAction &b) {
            return a.buttonNumber < b.buttonNumber;
        });
        return all;
    }();
    return actions;
}

std::unique_ptr<TslLauncherController> sLauncher;

bool LauncherShown()
{
    AIBoolean shown = false;
    if (g->launcherPanel)
        sAIPanel->IsShown(g->launcherPanel, &shown);
    return shown;
}

// A button's picture: "launcher-N.png" in the bundle's resources, "launcher-N-d.png" where the
// dark appearance is in effect and the bundle has it. An empty bitmap when there is none: the
// button then shows its label.
wxBitmap ButtonPicture(const std::filesystem::path &resources, int buttonNumber)
{
    const std::string name = "launcher-" + std::to_string(buttonNumber);
    std::vector<std::filesystem::path> files;
    if (DarkAppearanceInEffect())
        files.push_back(resources / (name + "-d.png"));
    files.push_back(resources / (name + ".png"));
    for (auto &file : files) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec))
            continue;
        wxLogNull quiet; // a file that is no PNG falls back like a missing one
        wxImage image;
        if (image.LoadFile(wxString::FromUTF8(file.string()), wxBITMAP_TYPE_PNG))
            return wxBitmap(image);
    }
    return {};
}

// A picture button in the place of the view's text button, with its name and id. GTK shows a
// picture only in a button made for one: a text button given a picture and an empty label shows
// nothing.
wxButton *PictureButtonInPlaceOf(wxButton *button, const wxBitmap &picture)
{
    auto *pictured = new wxBitmapButton(button->GetParent(), button->GetId(), picture, button->GetPosition(),
                                        wxDefaultSize, wxBU_EXACTFIT, wxDefaultValidator, button->GetName());
    if (wxSizer *sizer = button->GetContainingSizer())
        sizer->Replace(button, pictured);
    pictured->MoveAfterInTabOrder(button);
    button->Destroy();
    return pictured;
}

} // namespace

std::span<const LauncherAction> LauncherActions()
{
    return Actions();
}

TslLauncherController::TslLauncherController(std::string nibName, std::filesystem::path bundle)
    : nibName_(std::move(nibName)), bundle_(std::move(bundle))
{
}

TslLauncherController::~TslLauncherController() = default;

std::string TslLauncherController::toolTip(const char *property)
{
    for (auto &action : Actions())
        if (std::strcmp(action.toolTipProperty, property) == 0) {
            // The message comes in the platform encoding; the toolkit takes UTF-8.
            ai::UnicodeString text;
            const char *message = Tag2Msg(action.toolTipTag);
            return ai::UnicodeString::FromPlatform(message, text) == kNoErr ? text.as_UTF8() : message;
        }
    return {};
}

wxWindow *TslLauncherController::view(wxWindow *parent)
{
    if (view_ || !parent)
        return view_;
    const auto file = bundle_ / "Contents" / "Resources" / (nibName_ + ".xrc");
    // Resources of its own, so nothing the host or the other plug-in loads can clash.
    resources_ = std::make_unique<wxXmlResource>(wxXRC_USE_LOCALE);
    resources_->InitAllHandlers();
    if (!resources_->Load(wxString::FromUTF8(file.string())))
        return nullptr;
    view_ = resources_->LoadPanel(parent, wxString::FromUTF8(nibName_));
    if (!view_)
        return nullptr;
    const auto pictures = bundle_ / "Contents" / "Resources";
    std::vector<wxButton *> buttons;
    for (auto &action : Actions()) {
        auto *button = wxDynamicCast(view_->FindWindow(wxString::FromUTF8(action.action)), wxButton);
        if (!button)
            continue;
        const int number = action.buttonNumber;
        if (const wxBitmap picture = ButtonPicture(pictures, number); picture.IsOk())
            button = PictureButtonInPlaceOf(button, picture);
        button->SetToolTip(wxString::FromUTF8(toolTip(action.toolTipProperty)));
        button->Bind(wxEVT_BUTTON, [number](wxCommandEvent &) { PanelWindowProc(number); });
        buttons.push_back(button);
    }
    // Every button as large as the largest, so the rows lie evenly.
    wxSize cell;
    for (auto *button : buttons)
        cell.IncTo(button->GetBestSize());
    for (auto *button : buttons)
        button->SetMinSize(cell);
    view_->Fit();
    return view_;
}

void CreateLauncherDialog(void *)
{
    CreateLauncherPanel();
}

ASErr CreateLauncherPanel()
{
    AIAppContextHandle context = nullptr;
    ASErr result = Protect([&] {
        // Never released: the panel's buttons call the suites outside host messages.
        acquireSuites(g->basic);
        Exception(sAIContext->PushAppContext(g->pluginRef, &context));
        if (!g->pluginAccess)
            sSPAccess->AcquirePlugin(g->pluginRef, &g->pluginAccess);
        const std::string title = ItemText("<kLauncherDlgCaption>");
        Exception(sAIPanel->Create(g->pluginRef, "TessalineTools Launcher Dialog", title.c_str(), 1,
                                   AISize{210, 57}, false, nullptr, nullptr, &g->launcherPanel));
        AIPanelPlatformWindow window = nullptr;
        Exception(sAIPanel->GetPlatformWindow(g->launcherPanel, &window));

        SPPlatformFileReference bundle{};
        Exception(sSPPlugins->GetPluginFileReference(g->pluginRef, &bundle));
        sLauncher = std::make_unique<TslLauncherController>("View", bundle.path);
        // Without a window system the panel has no window; the controller then shows nothing.
        if (auto *panelView = static_cast<wxWindow *>(window)) {
            wxWindow *view = sLauncher->view(panelView);
            panelView->SetSize(view ? view->GetSize() : wxSize(0, 0));
        }
    });
    if (context)
        sAIContext->PopAppContext(context);
    return result;
}

void PanelWindowProc(int buttonNumber)
{
    AIMenuMessage message{};
    message.d.self = g->pluginRef;
    message.d.basic = g->basic;
    message.d.globals = g;
    AIAppContextHandle context = nullptr;
    if (sAIContext->PushAppContext(g->pluginRef, &context) != kNoErr)
        context = nullptr;
    // The context is popped on every way out, a failing command included.
    Protect([&] {
        for (auto &other : kOtherPluginButtons)
            if (other.action.buttonNumber == buttonNumber) {
                OtherPluginCall(other.itemName, kAIMenuCaller, kAIMenuGoSelector);
                return;
            }
        if (const ToolsCommand *command = CommandOfButton(buttonNumber)) {
            message.menuItem = CommandItem(*command);
            goMenu(&message);
        }
    });
    if (context)
        sAIContext->PopAppContext(context);
}

void DestroyLauncherPanel()
{
    if (g->launcherPanel) {
        sAIPanel->Destroy(g->launcherPanel);
        g->launcherPanel = nullptr;
    }
    sLauncher.reset();
    // The access taken with the panel kept the plug-in loaded while its buttons could call it.
    if (g->pluginAccess) {
        sSPAccess->ReleasePlugin(g->pluginAccess);
        g->pluginAccess = nullptr;
    }
}

void ToggleLauncher()
{
    if (g->launcherPanel)
        sAIPanel->Show(g->launcherPanel, !LauncherShown());
}

void UpdateLauncherItem(AIMenuItemHandle item)
{
    sAIMenu->CheckItem(item, LauncherShown());
}

constinit const ToolsCommand kLauncherCommand{
    .itemName = "Tessaline Launcher",
    .textTag = "<kLauncherDlgCaption>",
    .place = MenuPlace::ToolPalettes,
    .run = ToggleLauncher,
    .update = UpdateLauncherItem,
};
