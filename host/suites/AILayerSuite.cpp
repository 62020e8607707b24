/*
 * Layer operations on the current document. doc.layers lists the top-level layer ids, and each
 * layer has a parent id and a group art. Insertion either goes through insertLayer at top level,
 * or adds a sublayer and then moves its group with place. Edits that change content mark the
 * document modified; changing the current layer or selecting art does not. The five boolean states
 * share one template pair, except editable, which is refused during isolation.
 */
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAILayerSuite};

ASErr CountLayers(ASInt32 *count)
{
    return CountInCurrentDocument(count, [](model::Document &doc) -> auto & { return doc.layers; });
}

ASErr GetNthLayer(ASInt32 n, AILayerHandle *layer)
{
    // doc.layers already holds ids, so each member maps to itself.
    return NthInCurrentDocument(n, layer, [](model::Document &doc) -> auto & { return doc.layers; },
                                [](model::Id id) { return id; });
}

ASErr GetCurrentLayer(AILayerHandle *layer)
{
    return ReadOut(FindCurrentDocument(), layer,
                   [&](model::Document &doc) { return ToHandle<AILayerHandle>(doc.currentLayer); });
}

ASErr SetCurrentLayer(AILayerHandle handle)
{
    return With(FindLayer(handle), [](model::Document &doc, model::Layer &layer) {
        // touch runs only when the current layer really changes.
        if (doc.currentLayer != layer.id) {
            doc.currentLayer = layer.id;
            doc.touch();
        }
        return kNoErr;
    });
}

ASErr GetLayerByTitle(AILayerHandle *layer, const char *title)
{
    if (!layer || !title)
        return kSPBadParameterError;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        *layer = nullptr;
        // Sublayers are searched too; the first match in pre-order wins when titles repeat.
        for (model::Id id : doc.allLayersPreOrder())
            if (doc.layer(id)->title == title) {
                *layer = ToHandle<AILayerHandle>(id);
                break;
            }
        return kNoErr;
    });
}

ASErr InsertLayer(AILayerHandle prep, ASInt16 paintOrder, AILayerHandle *made)
{
    if (!made || paintOrder < kPlaceAbove || paintOrder > kPlaceBelowAll)
        return kSPBadParameterError;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        model::Layer *p = doc.layer(ToId(prep));
        bool topLevel = paintOrder == kPlaceAboveAll || paintOrder == kPlaceBelowAll;
        // Without a usable prep, only the above-all and below-all orders work. A null prep is a
        // bad parameter; a non-null one that resolves to nothing is stale.
        if (!p && !topLevel)
            return prep ? kAIStaleHandleError : kSPBadParameterError;
        // Counts every layer, sublayers included: two top-level layers and one sublayer give
        // "Layer 4".
        std::string title = "Layer " + std::to_string(doc.layerTable.size() + 1);
        model::Id id;
        // Above-all and below-all, or above and below a top-level layer, stay at top level. For
        // the "all" orders no anchor layer is passed.
        if (topLevel || ((paintOrder == kPlaceAbove || paintOrder == kPlaceBelow) && p->parent == model::kNoId)) {
            id = doc.insertLayer(topLevel ? model::kNoId : p->id, paintOrder, title).id;
        } else if (paintOrder == kPlaceInsideOnTop || paintOrder == kPlaceInsideOnBottom) {
            id = doc.insertSubLayer(p->id, title).id;
            // The bottom case moves the new layer's group to the bottom of the prep's group after
            // the sublayer is made.
            if (paintOrder == kPlaceInsideOnBottom)
                doc.place(doc.layer(id)->group, kPlaceInsideOnBottom, p->group);
        } else {
            // Above or below a sublayer: the new layer becomes a sibling under the same parent.
            // Its group is then placed next to the prep's group, which is read before the insert.
            model::Id prepGroup = p->group;
            id = doc.insertSubLayer(p->parent, title).id;
            doc.place(doc.layer(id)->group, paintOrder, prepGroup);
        }
        MarkModified(doc);
        *made = ToHandle<AILayerHandle>(id);
        return kNoErr;
    });
}

ASErr DeleteLayer(AILayerHandle handle)
{
    return With(FindLayer(handle), [](model::Document &doc, model::Layer &layer) {
        // The last top-level layer cannot be deleted; a sublayer always can, even when it is the
        // only one.
        if (layer.parent == model::kNoId && doc.layers.size() == 1)
            return kSPBadParameterError;
        doc.deleteLayer(layer.id);
        MarkModified(doc);
        return kNoErr;
    });
}

ASErr GetLayerTitle(AILayerHandle handle, const char **title)
{
    return ReadOut(FindLayer(handle), title, [&](model::Layer &layer) { return layer.title.c_str(); });
}

ASErr SetLayerTitle(AILayerHandle handle, const char *title)
{
    if (!title)
        return kSPBadParameterError;
    if (ASErr invalid = CheckUTF8({title}))
        return invalid;
    return ModifyField(FindLayer(handle), &model::Layer::title, std::string(title));
}

