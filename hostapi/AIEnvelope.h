// AI Envelope: art distorted by a warp and kept live as plug-in art. The envelope's edit art holds
// the art as it was; its result art the art as the warp shows it.
#pragma once

#include "AITypes.h"

inline constexpr char kAIEnvelopeSuite[] = "AI Envelope Suite";

typedef struct AIEnvelopeOptions {
    ASInt32 deformFlags; // accepted: the warp always moves anchors and handles alike
    ASInt32 fidelity;    // 0..100; the host always works at full fidelity
} AIEnvelopeOptions;

// The warp styles the host offers.
enum AIWarpStyle : ASInt32 {
    kWarpStyleArc = 1, // bend raises the middle of the top and bottom edges; distortions taper
};

typedef struct AIEnvelopeSuite {
    // Makes a warp envelope around the art of the list (count handles), or around the selection's
    // top-level objects when artList is empty; the art moves into the envelope's edit art. The
    // warp starts with no distortion. envelopeObject must be empty (mesh and object envelopes are
    // not offered: 'NImp'). 'Parm' for no art, 'DOC?' without a document.
    ASErr (*MakeEnvelope)(const AIArtHandle *artList, ASInt32 count, AIArtHandle envelopeObject,
                          const AIEnvelopeOptions *options, AIArtHandle *envelope);
    // Sets the warp and rebuilds the result art. bend and the distortions lie in -1..1. 'TYP?' for
    // art that is not an envelope, 'NImp' for a style not offered, 'Parm' for values out of range.
    ASErr (*SetEnvelopeWarp)(AIArtHandle envelope, ASInt32 warpStyle, AIBoolean rotated, AIReal bend,
                             AIReal horizontalDistortion, AIReal verticalDistortion);
    ASErr (*GetEnvelopeWarp)(AIArtHandle envelope, ASInt32 *warpStyle, AIBoolean *rotated, AIReal *bend,
                             AIReal *horizontalDistortion, AIReal *verticalDistortion);
    // True for envelope art.
    ASErr (*IsEnvelope)(AIArtHandle art, AIBoolean *isEnvelope);
} AIEnvelopeSuite;
