// The layered-output plug-in's own codes, each named once: the error table
// (plugin/DialogLayouts.cpp) gives the codes with a message their text, the commands raise them
// and tell them apart. The host's codes (hostapi/) and the frame's (frame/Language.h: the
// language file) are not repeated here.
#pragma once

#include "hostapi/FourCC.h"
#include "hostapi/HostTypes.h"

enum LayeredErrorCode : ASErr {
    // The code a step raises when the user cancelled: it ends the command without an alert.
    kUserCanceled = 0x7001,
    kNotFoundError = 0x7002,
    // Also what a dialog layout number without a table row raises.
    kOutlineError = 0x7003,
    kNotSelectAreaError = 0x7005,
    kOutlineSelectPictureError = 0x7006,
    // Shown as an empty alert.
    kEmptyMessageError = 0x7007,
    // The document does not have three to five layers, all of them visible.
    kLayerCountError = 0x7008,
    kFixedOverflowError = ASErr(FourCC("SEGM")),
    // A host call that answered success without the handle it makes.
    kNoResult = ASErr(FourCC("!RES")),
    // The menu group the plug-in's item goes into is missing.
    kNoMenuGroupError = ASErr(FourCC(">MIT")),
    // A second silent code of the output: ends a run without an alert, as the cancel does.
    kSilentCancel = 129,
};
