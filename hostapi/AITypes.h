// Handles, geometry and paint records shared by the host's art, layer and document suites.
#pragma once

#include "HostTypes.h"

// Opaque handles. The host hands out stable ids: a handle stays the same across undo, and a
// handle whose object no longer exists is refused with kAIStaleHandleError, never followed.
typedef struct _t_AIArt *AIArtHandle;
typedef struct _t_AILayer *AILayerHandle;
typedef struct _t_AIDocument *AIDocumentHandle;
typedef struct _t_AIArtSet *AIArtSet;
typedef struct _t_AICustomColor *AICustomColorHandle;
typedef struct _t_AIGradient *AIGradientHandle;
typedef struct _t_AIPattern *AIPatternHandle;
typedef struct _t_AISwatchList *AISwatchListRef;
typedef struct _t_AISwatch *AISwatchRef;

constexpr ASErr kAIStaleHandleError = ASErr(FourCC("STAL")); // a handle whose object no longer exists
constexpr ASErr kAIBadArtTypeError = ASErr(FourCC("TYP?"));  // the art is of the wrong kind for the call
constexpr ASErr kAINoDocumentError = ASErr(FourCC("DOC?"));  // the call needs a current document
constexpr ASErr kAIIndexError = ASErr(FourCC("IDX?"));       // an index past the end of a list
constexpr ASErr kAINotFoundError = ASErr(FourCC("NFND"));    // nothing of that name
constexpr ASErr kAICanceledError = ASErr(FourCC("STOP"));    // the user cancelled
constexpr ASErr kAIRefusedError = ASErr(FourCC("PARM"));     // the application refuses the change in its present state
constexpr ASErr kAITextNotUTF8Error = ASErr(FourCC("UTF8")); // a title or name that is not well-formed UTF-8

typedef struct AIRealPoint {
    AIReal h, v;
} AIRealPoint;

// Art rectangles: points, y grows upwards, so top >= bottom when not empty.
typedef struct AIRealRect {
    AIReal left, top, right, bottom;
} AIRealRect;

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
typedef struct AIRealMatrix {
    AIReal a, b, c, d, tx, ty;
} AIRealMatrix;

// Art kinds.
enum AIArtType : ASInt16 {
    kUnknownArt = 0,
    kGroupArt = 1,
    kPathArt = 2,
    kCompoundPathArt = 3,
    kTextFrameArt = 4,
    kPlacedArt = 5,
    kMysteryPathArt = 6,
    kRasterArt = 7,
    kPluginArt = 8,
    kMeshArt = 9,
    kSymbolArt = 10,
    kForeignArt = 11,
    kChartArt = 12,
    // Repeat and symmetry art: live copies of source art arranged by the application. This
    // host keeps them as opaque kinds, measured and drawn by their stored bounds.
    kRadialRepeatArt = 17,
    kGridRepeatArt = 18,
    kMirrorRepeatArt = 19,
    kConcentricRepeatArt = 20,
};

// Paint order of a new or moved art relative to a prepositioned art.
enum AIPaintOrder : ASInt16 {
    kPlaceAbove = 1,        // in front of the art, same parent
    kPlaceBelow = 2,        // behind the art, same parent
    kPlaceInsideOnTop = 3,  // first (frontmost) member of the group
    kPlaceInsideOnBottom = 4, // last (backmost) member of the group
    kPlaceAboveAll = 5,     // layers: above every layer
    kPlaceBelowAll = 6,     // layers: below every layer
};

// User attributes of an art.
enum AIArtUserAttr : ASInt32 {
    kArtSelected = 0x1,
    kArtLocked = 0x2,
    kArtHidden = 0x4,
    kArtFullySelected = 0x8,
    kArtPartOfSelection = 0x10, // read only: a member of this art is selected
};

// Colours.
enum AIColorTag : ASInt16 {
    kGrayColor = 0,
    kFourColor = 1, // CMYK
    kPattern = 2,
    kCustomColor = 3,
    kGradient = 4,
    kThreeColor = 5, // RGB
    kNoneColor = 6,
};

typedef struct AIGrayColorStyle {
    AIReal gray; // 0 white .. 1 black
} AIGrayColorStyle;
typedef struct AIFourColorStyle {
    AIReal cyan, magenta, yellow, black; // 0..1
} AIFourColorStyle;
typedef struct AIThreeColorStyle {
    AIReal red, green, blue; // 0..1
} AIThreeColorStyle;
typedef struct AICustomColorStyle {
    AICustomColorHandle color;
    AIReal tint; // 0 full colour .. 1 white
} AICustomColorStyle;
typedef struct AIGradientStyle {
    AIGradientHandle gradient;
    AIRealPoint gradientOrigin;
    AIReal gradientAngle;
    AIReal gradientLength;
    AIRealMatrix matrix;
    AIReal hiliteAngle;
    AIReal hiliteLength;
} AIGradientStyle;
typedef struct AIPatternStyle {
    AIPatternHandle pattern;
    AIReal shiftDist, shiftAngle;
    AIRealPoint scale;
    AIReal rotate;
    AIBoolean reflect;
    AIReal reflectAngle;
    AIReal shearAngle, shearAxis;
    AIRealMatrix transform;
} AIPatternStyle;

typedef struct AIColor {
    ASInt16 kind; // AIColorTag
    union {
        AIGrayColorStyle g;
        AIFourColorStyle f;
        AIThreeColorStyle rgb;
        AICustomColorStyle c;
        AIGradientStyle b;
        AIPatternStyle p;
    } c;
} AIColor;

// One anchor of a path with its two bezier handles ("in" before the anchor, "out" after it).
typedef struct AIPathSegment {
    AIRealPoint p, in, out;
    AIBoolean corner;
} AIPathSegment;

constexpr int kMaxDashComponents = 6;

typedef struct AIFillStyle {
    AIColor color;
    AIBoolean overprint;
} AIFillStyle;

enum AILineCap : ASInt16 { kAIButtCap = 0, kAIRoundCap = 1, kAIProjectingCap = 2 };
enum AILineJoin : ASInt16 { kAIMiterJoin = 0, kAIRoundJoin = 1, kAIBevelJoin = 2 };

typedef struct AIDashStyle {
    ASInt16 length; // 0: solid
    AIReal offset;
    AIReal array[kMaxDashComponents];
} AIDashStyle;

typedef struct AIStrokeStyle {
    AIColor color;
    AIBoolean overprint;
    AIReal width;
    AIDashStyle dash;
    ASInt16 cap;  // AILineCap
    ASInt16 join; // AILineJoin
    AIReal miterLimit;
} AIStrokeStyle;

typedef struct AIPathStyle {
    AIBoolean fillPaint;
    AIBoolean strokePaint;
    AIFillStyle fill;
    AIStrokeStyle stroke;
    AIBoolean clip;     // the path clips the other members of its clip group
    AIBoolean lockClip;
    AIBoolean evenodd;  // even-odd fill rule instead of non-zero winding
    AIReal resolution;
} AIPathStyle;

// Which fields of an AIPathStyle a caller asks to change (AI Path Style's masked calls).
typedef struct AIPathStyleMap {
    AIBoolean fillPaint, strokePaint, fill, stroke, clip, evenodd;
} AIPathStyleMap;
