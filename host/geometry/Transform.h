// Transforming art by a matrix: the geometry of every kind, and as the flags (AITransformArtOptions)
// ask the paint's gradients and patterns and the stroke widths.
#pragma once

#include "../model/Document.h"
#include "hostapi/AITransformArt.h"

namespace host::geometry {

AIRealPoint Apply(const AIRealMatrix &m, const AIRealPoint &p);
// a then b.
AIRealMatrix Concat(const AIRealMatrix &a, const AIRealMatrix &b);

// The matrix that carries a gradient to the page; a gradient whose matrix was never set (all
// zero) is drawn without one, as the identity.
AIRealMatrix GradientMatrix(const AIGradientStyle &gradient);
// The transform that carries a pattern's tiles to the page; one never set (all zero) is the
// identity, as for a gradient.
AIRealMatrix PatternTransform(const AIPatternStyle &pattern);

// Transforms the art and its subtree (plug-in art: its edit and result art). False when the art
// is not in the document.
bool TransformArt(model::Document &doc, model::Id art, const AIRealMatrix &matrix, double lineScale, ASInt32 flags);

} // namespace host::geometry
