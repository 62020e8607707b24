// AI Art: the art tree of the current document. Members of a container are listed front to back
// (the first child is painted last, on top). A layer's art hangs under its layer group.
#pragma once

#include "AITypes.h"

inline constexpr char kAIArtSuite[] = "AI Art Suite";

// GetArtTransformBounds flags.
enum AIBoundsFlags : ASInt32 {
    kNoStrokeBounds = 0,
    kWStrokeBounds = 0x1, // include half the stroke width of stroked paths
    kVisibleBounds = 0x2, // leave out hidden members (always so for containers)
};

typedef struct AIArtSuite {
    // A new empty art of the type placed relative to prep (AIPaintOrder). Groups, paths,
    // compound paths, text frames, placed, raster, symbol, plug-in, mesh and opaque kinds may be
    // made. 'Parm' for a bad type or order, 'STAL' for a stale prep, 'DOC?' without a document.
    ASErr (*NewArt)(ASInt16 type, ASInt16 paintOrder, AIArtHandle prep, AIArtHandle *newArt);
    // Removes the art and its subtree; its handle and its members' handles become stale. A layer
    // group cannot be disposed ('Parm').
    ASErr (*DisposeArt)(AIArtHandle art);
    // Moves the art (with its subtree) relative to prep. 'Parm' when prep lies inside the art.
    ASErr (*ReorderArt)(AIArtHandle art, ASInt16 paintOrder, AIArtHandle prep);
    // A deep copy of the art placed relative to prep, in prep's document. A copy of a layer's
    // group is an ordinary group named after the layer (when the group has no name of its own).
    ASErr (*DuplicateArt)(AIArtHandle art, ASInt16 paintOrder, AIArtHandle prep, AIArtHandle *newArt);
    // The layer's group. 'STAL' for a stale layer.
    ASErr (*GetFirstArtOfLayer)(AILayerHandle layer, AIArtHandle *art);
    ASErr (*GetLayerOfArt)(AIArtHandle art, AILayerHandle *layer);
    ASErr (*GetArtType)(AIArtHandle art, ASInt16 *type);
    // The attributes in whichAttr (AIArtUserAttr bits); kArtFullySelected and kArtPartOfSelection
    // are computed from the members.
    ASErr (*GetArtUserAttr)(AIArtHandle art, ASInt32 whichAttr, ASInt32 *attr);
    // Sets the bits of whichAttr to those of attr. Selecting or deselecting a container does the
    // same to every member; a layer group's selected mark is its own (its art keeps its state).
    ASErr (*SetArtUserAttr)(AIArtHandle art, ASInt32 whichAttr, ASInt32 attr);
    // Relatives; the answer is an empty handle when there is none (still kNoErr).
    ASErr (*GetArtParent)(AIArtHandle art, AIArtHandle *parent);
    ASErr (*GetArtFirstChild)(AIArtHandle art, AIArtHandle *child);
    ASErr (*GetArtLastChild)(AIArtHandle art, AIArtHandle *child);
    ASErr (*GetArtSibling)(AIArtHandle art, AIArtHandle *sibling);
    ASErr (*GetArtPriorSibling)(AIArtHandle art, AIArtHandle *sibling);
    // Tight curve bounds without the stroke. An art that measures nothing gives the zero rectangle.
    ASErr (*GetArtBounds)(AIArtHandle art, AIRealRect *bounds);
    // Bounds after the matrix (none: identity), with the AIBoundsFlags.
    ASErr (*GetArtTransformBounds)(AIArtHandle art, const AIRealMatrix *matrix, ASInt32 flags, AIRealRect *bounds);
    // True when the art exists in the current document, or in any open document when
    // searchAllDocuments is set.
    AIBoolean (*ValidArt)(AIArtHandle art, AIBoolean searchAllDocuments);
    // The art's name (UTF-8); *isDefault is set when the art has no name of its own, in which case
    // *name is its kind's name. The text lives until the art changes.
    ASErr (*GetArtName)(AIArtHandle art, const char **name, AIBoolean *isDefault);
    ASErr (*SetArtName)(AIArtHandle art, const char *name);
} AIArtSuite;
