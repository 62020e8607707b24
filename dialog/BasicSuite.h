// The operations of the "ADM Basic Suite" table, private to that suite: host alerts, screen and
// workspace bounds, the document's ruler units, the colour chooser, pop-up menus and the platform
// cursor.
#pragma once

#include "hostapi/ADMBasic.h"

namespace basicsuite {

void WxErrorAlert(const char *text);
void WxMessageAlert(const char *text);
ASBoolean WxGetScreenDimensions(const ADMPoint *point, ADMRect *dimensions);
ASBoolean WxChooseColor(ADMPoint where, const ADMRGBColor *inColor, ADMRGBColor *outColor);
ASErr WxSetAppUnits(ADMUnits appUnits, ADMUnits actualUnits);
ADMUnits WxGetAppUnits(ADMUnits appUnits);
ASBoolean WxGetWorkspaceBounds(ADMRect *bounds);
ASBoolean WxGetPaletteLayoutBounds(ADMRect *bounds);
ASErr WxCreateMenu(ADMListRef *menu);
ASErr WxDisplayMenu(ADMListRef menu, ADMDialogRef dialog, ADMPoint where);
ASErr WxDestroyMenu(ADMListRef menu);
ASBoolean WxYesNoAlert(const char *text);
void WxSetPlatformCursor(SPPluginRef pluginRef, ASInt32 cursorID);

// The conversions between the host document's ruler codes and the layer's units codes; a code
// without a row gives 0.
ADMUnits UnitsOfRulerCode(ASInt16 rulerCode);
ASInt16 RulerCodeOfUnits(ADMUnits units);

} // namespace basicsuite
