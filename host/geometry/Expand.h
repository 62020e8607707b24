// Expansions: live art (plug-in art, symbol instances, text, strokes) turned into plain art in its
// place, symbols' art copied out, and legacy text turned into text frames.
#pragma once

#include "../model/Document.h"

namespace host::geometry {

// Expands the art by the flags (AIExpandFlags) and walks on into groups and into what the
// expansion brought out. Returns the art that now stands in the art's place (the art itself when
// nothing was expanded; kNoId when nothing is left).
model::Id ExpandArt(model::Document &doc, model::Id art, ASInt32 flags);

// A copy of the symbol art of the instance, transformed by the instance's matrix, as a group
// placed relative to prep. Nullptr when the document has no symbol of the instance's name or the
// order is impossible.
model::Art *BreakLinkToSymbol(model::Document &doc, model::Id instance, ASInt16 paintOrder, model::Id prep);

// A group placed relative to prep holding one text frame made from the legacy text.
model::Art *ConvertLegacyText(model::Document &doc, model::Id legacy, ASInt16 paintOrder, model::Id prep);

} // namespace host::geometry
