// AI Layer: the layers of the current document, listed top to bottom. Index and count calls see
// the top-level layers; sub-layers are reached through GetLayerFirstChild and GetNextLayerAtSameLevel.
#pragma once

#include "AITypes.h"

inline constexpr char kAILayerSuite[] = "AI Layer Suite";

typedef struct AILayerSuite {
    ASErr (*CountLayers)(ASInt32 *count);
    // 'IDX?' past the end.
    ASErr (*GetNthLayer)(ASInt32 n, AILayerHandle *layer);
    ASErr (*GetCurrentLayer)(AILayerHandle *layer);
    ASErr (*SetCurrentLayer)(AILayerHandle layer);
    // The first layer of the same title in pre-order; an empty handle (kNoErr) when none has it.
    ASErr (*GetLayerByTitle)(AILayerHandle *layer, const char *title);
    // A new layer "Layer N" placed relative to prep (above, below; above-all and below-all ignore
    // prep), visible, editable, printed and previewed.
    ASErr (*InsertLayer)(AILayerHandle prep, ASInt16 paintOrder, AILayerHandle *layer);
    // Removes the layer with its art and sub-layers. The last layer cannot go ('Parm').
    ASErr (*DeleteLayer)(AILayerHandle layer);
    ASErr (*GetLayerTitle)(AILayerHandle layer, const char **title);
    ASErr (*SetLayerTitle)(AILayerHandle layer, const char *title);
    ASErr (*GetLayerVisible)(AILayerHandle layer, AIBoolean *visible);
    ASErr (*SetLayerVisible)(AILayerHandle layer, AIBoolean visible);
    ASErr (*GetLayerEditable)(AILayerHandle layer, AIBoolean *editable);
    // Locks or unlocks the layer. While the document edits a group in isolation the host refuses
    // to change the state with kAIRefusedError ('PARM'); setting the state it has succeeds.
    ASErr (*SetLayerEditable)(AILayerHandle layer, AIBoolean editable);
    ASErr (*GetLayerPrinted)(AILayerHandle layer, AIBoolean *printed);
    ASErr (*SetLayerPrinted)(AILayerHandle layer, AIBoolean printed);
    ASErr (*GetLayerPreview)(AILayerHandle layer, AIBoolean *preview);
    ASErr (*SetLayerPreview)(AILayerHandle layer, AIBoolean preview);
    ASErr (*GetLayerIsTemplate)(AILayerHandle layer, AIBoolean *isTemplate);
    ASErr (*SetLayerIsTemplate)(AILayerHandle layer, AIBoolean isTemplate);
    // Sub-layers; empty handles (kNoErr) when there are none.
    ASErr (*GetLayerFirstChild)(AILayerHandle layer, AILayerHandle *child);
    ASErr (*GetLayerParent)(AILayerHandle layer, AILayerHandle *parent);
    ASErr (*GetNextLayerAtSameLevel)(AILayerHandle layer, AILayerHandle *next);
    // Selects the layer's group and every art of the layer (sub-layers included) that is neither
    // locked nor hidden; such art is skipped with its subtree. Other art keeps its state.
    ASErr (*SelectArtOnLayer)(AILayerHandle layer);
    // Deselects the layer's group and every art of the layer, sub-layers included.
    ASErr (*DeselectArtOnLayer)(AILayerHandle layer);
} AILayerSuite;
