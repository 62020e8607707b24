#include "Document.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "Bezier.h"

namespace host::model {

Id NewId()
{
    static std::atomic<Id> next{1};
    return next++;
}

namespace {

bool IsContainer(const Art &a)
{
    return a.type == kGroupArt || a.type == kCompoundPathArt;
}

template <typename T>
T *FindById(std::vector<T> &list, Id id)
{
    for (auto &item : list)
        if (item.id == id)
            return &item;
    return nullptr;
}

AIRealPoint Transform(const AIRealMatrix &m, const AIRealPoint &p)
{
    return {m.a * p.h + m.c * p.v + m.tx, m.b * p.h + m.d * p.v + m.ty};
}

AIRealRect TransformRect(const AIRealRect &r, const AIRealMatrix *m)
{
    if (!m)
        return r;
    AIRealPoint corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    AIRealRect out{};
    for (int i = 0; i < 4; ++i) {
        AIRealPoint p = Transform(*m, corners[i]);
        AIRealRect pr{p.h, p.v, p.h, p.v};
        out = i == 0 ? pr : UnionRect(out, pr);
    }
    return out;
}

} // namespace

AIRealRect UnionRect(const AIRealRect &a, const AIRealRect &b)
{
    return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right), std::min(a.bottom, b.bottom)};
}

Art *Document::art(Id id)
{
    auto it = arts.find(id);
    return it == arts.end() ? nullptr : &it->second;
}

const Art *Document::art(Id id) const
{
    auto it = arts.find(id);
    return it == arts.end() ? nullptr : &it->second;
}

Layer *Document::layer(Id id)
{
    auto it = layerTable.find(id);
    return it == layerTable.end() ? nullptr : &it->second;
}

const Layer *Document::layer(Id id) const
{
    auto it = layerTable.find(id);
    return it == layerTable.end() ? nullptr : &it->second;
}

CustomColor *Document::customColor(Id id)
{
    return FindById(customColors, id);
}

Gradient *Document::gradient(Id id)
{
    return FindById(gradients, id);
}

Swatch *Document::swatch(Id id)
{
    return FindById(swatches, id);
}

Layer &Document::insertLayer(Id prep, ASInt16 paintOrder, const std::string &title)
{
    touch();
    Layer l;
    l.id = NewId();
    l.title = title;
    Art group;
    group.id = NewId();
    group.type = kGroupArt;
    group.isLayerGroup = true;
    group.layer = l.id;
    l.group = group.id;
    arts[group.id] = group;
    auto at = std::find(layers.begin(), layers.end(), prep);
    if (paintOrder == kPlaceBelowAll || (at == layers.end() && paintOrder == kPlaceBelow))
        at = layers.end();
    else if (paintOrder == kPlaceAboveAll || at == layers.end())
        at = layers.begin();
    else if (paintOrder == kPlaceBelow)
        ++at;
    layers.insert(at, l.id);
    if (currentLayer == kNoId)
        currentLayer = l.id;
    return layerTable[l.id] = l;
}

Layer &Document::insertSubLayer(Id parentLayer, const std::string &title)
{
    touch();
    Layer l;
    l.id = NewId();
    l.title = title;
    l.parent = parentLayer;
    Art group;
    group.id = NewId();
    group.type = kGroupArt;
    group.isLayerGroup = true;
    group.layer = l.id;
    l.group = group.id;
    Art *parentGroup = art(layerTable[parentLayer].group);
    group.parent = parentGroup->id;
    parentGroup->children.insert(parentGroup->children.begin(), group.id);
    arts[group.id] = group;
    return layerTable[l.id] = l;
}

std::vector<Id> Document::subLayers(Id layerId) const
{
    std::vector<Id> result;
    const Layer *l = layer(layerId);
    if (!l)
        return result;
    for (Id child : art(l->group)->children) {
        const Art *a = art(child);
        if (a->isLayerGroup)
            result.push_back(a->layer);
    }
    return result;
}

std::vector<Id> Document::allLayersPreOrder() const
{
    std::vector<Id> result;
    std::function<void(Id)> add = [&](Id l) {
        result.push_back(l);
        for (Id s : subLayers(l))
            add(s);
    };
    for (Id l : layers)
        add(l);
    return result;
}

void Document::deleteLayer(Id layerId)
{
    Layer *l = layer(layerId);
    if (!l)
        return;
    touch();
    std::vector<Id> gone;
    walk(l->group, [&](const Art &a) {
        if (a.isLayerGroup)
            gone.push_back(a.layer);
    });
    Art *group = art(l->group);
    if (group->parent != kNoId) {
        auto &siblings = art(group->parent)->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), group->id), siblings.end());
        group->parent = kNoId;
    }
    dispose(l->group);
    layers.erase(std::remove(layers.begin(), layers.end(), layerId), layers.end());
    for (Id g : gone)
        layerTable.erase(g);
    if (!layer(currentLayer))
        currentLayer = layers.empty() ? kNoId : layers.front();
}

