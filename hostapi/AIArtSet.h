// AI Art Set: ordered lists of art handles. Sets built by the host list art in pre-order, layers
// top to bottom, each container before its members, members front to back. A layer group is
// listed by the selected and matching sets only while its own selected mark is set (then before
// the layer's art), and always first by LayerArtSet.
#pragma once

#include "AITypes.h"

inline constexpr char kAIArtSetSuite[] = "AI Art Set Suite";

typedef struct AIArtSpec {
    ASInt16 type;      // an AIArtType, or kAnyArtType
    ASInt32 whichAttr; // AIArtUserAttr bits to test
    ASInt32 attr;      // their required values
} AIArtSpec;

constexpr ASInt16 kAnyArtType = -1;

typedef struct AIArtSetSuite {
    ASErr (*NewArtSet)(AIArtSet *set);
    // Frees the set and clears *set. 'STAL' for a set the host does not know.
    ASErr (*DisposeArtSet)(AIArtSet *set);
    ASErr (*CountArtSet)(AIArtSet set, std::size_t *count);
    // 'IDX?' past the end.
    ASErr (*IndexArtSet)(AIArtSet set, std::size_t index, AIArtHandle *art);
    // Replaces the contents with every selected art, a selected layer group before its art.
    ASErr (*SelectedArtSet)(AIArtSet set);
    // Replaces the contents with every art that meets one of the specs (a layer group only while
    // it is selected).
    ASErr (*MatchingArtSet)(const AIArtSpec *specs, ASInt16 numSpecs, AIArtSet set);
    // Replaces the contents with the layer's group followed by its top-level members.
    ASErr (*LayerArtSet)(AILayerHandle layer, AIArtSet set);
    // Appends the art unless the set holds it already.
    ASErr (*AddArtToArtSet)(AIArtSet set, AIArtHandle art);
    // 'NFND' when the set does not hold it.
    ASErr (*RemoveArtFromArtSet)(AIArtSet set, AIArtHandle art);
    ASErr (*ClearArtSet)(AIArtSet set);
} AIArtSetSuite;
