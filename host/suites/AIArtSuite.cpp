#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"
#include "../model/Bezier.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{"AI Art Suite"};

bool IsPaintOrder(ASInt16 order)
{
    return order >= kPlaceAbove && order <= kPlaceBelowAll;
}

// prep empty: the current document's current layer; otherwise the document holding prep.
ASErr PrepDocument(AIArtHandle prep, model::Document *&doc)
{
    if (!prep) {
        doc = CurrentDocument();
        return doc ? kNoErr : kAINoDocumentError;
    }
    model::Art *art = nullptr;
    return FindArt(prep, doc, art);
}

ASErr NewArt(ASInt16 type, ASInt16 paintOrder, AIArtHandle prep, AIArtHandle *newArt)
{
    if (!newArt || type < kGroupArt || type > kChartArt || !IsPaintOrder(paintOrder))
        return kSPBadParameterError;
    model::Document *doc = nullptr;
    if (ASErr e = PrepDocument(prep, doc))
        return e;
    model::Art *art = doc->newArt(type, paintOrder, ToId(prep));
    if (!art)
        return kSPBadParameterError;
    MarkModified(doc);
    *newArt = ToHandle<AIArtHandle>(art->id);
    return kNoErr;
}

ASErr DisposeArt(AIArtHandle handle)
{
    model::Document *doc;
    model::Art *art;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    if (art->isLayerGroup)
        return kSPBadParameterError;
    doc->dispose(art->id);
    MarkModified(doc);
    return kNoErr;
}

ASErr ReorderArt(AIArtHandle handle, ASInt16 paintOrder, AIArtHandle prep)
{
    model::Document *doc, *prepDoc;
    model::Art *art;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    if (ASErr e = PrepDocument(prep, prepDoc))
        return e;
    if (art->isLayerGroup || prepDoc != doc || !IsPaintOrder(paintOrder) || !doc->place(art->id, paintOrder, ToId(prep)))
        return kSPBadParameterError;
    MarkModified(doc);
    return kNoErr;
}

ASErr DuplicateArt(AIArtHandle handle, ASInt16 paintOrder, AIArtHandle prep, AIArtHandle *newArt)
{
    model::Document *doc, *target;
    model::Art *art;
    if (!newArt || !IsPaintOrder(paintOrder))
        return kSPBadParameterError;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    if (ASErr e = PrepDocument(prep, target))
        return e;
    model::Art *copy = target->duplicate(*doc, art->id, paintOrder, ToId(prep));
    if (!copy)
        return kSPBadParameterError;
    MarkModified(target);
    *newArt = ToHandle<AIArtHandle>(copy->id);
    return kNoErr;
}

ASErr GetFirstArtOfLayer(AILayerHandle layerHandle, AIArtHandle *art)
{
    model::Document *doc;
    model::Layer *layer;
    if (!art)
        return kSPBadParameterError;
    if (ASErr e = FindLayer(layerHandle, doc, layer))
        return e;
    *art = ToHandle<AIArtHandle>(layer->group);
    return kNoErr;
}

ASErr GetLayerOfArt(AIArtHandle handle, AILayerHandle *layer)
{
    model::Document *doc;
    model::Art *art;
    if (!layer)
        return kSPBadParameterError;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    *layer = ToHandle<AILayerHandle>(art->layer);
    return kNoErr;
}

ASErr GetArtType(AIArtHandle handle, ASInt16 *type)
{
    model::Document *doc;
    model::Art *art;
    if (!type)
        return kSPBadParameterError;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    *type = art->type;
    return kNoErr;
}

ASErr GetArtUserAttr(AIArtHandle handle, ASInt32 whichAttr, ASInt32 *attr)
{
    model::Document *doc;
    model::Art *art;
    if (!attr)
        return kSPBadParameterError;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    ASInt32 value = art->attributes & (kArtSelected | kArtLocked | kArtHidden);
    // The selection bits of a container are a walk over its members: only when asked for.
    if ((whichAttr & kArtFullySelected) && doc->fullySelected(art->id))
        value |= kArtFullySelected;
    if ((whichAttr & kArtPartOfSelection) && doc->anyMemberSelected(art->id))
        value |= kArtPartOfSelection;
    *attr = value & whichAttr;
    return kNoErr;
}

ASErr SetArtUserAttr(AIArtHandle handle, ASInt32 whichAttr, ASInt32 attr)
{
    model::Document *doc;
    model::Art *art;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    if (whichAttr & (kArtSelected | kArtFullySelected))
        doc->setSelected(art->id, (attr & (kArtSelected | kArtFullySelected)) != 0);
    ASInt32 stored = whichAttr & (kArtLocked | kArtHidden);
    art->attributes = (art->attributes & ~stored) | (attr & stored);
    if (stored)
        MarkModified(doc);
    return kNoErr;
}