bool Document::isAncestor(Id ancestor, Id id) const
{
    for (const Art *a = art(id); a; a = art(a->parent))
        if (a->id == ancestor)
            return true;
    return false;
}

bool Document::place(Id id, ASInt16 paintOrder, Id prep)
{
    Art *a = art(id);
    if (!a)
        return false;
    if (prep == kNoId) {
        const Layer *l = layer(currentLayer);
        if (!l)
            return false;
        prep = l->group;
        paintOrder = (paintOrder == kPlaceBelow || paintOrder == kPlaceBelowAll || paintOrder == kPlaceInsideOnBottom)
                         ? kPlaceInsideOnBottom
                         : kPlaceInsideOnTop;
    }
    Art *p = art(prep);
    if (!p || isAncestor(id, prep))
        return false;
    Art *parent = nullptr;
    std::size_t index = 0;
    switch (paintOrder) {
    case kPlaceAbove:
    case kPlaceBelow: {
        parent = art(p->parent);
        if (!parent)
            return false;
        break;
    }
    case kPlaceInsideOnTop:
    case kPlaceInsideOnBottom:
    case kPlaceAboveAll:
    case kPlaceBelowAll:
        if (!IsContainer(*p))
            return false;
        parent = p;
        break;
    default:
        return false;
    }
    if (parent->type == kCompoundPathArt && a->type != kPathArt)
        return false;
    touch();
    if (a->parent != kNoId) {
        auto &old = art(a->parent)->children;
        old.erase(std::remove(old.begin(), old.end(), id), old.end());
    }
    auto &kids = parent->children;
    if (paintOrder == kPlaceAbove || paintOrder == kPlaceBelow) {
        index = std::size_t(std::find(kids.begin(), kids.end(), prep) - kids.begin());
        if (paintOrder == kPlaceBelow)
            ++index;
    } else if (paintOrder == kPlaceInsideOnBottom || paintOrder == kPlaceBelowAll) {
        index = kids.size();
    }
    kids.insert(kids.begin() + std::ptrdiff_t(index), id);
    a->parent = parent->id;
    // Every moved art belongs to the nearest layer group above it.
    std::function<void(Id, Id)> assign = [&](Id member, Id layerId) {
        Art &m = arts[member];
        if (m.isLayerGroup)
            layerId = m.layer;
        else
            m.layer = layerId;
        std::vector<Id> parts = m.children;
        for (Id part : {m.editArt, m.resultArt})
            if (part != kNoId)
                parts.push_back(part);
        for (Id c : parts)
            assign(c, layerId);
    };
    assign(id, parent->layer);
    return true;
}

Art *Document::newArt(ASInt16 type, ASInt16 paintOrder, Id prep)
{
    touch();
    Art a;
    a.id = NewId();
    a.type = type;
    a.style = currentStyle;
    arts[a.id] = a;
    if (type == kPluginArt) {
        for (Id *slot : {&arts[a.id].editArt, &arts[a.id].resultArt}) {
            Art g;
            g.id = NewId();
            g.type = kGroupArt;
            g.parent = a.id;
            *slot = g.id;
            arts[g.id] = g;
        }
    }
    if (!place(a.id, paintOrder, prep)) {
        dispose(a.id);
        return nullptr;
    }
    return art(a.id);
}

void Document::dispose(Id id)
{
    Art *a = art(id);
    if (!a)
        return;
    touch();
    if (Art *parent = art(a->parent)) {
        auto &kids = parent->children;
        kids.erase(std::remove(kids.begin(), kids.end(), id), kids.end());
    }
    std::vector<Id> gone;
    std::function<void(Id)> collect = [&](Id i) {
        const Art *x = art(i);
        if (!x)
            return;
        gone.push_back(i);
        for (Id c : x->children)
            collect(c);
        if (x->editArt != kNoId)
            collect(x->editArt);
        if (x->resultArt != kNoId)
            collect(x->resultArt);
    };
    collect(id);
    for (Id g : gone)
        arts.erase(g);
    if (isolatedArt != kNoId && !art(isolatedArt))
        isolatedArt = kNoId;
}

