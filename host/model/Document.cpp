/*
 * Holds the document model and the operations that change it. Art lives in arts by id, linked into
 * trees by parent and children ids. layers lists the top-level layer ids from the top down, and
 * layerTable maps each layer to its record, whose group art holds its content. place is the one
 * routine that links art into a tree and fixes its layer; newArt and duplicate create art outside
 * the tree and then call it, disposing the art when it is refused. PathStyle stores common styles
 * in its own fields and keeps a full AIPathStyle otherwise, and bounds come from the Bezier
 * helpers.
 */
#include "Document.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "Bezier.h"
#include "host/HostTexts.h"

namespace host::model {

namespace {

// Whether the paint's numbers fit in the bytes a style keeps inline: a plain kind, or any kind
// whose bytes past those are zero.
bool PaintFitsInline(const AIColor &color, std::size_t bytes)
{
    // These kinds count as fitting whatever their bytes hold; any other kind fits only if
    // everything past the inline bytes is zero.
    switch (color.kind) {
    case kGrayColor:
    case kFourColor:
    case kThreeColor:
    case kCustomColor:
        return true;
    default: {
        const auto *raw = reinterpret_cast<const unsigned char *>(&color.c);
        for (std::size_t i = bytes; i < sizeof color.c; ++i)
            if (raw[i])
                return false;
        return true;
    }
    }
}

// Whether the line is solid: no dash length, offset or array (by their bits, so -0 counts as set).
bool SolidLine(const AIDashStyle &dash)
{
    if (dash.length != 0)
        return false;
    const AIReal zero = 0;
    // memcmp compares bits, so -0.0, which equals 0 numerically, is still treated as a dash
    // setting.
    if (std::memcmp(&dash.offset, &zero, sizeof zero) != 0)
        return false;
    for (const AIReal &value : dash.array)
        if (std::memcmp(&value, &zero, sizeof zero) != 0)
            return false;
    return true;
}

} // namespace

PathStyle &PathStyle::operator=(const PathStyle &other)
{
    // Returns at once on self-assignment.
    if (this == &other)
        return *this;
    // A deep copy: each PathStyle owns its own AIPathStyle, and a null one stays null.
    whole_.reset(other.whole_ ? new AIPathStyle(*other.whole_) : nullptr);
    width_ = other.width_, miterLimit_ = other.miterLimit_, resolution_ = other.resolution_;
    std::memcpy(fillColor_, other.fillColor_, sizeof fillColor_);
    std::memcpy(strokeColor_, other.strokeColor_, sizeof strokeColor_);
    fillKind_ = other.fillKind_, strokeKind_ = other.strokeKind_, cap_ = other.cap_, join_ = other.join_;
    fillPaint_ = other.fillPaint_, strokePaint_ = other.strokePaint_, fillOverprint_ = other.fillOverprint_;
    strokeOverprint_ = other.strokeOverprint_, clip_ = other.clip_, lockClip_ = other.lockClip_;
    evenodd_ = other.evenodd_;
    return *this;
}

AIPathStyle PathStyle::get() const
{
    // whole_ is set only when set() found paints or a dash that the inline fields cannot hold.
    if (whole_)
        return *whole_;
    AIPathStyle s{};
    s.fillPaint = fillPaint_;
    s.strokePaint = strokePaint_;
    s.fill.color.kind = fillKind_;
    // Only the inline bytes come back; the rest of the union stays zero from s{}, and the dash
    // stays zero, which matches because set() only stores inline for a solid line.
    std::memcpy(&s.fill.color.c, fillColor_, kPaintBytes);
    s.fill.overprint = fillOverprint_;
    s.stroke.color.kind = strokeKind_;
    std::memcpy(&s.stroke.color.c, strokeColor_, kPaintBytes);
    s.stroke.overprint = strokeOverprint_;
    s.stroke.width = width_;
    s.stroke.cap = cap_;
    s.stroke.join = join_;
    s.stroke.miterLimit = miterLimit_;
    s.clip = clip_;
    s.lockClip = lockClip_;
    s.evenodd = evenodd_;
    s.resolution = resolution_;
    return s;
}

void PathStyle::set(const AIPathStyle &s)
{
    // A paint that does not fit, or any dash, stores the whole style, with the inline fields reset
    // to a default PathStyle's.
    if (!PaintFitsInline(s.fill.color, kPaintBytes) || !PaintFitsInline(s.stroke.color, kPaintBytes) ||
        !SolidLine(s.stroke.dash)) {
        *this = PathStyle();
        whole_ = std::make_unique<AIPathStyle>(s);
        return;
    }
    // Drops any earlier whole copy, so get() reads the fields again.
    whole_.reset();
    fillPaint_ = s.fillPaint;
    strokePaint_ = s.strokePaint;
    fillKind_ = s.fill.color.kind;
    std::memcpy(fillColor_, &s.fill.color.c, kPaintBytes);
    fillOverprint_ = s.fill.overprint;
    strokeKind_ = s.stroke.color.kind;
    std::memcpy(strokeColor_, &s.stroke.color.c, kPaintBytes);
    strokeOverprint_ = s.stroke.overprint;
    width_ = s.stroke.width;
    cap_ = s.stroke.cap;
    join_ = s.stroke.join;
    miterLimit_ = s.stroke.miterLimit;
    clip_ = s.clip;
    lockClip_ = s.lockClip;
    evenodd_ = s.evenodd;
    resolution_ = s.resolution;
}

const ArtExtra kNoArtExtra{};

Id NewId()
{
    // One atomic counter starting at 1 is shared by every document and thread, so ids from
    // different documents do not collide.
    static std::atomic<Id> next{1};
    return next++;
}

namespace {

bool IsContainer(const Art &a)
{
    // The only art types place lets hold members inside them.
    return a.type == kGroupArt || a.type == kCompoundPathArt;
}

template <typename T>
T *FindById(std::vector<T> &list, Id id)
{
    // Linear search; the first item with the id wins.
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
    // All four corners are mapped and their box is taken, since a rotation or skew can move any
    // corner outward; a 90° turn of a 2 by 1 rectangle gives a 1 by 2 box.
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
    // y grows upwards, so top takes the larger value and bottom the smaller.
    return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right), std::min(a.bottom, b.bottom)};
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
    // A top-level layer's group has no parent art; it is reached through layerTable.
    arts.put(std::move(group));
    // Index 0 of layers is the top. kPlaceBelowAll, or kPlaceBelow with an unknown prep, goes
    // last. kPlaceAboveAll, or any other order with an unknown prep, goes first. kPlaceBelow goes
    // just after prep, and the remaining orders go just before it.
    auto at = std::find(layers.begin(), layers.end(), prep);
    if (paintOrder == kPlaceBelowAll || (at == layers.end() && paintOrder == kPlaceBelow))
        at = layers.end();
    else if (paintOrder == kPlaceAboveAll || at == layers.end())
        at = layers.begin();
    else if (paintOrder == kPlaceBelow)
        ++at;
    layers.insert(at, l.id);
    // The first layer made becomes the current one.
    if (currentLayer == kNoId)
        currentLayer = l.id;
    // The map holds a copy, and the reference returned points into the map.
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
    // The sub-layer's group goes first among its parent group's members, that is, on top. The
    // sub-layer is not added to layers; it is found through that group.
    Art *parentGroup = edit(layerTable[parentLayer].group);
    group.parent = parentGroup->id;
    parentGroup->children.insert(parentGroup->children.begin(), group.id);
    arts.put(std::move(group));
    return layerTable[l.id] = l;
}

