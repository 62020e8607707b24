/*
 * Serves the art calls over the host's document model. Each call resolves its handle with FindArt,
 * FindLayer or PrepDocument, then does its work in a With, ReadOut or Modify callback. Making,
 * reordering and copying art take a paint order and a prep art, and the prep's document is where
 * the result goes. Layer groups are refused for disposal and reordering and keep their own
 * selection mark. The sibling calls share one static cursor across all calls.
 */
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"
#include "../model/Bezier.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIArtSuite};

// This accepts the inclusive range from kPlaceAbove to kPlaceBelowAll.
bool IsPaintOrder(ASInt16 order)
{
    return order >= kPlaceAbove && order <= kPlaceBelowAll;
}

// prep empty: the current document (art goes into its current layer); otherwise the document
// holding prep.
Found<model::Document> PrepDocument(AIArtHandle prep)
{
    if (!prep)
        return FindCurrentDocument();
    Found<model::Art> found = FindArt(prep);
    // A found art gives its document as both the document and the object. A failed lookup passes
    // the art lookup's error on.
    return found.object ? Found<model::Document>{found.doc, found.doc} : Missing<model::Document>(found.error);
}

ASErr NewArt(ASInt16 type, ASInt16 paintOrder, AIArtHandle prep, AIArtHandle *newArt)
{
    // Two ranges of types are accepted: group to chart, and the repeat types. The type, order and
    // out pointer are all checked before any document is looked up.
    const bool known = (type >= kGroupArt && type <= kChartArt) || (type >= kRadialRepeatArt && type <= kConcentricRepeatArt);
    if (!newArt || !known || !IsPaintOrder(paintOrder))
        return kSPBadParameterError;
    return With(PrepDocument(prep), [&](model::Document &doc) {
        model::Art *art = doc.newArt(type, paintOrder, ToId(prep));
        if (!art)
            return kSPBadParameterError;
        MarkModified(doc);
        *newArt = ToHandle<AIArtHandle>(art->id);
        return kNoErr;
    });
}

// A layer group is the layer's container and cannot be disposed of on its own.
ASErr DisposeArt(AIArtHandle handle)
{
    return With(FindArt(handle), [](model::Document &doc, const model::Art &art) {
        if (art.isLayerGroup)
            return kSPBadParameterError;
        doc.dispose(art.id);
        MarkModified(doc);
        return kNoErr;
    });
}

ASErr ReorderArt(AIArtHandle handle, ASInt16 paintOrder, AIArtHandle prep)
{
    return With(FindArt(handle), [&](model::Document &doc, const model::Art &art) {
        return With(PrepDocument(prep), [&](model::Document &prepDoc) {
            // The art and the prep must be in one document. Since a null prep means the current
            // document, reordering art of another open document without a prep is refused.
            if (art.isLayerGroup || &prepDoc != &doc || !IsPaintOrder(paintOrder) ||
                !doc.place(art.id, paintOrder, ToId(prep)))
                return kSPBadParameterError;
            MarkModified(doc);
            return kNoErr;
        });
    });
}

ASErr DuplicateArt(AIArtHandle handle, ASInt16 paintOrder, AIArtHandle prep, AIArtHandle *newArt)
{
    if (!newArt || !IsPaintOrder(paintOrder))
        return kSPBadParameterError;
    return With(FindArt(handle), [&](model::Document &doc, const model::Art &art) {
        return With(PrepDocument(prep), [&](model::Document &target) {
            // The copy may cross documents: it goes into the prep's document, or the current one.
            // Only that target is marked modified.
            model::Art *copy = target.duplicate(doc, art.id, paintOrder, ToId(prep));
            if (!copy)
                return kSPBadParameterError;
            MarkModified(target);
            *newArt = ToHandle<AIArtHandle>(copy->id);
            return kNoErr;
        });
    });
}

