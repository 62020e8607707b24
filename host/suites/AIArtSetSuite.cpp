#include <algorithm>

#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIArtSetSuite};

bool Known(AIArtSet set)
{
    return set && Host::current().documents().isArtSet(set);
}

ASErr NewArtSet(AIArtSet *set)
{
    if (!set)
        return kSPBadParameterError;
    *set = Host::current().documents().newArtSet();
    return kNoErr;
}

ASErr DisposeArtSet(AIArtSet *set)
{
    if (!set || !Host::current().documents().disposeArtSet(*set))
        return kAIStaleHandleError;
    *set = nullptr;
    return kNoErr;
}

ASErr CountArtSet(AIArtSet set, std::size_t *count)
{
    if (!Known(set) || !count)
        return kSPBadParameterError;
    *count = set->members.size();
    return kNoErr;
}

ASErr IndexArtSet(AIArtSet set, std::size_t index, AIArtHandle *art)
{
    if (!Known(set) || !art)
        return kSPBadParameterError;
    if (index >= set->members.size())
        return kAIIndexError;
    *art = set->members[index];
    return kNoErr;
}

// Every art of the current document that passes the test, in the host's set order. A layer
// group takes part only while its own selected mark is set: it is the layer's container, listed
// when a plug-in selected it on purpose, never as artwork of its own.
// A document for which mayMatch answers false holds no art that passes the test, and is not walked.
ASErr Fill(AIArtSet set, const std::function<bool(const model::Document &, const model::Art &)> &test,
           const std::function<bool(const model::Document &)> &mayMatch = nullptr)
{
    if (!Known(set))
        return kSPBadParameterError;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        set->members.clear();
        if (mayMatch && !mayMatch(doc))
            return kNoErr;
        doc.walkAll([&](const model::Art &a) {
            if ((!a.isLayerGroup || (a.attributes & kArtSelected)) && test(doc, a))
                set->members.push_back(ToHandle<AIArtHandle>(a.id));
        });
        return kNoErr;
    });
}

ASErr SelectedArtSet(AIArtSet set)
{
    return Fill(set, [](const model::Document &, const model::Art &a) { return (a.attributes & kArtSelected) != 0; });
}

ASErr MatchingArtSet(const AIArtSpec *specs, ASInt16 numSpecs, AIArtSet set)
{
    if (!specs || numSpecs <= 0)
        return kSPBadParameterError;
    ASInt32 asked = 0;
    for (ASInt16 i = 0; i < numSpecs; ++i)
        asked |= specs[i].whichAttr;
    // A search for types the document never held (text, say, in a document of paths) finds
    // nothing without walking the tree.
    auto mayMatch = [&](const model::Document &doc) {
        for (ASInt16 i = 0; i < numSpecs; ++i)
            if (specs[i].type == kAnyArtType || doc.arts.mayHold(specs[i].type))
                return true;
        return false;
    };
    auto test = [&](const model::Document &doc, const model::Art &a) {
        ASInt32 attrs = a.attributes & (kArtSelected | kArtLocked | kArtHidden);
        // The computed attributes walk the subtree, so only when a spec asks for them.
        if ((asked & kArtFullySelected) && doc.fullySelected(a.id))
            attrs |= kArtFullySelected;
        if ((asked & kArtPartOfSelection) && doc.anyMemberSelected(a.id))
            attrs |= kArtPartOfSelection;
        for (ASInt16 i = 0; i < numSpecs; ++i) {
            const AIArtSpec &s = specs[i];
            if ((s.type == kAnyArtType || s.type == a.type) && (attrs & s.whichAttr) == (s.attr & s.whichAttr))
                return true;
        }
        return false;
    };
    return Fill(set, test, mayMatch);
}

ASErr LayerArtSet(AILayerHandle layerHandle, AIArtSet set)
{
    if (!Known(set))
        return kSPBadParameterError;
    return With(FindLayer(layerHandle), [&](model::Document &doc, model::Layer &layer) {
        set->members.clear();
        set->members.push_back(ToHandle<AIArtHandle>(layer.group));
        for (model::Id c : doc.art(layer.group)->children)
            set->members.push_back(ToHandle<AIArtHandle>(c));
        return kNoErr;
    });
}

ASErr AddArtToArtSet(AIArtSet set, AIArtHandle art)
{
    if (!Known(set) || !art)
        return kSPBadParameterError;
    if (std::find(set->members.begin(), set->members.end(), art) == set->members.end())
        set->members.push_back(art);
    return kNoErr;
}

ASErr RemoveArtFromArtSet(AIArtSet set, AIArtHandle art)
{
    if (!Known(set))
        return kSPBadParameterError;
    auto it = std::find(set->members.begin(), set->members.end(), art);
    if (it == set->members.end())
        return kAINotFoundError;
    set->members.erase(it);
    return kNoErr;
}

ASErr ClearArtSet(AIArtSet set)
{
    if (!Known(set))
        return kSPBadParameterError;
    set->members.clear();
    return kNoErr;
}

} // namespace

const AIArtSetSuite kAIArtSetSuiteTable = {
    TSL_SLOT(NewArtSet),
    TSL_SLOT(DisposeArtSet),
    TSL_SLOT(CountArtSet),
    TSL_SLOT(IndexArtSet),
    TSL_SLOT(SelectedArtSet),
    TSL_SLOT(MatchingArtSet),
    TSL_SLOT(LayerArtSet),
    TSL_SLOT(AddArtToArtSet),
    TSL_SLOT(RemoveArtFromArtSet),
    TSL_SLOT(ClearArtSet),
};

} // namespace host::suites
