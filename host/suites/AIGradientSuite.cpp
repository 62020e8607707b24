/*
 * Gradient records in the current document's gradients list, reached by id handles through
 * FindGradient. Each stop is checked by ValidStop before it is stored. InsertGradientStop places a
 * stop by its ramp point, while SetNthGradientStop overwrites in place without reordering.
 * DeleteGradientStop never leaves fewer than two stops. Deleting a gradient rewrites any paint
 * that used it to a plain colour, and every change marks the document modified.
 */
#include <algorithm>

#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIGradientSuite};

// 'DOC?' without a current document, 'STAL' for a gradient not in it.
Found<model::Gradient> FindGradient(AIGradientHandle handle)
{
    return FindInCurrentDocument([&](model::Document &doc) { return doc.gradient(ToId(handle)); },
                                 kAIStaleHandleError);
}

// Null is refused. Ramp point must be 0 to 100, midpoint 13 to 87 and opacity 0 to 1, all
// inclusive. The colour must be gray, four, three or custom, so a gradient colour cannot be a
// stop.
bool ValidStop(const AIGradientStop *s)
{
    return s && s->rampPoint >= 0 && s->rampPoint <= 100 && s->midPoint >= 13 && s->midPoint <= 87 && s->opacity >= 0 &&
           s->opacity <= 1 &&
           (s->color.kind == kGrayColor || s->color.kind == kFourColor || s->color.kind == kThreeColor ||
            s->color.kind == kCustomColor);
}

ASErr NewGradient(AIGradientHandle *handle)
{
    if (!handle)
        return kSPBadParameterError;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        model::Gradient g;
        g.id = model::NewId();
        // The name counts existing gradients: with two in the document the new one is "Gradient
        // 3".
        g.name = "Gradient " + std::to_string(doc.gradients.size() + 1);
        // A new gradient starts with two gray stops, gray 0 first and gray 1 second, so it already
        // has the two-stop minimum.
        AIGradientStop white{50, 0, {}, 1}, black{50, 100, {}, 1};
        white.color.kind = black.color.kind = kGrayColor;
        white.color.c.g.gray = 0;
        black.color.c.g.gray = 1;
        g.stops = {white, black};
        doc.gradients.push_back(g);
        MarkModified(doc);
        *handle = ToHandle<AIGradientHandle>(g.id);
        return kNoErr;
    });
}

// Paint in a deleted gradient keeps the gradient's first colour.
ASErr DeleteGradient(AIGradientHandle handle)
{
    return With(FindGradient(handle), [&](model::Document &doc, model::Gradient &gradient) {
        // The colour is copied out first because the erase below ends the life of gradient.
        AIColor first = gradient.stops.front().color;
        auto replace = [&](AIColor &c) {
            // Paint is matched by handle value, so only colours pointing at this exact gradient
            // are replaced.
            if (c.kind == kGradient && c.c.b.gradient == handle)
                c = first;
        };
        ReplaceInPaint(doc, replace);
        // The index comes from the element's address, which holds because FindGradient returned an
        // element of doc.gradients.
        doc.gradients.erase(doc.gradients.begin() + (&gradient - doc.gradients.data()));
        MarkModified(doc);
        return kNoErr;
    });
}

ASErr CountGradients(ASInt32 *count)
{
    return CountInCurrentDocument(count, [](model::Document &doc) -> auto & { return doc.gradients; });
}

ASErr GetNthGradient(ASInt32 n, AIGradientHandle *handle)
{
    return NthInCurrentDocument(n, handle, [](model::Document &doc) -> auto & { return doc.gradients; },
                                [](const auto &member) { return member.id; });
}

ASErr GetGradientName(AIGradientHandle handle, const char **name)
{
    return ReadOut(FindGradient(handle), name, [&](model::Gradient &gradient) { return gradient.name.c_str(); });
}

ASErr SetGradientName(AIGradientHandle handle, const char *name)
{
    if (!name || !*name)
        return kSPBadParameterError;
    if (ASErr invalid = CheckUTF8({name}))
        return invalid;
    return With(FindGradient(handle), [&](model::Document &doc, model::Gradient &gradient) {
        // The name must be unique among the other gradients; renaming a gradient to its own name
        // succeeds.
        for (auto &g : doc.gradients)
            if (g.name == name && g.id != gradient.id)
                return kSPBadParameterError;
        gradient.name = name;
        MarkModified(doc);
        return kNoErr;
    });
}