enum class Relative { Parent, FirstChild, LastChild, Next, Prior };

ASErr Relation(AIArtHandle handle, AIArtHandle *out, Relative which)
{
    model::Document *doc;
    model::Art *art;
    if (!out)
        return kSPBadParameterError;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    model::Id found = model::kNoId;
    const model::Art *parent = doc->art(art->parent);
    // Plug-in art's edit and result groups are not members of their plug-in art.
    bool member = parent && parent->type != kPluginArt;
    switch (which) {
    case Relative::Parent:
        found = art->parent;
        break;
    case Relative::FirstChild:
        found = art->children.empty() ? model::kNoId : art->children.front();
        break;
    case Relative::LastChild:
        found = art->children.empty() ? model::kNoId : art->children.back();
        break;
    case Relative::Next:
    case Relative::Prior:
        if (member) {
            auto &kids = parent->children;
            auto it = std::find(kids.begin(), kids.end(), art->id);
            if (which == Relative::Next && it + 1 != kids.end())
                found = *(it + 1);
            if (which == Relative::Prior && it != kids.begin())
                found = *(it - 1);
        }
        break;
    }
    *out = ToHandle<AIArtHandle>(found);
    return kNoErr;
}

ASErr GetArtParent(AIArtHandle art, AIArtHandle *parent)
{
    return Relation(art, parent, Relative::Parent);
}

ASErr GetArtFirstChild(AIArtHandle art, AIArtHandle *child)
{
    return Relation(art, child, Relative::FirstChild);
}

ASErr GetArtLastChild(AIArtHandle art, AIArtHandle *child)
{
    return Relation(art, child, Relative::LastChild);
}

ASErr GetArtSibling(AIArtHandle art, AIArtHandle *sibling)
{
    return Relation(art, sibling, Relative::Next);
}

ASErr GetArtPriorSibling(AIArtHandle art, AIArtHandle *sibling)
{
    return Relation(art, sibling, Relative::Prior);
}

ASErr GetArtTransformBounds(AIArtHandle handle, const AIRealMatrix *matrix, ASInt32 flags, AIRealRect *bounds)
{
    model::Document *doc;
    model::Art *art;
    if (!bounds)
        return kSPBadParameterError;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    *bounds = doc->bounds(art->id, (flags & kWStrokeBounds) != 0, matrix);
    return kNoErr;
}

ASErr GetArtBounds(AIArtHandle art, AIRealRect *bounds)
{
    return GetArtTransformBounds(art, nullptr, kNoStrokeBounds, bounds);
}

AIBoolean ValidArt(AIArtHandle handle, AIBoolean searchAllDocuments)
{
    auto &docs = Host::current().documents();
    if (searchAllDocuments)
        return docs.owning(ToId(handle)) != nullptr;
    auto *doc = docs.current();
    return doc && doc->art(ToId(handle));
}

ASErr GetArtName(AIArtHandle handle, const char **name, AIBoolean *isDefault)
{
    model::Document *doc;
    model::Art *art;
    if (!name)
        return kSPBadParameterError;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    bool useDefault = art->name.empty();
    if (art->isLayerGroup && useDefault)
        *name = doc->layer(art->layer)->title.c_str();
    else
        *name = useDefault ? model::DefaultArtName(art->type) : art->name.c_str();
    if (isDefault)
        *isDefault = useDefault;
    return kNoErr;
}

ASErr SetArtName(AIArtHandle handle, const char *name)
{
    model::Document *doc;
    model::Art *art;
    if (!name)
        return kSPBadParameterError;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    art->name = name;
    MarkModified(doc);
    return kNoErr;
}

} // namespace

const AIArtSuite kAIArtSuiteTable = {
    TSL_SLOT(NewArt),          TSL_SLOT(DisposeArt),       TSL_SLOT(ReorderArt),       TSL_SLOT(DuplicateArt),
    TSL_SLOT(GetFirstArtOfLayer), TSL_SLOT(GetLayerOfArt), TSL_SLOT(GetArtType),       TSL_SLOT(GetArtUserAttr),
    TSL_SLOT(SetArtUserAttr),  TSL_SLOT(GetArtParent),     TSL_SLOT(GetArtFirstChild), TSL_SLOT(GetArtLastChild),
    TSL_SLOT(GetArtSibling),   TSL_SLOT(GetArtPriorSibling), TSL_SLOT(GetArtBounds),   TSL_SLOT(GetArtTransformBounds),
    TSL_SLOT(ValidArt),        TSL_SLOT(GetArtName),       TSL_SLOT(SetArtName),
};

} // namespace host::suites