// The five boolean states share one pair of accessors each.
template <bool model::Layer::*Field>
ASErr GetState(AILayerHandle handle, AIBoolean *value)
{
    return ReadOut(FindLayer(handle), value, [&](model::Layer &layer) { return layer.*Field; });
}

template <bool model::Layer::*Field>
ASErr SetState(AILayerHandle handle, AIBoolean value)
{
    return ModifyField(FindLayer(handle), Field, value != 0);
}

// Each alias is a pointer to one template instance, so the table can name it like a plain
// function.
constexpr auto GetLayerVisible = GetState<&model::Layer::visible>;
constexpr auto SetLayerVisible = SetState<&model::Layer::visible>;
constexpr auto GetLayerEditable = GetState<&model::Layer::editable>;
// A layer's lock cannot change while a group is edited in isolation: the layers outside it are
// out of reach, as they are for a person.
ASErr SetLayerEditable(AILayerHandle handle, AIBoolean editable)
{
    return With(FindLayer(handle), [&](model::Document &doc, model::Layer &layer) {
        // An unchanged value returns before the isolation check, so setting the current state
        // always succeeds.
        if (layer.editable == (editable != 0))
            return kNoErr;
        if (doc.isolatedArt != model::kNoId)
            return kAIRefusedError;
        layer.editable = editable != 0;
        MarkModified(doc);
        return kNoErr;
    });
}
constexpr auto GetLayerPrinted = GetState<&model::Layer::printed>;
constexpr auto SetLayerPrinted = SetState<&model::Layer::printed>;
constexpr auto GetLayerPreview = GetState<&model::Layer::preview>;
constexpr auto SetLayerPreview = SetState<&model::Layer::preview>;
constexpr auto GetLayerIsTemplate = GetState<&model::Layer::isTemplate>;
constexpr auto SetLayerIsTemplate = SetState<&model::Layer::isTemplate>;

ASErr GetLayerFirstChild(AILayerHandle handle, AILayerHandle *child)
{
    if (!child)
        return kSPBadParameterError;
    return With(FindLayer(handle), [&](model::Document &doc, model::Layer &layer) {
        auto subs = doc.subLayers(layer.id);
        *child = subs.empty() ? nullptr : ToHandle<AILayerHandle>(subs.front());
        return kNoErr;
    });
}

ASErr GetLayerParent(AILayerHandle handle, AILayerHandle *parent)
{
    return ReadOut(FindLayer(handle), parent,
                   [&](model::Layer &layer) { return ToHandle<AILayerHandle>(layer.parent); });
}

ASErr GetNextLayerAtSameLevel(AILayerHandle handle, AILayerHandle *next)
{
    if (!next)
        return kSPBadParameterError;
    return With(FindLayer(handle), [&](model::Document &doc, model::Layer &layer) {
        // Picks the sibling list: top-level layers or the parent's sublayers. For siblings a, b, c
        // the next of b is c, and the next of c is null.
        auto level = layer.parent == model::kNoId ? doc.layers : doc.subLayers(layer.parent);
        auto it = std::find(level.begin(), level.end(), layer.id);
        *next = (it + 1 == level.end()) ? nullptr : ToHandle<AILayerHandle>(*(it + 1));
        return kNoErr;
    });
}

ASErr SelectArtOnLayer(AILayerHandle handle)
{
    return With(FindLayer(handle), [](model::Document &doc, model::Layer &layer) {
        // Selection changes here do not mark the document modified.
        doc.selectLayerArt(layer.id);
        return kNoErr;
    });
}

ASErr DeselectArtOnLayer(AILayerHandle handle)
{
    return With(FindLayer(handle), [](model::Document &doc, model::Layer &layer) {
        doc.deselectLayerArt(layer.id);
        return kNoErr;
    });
}

} // namespace

// Positional: must follow the field order of AILayerSuite.
const AILayerSuite kAILayerSuiteTable = {
    TSL_SLOT(CountLayers),
    TSL_SLOT(GetNthLayer),
    TSL_SLOT(GetCurrentLayer),
    TSL_SLOT(SetCurrentLayer),
    TSL_SLOT(GetLayerByTitle),
    TSL_SLOT(InsertLayer),
    TSL_SLOT(DeleteLayer),
    TSL_SLOT(GetLayerTitle),
    TSL_SLOT(SetLayerTitle),
    TSL_SLOT(GetLayerVisible),
    TSL_SLOT(SetLayerVisible),
    TSL_SLOT(GetLayerEditable),
    TSL_SLOT(SetLayerEditable),
    TSL_SLOT(GetLayerPrinted),
    TSL_SLOT(SetLayerPrinted),
    TSL_SLOT(GetLayerPreview),
    TSL_SLOT(SetLayerPreview),
    TSL_SLOT(GetLayerIsTemplate),
    TSL_SLOT(SetLayerIsTemplate),
    TSL_SLOT(GetLayerFirstChild),
    TSL_SLOT(GetLayerParent),
    TSL_SLOT(GetNextLayerAtSameLevel),
    TSL_SLOT(SelectArtOnLayer),
    TSL_SLOT(DeselectArtOnLayer),
};

} // namespace host::suites
