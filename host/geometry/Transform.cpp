/*
 * Applies affine matrices to art: a point maps as x' = a·x + c·y + tx and y' = b·x + d·y + ty, and
 * Concat(a, b) means a followed by b. TransformArt walks the art tree, including each art's edit
 * and result art, and changes geometry and paint as the flags ask.
 */
#include "Transform.h"

namespace host::geometry {

AIRealPoint Apply(const AIRealMatrix &m, const AIRealPoint &p)
{
    return {m.a * p.h + m.c * p.v + m.tx, m.b * p.h + m.d * p.v + m.ty};
}

AIRealMatrix Concat(const AIRealMatrix &a, const AIRealMatrix &b)
{
    // For example, a translation by (5,0) followed by a scale of 2 sends (1,0) to (12,0).
    return {a.a * b.a + a.b * b.c,           a.a * b.b + a.b * b.d,           a.c * b.a + a.d * b.c,
            a.c * b.b + a.d * b.d,           a.tx * b.a + a.ty * b.c + b.tx, a.tx * b.b + a.ty * b.d + b.ty};
}

namespace {

AIRealMatrix SetOrIdentity(const AIRealMatrix &m)
{
    // A matrix with an all-zero linear part counts as unset and is read as the identity.
    if (m.a == 0 && m.b == 0 && m.c == 0 && m.d == 0)
        return {1, 0, 0, 1, 0, 0};
    return m;
}

} // namespace

AIRealMatrix GradientMatrix(const AIGradientStyle &gradient)
{
    return SetOrIdentity(gradient.matrix);
}

AIRealMatrix PatternTransform(const AIPatternStyle &pattern)
{
    return SetOrIdentity(pattern.transform);
}

namespace {

AIRealRect TransformRect(const AIRealRect &r, const AIRealMatrix &m)
{
    // The result is the bounding box of the four transformed corners, so under rotation it is
    // larger than the original rectangle.
    AIRealPoint corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    AIRealRect out{};
    for (int i = 0; i < 4; ++i) {
        AIRealPoint p = Apply(m, corners[i]);
        out = i == 0 ? AIRealRect{p.h, p.v, p.h, p.v} : model::UnionRect(out, {p.h, p.v, p.h, p.v});
    }
    return out;
}

void TransformPaint(AIColor &color, const AIRealMatrix &m, bool gradients, bool patterns)
{
    // The gradient's origin, angle and length stay in the gradient's own space; its matrix
    // carries them to the page, so the transformation goes into the matrix only.
    if (gradients && color.kind == kGradient)
        color.c.b.matrix = Concat(GradientMatrix(color.c.b), m);
    // Stroke gradients are never passed as true by TransformOne, so only fill gradients and fill
    // or stroke patterns move.
    if (patterns && color.kind == kPattern)
        color.c.p.transform = Concat(PatternTransform(color.c.p), m);
}

void TransformOne(model::Document &doc, model::Art &art, const AIRealMatrix &m, double lineScale, ASInt32 flags)
{
    if (flags & kTransformObjects) {
        for (auto &s : art.segments) {
            s.p = Apply(m, s.p);
            s.in = Apply(m, s.in);
            s.out = Apply(m, s.out);
        }
        // Paths, compound paths, groups and plug-in art are changed only through their segments.
        // Other kinds keep their placement in bounds, a matrix and mesh patches.
        switch (art.type) {
        case kTextFrameArt:
            art.editExtra().position = Apply(m, art.editExtra().position);
            break;
        case kPathArt:
        case kCompoundPathArt:
        case kGroupArt:
        case kPluginArt:
            break;
        default:
            art.editExtra().bounds = TransformRect(art.editExtra().bounds, m);
            art.editExtra().matrix = Concat(art.editExtra().matrix, m);
            for (auto &patch : art.editExtra().patches) // a mesh's patches go with its bounds
                for (auto &p : patch.points)
                    p = Apply(m, p);
        }
    }
    AIPathStyle style = art.style;
    TransformPaint(style.fill.color, m, flags & kTransformFillGradients, flags & kTransformFillPatterns);
    TransformPaint(style.stroke.color, m, false, flags & kTransformStrokePatterns);
    // Stroke width is scaled only when kScaleLines is set, and lineScale is a factor supplied by
    // the caller.
    if (flags & kScaleLines)
        style.stroke.width *= lineScale;
    art.style = style;
}

void TransformTree(model::Document &doc, model::Id id, const AIRealMatrix &m, double lineScale, ASInt32 flags,
                   bool onlySelected)
{
    model::Art *art = doc.edit(id);
    if (!art)
        return;
    // Selection is tested for each art on its own, so the children of an unselected art are still
    // visited and may be transformed.
    bool take = !onlySelected || (art->attributes & kArtSelected);
    if (take)
        TransformOne(doc, *art, m, lineScale, flags);
    // The child list is copied before recursing, and edit art and result art are added to it so
    // they move with their owner.
    auto parts = art->children;
    for (model::Id extra : {art->extra().editArt, art->extra().resultArt})
        if (extra != model::kNoId)
            parts.push_back(extra);
    for (model::Id part : parts)
        TransformTree(doc, part, m, lineScale, flags, onlySelected);
}

} // namespace

bool TransformArt(model::Document &doc, model::Id art, const AIRealMatrix &matrix, double lineScale, ASInt32 flags)
{
    // Returns false only for an id the document does not know. Otherwise the document is marked
    // modified, even when no art was selected.
    if (!doc.art(art))
        return false;
    TransformTree(doc, art, matrix, lineScale, flags, flags & kTransformSelectionOnly);
    doc.markModified();
    return true;
}

} // namespace host::geometry