ASErr GetGradientType(AIGradientHandle handle, ASInt16 *type)
{
    return ReadOut(FindGradient(handle), type, [&](model::Gradient &gradient) { return gradient.type; });
}

ASErr SetGradientType(AIGradientHandle handle, ASInt16 type)
{
    // Any type other than linear or radial is refused before the handle is looked up.
    if (type != kLinearGradient && type != kRadialGradient)
        return kSPBadParameterError;
    return Modify(FindGradient(handle), [&](model::Gradient &gradient) { gradient.type = type; });
}

ASErr GetGradientStopCount(AIGradientHandle handle, ASInt16 *count)
{
    return ReadOut(FindGradient(handle), count,
                   [&](model::Gradient &gradient) { return ASInt16(gradient.stops.size()); });
}

ASErr GetNthGradientStop(AIGradientHandle handle, ASInt16 n, AIGradientStop *stop)
{
    if (!stop)
        return kSPBadParameterError;
    return With(FindGradient(handle), [&](model::Gradient &gradient) {
        if (n < 0 || std::size_t(n) >= gradient.stops.size())
            return kAIIndexError;
        *stop = gradient.stops[std::size_t(n)];
        return kNoErr;
    });
}

ASErr SetNthGradientStop(AIGradientHandle handle, ASInt16 n, const AIGradientStop *stop)
{
    if (!ValidStop(stop))
        return kSPBadParameterError;
    return With(FindGradient(handle), [&](model::Document &doc, model::Gradient &gradient) {
        if (n < 0 || std::size_t(n) >= gradient.stops.size())
            return kAIIndexError;
        gradient.stops[std::size_t(n)] = *stop;
        MarkModified(doc);
        return kNoErr;
    });
}

ASErr InsertGradientStop(AIGradientHandle handle, const AIGradientStop *stop, ASInt16 *n)
{
    if (!ValidStop(stop) || !n)
        return kSPBadParameterError;
    return With(FindGradient(handle), [&](model::Document &doc, model::Gradient &gradient) {
        // The new stop goes before the first stop with a strictly greater ramp point. Ramps 0, 50,
        // 100 plus a stop at 50 give index 2, after the existing 50.
        auto at = std::find_if(gradient.stops.begin(), gradient.stops.end(),
                               [&](const AIGradientStop &s) { return s.rampPoint > stop->rampPoint; });
        *n = ASInt16(at - gradient.stops.begin());
        gradient.stops.insert(at, *stop);
        MarkModified(doc);
        return kNoErr;
    });
}

ASErr DeleteGradientStop(AIGradientHandle handle, ASInt16 n)
{
    return With(FindGradient(handle), [&](model::Document &doc, model::Gradient &gradient) {
        // The index is checked first, so an index out of range reports an index error even on a
        // two-stop gradient.
        if (n < 0 || std::size_t(n) >= gradient.stops.size())
            return kAIIndexError;
        if (gradient.stops.size() <= 2)
            return kSPBadParameterError;
        gradient.stops.erase(gradient.stops.begin() + n);
        MarkModified(doc);
        return kNoErr;
    });
}

} // namespace

// Positional: must follow the field order of AIGradientSuite.
const AIGradientSuite kAIGradientSuiteTable = {
    TSL_SLOT(NewGradient),
    TSL_SLOT(DeleteGradient),
    TSL_SLOT(CountGradients),
    TSL_SLOT(GetNthGradient),
    TSL_SLOT(GetGradientName),
    TSL_SLOT(SetGradientName),
    TSL_SLOT(GetGradientType),
    TSL_SLOT(SetGradientType),
    TSL_SLOT(GetGradientStopCount),
    TSL_SLOT(GetNthGradientStop),
    TSL_SLOT(SetNthGradientStop),
    TSL_SLOT(InsertGradientStop),
    TSL_SLOT(DeleteGradientStop),
};

} // namespace host::suites
