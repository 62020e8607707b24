/*
 * Envelope operations on the current document. MakeEnvelope builds envelope art from listed art,
 * or from the selection when no list is given. SetEnvelopeWarp and GetEnvelopeWarp write and read
 * the warp settings through the geometry helpers, and IsEnvelope tests any art. Object envelopes
 * and every warp style except arc answer not implemented. Changes mark the document modified and
 * are journaled.
 */
#include <cmath>

#include "../geometry/Envelope.h"
#include "../geometry/PathOps.h"
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIEnvelopeSuite};

// An envelope's plug-in art; 'TYP?' for other art.
Found<model::Art> FindEnvelope(AIArtHandle handle)
{
    // Uses the same lookup as any art, but art failing geometry::IsEnvelope is refused.
    return FindArtWhere(handle, geometry::IsEnvelope);
}

ASErr MakeEnvelope(const AIArtHandle *artList, ASInt32 count, AIArtHandle envelopeObject,
                   const AIEnvelopeOptions *options, AIArtHandle *envelope)
{
    if (!envelope)
        return kSPBadParameterError;
    // Any non-null envelope object is refused before the document is looked up.
    if (envelopeObject) {
        Host::current().notImplemented(kAIEnvelopeSuite, "MakeEnvelope (object envelopes)");
        return kHostNotImplementedError;
    }
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        std::vector<model::Id> arts;
        // Every listed handle must be art in the current document. One bad handle fails the call
        // before anything is changed. A null list or a count of zero or less falls back to the
        // selection.
        if (artList && count > 0) {
            for (ASInt32 i = 0; i < count; ++i) {
                model::Id id = ToId(artList[i]);
                if (!doc.art(id))
                    return kSPBadParameterError;
                arts.push_back(id);
            }
        } else {
            arts = geometry::SelectedOperands(doc);
        }
        model::Art *made = geometry::MakeEnvelope(doc, arts);
        // A null result from geometry::MakeEnvelope is reported as a bad parameter, and nothing is
        // journaled or marked modified.
        if (!made)
            return kSPBadParameterError;
        JournalGeometry("make envelope", {{"operands", arts.size()}});
        MarkModified(doc);
        *envelope = ToHandle<AIArtHandle>(made->id);
        return kNoErr;
    });
}

// isfinite rejects NaN and infinities first. Then the value must lie from -1 to 1 inclusive: -1
// passes, 1.5 fails.
bool InRange(AIReal value)
{
    return std::isfinite(value) && value >= -1 && value <= 1;
}

ASErr SetEnvelopeWarp(AIArtHandle handle, ASInt32 warpStyle, AIBoolean rotated, AIReal bend, AIReal horizontal,
                      AIReal vertical)
{
    return With(FindEnvelope(handle), [&](model::Document &doc, const model::Art &art) {
        // The style is checked before the ranges, so a non-arc style reports not implemented even
        // with bad values.
        if (warpStyle != kWarpStyleArc) {
            Host::current().notImplemented(kAIEnvelopeSuite, "SetEnvelopeWarp (warp styles other than arc)");
            return kHostNotImplementedError;
        }
        if (!InRange(bend) || !InRange(horizontal) || !InRange(vertical))
            return kSPBadParameterError;
        geometry::Warp warp{warpStyle, rotated != 0, bend, horizontal, vertical};
        // Only a change reported by geometry::SetEnvelopeWarp is journaled, but the document is
        // marked modified either way.
        if (geometry::SetEnvelopeWarp(doc, art.id, warp))
            JournalGeometry("envelope warp", {{"style", warp.style},
                                              {"bend", warp.bend},
                                              {"horizontal", warp.horizontal},
                                              {"vertical", warp.vertical}});
        MarkModified(doc);
        return kNoErr;
    });
}

ASErr GetEnvelopeWarp(AIArtHandle handle, ASInt32 *warpStyle, AIBoolean *rotated, AIReal *bend, AIReal *horizontal,
                      AIReal *vertical)
{
    if (!warpStyle || !rotated || !bend || !horizontal || !vertical)
        return kSPBadParameterError;
    return With(FindEnvelope(handle), [&](const model::Art &art) {
        geometry::Warp w = *geometry::EnvelopeWarp(art);
        *warpStyle = w.style;
        *rotated = w.rotated;
        *bend = w.bend;
        *horizontal = w.horizontal;
        *vertical = w.vertical;
        return kNoErr;
    });
}

ASErr IsEnvelope(AIArtHandle handle, AIBoolean *isEnvelope)
{
    // Unlike the warp calls, this uses a plain art lookup, so ordinary art answers false instead
    // of an error.
    return ReadOut(FindArt(handle), isEnvelope, [&](const model::Art &art) { return geometry::IsEnvelope(art); });
}

} // namespace

// Positional: must follow the field order of AIEnvelopeSuite.
const AIEnvelopeSuite kAIEnvelopeSuiteTable = {
    TSL_SLOT(MakeEnvelope),
    TSL_SLOT(SetEnvelopeWarp),
    TSL_SLOT(GetEnvelopeWarp),
    TSL_SLOT(IsEnvelope),
};

} // namespace host::suites