std::vector<Id> Document::subLayers(Id layerId) const
{
    std::vector<Id> result;
    const Layer *l = layer(layerId);
    // The layer group's own members, each found in one step: a look through every layer for each
    // layer would make a walk of all layers cost the square of their number.
    if (!l)
        return result;
    for (Id child : art(l->group)->children) {
        const Art *a = art(child);
        // Members that are not layer groups are ordinary art and are skipped; the order is the
        // members' order, top first.
        if (a->isLayerGroup)
            result.push_back(a->layer);
    }
    return result;
}

std::vector<Id> Document::allLayersPreOrder() const
{
    std::vector<Id> result;
    // Each layer comes before its sub-layers, and top-level layers follow the layers order.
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
    // The layer's own group is a layer group too, so the layer itself is collected along with
    // every nested sub-layer.
    walk(l->group, [&](const Art &a) {
        if (a.isLayerGroup)
            gone.push_back(a.layer);
    });
    const Art *group = find(l->group);
    // Only a sub-layer's group has a parent to detach from.
    if (group->parent != kNoId) {
        auto &siblings = edit(group->parent)->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), group->id), siblings.end());
        // The parent is cleared, so dispose finds no parent to detach from again.
        edit(group->id)->parent = kNoId;
    }
    dispose(l->group);
    // Only a top-level id is present in layers; for a sub-layer this erase changes nothing.
    layers.erase(std::remove(layers.begin(), layers.end(), layerId), layers.end());
    for (Id g : gone)
        layerTable.erase(g);
    // When the current layer was this one or nested in it, the topmost remaining layer becomes
    // current, or none when no layer is left.
    if (!layer(currentLayer))
        currentLayer = layers.empty() ? kNoId : layers.front();
}

