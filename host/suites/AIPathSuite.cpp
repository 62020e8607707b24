/*
 * Implements the path suite over the document model. Each call resolves the art handle with
 * FindPath, or with FindPathOrCompound for the clip calls, then reads or edits that model::Art's
 * segment vector, closed flag or style. Segment edits run inside With on a mutable Art and call
 * MarkModified, while the clip setter goes through doc.edit and Assign instead. Area and length
 * flatten the Bézier outline with model::Flatten and measure the resulting polygon.
 */
#include <algorithm>

#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"
#include "../model/Bezier.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIPathSuite};

// docs/host.md: area and length are measured on the outline flattened to this flatness (points).
constexpr double kMeasureFlatness = 0.01;

// A path art; 'TYP?' for other art.
Found<model::Art> FindPath(AIArtHandle handle)
{
    return FindArtOfType(handle, kPathArt);
}

ASErr GetPathSegmentCount(AIArtHandle path, ASInt16 *count)
{
    return ReadOut(FindPath(path), count, [&](const model::Art &art) { return ASInt16(art.segments.size()); });
}

ASErr SetPathSegmentCount(AIArtHandle path, ASInt16 count)
{
    if (count < 0)
        return kSPBadParameterError;
    return With(FindPath(path), [&](model::Document &doc, model::Art &art) {
        // Growing repeats the last segment, or a default one on an empty path, and shrinking drops
        // the tail. With segments [A, B], a count of 4 gives [A, B, B, B].
        AIPathSegment fill = art.segments.empty() ? AIPathSegment{} : art.segments.back();
        art.segments.resize(std::size_t(count), fill);
        MarkModified(doc);
        return kNoErr;
    });
}

ASErr GetPathSegments(AIArtHandle path, ASInt16 segNumber, ASInt16 count, AIPathSegment *segments)
{
    if (!segments || count < 0)
        return kSPBadParameterError;
    return With(FindPath(path), [&](const model::Art &art) {
        // The sum is taken in size_t, so it cannot overflow ASInt16. With 5 segments, segNumber 3
        // and count 2 read the last two, while count 3 gives kAIIndexError.
        if (segNumber < 0 || std::size_t(segNumber) + std::size_t(count) > art.segments.size())
            return kAIIndexError;
        std::copy_n(art.segments.begin() + segNumber, count, segments);
        return kNoErr;
    });
}

ASErr SetPathSegments(AIArtHandle path, ASInt16 segNumber, ASInt16 count, const AIPathSegment *segments)
{
    if (!segments || count < 0)
        return kSPBadParameterError;
    return With(FindPath(path), [&](model::Document &doc, model::Art &art) {
        // segNumber may equal the size, which appends, and a run past the end first grows the
        // path. With 4 segments, segNumber 3 and count 3 resize the path to 6 and overwrite
        // segments 3 to 5.
        if (segNumber < 0 || std::size_t(segNumber) > art.segments.size())
            return kAIIndexError;
        if (std::size_t(segNumber) + std::size_t(count) > art.segments.size())
            art.segments.resize(std::size_t(segNumber) + std::size_t(count));
        std::copy_n(segments, count, art.segments.begin() + segNumber);
        MarkModified(doc);
        return kNoErr;
    });
}

ASErr InsertPathSegments(AIArtHandle path, ASInt16 segNumber, ASInt16 count, const AIPathSegment *segments)
{
    if (!segments || count < 0)
        return kSPBadParameterError;
    return With(FindPath(path), [&](model::Document &doc, model::Art &art) {
        // A segNumber equal to the size inserts at the end.
        if (segNumber < 0 || std::size_t(segNumber) > art.segments.size())
            return kAIIndexError;
        art.segments.insert(art.segments.begin() + segNumber, segments, segments + count);
        MarkModified(doc);
        return kNoErr;
    });
}

