#include "Launcher.h"

#include <cstring>

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/xrc/xmlres.h>

#include "Menus.h"
#include "hostapi/ai/UnicodeString.h"
#include "frame/Language.h"

namespace {

const LauncherAction kActions[] = {
    {"convCutline", 2, "setConvCutlineToolTip", "<kLauncherCutlineTip>"},
    {"extractFrame", 3, "setExtractFrameToolTip", "<kLauncherFrameTip>"},
    {"tessalineOutput", 4, "setTessalineOutputToolTip", "<kLauncherTslOutputTip>"},
    {"about", 5, "setAboutToolTip", "<kLauncherAboutTip>"},
    {"autoTrace", 6, "setAutoTraceToolTip", "<kLauncherAutoTraceTip>"},
    {"setting", 7, "setSettingToolTip", "<kLauncherSettingTip>"},
    {"subtract", 8, "setSubtractToolTip", "<KLauncherSubtractTip>"},
    {"plyweave", 9, "setPlyweaveToolTip", "<kCreateWhiteBlackCaptionn>"},
    {"laminaUI", 10, "setLaminaUIToolTip", "<kPlyweeveDlgCaption>"},
    {"braille", 11, "setBrailleToolTip", "<kBrailleDlgCaption>"},
    {"tsl25dOutput", 12, "set25TslDOutputToolTip", "<k25DTslOutputCaption>"},
    {"createfoil", 13, "setCreateFoilToolTip", "<kLauncherCreateFoilTip>"},
    {"swatchOpen", 14, "setSwatchOpenToolTip", "<kLauncherSwatchOpenTip>"},
    {"taper", 15, "setTaperToolTip", "<kTaperCaption>"},
    {"watermark", 16, "setWatermarkToolTip", "<kWatermarkCaption>"},
};

} // namespace

const LauncherAction *LauncherActions(std::size_t *count)
{
    *count = std::size(kActions);
    return kActions;
}

TslLauncherController::TslLauncherController(std::string nibName, std::filesystem::path bundle)
    : nibName_(std::move(nibName)), bundle_(std::move(bundle))
{
}

TslLauncherController::~TslLauncherController() = default;

std::string TslLauncherController::toolTip(const char *property)
{
    for (auto &action : kActions)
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
    for (auto &action : kActions) {
        auto *button = wxDynamicCast(view_->FindWindow(wxString::FromUTF8(action.action)), wxButton);
        if (!button)
            continue;
        button->SetToolTip(wxString::FromUTF8(toolTip(action.toolTipProperty)));
        const int number = action.buttonNumber;
        button->Bind(wxEVT_BUTTON, [number](wxCommandEvent &) { PanelWindowProc(number); });
    }
    view_->Fit();
    return view_;
}