bool Document::isAncestor(Id ancestor, Id id) const
{
    // Art counts as its own ancestor, so art is never placed relative to itself.
    for (const Art *a = find(id); a; a = find(a->parent))
        if (a->id == ancestor)
            return true;
    return false;
}

bool Document::place(Id id, ASInt16 paintOrder, Id prep)
{
    const Art *a = find(id);
    if (!a)
        return false;
    // With no prep the art goes inside the current layer's group: the below orders become
    // inside-on-bottom and every other order inside-on-top.
    if (prep == kNoId) {
        const Layer *l = layer(currentLayer);
        if (!l)
            return false;
        prep = l->group;
        paintOrder = (paintOrder == kPlaceBelow || paintOrder == kPlaceBelowAll || paintOrder == kPlaceInsideOnBottom)
                         ? kPlaceInsideOnBottom
                         : kPlaceInsideOnTop;
    }
    const Art *p = find(prep);
    // Placing art inside its own subtree would make a cycle.
    if (!p || isAncestor(id, prep))
        return false;
    Id parentId = kNoId;
    switch (paintOrder) {
    case kPlaceAbove:
    case kPlaceBelow:
        // Above and below make the art a sibling of prep, so a prep without a parent, such as a
        // top-level layer group, is refused below.
        parentId = p->parent;
        break;
    case kPlaceInsideOnTop:
    case kPlaceInsideOnBottom:
    case kPlaceAboveAll:
    case kPlaceBelowAll:
        if (!IsContainer(*p))
            return false;
        parentId = prep;
        break;
    default:
        return false;
    }
    const Art *parentArt = find(parentId);
    if (!parentArt || (parentArt->type == kCompoundPathArt && a->type != kPathArt))
        return false;
    touch();
    // The art is detached before prep's index is looked up, so the index is correct when both
    // share a parent.
    if (a->parent != kNoId) {
        auto &old = edit(a->parent)->children;
        old.erase(std::remove(old.begin(), old.end(), id), old.end());
    }
    Art *parent = edit(parentId);
    auto &kids = parent->children;
    std::size_t index = 0;
    // For members [x, prep, y]: above gives [x, id, prep, y] and below gives [x, prep, id, y].
    // Inside-on-top and above-all insert at index 0; inside-on-bottom and below-all append.
    if (paintOrder == kPlaceAbove || paintOrder == kPlaceBelow) {
        index = std::size_t(std::find(kids.begin(), kids.end(), prep) - kids.begin());
        if (paintOrder == kPlaceBelow)
            ++index;
    } else if (paintOrder == kPlaceInsideOnBottom || paintOrder == kPlaceBelowAll) {
        index = kids.size();
    }
    kids.insert(kids.begin() + std::ptrdiff_t(index), id);
    edit(id)->parent = parentId;
    // Every moved art belongs to the nearest layer group above it; an art already in that layer
    // is left as it is.
    std::function<void(Id, Id)> assign = [&](Id member, Id layerId) {
        const Art *m = find(member);
        if (m->isLayerGroup)
            layerId = m->layer;
        else if (m->layer != layerId) {
            Art *changed = edit(member);
            changed->layer = layerId;
            m = changed;
        }
        for (Id c : m->children)
            assign(c, layerId);
        // A plug-in art's edit and result groups are not among its children but belong to the same
        // layer.
        for (Id part : {m->extra().editArt, m->extra().resultArt})
            if (part != kNoId)
                assign(part, layerId);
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
    // New art takes the document's current style.
    a.style = currentStyle;
    if (type == kPluginArt) {
        // Plug-in art gets two empty groups parented to it, in its edit and result slots rather
        // than among its children.
        for (Id *slot : {&a.editExtra().editArt, &a.editExtra().resultArt}) {
            Art g;
            g.id = NewId();
            g.type = kGroupArt;
            g.parent = a.id;
            *slot = g.id;
            arts.put(std::move(g));
        }
    }
    const Id made = a.id;
    arts.put(std::move(a));
    if (!place(made, paintOrder, prep)) {
        // dispose also removes the two plug-in groups, because it follows the edit and result
        // slots.
        dispose(made);
        return nullptr;
    }
    return edit(made);
}

void Document::dispose(Id id)
{
    const Art *a = find(id);
    if (!a)
        return;
    touch();
    // The art is detached from its parent when it has one.
    if (find(a->parent)) {
        auto &kids = edit(a->parent)->children;
        kids.erase(std::remove(kids.begin(), kids.end(), id), kids.end());
    }
    std::vector<Id> gone;
    // Collects the art, its members and plug-in parts, depth first.
    std::function<void(Id)> collect = [&](Id i) {
        const Art *x = find(i);
        if (!x)
            return;
        gone.push_back(i);
        for (Id c : x->children)
            collect(c);
        if (x->extra().editArt != kNoId)
            collect(x->extra().editArt);
        if (x->extra().resultArt != kNoId)
            collect(x->extra().resultArt);
    };
    collect(id);
    for (Id g : gone)
        arts.erase(g);
    // The isolated art is cleared when it was among the removed art.
    if (isolatedArt != kNoId && !find(isolatedArt))
        isolatedArt = kNoId;
}

namespace {

// The target's member with the name of the source's member of that id; one the target has none
// of is copied over under a new id and then prepared (by its index, since preparing may add more
// members) — so a member that uses itself finds its copy. kNoId when the source has no such member.
template <class Member, class Prepare>
Id ImportByName(std::vector<Member> &target, const std::vector<Member> &source, Id from, Prepare prepare)
{
    auto original = std::find_if(source.begin(), source.end(), [&](const Member &m) { return m.id == from; });
    if (original == source.end())
        return kNoId;
    for (auto &member : target)
        if (member.name == original->name)
            return member.id;
    target.push_back(*original);
    // The copy gets a new id, so the target keeps no id from the source.
    const Id id = target.back().id = NewId();
    prepare(target.size() - 1);
    return id;
}

// Copies of art into a document, from the same document or from another. A copy into another
// document brings along what its art uses there: custom colours, gradients, patterns (with their
// tile art) and symbols are matched by name — the target's own of a name serves, one it lacks is
// copied over with what that uses in turn — and a placed art's link names the file it named in
// the document it came from, wherever the copy goes (a relative link made absolute).
class ArtCopier {
public:
    ArtCopier(Document &target, const Document &source) : target_(target), source_(source) {}

    // A copy of the source's art and its subtree under the parent (kNoId: none yet, or outside
    // every layer). A layer's group (and a sub-layer's inside the copy) becomes an ordinary group
    // named after its layer: the copy holds the layer's art, not the layer.
    Id copy(Id from, Id parent)
    {
        // The whole source art is copied first, and then its id, parent and references are
        // rewritten.
        auto made = std::make_unique<Art>(*source_.art(from));
        Art &a = *made;
        const Id id = a.id = NewId();
        a.parent = parent;
        if (a.isLayerGroup) {
            a.isLayerGroup = false;
            a.attributes &= ~kArtSelected; // the mark was the layer's, not its art's
            if (a.extra().name.empty())
                a.editExtra().name = source_.layer(a.layer)->title;
        }
        if (&target_ != &source_)
            bringAlong(a);
        // Each member id is replaced in place by its copy's id, keeping the paint order.
        for (auto &child : a.children)
            child = copy(child, id);
        if (a.extra().editArt != kNoId)
            a.editExtra().editArt = copy(a.extra().editArt, id);
        if (a.extra().resultArt != kNoId)
            a.editExtra().resultArt = copy(a.extra().resultArt, id);
        // The art is stored only after its subtree, so it is put last.
        target_.arts.put(std::move(made));
        return id;
    }

private:
    // Points the art's own paints, symbol and link at what they name in the target.
    void bringAlong(Art &a)
    {
        // The style is taken out as an AIPathStyle, its paints are remapped, and it is assigned
        // back.
        AIPathStyle style = a.style;
        color(style.fill.color);
        color(style.stroke.color);
        a.style = style;
        if (!a.hasExtra())
            return;
        ArtExtra &extra = a.editExtra();
        for (auto &patch : extra.patches)
            for (auto &c : patch.colors)
                color(c);
        if (!extra.symbolName.empty())
            symbol(extra.symbolName);
        if (!extra.file.empty()) {
            std::error_code ec;
            // LinkedPath resolves a relative link against the source document's folder; on error
            // the link is left as it was.
            const std::filesystem::path linked = std::filesystem::absolute(LinkedPath(source_, extra.file), ec);
            if (!ec)
                extra.file = linked.lexically_normal().string();
        }
    }

    void color(AIColor &color)
    {
        Id id = kNoId;
        switch (color.kind) {
        case kCustomColor:
            // A custom colour uses nothing else, so there is nothing to prepare.
            id = ImportByName(target_.customColors, source_.customColors, IdOf(color.c.c.color), [](std::size_t) {});
            if (id != kNoId)
                color.c.c.color = HandleOf<AICustomColorHandle>(id);
            return;
        case kGradient:
            id = ImportByName(target_.gradients, source_.gradients, IdOf(color.c.b.gradient), [&](std::size_t at) {
                // Each stop is copied out, remapped and written back by index, because remapping a
                // stop may add gradients and move the vector.
                for (std::size_t i = 0; i < target_.gradients[at].stops.size(); ++i) {
                    AIColor stop = target_.gradients[at].stops[i].color;
                    this->color(stop);
                    target_.gradients[at].stops[i].color = stop;
                }
            });
            if (id != kNoId)
                color.c.b.gradient = HandleOf<AIGradientHandle>(id);
            return;
        case kPattern:
            id = ImportByName(target_.patterns, source_.patterns, IdOf(color.c.p.pattern), [&](std::size_t at) {
                const Id tile = target_.patterns[at].art;
                if (tile != kNoId) {
                    // The tile art is copied outside every tree; a tile the source does not have
                    // leaves the pattern without art.
                    const Id made = source_.art(tile) ? copy(tile, kNoId) : kNoId;
                    target_.patterns[at].art = made;
                }
            });
            if (id != kNoId)
                color.c.p.pattern = HandleOf<AIPatternHandle>(id);
            return;
        default:
            return;
        }
    }

    // The symbol of the name, copied over when the target has none of it (named before its art is
    // copied, so that a symbol showing itself ends).
    void symbol(const std::string &name)
    {
        auto found = source_.symbols.find(name);
        // A symbol of that name already in the target is used as it is.
        if (target_.symbols.count(name) || found == source_.symbols.end())
            return;
        target_.symbols[name] = kNoId;
        const Id made = copy(found->second, kNoId);
        target_.symbols[name] = made;
    }

    Document &target_;
    const Document &source_;
};

} // namespace

std::filesystem::path LinkedPath(const Document &doc, const std::string &file)
{
    std::filesystem::path path = file;
    // Example: "img/a.png" in a document at /work/x.ai becomes /work/img/a.png. A document without
    // a path leaves the link relative.
    if (path.is_relative() && !doc.path.empty())
        path = doc.path.parent_path() / path;
    return path;
}

Art *Document::duplicate(const Document &source, Id id, ASInt16 paintOrder, Id prep)
{
    if (!source.art(id))
        return nullptr;
    touch();
    // The copy is made outside any tree and then placed; a refused placement disposes the whole
    // copy. source may be this same document.
    Id made = ArtCopier(*this, source).copy(id, kNoId);
    if (!place(made, paintOrder, prep)) {
        dispose(made);
        return nullptr;
    }
    return edit(made);
}

namespace {

// Visits the art, then its members' subtrees. The members are looked up a block at a time and
// their arts fetched ahead, so that the memory reads of a block overlap instead of waiting one
// after the other: a walk over a large document is bound by those reads.
void WalkFrom(const Document &doc, const Art &a, const std::function<void(const Art &)> &visit)
{
    visit(a);
    constexpr std::size_t kBlock = 32;
    const Art *block[kBlock];
    const std::vector<Id> &members = a.children;
    for (std::size_t from = 0; from < members.size(); from += kBlock) {
        const std::size_t count = std::min(kBlock, members.size() - from);
        // Member ids with no art are left null and skipped.
        for (std::size_t k = 0; k < count; ++k)
            if ((block[k] = doc.art(members[from + k]))) {
                // The fields a walk reads end 56 bytes into the art, perhaps in the next line.
                __builtin_prefetch(block[k]);
                __builtin_prefetch(reinterpret_cast<const char *>(block[k]) + 55);
            }
        // Recursion starts only after the whole block is fetched, keeping depth-first order in
        // member order.
        for (std::size_t k = 0; k < count; ++k)
            if (block[k])
                WalkFrom(doc, *block[k], visit);
    }
}

} // namespace

void Document::walk(Id root, const std::function<void(const Art &)> &visit) const
{
    // A root with no art visits nothing.
    if (const Art *a = art(root))
        WalkFrom(*this, *a, visit);
}

void Document::walkAll(const std::function<void(const Art &)> &visit) const
{
    // Sub-layers are reached through their groups, which are members of their parent layer's
    // group.
    for (Id l : layers)
        walk(layerTable.at(l).group, visit);
}

// Sets or clears the flags in the attributes; a change (and a copy of a shared art) only when
// they differ.
void Document::setAttributes(Id id, ASInt32 flags, bool on)
{
    const Art *a = find(id);
    if (!a)
        return;
    const ASInt32 now = on ? (a->attributes | flags) : (a->attributes & ~flags);
    if (now != a->attributes) {
        edit(id)->attributes = now;
        touch();
    }
}

void Document::setSelected(Id id, bool selected)
{
    // Every art in the subtree is marked or cleared.
    walk(id, [&](const Art &a) { setAttributes(a.id, kArtSelected, selected); });
    if (!selected)
        for (const Art *a = find(find(id)->parent); a; a = find(a->parent))
            setAttributes(a->id, kArtSelected, false);
}

void Document::selectLayerArt(Id layerId)
{
    const Layer *l = layer(layerId);
    if (!l)
        return;
    std::function<void(Id)> take = [&](Id id) {
        const Art &a = *find(id);
        // Locked or hidden art is skipped together with everything under it, including the layer
        // group itself.
        if (a.attributes & (kArtLocked | kArtHidden))
            return;
        setAttributes(id, kArtSelected, true);
        for (Id member : a.children)
            take(member);
    };
    take(l->group);
}

void Document::deselectLayerArt(Id layerId)
{
    if (const Layer *l = layer(layerId))
        walk(l->group, [&](const Art &a) { setAttributes(a.id, kArtSelected, false); });
}

bool Document::anyMemberSelected(Id id) const
{
    bool any = false;
    walk(id, [&](const Art &a) {
        // The art itself is left out; only its descendants count.
        if (a.id != id && (a.attributes & kArtSelected))
            any = true;
    });
    return any;
}

bool Document::fullySelected(Id id) const
{
    bool all = true;
    // The art itself counts, and an id with no art gives true.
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
        return !a->children.empty() && art(a->children.front())->style.clip();
    return a->type == kPathArt && a->style.clip();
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
    // A clipped group with no flagged member clips by its first member when that member is a path
    // or compound path.
    if (result.empty() && (firstType == kPathArt || firstType == kCompoundPathArt))
        result.push_back(group->children.front());
    return result;
}

bool Document::measure(const Art &art, bool withStroke, const AIRealMatrix *matrix, AIRealRect &out) const
{
    const Art *a = &art;
    // Hidden members and members with no bounds are skipped; with none measured it gives false and
    // leaves out unchanged.
    auto unionOf = [&](const std::vector<Id> &members) {
        bool any = false;
        for (Id c : members) {
            AIRealRect r;
            const Art *m = this->art(c);
            if (!m || (m->attributes & kArtHidden) || !measure(*m, withStroke, matrix, r))
                continue;
            out = any ? UnionRect(out, r) : r;
            any = true;
        }
        return any;
    };
    switch (a->type) {
    case kPathArt: {
        if (a->segments.empty())
            return false;
        // The anchors and handles are transformed before bounding, which for an affine map gives
        // the tight box of the transformed curve rather than a transformed box.
        if (matrix) {
            auto segments = a->segments;
            for (auto &s : segments) {
                s.p = Transform(*matrix, s.p);
                s.in = Transform(*matrix, s.in);
                s.out = Transform(*matrix, s.out);
            }
            out = CurveBounds(segments, a->closed);
        } else {
            out = CurveBounds(a->segments, a->closed);
        }
        if (withStroke && a->style.strokePaint()) {
            double half = a->style.get().stroke.width / 2;
            // Half the width is added on every side; miters and caps are not counted. Width 4
            // widens each side by 2.
            out = {out.left - half, out.top + half, out.right + half, out.bottom - half};
        }
        return true;
    }
    case kGroupArt:
    case kCompoundPathArt: {
        // A clipped group is measured by its clipping members alone, or by all members if it has
        // none.
        if (!a->clipped)
            return unionOf(a->children);
        auto clipping = clippingMembers(a->id);
        return unionOf(clipping.empty() ? a->children : clipping);
    }
    case kTextFrameArt: {
        if (a->extra().text.empty())
            return false;
        // Until glyph outlines exist the frame is measured as average glyphs of half the size.
        double width = 0.5 * a->extra().fontSize * double(a->extra().text.size());
        // Example: size 12 and 5 characters give a box 30 wide, rising 12 from the position.
        out = TransformRect({a->extra().position.h, a->extra().position.v + a->extra().fontSize, a->extra().position.h + width, a->extra().position.v}, matrix);
        return true;
    }
    case kPluginArt: {
        // A plug-in art measures as its result group.
        const Art *result = this->art(a->extra().resultArt);
        return result && measure(*result, withStroke, matrix, out);
    }
    default:
        // Other types use their stored bounds, and an all-zero rectangle counts as none.
        if (a->extra().bounds.left == 0 && a->extra().bounds.top == 0 && a->extra().bounds.right == 0 && a->extra().bounds.bottom == 0)
            return false;
        out = TransformRect(a->extra().bounds, matrix);
        return true;
    }
}

AIRealRect Document::bounds(Id id, bool withStroke, const AIRealMatrix *matrix) const
{
    AIRealRect r{};
    const Art *a = art(id);
    // A missing or unmeasurable art gives an empty rectangle.
    return a && measure(*a, withStroke, matrix, r) ? r : AIRealRect{};
}

const char *DefaultArtName(ASInt16 type)
{
    // The names the host gives art without a name of its own; the window shows them translated.
    static const char *const kNames[] = {N_("<Unknown>"),       N_("<Group>"),  N_("<Path>"),
                                         N_("<Compound Path>"), N_("<Text>"),   N_("<Linked File>"),
                                         N_("<Mystery Path>"),  N_("<Image>"),  N_("<Plug-in Group>"),
                                         N_("<Mesh>"),          N_("<Symbol>"), N_("<Foreign Object>"),
                                         N_("<Graph>")};
    // A type outside the table gets the first name.
    return type >= 0 && type < ASInt16(std::size(kNames)) ? kNames[type] : kNames[0];
}

Document NewDocument(const std::string &title, ASInt16 colorModel, double width, double height)
{
    Document d;
    d.id = NewId();
    d.swatchListId = NewId();
    d.title = title;
    d.colorModel = colorModel;
    // One artboard from (0, 0) to (width, height), with top being the larger y.
    d.artboards.push_back({"Artboard 1", {0, height, width, 0}});
    d.currentStyle.fillPaint = true;
    d.currentStyle.fill.color.kind = kGrayColor;
    d.currentStyle.fill.color.c.g.gray = 0;
    d.currentStyle.strokePaint = false;
    d.currentStyle.stroke.color.kind = kNoneColor;
    d.currentStyle.stroke.width = 1;
    d.currentStyle.stroke.miterLimit = 4;
    // With no layers yet, this layer goes first and becomes the current one.
    d.insertLayer(kNoId, kPlaceAboveAll, "Layer 1");
    return d;
}

} // namespace host::model
