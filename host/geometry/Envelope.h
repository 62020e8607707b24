// Warp envelopes: plug-in art whose edit art holds art as it was and whose result art holds it
// distorted by a warp over the bounds the art had when the envelope was made.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "../model/Document.h"

namespace host::geometry {

constexpr const char *kEnvelopePluginName = "Envelope";

struct Warp {
    ASInt32 style = 1; // AIWarpStyle
    bool rotated = false;
    double bend = 0;       // arc: raises the middle of the top and bottom edges by bend half-heights
    double horizontal = 0; // y scaled linearly with x: by (1 - h) at the left, (1 + h) at the right
    double vertical = 0;   // x scaled linearly with y: by (1 - v) at the bottom, (1 + v) at the top
};

// Where the warp over the bounds takes a point. Scaling is about the centre of the bounds.
AIRealPoint WarpPoint(const Warp &warp, const AIRealRect &bounds, const AIRealPoint &p);

// The path warped: anchors moved by the warp and handles by its local scaling; straight edges
// become the exact curves a bilinear warp makes of them, curves are split in four first.
std::vector<AIPathSegment> WarpSegments(const Warp &warp, const AIRealRect &bounds,
                                        std::span<const AIPathSegment> segments, bool closed);

bool IsEnvelope(const model::Art &art);
std::optional<Warp> EnvelopeWarp(const model::Art &envelope);

// An envelope in front of the frontmost of the arts (front to back), which move into its edit art.
// Nullptr for an empty list or art that is not in the document.
model::Art *MakeEnvelope(model::Document &doc, const std::vector<model::Id> &arts);
// Stores the warp and rebuilds the result art. False for art that is not an envelope.
bool SetEnvelopeWarp(model::Document &doc, model::Id envelope, const Warp &warp);

// "Expand Envelope": the result art of every selected envelope rebuilt as plain paths (text
// becomes outlines before it is warped). The envelopes stay, so their result art can be taken.
// Returns the number of envelopes expanded.
int ExpandSelectedEnvelopes(model::Document &doc);

} // namespace host::geometry