ASErr DeletePathSegments(AIArtHandle path, ASInt16 segNumber, ASInt16 count)
{
    if (count < 0)
        return kSPBadParameterError;
    return With(FindPath(path), [&](model::Document &doc, model::Art &art) {
        // Removes segments from segNumber up to, but not including, segNumber + count, after the
        // same bounds check as reading.
        if (segNumber < 0 || std::size_t(segNumber) + std::size_t(count) > art.segments.size())
            return kAIIndexError;
        art.segments.erase(art.segments.begin() + segNumber, art.segments.begin() + segNumber + count);
        MarkModified(doc);
        return kNoErr;
    });
}

ASErr GetPathClosed(AIArtHandle path, AIBoolean *closed)
{
    return ReadOut(FindPath(path), closed, [&](const model::Art &art) { return art.closed; });
}

ASErr SetPathClosed(AIArtHandle path, AIBoolean closed)
{
    return Modify(FindPath(path), [&](model::Art &art) { art.closed = closed != 0; });
}

// The clip flag is also asked of compound paths: theirs is that of their members.
Found<model::Art> FindPathOrCompound(AIArtHandle handle)
{
    return FindArtWhere(handle, [](const model::Art &art) {
        return art.type == kPathArt || art.type == kCompoundPathArt;
    });
}

ASErr GetPathIsClip(AIArtHandle path, AIBoolean *isClip)
{
    return ReadOut(FindPathOrCompound(path), isClip,
                   [&](model::Document &doc, const model::Art &art) { return doc.isClipping(art.id); });
}

ASErr SetPathIsClip(AIArtHandle path, AIBoolean isClip)
{
    // On a compound path the flag goes to the compound and to each direct child. Art whose clip
    // already matches is not edited, so unchanged members are never passed through edit and
    // Assign.
    return With(FindPathOrCompound(path), [&](model::Document &doc, const model::Art &art) {
        const AIBoolean clip = isClip != 0;
        auto setClip = [&](model::Id id) {
            if (doc.art(id)->style.clip() != clip) {
                model::Art *a = doc.edit(id);
                AIPathStyle style = a->style;
                style.clip = clip;
                Assign(doc, a->style, style);
            }
        };
        setClip(art.id);
        for (model::Id member : art.children)
            setClip(member);
        return kNoErr;
    });
}

ASErr ReversePathSegments(AIArtHandle path)
{
    return With(FindPath(path), [&](model::Document &doc, model::Art &art) {
        // Reversing the order alone would leave each segment's handles pointing the old way;
        // swapping in and out keeps the same curves, traversed backwards.
        std::reverse(art.segments.begin(), art.segments.end());
        for (auto &s : art.segments)
            std::swap(s.in, s.out);
        MarkModified(doc);
        return kNoErr;
    });
}

ASErr GetPathArea(AIArtHandle path, AIReal *area)
{
    return ReadOut(FindPath(path), area, [](const model::Art &art) {
        // The outline is always flattened as closed here, whatever art.closed says, and at the
        // fixed kMeasureFlatness rather than a caller value.
        return model::PolygonArea(model::Flatten(art.segments, true, kMeasureFlatness));
    });
}

ASErr GetPathLength(AIArtHandle path, AIReal *length, AIReal flatness)
{
    // Unlike area, length honours art.closed and the caller's flatness, which must be positive; a
    // NaN flatness fails the test.
    if (!length || !(flatness > 0))
        return kSPBadParameterError;
    return With(FindPath(path), [&](const model::Art &art) {
        *length = model::PolylineLength(model::Flatten(art.segments, art.closed, flatness));
        return kNoErr;
    });
}

} // namespace

const AIPathSuite kAIPathSuiteTable = {
    TSL_SLOT(GetPathSegmentCount),
    TSL_SLOT(SetPathSegmentCount),
    TSL_SLOT(GetPathSegments),
    TSL_SLOT(SetPathSegments),
    TSL_SLOT(InsertPathSegments),
    TSL_SLOT(DeletePathSegments),
    TSL_SLOT(GetPathClosed),
    TSL_SLOT(SetPathClosed),
    TSL_SLOT(GetPathIsClip),
    TSL_SLOT(SetPathIsClip),
    TSL_SLOT(ReversePathSegments),
    TSL_SLOT(GetPathArea),
    TSL_SLOT(GetPathLength),
};

} // namespace host::suites
