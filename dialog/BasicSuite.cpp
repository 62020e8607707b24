#include "BasicSuite.h"

#include <wx/colordlg.h>
#include <wx/convauto.h>
#include <wx/menu.h>

#include "BundleResources.h"
#include "SystemEnvironment.h"
#include "WxADMDialog.h"
#include "WxADMList.h"
#include "frame/Globals.h"
#include "frame/SuitePointers.h"
#include "hostapi/ai/UnicodeString.h"

namespace basicsuite {
namespace {

struct UnitsRow {
    ASInt16 rulerCode;
    ADMUnits units;
};

// The document's ruler codes and the units codes WxGetAppUnits returns for them.
constexpr UnitsRow kUnitsOfRuler[] = {{1, 2}, {2, 4}, {3, 1}, {4, 5}, {5, 3}, {6, 10}, {7, 8}};
// The units codes WxSetAppUnits takes and the ruler codes they set; 0 is never set.
constexpr UnitsRow kRulerOfUnits[] = {{3, 1}, {1, 2}, {5, 3}, {2, 4}, {4, 5}, {0, 6}, {0, 7}, {7, 8}, {0, 9}, {6, 10}};

// Workspace insets from the client display area.
constexpr int kWorkspaceInsetLeft = 4;
constexpr int kWorkspaceInsetTop = 4;
constexpr int kWorkspaceInsetRight = 12;
constexpr int kWorkspaceInsetBottom = 32;

// An alert text in the platform encoding as the host's UTF-8; a text the platform encoding
// cannot hold is decoded as the layer decodes every plug-in text, so the alert still shows it.
std::string AlertText(const char *text)
{
    const std::string platform = text ? text : "";
    ai::UnicodeString unicode;
    if (ai::UnicodeString::FromPlatform(platform, unicode) == kNoErr)
        return unicode.as_UTF8();
    return wxString(platform.c_str(), wxConvAuto()).utf8_string();
}

// The client display area as the basic suite stores it: x, y, width and height in the
// rectangle's left, top, right and bottom.
ADMRect DisplayArea()
{
    const wxRect area = wxsystem::ClientDisplayArea();
    return {area.x, area.y, area.width, area.height};
}

} // namespace

ADMUnits UnitsOfRulerCode(ASInt16 rulerCode)
{
    for (const UnitsRow &row : kUnitsOfRuler)
        if (row.rulerCode == rulerCode)
            return row.units;
    return 0;
}

ASInt16 RulerCodeOfUnits(ADMUnits units)
{
    for (const UnitsRow &row : kRulerOfUnits)
        if (row.units == units)
            return row.rulerCode;
    return 0;
}

void WxErrorAlert(const char *text)
{
    if (sAIUser)
        sAIUser->ErrorAlert(AlertText(text).c_str());
}

void WxMessageAlert(const char *text)
{
    if (sAIUser)
        sAIUser->MessageAlert(AlertText(text).c_str());
}

ASBoolean WxYesNoAlert(const char *text)
{
    return sAIUser ? sAIUser->YesNoAlert(AlertText(text).c_str()) : false;
}

// Right and bottom keep the area's width and height less the insets, as the dialogs that
// place themselves by these bounds expect.
ASBoolean WxGetWorkspaceBounds(ADMRect *bounds)
{
    ADMRect area = DisplayArea();
    area.left += kWorkspaceInsetLeft;
    area.top += kWorkspaceInsetTop;
    area.right -= kWorkspaceInsetRight;
    area.bottom -= kWorkspaceInsetBottom;
    *bounds = area;
    return true;
}

ASBoolean WxGetPaletteLayoutBounds(ADMRect *bounds)
{
    *bounds = DisplayArea();
    return true;
}

ASBoolean WxGetScreenDimensions(const ADMPoint *point, ADMRect *dimensions)
{
    WxGetWorkspaceBounds(dimensions);
    return dimensions->left <= point->h && point->h <= dimensions->right && dimensions->top <= point->v &&
           point->v <= dimensions->bottom;
}

ADMUnits WxGetAppUnits(ADMUnits)
{
    ASInt16 rulerCode = 0;
    if (!sAIDocument || sAIDocument->GetDocumentRulerUnits(&rulerCode) != kNoErr)
        return 0;
    return UnitsOfRulerCode(rulerCode);
}

// A units code without a ruler code is refused here: the host is never asked to set code 0.
ASErr WxSetAppUnits(ADMUnits, ADMUnits actualUnits)
{
    const ASInt16 rulerCode = RulerCodeOfUnits(actualUnits);
    if (rulerCode == 0)
        return kSPBadParameterError;
    if (!sAIDocument)
        return kSPSuiteNotFoundError;
    return sAIDocument->SetDocumentRulerUnits(rulerCode);
}

ASBoolean WxChooseColor(ADMPoint where, const ADMRGBColor *inColor, ADMRGBColor *outColor)
{
    wxColourData data;
    data.SetColour(wxColour(inColor->red >> 8, inColor->green >> 8, inColor->blue >> 8, wxALPHA_OPAQUE));
    wxColourDialog dialog(static_cast<wxWindow *>(Frame().dialogParent), &data);
    dialog.Move(where.h, where.v);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const wxColour chosen = dialog.GetColourData().GetColour();
    *outColor = {std::uint16_t(chosen.Red() * 256), std::uint16_t(chosen.Green() * 256),
                 std::uint16_t(chosen.Blue() * 256)};
    return true;
}

ASErr WxCreateMenu(ADMListRef *menu)
{
    *menu = WxADMList::CreatePopupMenu()->ToRef();
    return kNoErr;
}

ASErr WxDisplayMenu(ADMListRef menu, ADMDialogRef dialog, ADMPoint where)
{
    if (menu && dialog)
        WxADMList::FromRef(menu)->ADM_DisplayMenu(WxADMDialog::FromRef(dialog), where);
    return kNoErr;
}

ASErr WxDestroyMenu(ADMListRef menu)
{
    if (WxADMList *list = WxADMList::FromRef(menu); list && list->IsPopupMenu())
        WxADMList::DestroyPopupMenu(list);
    return kNoErr;
}

void WxSetPlatformCursor(SPPluginRef pluginRef, ASInt32 cursorID)
{
    wxSetCursor(LoadBundleCursor(pluginRef, cursorID));
}

} // namespace basicsuite
