// The taper: artwork prepared for printing on a tapered cylinder. The selected art is copied onto
// a new layer, checked against the unrolled band, widened and warped together with a media frame
// of the band's size by the ratio of the two diameters, framed, and the artboard fitted to the
// frame; every other layer is hidden. A failure or cancel inside the dialog's OK takes the whole
// run back through the host's undo.
#pragma once

#include <cstdint>
#include <string>

#include "hostapi/ADMTypes.h"
#include "hostapi/AIArtSet.h"
#include "hostapi/AITypes.h"

struct ToolsCommand;
extern const ToolsCommand kTaperCommand;

inline constexpr std::int32_t kTaperLayout = 39;
inline constexpr std::int32_t kTaperFrameRecomOver = 2; // the caution when the art is wider than recommended
inline constexpr const char *kTaperDialogName = "TessalineTools Taper Dialog";
inline constexpr ASInt32 kTaperDialogId = 16086;
inline constexpr const char *kTaperFrameName = "Tsl_Taper_Frame";

// The settings in the globals block, lengths in points.
struct TaperSettings {
    float diameterUpper = 226.77165f; // 80 mm
    float diameterLower = 170.07874f; // 60 mm
    float mediaHeight = 311.81104f;   // 110 mm
    float designPosition = 85.03937f; // 30 mm
};

// The values derived from the upper and lower diameters and the media height, all in single
// precision and points: slant height, circumference, recommended width, widening ratio and
// vertical distortion.
struct TaperDerived {
    float slantHeight, circumference, recommendedWidth, ratio, distortion;
};
TaperDerived DeriveTaper(float upper, float lower, float height);
// "Tsl_Taper_Frame_UUU.UU_LLL.LL_HHH.HH_PPP.PP" with the lengths in millimetres, formatted in the
// process locale (the locale kept at start-up while the dialog is open).
std::string MediaFrameName(float upper, float lower, float height, float position);

// The menu command; it shows its own failures.
void TaperMain();

// The dialog's procedures.
ASErr TaperDlgInitProc(ADMDialogRef dialog);
void TaperOKNotifyProc(ADMItemRef item, ADMNotifierRef notifier);
void DiameterUpperNotifyProc(ADMItemRef item, ADMNotifierRef notifier);
void MediaHeightNotifyProc(ADMItemRef item, ADMNotifierRef notifier);

// Reads the float preference into value; a stored value outside [minimum, maximum] gives the
// default, a failed read leaves the value as it was.
ASErr GetFloatPreferenceWithDefault(const char *key, float *value, float defaultValue, float minimum, float maximum);

// The steps of the OK procedure.
ASErr CheckObjectWidthHeight(AILayerHandle layer, AIRealRect *artBounds);
ASErr CreateTaperFrame(AILayerHandle layer, AIArtHandle *frame);
ASErr AdjustFramePosition(AIArtHandle frame, const AIRealRect &artBounds);
ASErr TaperTransform(AILayerHandle layer);
ASErr CopyObjectInGroup(AIArtSet set, AILayerHandle layer, AIArtHandle *group);
