// The white and black backing layers: directly below the document's top layer the command inserts
// one, two or three layers titled "white" and "black", each holding a filled rectangle over the
// bounds of all art on the visible layers, so that a print on transparent media gets its backing.
#pragma once

#include <cstdint>

#include "hostapi/ADMTypes.h"

struct ToolsCommand;
extern const ToolsCommand kWhiteBlackLayersCommand;

inline constexpr std::int32_t kLayerSelectLayout = 36;

// The settings in the globals block: the stack the dialog last chose, kept for the session.
struct WhiteBlackSettings {
    std::int16_t mode = 2;
};

// The command: asks for the stack in the "TessalineTools LayerSelect Dialog" and builds it when
// the user presses OK. A document with fewer than two visible layers is refused with
// kAINoDocumentError.
void PlyweaveMain();

ASErr LayerSelectDlgInitProc(ADMDialogRef dialog);
// The three radios: the clicked one's stack becomes the mode, kept until the host quits.
void LayerSelectNotifyProc(ADMItemRef item, ADMNotifierRef notifier);
// OK: builds the layers of the chosen stack.
void PlyweaveMainNotifyProc(ADMItemRef item, ADMNotifierRef notifier);
