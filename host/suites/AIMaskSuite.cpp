// A mask handle is the id of the masked art; the table of masks is host/output/Masks.h, which the
// drawing walk reads.
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"
#include "host/output/Masks.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIMaskSuite};

// The mask of art in an open document; 'STAL' otherwise.
Found<output::Mask> FindMask(AIMaskRef ref)
{
    // Ownership is checked first, so art that no open document owns is refused even if the mask
    // table still holds its id.
    model::Id art = ToId(ref);
    if (!Host::current().documents().owning(art))
        return Missing<output::Mask>(kAIStaleHandleError);
    auto found = output::Masks().find(art);
    return Held(found == output::Masks().end() ? nullptr : &found->second);
}

ASErr CreateMask(AIArtHandle handle)
{
    return With(FindArt(handle), [](model::Document &doc, const model::Art &art) {
        // An art that already has a mask gets success and keeps its existing group.
        if (output::Masks().count(art.id))
            return kNoErr;
        // The mask art is a new empty group on the masked art's layer.
        model::Art group;
        group.id = model::NewId();
        group.type = kGroupArt;
        group.layer = art.layer;
        // The table entry is recorded before the move below, while group.id is still readable.
        output::Masks()[art.id] = {group.id};
        doc.arts.put(std::move(group));
        MarkModified(doc);
        return kNoErr;
    });
}

ASErr DeleteMask(AIArtHandle handle)
{
    return With(FindArt(handle), [](model::Document &doc, const model::Art &art) {
        auto found = output::Masks().find(art.id);
        // Art without a mask answers not found rather than stale.
        if (found == output::Masks().end())
            return kAINotFoundError;
        // The group is disposed before the entry is erased, so neither outlives the other.
        doc.dispose(found->second.art);
        output::Masks().erase(found);
        MarkModified(doc);
        return kNoErr;
    });
}

ASErr GetMask(AIArtHandle handle, AIMaskRef *mask)
{
    return ReadOut(FindArt(handle), mask, [](const model::Art &art) {
        // Art without a mask yields a null handle and still succeeds.
        return output::Masks().count(art.id) ? ToHandle<AIMaskRef>(art.id) : nullptr;
    });
}

ASErr GetMaskArt(AIMaskRef ref, AIArtHandle *group)
{
    return ReadOut(FindMask(ref), group, [&](output::Mask &mask) { return ToHandle<AIArtHandle>(mask.art); });
}

ASErr GetClipping(AIMaskRef ref, AIBoolean *clipping)
{
    return ReadOut(FindMask(ref), clipping, [&](output::Mask &mask) { return mask.clipping; });
}

ASErr SetClipping(AIMaskRef ref, AIBoolean clipping)
{
    return With(FindMask(ref), [&](output::Mask &mask) {
        // The clipping and inverted flags live only in the mask table, so setting them does not
        // mark the document modified.
        mask.clipping = clipping != 0;
        return kNoErr;
    });
}

ASErr GetInverted(AIMaskRef ref, AIBoolean *inverted)
{
    return ReadOut(FindMask(ref), inverted, [&](output::Mask &mask) { return mask.inverted; });
}

ASErr SetInverted(AIMaskRef ref, AIBoolean inverted)
{
    return With(FindMask(ref), [&](output::Mask &mask) {
        mask.inverted = inverted != 0;
        return kNoErr;
    });
}

} // namespace

// Positional: must follow the field order of AIMaskSuite.
const AIMaskSuite kAIMaskSuiteTable = {
    TSL_SLOT(CreateMask),
    TSL_SLOT(DeleteMask),
    TSL_SLOT(GetMask),
    TSL_SLOT(GetMaskArt),
    TSL_SLOT(GetClipping),
    TSL_SLOT(SetClipping),
    TSL_SLOT(GetInverted),
    TSL_SLOT(SetInverted),
};

} // namespace host::suites
