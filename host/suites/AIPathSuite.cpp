#include <algorithm>

#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"
#include "../model/Bezier.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{"AI Path Suite"};

// docs/host.md: area and length are measured on the outline flattened to this flatness (points).
constexpr double kMeasureFlatness = 0.01;

ASErr FindPath(AIArtHandle handle, model::Document *&doc, model::Art *&art)
{
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    return art->type == kPathArt ? kNoErr : kAIBadArtTypeError;
}

#define TSL_PATH(handle)                                                                                               \
    model::Document *doc;                                                                                              \
    model::Art *art;                                                                                                   \
    if (ASErr e = FindPath(handle, doc, art))                                                                          \
        return e;

ASErr GetPathSegmentCount(AIArtHandle path, ASInt16 *count)
{
    if (!count)
        return kSPBadParameterError;
    TSL_PATH(path)
    *count = ASInt16(art->segments.size());
    return kNoErr;
}

ASErr SetPathSegmentCount(AIArtHandle path, ASInt16 count)
{
    if (count < 0)
        return kSPBadParameterError;
    TSL_PATH(path)
    AIPathSegment fill = art->segments.empty() ? AIPathSegment{} : art->segments.back();
    art->segments.resize(std::size_t(count), fill);
    MarkModified(doc);
    return kNoErr;
}

ASErr GetPathSegments(AIArtHandle path, ASInt16 segNumber, ASInt16 count, AIPathSegment *segments)
{
    if (!segments || count < 0)
        return kSPBadParameterError;
    TSL_PATH(path)
    if (segNumber < 0 || std::size_t(segNumber) + std::size_t(count) > art->segments.size())
        return kAIIndexError;
    std::copy_n(art->segments.begin() + segNumber, count, segments);
    return kNoErr;
}

ASErr SetPathSegments(AIArtHandle path, ASInt16 segNumber, ASInt16 count, const AIPathSegment *segments)
{
    if (!segments || count < 0)
        return kSPBadParameterError;
    TSL_PATH(path)
    if (segNumber < 0 || std::size_t(segNumber) > art->segments.size())
        return kAIIndexError;
    if (std::size_t(segNumber) + std::size_t(count) > art->segments.size())
        art->segments.resize(std::size_t(segNumber) + std::size_t(count));
    std::copy_n(segments, count, art->segments.begin() + segNumber);
    MarkModified(doc);
    return kNoErr;
}

ASErr InsertPathSegments(AIArtHandle path, ASInt16 segNumber, ASInt16 count, const AIPathSegment *segments)
{
    if (!segments || count < 0)
        return kSPBadParameterError;
    TSL_PATH(path)
    if (segNumber < 0 || std::size_t(segNumber) > art->segments.size())
        return kAIIndexError;
    art->segments.insert(art->segments.begin() + segNumber, segments, segments + count);
    MarkModified(doc);
    return kNoErr;
}

ASErr DeletePathSegments(AIArtHandle path, ASInt16 segNumber, ASInt16 count)
{
    if (count < 0)
        return kSPBadParameterError;
    TSL_PATH(path)
    if (segNumber < 0 || std::size_t(segNumber) + std::size_t(count) > art->segments.size())
        return kAIIndexError;
    art->segments.erase(art->segments.begin() + segNumber, art->segments.begin() + segNumber + count);
    MarkModified(doc);
    return kNoErr;
}

ASErr GetPathClosed(AIArtHandle path, AIBoolean *closed)
{
    if (!closed)
        return kSPBadParameterError;
    TSL_PATH(path)
    *closed = art->closed;
    return kNoErr;
}

ASErr SetPathClosed(AIArtHandle path, AIBoolean closed)
{
    TSL_PATH(path)
    art->closed = closed != 0;
    MarkModified(doc);
    return kNoErr;
}

// The clip flag is also asked of compound paths: theirs is that of their members.
ASErr FindPathOrCompound(AIArtHandle handle, model::Document *&doc, model::Art *&art)
{
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    return art->type == kPathArt || art->type == kCompoundPathArt ? kNoErr : kAIBadArtTypeError;
}

ASErr GetPathIsClip(AIArtHandle path, AIBoolean *isClip)
{
    model::Document *doc;
    model::Art *art;
    if (!isClip)
        return kSPBadParameterError;
    if (ASErr e = FindPathOrCompound(path, doc, art))
        return e;
    *isClip = doc->isClipping(art->id);
    return kNoErr;
}

ASErr SetPathIsClip(AIArtHandle path, AIBoolean isClip)
{
    model::Document *doc;
    model::Art *art;
    if (ASErr e = FindPathOrCompound(path, doc, art))
        return e;
    art->style.clip = isClip != 0;
    for (model::Id member : art->children)
        doc->art(member)->style.clip = isClip != 0;
    MarkModified(doc);
    return kNoErr;
}

ASErr ReversePathSegments(AIArtHandle path)
{
    TSL_PATH(path)
    std::reverse(art->segments.begin(), art->segments.end());
    for (auto &s : art->segments)
        std::swap(s.in, s.out);
    MarkModified(doc);
    return kNoErr;
}

ASErr GetPathArea(AIArtHandle path, AIReal *area)
{
    if (!area)
        return kSPBadParameterError;
    TSL_PATH(path)
    *area = model::PolygonArea(model::Flatten(art->segments, true, kMeasureFlatness));
    return kNoErr;
}

ASErr GetPathLength(AIArtHandle path, AIReal *length, AIReal flatness)
{
    if (!length || !(flatness > 0))
        return kSPBadParameterError;
    TSL_PATH(path)
    *length = model::PolylineLength(model::Flatten(art->segments, art->closed, flatness));
    return kNoErr;
}

#undef TSL_PATH

} // namespace

const AIPathSuite kAIPathSuiteTable = {
    TSL_SLOT(GetPathSegmentCount), TSL_SLOT(SetPathSegmentCount), TSL_SLOT(GetPathSegments),
    TSL_SLOT(SetPathSegments),     TSL_SLOT(InsertPathSegments),  TSL_SLOT(DeletePathSegments),
    TSL_SLOT(GetPathClosed),       TSL_SLOT(SetPathClosed),       TSL_SLOT(GetPathIsClip),
    TSL_SLOT(SetPathIsClip),       TSL_SLOT(ReversePathSegments), TSL_SLOT(GetPathArea),
    TSL_SLOT(GetPathLength),
};

} // namespace host::suites
