// The tools plug-in's own codes, each named once: the error table (plugin/DialogLayouts.cpp) gives
// the codes with a message their text, the commands and helpers raise them and tell them apart.
// The host's codes (hostapi/) and the frame's (frame/Language.h: the language file) are not
// repeated here.
#pragma once

#include "hostapi/FourCC.h"
#include "hostapi/HostTypes.h"

enum ToolsErrorCode : ASErr {
    // The silent cancel: a cancel request, a question answered no, or the host running out of
    // memory in a pathfinder operation. Ends a command without an alert.
    kToolsUserCanceledErr = 0x7001,
    // A pop-up menu or dialog layout number without a table row.
    kToolsUnknownErr = 0x7002,
    // No menu item has the name a plug-in call was given.
    kToolsMenuItemNotFoundErr = 0x7003,
    // A selected art of a kind the normalisation cannot turn into paths.
    kImpossibleArtErr = 0x7005,
    kImpossibleArt2Err = 0x7006,
    // A placed image among the watermark's art.
    kWatermarkPlacedArtError = 0x7007,
    // Placed art among the taper's art.
    kTaperPlacedArtError = 0x7008,
    // No printable art: the bounds of the art truncate to the zero rectangle.
    kNoPrintableArtError = 0x7009,
    kInternetConnectError = 0x700A,
    kNotSpecialLayerError = 0x700B,
    // A gradient that mixes a custom colour in a way the rules do not allow.
    kNotGradientSpecialLayerError = 0x700C,
    // The document has more than one artboard.
    kMultipleArtboardsError = 0x700E,
    // The taper's frame is wider than the cylinder's circumference.
    kTaperFrameOverError = 0x700F,
    // The document is in isolation mode.
    kInIsolationError = 0x7010,
    // The watermark document has too few layers.
    kWatermarkLayerCountError = 0x7011,
    kHotFolderNotFoundError = 0x7012,
    kWatermarkNotWhiteError = 0x7013,
    kWatermarkStrokedError = 0x7014,
    kWatermarkEffectsError = 0x7015,
    // Every selected art is on a non-printing layer.
    kAllPrintOffError = 0x7016,
    // Every candidate is an open path.
    kAllOpenPathError = 0x7017,
    // A name a run makes does not fit its buffer.
    kNameTooLongError = 0x7018,
    // A second silent code of the outputs: ends a run without an alert, as the cancel does.
    kToolsSilentCancelErr = 129,
    // The menu group the plug-in's items go into is missing.
    kNoMenuGroupError = ASErr(FourCC(">MIT")),
};