namespace {

// The colour as the target document names it: custom colours and gradients of another document
// are matched by name, and copied over when the target has none of that name.
// The target's member with the name of the source member that has the id, copied over (and
// prepared) when the target has none of that name; kNoId when the source has no such member.
template <class Member, class Prepare>
Id ImportByName(std::vector<Member> &target, const std::vector<Member> &source, Id from, Prepare prepare)
{
    const Member *original = nullptr;
    for (auto &member : source)
        if (member.id == from)
            original = &member;
    if (!original)
        return kNoId;
    for (auto &member : target)
        if (member.name == original->name)
            return member.id;
    Member copy = *original;
    copy.id = NewId();
    prepare(copy);
    target.push_back(copy);
    return copy.id;
}

void ImportColor(Document &target, const Document &source, AIColor &color)
{
    if (&target == &source)
        return;
    if (color.kind == kCustomColor) {
        const Id id = ImportByName(target.customColors, source.customColors,
                                   Id(reinterpret_cast<std::uintptr_t>(color.c.c.color)), [](CustomColor &) {});
        if (id != kNoId)
            color.c.c.color = reinterpret_cast<AICustomColorHandle>(std::uintptr_t(id));
    } else if (color.kind == kGradient) {
        const Id id = ImportByName(target.gradients, source.gradients,
                                   Id(reinterpret_cast<std::uintptr_t>(color.c.b.gradient)), [&](Gradient &copy) {
                                       for (auto &stop : copy.stops)
                                           ImportColor(target, source, stop.color);
                                   });
        if (id != kNoId)
            color.c.b.gradient = reinterpret_cast<AIGradientHandle>(std::uintptr_t(id));
    }
}

} // namespace

Art *Document::duplicate(const Document &source, Id id, ASInt16 paintOrder, Id prep)
{
    const Art *original = source.art(id);
    if (!original)
        return nullptr;
    touch();
    // A layer's group (and a sub-layer's inside the copy) becomes an ordinary group named after
    // its layer: the copy holds the layer's art, not the layer.
    std::function<Id(Id, Id)> copy = [&](Id from, Id parent) -> Id {
        Art a = *source.art(from);
        a.id = NewId();
        a.parent = parent;
        if (a.isLayerGroup) {
            a.isLayerGroup = false;
            a.attributes &= ~kArtSelected; // the mark was the layer's, not its art's
            if (a.name.empty())
                a.name = source.layer(a.layer)->title;
        }
        ImportColor(*this, source, a.style.fill.color);
        ImportColor(*this, source, a.style.stroke.color);
        for (auto &child : a.children)
            child = copy(child, a.id);
        if (a.editArt != kNoId)
            a.editArt = copy(a.editArt, a.id);
        if (a.resultArt != kNoId)
            a.resultArt = copy(a.resultArt, a.id);
        arts[a.id] = a;
        return a.id;
    };
    Id made = copy(id, kNoId);
    if (!place(made, paintOrder, prep)) {
        dispose(made);
        return nullptr;
    }
    return art(made);
}

void Document::walk(Id root, const std::function<void(const Art &)> &visit) const
{
    const Art *a = art(root);
    if (!a)
        return;
    visit(*a);
    for (Id c : a->children)
        walk(c, visit);
}

void Document::walkAll(const std::function<void(const Art &)> &visit) const
{
    for (Id l : layers)
        walk(layerTable.at(l).group, visit);
}

// Sets or clears the flags in the attributes; counts a change in the revision only when they differ.
void Document::setAttributes(Art &a, ASInt32 flags, bool on)
{
    const ASInt32 now = on ? (a.attributes | flags) : (a.attributes & ~flags);
    if (now != a.attributes) {
        a.attributes = now;
        touch();
    }
}

void Document::setSelected(Id id, bool selected)
{
    walk(id, [&](const Art &a) { setAttributes(arts[a.id], kArtSelected, selected); });
    if (!selected)
        for (Art *a = art(art(id)->parent); a; a = art(a->parent))
            setAttributes(*a, kArtSelected, false);
}

void Document::selectLayerArt(Id layerId)
{
    const Layer *l = layer(layerId);
    if (!l)
        return;
    std::function<void(Id)> take = [&](Id id) {
        Art &a = arts.at(id);
        if (a.attributes & (kArtLocked | kArtHidden))
            return;
        setAttributes(a, kArtSelected, true);
        for (Id member : a.children)
            take(member);
    };
    take(l->group);
}

void Document::deselectLayerArt(Id layerId)
{
    if (const Layer *l = layer(layerId))
        walk(l->group, [&](const Art &a) { setAttributes(arts.at(a.id), kArtSelected, false); });
}

