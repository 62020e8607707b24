// Path operations on the host's documents: pathfinder combinations, offsets and stroke outlines.
// The shapes they leave are those docs/host-geometry.md states: results are selected and take the
// place of what they were made from. Their callers write the journal.
#pragma once

#include <vector>

#include "../model/Document.h"

namespace host::geometry {

// The objects an operation on the selection works on, front to back: every selected art whose
// parent is a layer or not selected itself; a selected member of a compound path stands for the
// whole compound path.
std::vector<model::Id> SelectedOperands(const model::Document &doc);

// The paint an art shows: its own style, a compound path's first member's, a group's first
// painted descendant's, or the document's current style.
AIPathStyle StyleOf(const model::Document &doc, model::Id art);

enum class Combination { Unite, Intersect, Exclude, BackMinusFront, FrontMinusBack, Trim, Merge };

// The combination's name as the journal gives it ("unite", "back minus front", ...).
const char *CombinationName(Combination how);

// Combines the operands (front to back) and replaces them by the result; *results receives the
// new art. Nothing happens without operands. Returns 0 or 'Parm' for an operand that is not in
// the document.
ASErr Combine(model::Document &doc, Combination how, const std::vector<model::Id> &operands,
              std::vector<model::Id> *results = nullptr);

// Offsets one path, compound path or group by distance (points; negative shrinks) with the join
// (AILineJoin) and miter limit. The result is placed just in front of the art in its paint and
// selected; the art itself stays, deselected. Returns the result, or nullptr when nothing is left
// (a shape shrunk away) or the art is not in the document.
model::Art *OffsetArt(model::Document &doc, model::Id art, double distance, ASInt16 join, double miterLimit);

// The join (AILineJoin) that the offset action's 'jntp' code names: 0 round, 1 bevel, 2 miter;
// any other code is bevel.
ASInt16 JoinFromOffsetActionCode(ASInt32 code);

// OffsetArt for every operand of the selection, front to back: per operand the new art, or kNoId
// where nothing is left.
std::vector<model::Id> OffsetSelection(model::Document &doc, double distance, ASInt16 join, double miterLimit);

// Turns the painted strokes in the art's subtree into filled outlines (dashes split first): a
// path with only a stroke becomes its outline, a filled and stroked one a group holding the
// outline in front of the filled path without its stroke. Returns the art that now stands where
// the art stood (the art itself when nothing was stroked).
model::Id OutlineStroke(model::Document &doc, model::Id art);

// OutlineStroke for every operand of the selection; the results stay selected. Returns the number
// of operands.
std::size_t OutlineSelectedStrokes(model::Document &doc);

} // namespace host::geometry
