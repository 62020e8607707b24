// A mask handle is the id of the masked art; the table of masks is host/output/Masks.h, which the
// drawing walk reads.
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"
#include "host/output/Masks.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{"AI Mask Suite"};

output::Mask *FindMask(AIMaskRef ref)
{
    model::Id art = ToId(ref);
    if (!Host::current().documents().owning(art))
        return nullptr;
    auto found = output::Masks().find(art);
    return found == output::Masks().end() ? nullptr : &found->second;
}

ASErr CreateMask(AIArtHandle handle)
{
    model::Document *doc;
    model::Art *art;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    if (output::Masks().count(art->id))
        return kNoErr;
    model::Art group;
    group.id = model::NewId();
    group.type = kGroupArt;
    group.layer = art->layer;
    doc->arts[group.id] = group;
    output::Masks()[art->id] = {group.id};
    MarkModified(doc);
    return kNoErr;
}

ASErr DeleteMask(AIArtHandle handle)
{
    model::Document *doc;
    model::Art *art;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    auto found = output::Masks().find(art->id);
    if (found == output::Masks().end())
        return kAINotFoundError;
    doc->dispose(found->second.art);
    output::Masks().erase(found);
    MarkModified(doc);
    return kNoErr;
}

ASErr GetMask(AIArtHandle handle, AIMaskRef *mask)
{
    model::Document *doc;
    model::Art *art;
    if (!mask)
        return kSPBadParameterError;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    *mask = output::Masks().count(art->id) ? ToHandle<AIMaskRef>(art->id) : nullptr;
    return kNoErr;
}

ASErr GetMaskArt(AIMaskRef ref, AIArtHandle *group)
{
    output::Mask *mask = FindMask(ref);
    if (!group)
        return kSPBadParameterError;
    if (!mask)
        return kAIStaleHandleError;
    *group = ToHandle<AIArtHandle>(mask->art);
    return kNoErr;
}

ASErr GetClipping(AIMaskRef ref, AIBoolean *clipping)
{
    output::Mask *mask = FindMask(ref);
    if (!clipping)
        return kSPBadParameterError;
    if (!mask)
        return kAIStaleHandleError;
    *clipping = mask->clipping;
    return kNoErr;
}

ASErr SetClipping(AIMaskRef ref, AIBoolean clipping)
{
    output::Mask *mask = FindMask(ref);
    if (!mask)
        return kAIStaleHandleError;
    mask->clipping = clipping != 0;
    return kNoErr;
}

ASErr GetInverted(AIMaskRef ref, AIBoolean *inverted)
{
    output::Mask *mask = FindMask(ref);
    if (!inverted)
        return kSPBadParameterError;
    if (!mask)
        return kAIStaleHandleError;
    *inverted = mask->inverted;
    return kNoErr;
}

ASErr SetInverted(AIMaskRef ref, AIBoolean inverted)
{
    output::Mask *mask = FindMask(ref);
    if (!mask)
        return kAIStaleHandleError;
    mask->inverted = inverted != 0;
    return kNoErr;
}

} // namespace

const AIMaskSuite kAIMaskSuiteTable = {TSL_SLOT(CreateMask),  TSL_SLOT(DeleteMask),  TSL_SLOT(GetMask),
                                       TSL_SLOT(GetMaskArt),  TSL_SLOT(GetClipping), TSL_SLOT(SetClipping),
                                       TSL_SLOT(GetInverted), TSL_SLOT(SetInverted)};

} // namespace host::suites
