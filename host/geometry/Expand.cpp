/*
 * Turns complex art into simpler art. ExpandArt dispatches on the art's type and uses Succeed to
 * replace plug-in, symbol and text art with a copy of the result art, the symbol's contents or
 * outlines. It then expands what it made again, so nested kinds also expand when their flags are
 * set. BreakLinkToSymbol copies a symbol's definition through the instance's matrix, and
 * ConvertLegacyText wraps a new text frame in a group.
 */
#include "Expand.h"

#include "PathOps.h"
#include "TextOutline.h"
#include "Transform.h"
#include "hostapi/AIExpand.h"

namespace host::geometry {
namespace {

// The new art takes over the selection state and name of the art it replaces, which goes.
model::Id Succeed(model::Document &doc, model::Id old, model::Art *made)
{
    // Selection and name are read before the old art is disposed; it is disposed even when made is
    // null, and kNoId comes back.
    const model::Art *was = doc.art(old);
    bool selected = was->attributes & kArtSelected;
    std::string name = was->extra().name;
    doc.dispose(old);
    if (!made)
        return model::kNoId;
    // A name the new art already has is kept.
    if (made->extra().name.empty())
        made->editExtra().name = name;
    doc.setSelected(made->id, selected);
    return made->id;
}

} // namespace

model::Art *BreakLinkToSymbol(model::Document &doc, model::Id instance, ASInt16 paintOrder, model::Id prep)
{
    const model::Art *art = doc.art(instance);
    if (!art || art->type != kSymbolArt)
        return nullptr;
    auto symbol = doc.symbols.find(art->extra().symbolName);
    if (symbol == doc.symbols.end() || !doc.art(symbol->second))
        return nullptr;
    AIRealMatrix matrix = art->extra().matrix;
    model::Art *copy = doc.duplicate(doc, symbol->second, paintOrder, prep);
    if (!copy)
        return nullptr;
    // Transforming the copy by the instance's matrix places it where the instance showed it, with
    // its gradients and patterns moved along.
    TransformArt(doc, copy->id, matrix, 1, kTransformObjects | kTransformFillGradients | kTransformFillPatterns |
                                              kTransformStrokePatterns);
    doc.markModified();
    return copy;
}

model::Art *ConvertLegacyText(model::Document &doc, model::Id legacy, ASInt16 paintOrder, model::Id prep)
{
    const model::Art *art = doc.art(legacy);
    if (!art)
        return nullptr;
    // A copy by value, which the fields below are read from after the group and frame are created.
    model::Art source = *art;
    model::Art *group = doc.newArt(kGroupArt, paintOrder, prep);
    if (!group)
        return nullptr;
    model::Id groupId = group->id;
    // The frame is the group's only member and takes the legacy art's text, font, size, position,
    // style and name; the legacy art itself is left where it was.
    model::Art *frame = doc.newArt(kTextFrameArt, kPlaceInsideOnTop, groupId);
    frame->editExtra().text = source.extra().text;
    frame->editExtra().font = source.extra().font;
    frame->editExtra().fontSize = source.extra().fontSize;
    frame->editExtra().position = source.extra().position;
    frame->style = source.style;
    frame->editExtra().name = source.extra().name;
    doc.markModified();
    return doc.edit(groupId);
}

model::Id ExpandArt(model::Document &doc, model::Id id, ASInt32 flags)
{
    const model::Art *art = doc.art(id);
    if (!art)
        return model::kNoId;
    switch (art->type) {
    case kPluginArt:
        if (flags & kExpandPluginArt) {
            // The copy of the result art replaces the envelope and is expanded again, so text or
            // symbols inside it follow the other flags.
            model::Id made = Succeed(doc, id, doc.duplicate(doc, art->extra().resultArt, kPlaceAbove, id));
            return made == model::kNoId ? made : ExpandArt(doc, made, flags);
        }
        return id;
    case kSymbolArt:
        if (flags & kExpandSymbolInstances) {
            // When the symbol's definition is missing, the instance is left as it is.
            model::Art *copy = BreakLinkToSymbol(doc, id, kPlaceAbove, id);
            if (!copy)
                return id;
            model::Id made = Succeed(doc, id, copy);
            return ExpandArt(doc, made, flags);
        }
        return id;
    case kTextFrameArt:
        if (flags & kExpandText) {
            model::Id made = Succeed(doc, id, CreateTextOutlines(doc, id, kPlaceAbove, id));
            return made == model::kNoId ? made : ExpandArt(doc, made, flags);
        }
        return id;
    case kPathArt:
    case kCompoundPathArt:
        return (flags & kExpandStroke) ? OutlineStroke(doc, id) : id;
    case kGroupArt:
        // The members are expanded from a copy of the child list, because each replacement changes
        // it; the group's own id stays.
        for (model::Id member : std::vector<model::Id>(art->children))
            ExpandArt(doc, member, flags);
        return id;
    default:
        return id;
    }
}

} // namespace host::geometry