ASErr GetFirstArtOfLayer(AILayerHandle layerHandle, AIArtHandle *art)
{
    // The layer's first art is its group itself, not the group's first child.
    return ReadOut(FindLayer(layerHandle), art,
                   [&](model::Layer &layer) { return ToHandle<AIArtHandle>(layer.group); });
}

ASErr GetLayerOfArt(AIArtHandle handle, AILayerHandle *layer)
{
    return ReadOut(FindArt(handle), layer, [&](const model::Art &art) { return ToHandle<AILayerHandle>(art.layer); });
}

ASErr GetArtType(AIArtHandle handle, ASInt16 *type)
{
    return ReadOut(FindArt(handle), type, [&](const model::Art &art) { return art.type; });
}

ASErr GetArtUserAttr(AIArtHandle handle, ASInt32 whichAttr, ASInt32 *attr)
{
    if (!attr)
        return kSPBadParameterError;
    return With(FindArt(handle), [&](model::Document &doc, const model::Art &art) {
        // Only the selected, locked and hidden bits are stored. The computed bits are added on
        // request, then everything is masked by whichAttr.
        ASInt32 value = art.attributes & (kArtSelected | kArtLocked | kArtHidden);
        // The selection bits of a container are a walk over its members: only when asked for.
        if ((whichAttr & kArtFullySelected) && doc.fullySelected(art.id))
            value |= kArtFullySelected;
        if ((whichAttr & kArtPartOfSelection) && doc.anyMemberSelected(art.id))
            value |= kArtPartOfSelection;
        *attr = value & whichAttr;
        return kNoErr;
    });
}

ASErr SetArtUserAttr(AIArtHandle handle, ASInt32 whichAttr, ASInt32 attr)
{
    return With(FindArt(handle), [&](model::Document &doc, const model::Art &art) {
        const model::Id id = art.id;
        // Asking for either selection bit selects when attr holds either bit and deselects
        // otherwise.
        if (whichAttr & (kArtSelected | kArtFullySelected)) {
            const bool on = (attr & (kArtSelected | kArtFullySelected)) != 0;
            // A layer group's mark is its own: the layer's art keeps its selection state.
            if (art.isLayerGroup)
                doc.setAttributes(id, kArtSelected, on);
            else
                doc.setSelected(id, on);
        }
        // The selection may have copied the art: its attributes are read again.
        const ASInt32 stored = whichAttr & (kArtLocked | kArtHidden);
        const ASInt32 now = doc.art(id)->attributes;
        AssignArt(doc, id, &model::Art::attributes, (now & ~stored) | (attr & stored));
        return kNoErr;
    });
}

enum class Relative { Parent, FirstChild, LastChild, Next, Prior };

// Parent and children come from the art itself. A missing relative, or siblings of art with no
// parent or a plug-in parent, gives a null handle with kNoErr.
ASErr Relation(AIArtHandle handle, AIArtHandle *out, Relative which)
{
    if (!out)
        return kSPBadParameterError;
    return With(FindArt(handle), [&](model::Document &doc, const model::Art &art) {
        model::Id found = model::kNoId;
        const model::Art *parent = doc.art(art.parent);
        // Plug-in art's edit and result groups are not members of their plug-in art.
        bool member = parent && parent->type != kPluginArt;
        switch (which) {
        case Relative::Parent:
            found = art.parent;
            break;
        case Relative::FirstChild:
            found = art.children.empty() ? model::kNoId : art.children.front();
            break;
        case Relative::LastChild:
            found = art.children.empty() ? model::kNoId : art.children.back();
            break;
        case Relative::Next:
        case Relative::Prior:
            if (member) {
                // A plug-in walks a group's members one step at a time, each step from the art the
                // last step answered: where that art was found is kept, checked, and searched for
                // only when it no longer stands there.
                static struct {
                    const model::Art *parent = nullptr;
                    std::size_t index = 0;
                } last;
                auto &kids = parent->children;
                // With children A, B, C and the cursor on B at 1, Next answers C and moves the
                // cursor to 2, so the next call from C skips the search. An art not found gives
                // kids.size(), which makes both directions answer nothing.
                std::size_t at = last.parent == parent && last.index < kids.size() && kids[last.index] == art.id
                                     ? last.index
                                     : std::size_t(std::find(kids.begin(), kids.end(), art.id) - kids.begin());
                if (which == Relative::Next && at + 1 < kids.size())
                    ++at;
                else if (which == Relative::Prior && at > 0 && at < kids.size())
                    --at;
                else
                    at = kids.size();
                // The cursor moves only when a sibling is answered.
                if (at < kids.size()) {
                    found = kids[at];
                    last = {parent, at};
                }
            }
            break;
        }
        *out = ToHandle<AIArtHandle>(found);
        return kNoErr;
    });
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
    return ReadOut(FindArt(handle), bounds, [&](model::Document &doc, const model::Art &art) {
        // Only the kWStrokeBounds bit of flags is used. The matrix may be null.
        return doc.bounds(art.id, (flags & kWStrokeBounds) != 0, matrix);
    });
}

