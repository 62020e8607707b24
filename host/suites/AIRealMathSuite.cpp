/*
 * Rectangle, point and affine-matrix arithmetic on real coordinates, published as a suite table
 * with one slot per function. Rectangles keep top above bottom (top > bottom), which the overlap
 * and emptiness tests rely on. A matrix {a, b, c, d, tx, ty} maps a point to (a·h + c·v + tx, b·h
 * + d·v + ty), and Concat(a, b) applies a first, then b. The ConcatTranslate, ConcatScale and
 * ConcatRotate helpers build a plain matrix and append it after the existing one in place.
 */
#include <algorithm>
#include <cmath>

#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIRealMathSuite};

void AIRealRectUnion(const AIRealRect *a, const AIRealRect *b, AIRealRect *result)
{
    *result = model::UnionRect(*a, *b);
}

AIBoolean AIRealRectIntersect(const AIRealRect *a, const AIRealRect *b, AIRealRect *result)
{
    // Overlap takes the inner edge on each side; e.g. {0,10,10,0} and {5,20,20,5} give
    // {5,10,10,5}.
    AIRealRect r{std::max(a->left, b->left), std::min(a->top, b->top), std::min(a->right, b->right),
                 std::max(a->bottom, b->bottom)};
    bool overlap = r.left < r.right && r.bottom < r.top;
    // The result pointer may be null and the overlap answer is still returned; when there is no
    // overlap an all-zero rectangle is written.
    if (result)
        *result = overlap ? r : AIRealRect{};
    return overlap;
}

AIBoolean AIRealRectEmpty(const AIRealRect *rect)
{
    // Zero width, zero height or inverted edges all count as empty, by the same test Intersect
    // uses for overlap.
    return !(rect->left < rect->right && rect->bottom < rect->top);
}

AIBoolean AIRealPointEqual(const AIRealPoint *a, const AIRealPoint *b)
{
    return a->h == b->h && a->v == b->v;
}

AIBoolean AIRealPointInAIRealRect(const AIRealPoint *p, const AIRealRect *r)
{
    // Inclusive on all four edges, so a point lying on the border counts as inside.
    return p->h >= r->left && p->h <= r->right && p->v >= r->bottom && p->v <= r->top;
}

void AIRealMatrixSetIdentity(AIRealMatrix *m)
{
    *m = {1, 0, 0, 1, 0, 0};
}

void AIRealMatrixSetTranslate(AIRealMatrix *m, AIReal tx, AIReal ty)
{
    *m = {1, 0, 0, 1, tx, ty};
}

void AIRealMatrixSetScale(AIRealMatrix *m, AIReal h, AIReal v)
{
    *m = {h, 0, 0, v, 0, 0};
}

void AIRealMatrixSetRotate(AIRealMatrix *m, AIReal angle)
{
    // The angle is in radians, as std::cos and std::sin take it; a positive angle turns the h axis
    // toward v, e.g. (1,0) maps to (cos, sin).
    double c = std::cos(angle), s = std::sin(angle);
    *m = {c, s, -s, c, 0, 0};
}

void AIRealMatrixConcat(const AIRealMatrix *a, const AIRealMatrix *b, AIRealMatrix *result)
{
    // The product is built in a temporary so result may alias a or b, which the Concat helpers
    // below do by passing m for both.
    AIRealMatrix r{a->a * b->a + a->b * b->c,           a->a * b->b + a->b * b->d,
                   a->c * b->a + a->d * b->c,           a->c * b->b + a->d * b->d,
                   a->tx * b->a + a->ty * b->c + b->tx, a->tx * b->b + a->ty * b->d + b->ty};
    *result = r;
}

void AIRealMatrixConcatTranslate(AIRealMatrix *m, AIReal tx, AIReal ty)
{
    AIRealMatrix t;
    AIRealMatrixSetTranslate(&t, tx, ty);
    // m goes on the left, so the translation acts after m's own transform rather than before it.
    AIRealMatrixConcat(m, &t, m);
}

void AIRealMatrixConcatScale(AIRealMatrix *m, AIReal h, AIReal v)
{
    AIRealMatrix t;
    AIRealMatrixSetScale(&t, h, v);
    AIRealMatrixConcat(m, &t, m);
}

void AIRealMatrixConcatRotate(AIRealMatrix *m, AIReal angle)
{
    AIRealMatrix t;
    AIRealMatrixSetRotate(&t, angle);
    AIRealMatrixConcat(m, &t, m);
}

ASErr AIRealMatrixInvert(AIRealMatrix *m)
{
    if (!m)
        return kSPBadParameterError;
    double det = m->a * m->d - m->b * m->c;
    // A determinant with magnitude below 1e-12 is treated as singular, and m is left untouched.
    if (std::abs(det) < 1e-12)
        return kSPBadParameterError;
    AIRealMatrix r{m->d / det, -m->b / det, -m->c / det, m->a / det, 0, 0};
    // The inverse translation is the old one pushed through the inverted linear part and negated;
    // e.g. a pure translate by (5,3) inverts to (-5,-3).
    r.tx = -(m->tx * r.a + m->ty * r.c);
    r.ty = -(m->tx * r.b + m->ty * r.d);
    *m = r;
    return kNoErr;
}

void AIRealMatrixXformPoint(const AIRealMatrix *m, const AIRealPoint *in, AIRealPoint *out)
{
    // Computed into a temporary so in and out may point at the same point.
    AIRealPoint p{m->a * in->h + m->c * in->v + m->tx, m->b * in->h + m->d * in->v + m->ty};
    *out = p;
}

} // namespace

const AIRealMathSuite kAIRealMathSuiteTable = {
    TSL_SLOT(AIRealRectUnion),
    TSL_SLOT(AIRealRectIntersect),
    TSL_SLOT(AIRealRectEmpty),
    TSL_SLOT(AIRealPointEqual),
    TSL_SLOT(AIRealPointInAIRealRect),
    TSL_SLOT(AIRealMatrixSetIdentity),
    TSL_SLOT(AIRealMatrixSetTranslate),
    TSL_SLOT(AIRealMatrixSetScale),
    TSL_SLOT(AIRealMatrixSetRotate),
    TSL_SLOT(AIRealMatrixConcat),
    TSL_SLOT(AIRealMatrixConcatTranslate),
    TSL_SLOT(AIRealMatrixConcatScale),
    TSL_SLOT(AIRealMatrixConcatRotate),
    TSL_SLOT(AIRealMatrixInvert),
    TSL_SLOT(AIRealMatrixXformPoint),
};

} // namespace host::suites