bool Document::anyMemberSelected(Id id) const
{
    bool any = false;
    walk(id, [&](const Art &a) {
        if (a.id != id && (a.attributes & kArtSelected))
            any = true;
    });
    return any;
}

bool Document::fullySelected(Id id) const
{
    bool all = true;
    walk(id, [&](const Art &a) {
        if (!(a.attributes & kArtSelected))
            all = false;
    });
    return all;
}

bool Document::isClipping(Id id) const
{
    const Art *a = art(id);
    if (!a)
        return false;
    if (a->type == kCompoundPathArt)
        return !a->children.empty() && art(a->children.front())->style.clip;
    return a->type == kPathArt && a->style.clip;
}

std::vector<Id> Document::clippingMembers(Id id) const
{
    std::vector<Id> result;
    const Art *group = art(id);
    if (!group || group->type != kGroupArt || !group->clipped || group->children.empty())
        return result;
    for (Id c : group->children)
        if (isClipping(c))
            result.push_back(c);
    ASInt16 firstType = art(group->children.front())->type;
    if (result.empty() && (firstType == kPathArt || firstType == kCompoundPathArt))
        result.push_back(group->children.front());
    return result;
}

AIRealRect Document::bounds(Id id, bool withStroke, const AIRealMatrix *matrix) const
{
    std::function<std::optional<AIRealRect>(Id)> measure = [&](Id i) -> std::optional<AIRealRect> {
        const Art *a = art(i);
        if (!a)
            return std::nullopt;
        auto unionOf = [&](const std::vector<Id> &members) {
            std::optional<AIRealRect> r;
            for (Id c : members) {
                if (art(c)->attributes & kArtHidden)
                    continue;
                if (auto mr = measure(c))
                    r = r ? UnionRect(*r, *mr) : *mr;
            }
            return r;
        };
        switch (a->type) {
        case kPathArt: {
            if (a->segments.empty())
                return std::nullopt;
            auto segments = a->segments;
            if (matrix)
                for (auto &s : segments) {
                    s.p = Transform(*matrix, s.p);
                    s.in = Transform(*matrix, s.in);
                    s.out = Transform(*matrix, s.out);
                }
            AIRealRect r = CurveBounds(segments, a->closed);
            if (withStroke && a->style.strokePaint) {
                double half = a->style.stroke.width / 2;
                r = {r.left - half, r.top + half, r.right + half, r.bottom - half};
            }
            return r;
        }
        case kGroupArt:
        case kCompoundPathArt: {
            auto clipping = clippingMembers(i);
            return unionOf(clipping.empty() ? a->children : clipping);
        }
        case kTextFrameArt: {
            if (a->text.empty())
                return std::nullopt;
            // Until glyph outlines exist the frame is measured as average glyphs of half the size.
            double width = 0.5 * a->fontSize * double(a->text.size());
            AIRealRect r{a->position.h, a->position.v + a->fontSize, a->position.h + width, a->position.v};
            return TransformRect(r, matrix);
        }
        case kPluginArt:
            return a->resultArt != kNoId ? measure(a->resultArt) : std::nullopt;
        default:
            if (a->bounds.left == 0 && a->bounds.top == 0 && a->bounds.right == 0 && a->bounds.bottom == 0)
                return std::nullopt;
            return TransformRect(a->bounds, matrix);
        }
    };
    return measure(id).value_or(AIRealRect{});
}

const char *DefaultArtName(ASInt16 type)
{
    static const char *const kNames[] = {"<Unknown>",     "<Group>",          "<Path>",   "<Compound Path>",
                                         "<Text>",        "<Linked File>",    "<Mystery Path>", "<Image>",
                                         "<Plug-in Group>", "<Mesh>",         "<Symbol>", "<Foreign Object>",
                                         "<Graph>"};
    return type >= 0 && type < ASInt16(std::size(kNames)) ? kNames[type] : kNames[0];
}

Document NewDocument(const std::string &title, ASInt16 colorModel, double width, double height)
{
    Document d;
    d.id = NewId();
    d.swatchListId = NewId();
    d.title = title;
    d.colorModel = colorModel;
    d.artboards.push_back({"Artboard 1", {0, height, width, 0}});
    d.currentStyle.fillPaint = true;
    d.currentStyle.fill.color.kind = kGrayColor;
    d.currentStyle.fill.color.c.g.gray = 0;
    d.currentStyle.strokePaint = false;
    d.currentStyle.stroke.color.kind = kNoneColor;
    d.currentStyle.stroke.width = 1;
    d.currentStyle.stroke.miterLimit = 4;
    d.insertLayer(kNoId, kPlaceAboveAll, "Layer 1");
    return d;
}

} // namespace host::model