ASErr GetArtBounds(AIArtHandle art, AIRealRect *bounds)
{
    // These are the plain bounds: no matrix and no stroke.
    return GetArtTransformBounds(art, nullptr, kNoStrokeBounds, bounds);
}

AIBoolean ValidArt(AIArtHandle handle, AIBoolean searchAllDocuments)
{
    auto &docs = Host::current().documents();
    // Searching all documents accepts art of any open document. Otherwise only the current
    // document counts, and none gives false.
    if (searchAllDocuments)
        return docs.owning(ToId(handle)) != nullptr;
    auto *doc = docs.current();
    return doc && doc->art(ToId(handle));
}

ASErr GetArtName(AIArtHandle handle, const char **name, AIBoolean *isDefault)
{
    if (!name)
        return kSPBadParameterError;
    return With(FindArt(handle), [&](model::Document &doc, const model::Art &art) {
        // An unnamed layer group shows its layer's title, and other unnamed art a default name by
        // type. The pointer refers to stored text that changes when that name changes.
        bool useDefault = art.extra().name.empty();
        if (art.isLayerGroup && useDefault)
            *name = doc.layer(art.layer)->title.c_str();
        else
            *name = useDefault ? model::DefaultArtName(art.type) : art.extra().name.c_str();
        if (isDefault)
            *isDefault = useDefault;
        return kNoErr;
    });
}

ASErr SetArtName(AIArtHandle handle, const char *name)
{
    if (!name)
        return kSPBadParameterError;
    // The text is checked before the art is looked up, so invalid UTF-8 is refused even for a
    // stale handle.
    if (ASErr invalid = CheckUTF8({name}))
        return invalid;
    return Modify(FindArt(handle), [&](model::Art &art) { art.editExtra().name = name; });
}

} // namespace

// Each slot wraps one function above, with both bounds calls and all five relation calls sharing
// their helpers.
const AIArtSuite kAIArtSuiteTable = {
    TSL_SLOT(NewArt),
    TSL_SLOT(DisposeArt),
    TSL_SLOT(ReorderArt),
    TSL_SLOT(DuplicateArt),
    TSL_SLOT(GetFirstArtOfLayer),
    TSL_SLOT(GetLayerOfArt),
    TSL_SLOT(GetArtType),
    TSL_SLOT(GetArtUserAttr),
    TSL_SLOT(SetArtUserAttr),
    TSL_SLOT(GetArtParent),
    TSL_SLOT(GetArtFirstChild),
    TSL_SLOT(GetArtLastChild),
    TSL_SLOT(GetArtSibling),
    TSL_SLOT(GetArtPriorSibling),
    TSL_SLOT(GetArtBounds),
    TSL_SLOT(GetArtTransformBounds),
    TSL_SLOT(ValidArt),
    TSL_SLOT(GetArtName),
    TSL_SLOT(SetArtName),
};

} // namespace host::suites
