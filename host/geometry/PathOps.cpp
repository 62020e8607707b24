/*
 * Carries out pathfinder combinations, offsets and stroke outlines by turning art into filled
 * regions on an integer grid, working on those regions and writing the result back as paths.
 * Operands come from SelectedOperands in walk order, and FilledRegion turns each into a region.
 * The polygon functions combine the regions, and PlaceRegion writes each result as a path or
 * compound path. Replace puts new art above an anchor, disposes the operands and selects what it
 * made. StyleOf chooses the paint a result takes. Trim and merge first reduce the operands to the
 * filled shapes that actually show, cut by any clip groups.
 */
#include "PathOps.h"

#include <algorithm>
#include <map>
#include <set>

#include "Polygons.h"
#include "Stroke.h"

namespace host::geometry {
namespace {

bool IsSelected(const model::Art &a)
{
    return (a.attributes & kArtSelected) != 0;
}

// Only the fields of the colours' shared kind are compared; a kind with no case here counts as
// equal once the kinds match. Merge relies on this to decide which pieces share one fill.
bool SameColor(const AIColor &a, const AIColor &b)
{
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case kGrayColor:
        return a.c.g.gray == b.c.g.gray;
    case kFourColor:
        return a.c.f.cyan == b.c.f.cyan && a.c.f.magenta == b.c.f.magenta && a.c.f.yellow == b.c.f.yellow &&
               a.c.f.black == b.c.f.black;
    case kThreeColor:
        return a.c.rgb.red == b.c.rgb.red && a.c.rgb.green == b.c.rgb.green && a.c.rgb.blue == b.c.rgb.blue;
    case kCustomColor:
        return a.c.c.color == b.c.c.color && a.c.c.tint == b.c.c.tint;
    case kGradient:
        return a.c.b.gradient == b.c.b.gradient && a.c.b.gradientOrigin.h == b.c.b.gradientOrigin.h &&
               a.c.b.gradientOrigin.v == b.c.b.gradientOrigin.v && a.c.b.gradientAngle == b.c.b.gradientAngle &&
               a.c.b.gradientLength == b.c.b.gradientLength;
    case kPattern:
        return a.c.p.pattern == b.c.p.pattern;
    default:
        return true;
    }
}

// The box of a region on the grid; empty (low above high) for an empty region.
struct Box {
    ClipperLib::cInt left, bottom, right, top;
};

// Starts from the empty box {1,1,0,0}, whose left exceeds its right, so the first point replaces
// it outright and later points widen it. For example, points (2,5) and (7,1) give left 2, bottom
// 1, right 7, top 5.
Box BoxOf(const Polygons &region)
{
    Box box{1, 1, 0, 0};
    for (auto &contour : region)
        for (auto &p : contour)
            box = box.left > box.right ? Box{p.X, p.Y, p.X, p.Y}
                                       : Box{std::min(box.left, p.X), std::min(box.bottom, p.Y), std::max(box.right, p.X),
                                             std::max(box.top, p.Y)};
    return box;
}

// An empty box meets nothing. Other boxes meet when they overlap or merely touch on both axes,
// since equal edges pass the tests.
bool Meet(const Box &a, const Box &b)
{
    return a.left <= a.right && b.left <= b.right && a.left <= b.right && b.left <= a.right && a.bottom <= b.top &&
           b.bottom <= a.top;
}

// A filled shape of the operands as it shows: its region cut by the clip groups around it.
struct Leaf {
    Polygons region;
    AIPathStyle style;
};

// Appends, in walk order, each visible filled shape with the clip area it lies in; clip is null
// outside any clip group. Hidden art and ids missing from the document add nothing.
void CollectLeaves(const model::Document &doc, model::Id id, const Polygons *clip, std::vector<Leaf> &out)
{
    const model::Art *art = doc.art(id);
    if (!art || (art->attributes & kArtHidden))
        return;
    switch (art->type) {
    case kPathArt:
    case kCompoundPathArt:
    case kTextFrameArt: {
        Polygons region = FilledRegion(doc, id);
        out.push_back({clip ? Intersect(region, *clip) : region, StyleOf(doc, id)});
        return;
    }
    case kGroupArt: {
        if (!art->clipped) {
            for (model::Id m : art->children)
                CollectLeaves(doc, m, clip, out);
            return;
        }
        // Only non-group members whose style clips form the clip area. They are united, and then
        // narrowed by any enclosing clip.
        Polygons clips;
        bool anyClip = false;
        for (model::Id m : art->children)
            if (StyleOf(doc, m).clip && doc.art(m)->type != kGroupArt) {
                Gather(clips, FilledRegion(doc, m));
                anyClip = true;
            }
        Polygons inside = UniteRegions(clips);
        if (anyClip && clip)
            inside = Intersect(inside, *clip);
        // A clipped group with no clipping member passes the enclosing clip on unchanged. The
        // clipping members themselves never become leaves.
        const Polygons *inner = anyClip ? &inside : clip;
        for (model::Id m : art->children)
            if (!(anyClip && StyleOf(doc, m).clip && doc.art(m)->type != kGroupArt))
                CollectLeaves(doc, m, inner, out);
        return;
    }
    case kPluginArt:
        // Plug-in art contributes the leaves of its result art.
        CollectLeaves(doc, art->extra().resultArt, clip, out);
        return;
    default:
        return; // images and other kinds paint no fill colour of their own
    }
}

// The new art takes the place of the operand in front: placed just above it, and then the
// operands go.
std::vector<model::Id> Replace(model::Document &doc, const std::vector<model::Id> &operands, model::Id place,
                               const std::vector<std::pair<Polygons, AIPathStyle>> &shapes, bool grouped)
{
    std::vector<model::Id> made;
    model::Id prep = place;
    ASInt16 order = kPlaceAbove;
    // With grouping, a new group goes above place, and each shape goes to the bottom inside it.
    // Each later shape therefore lands behind the earlier ones, which keeps the shapes in
    // front-to-back order.
    if (grouped && !shapes.empty()) {
        model::Art *group = doc.newArt(kGroupArt, kPlaceAbove, place);
        prep = group->id;
        order = kPlaceInsideOnBottom;
        made.push_back(prep);
    }
    // Without grouping, the first shape goes above place and each later one just below the shape
    // before it. Shapes that PlaceRegion returns nullptr for are skipped; with grouping, made
    // holds only the group.
    for (auto &[region, style] : shapes)
        if (model::Art *a = PlaceRegion(doc, region, style, order, prep)) {
            if (!grouped)
                made.push_back(a->id);
            if (order == kPlaceAbove)
                prep = a->id, order = kPlaceBelow;
        }
    // The operands are disposed only after placing, because place is one of them and serves as the
    // anchor.
    for (model::Id id : operands)
        doc.dispose(id);
    for (model::Id id : made)
        doc.setSelected(id, true);
    doc.markModified();
    return made;
}

// Trim and merge pieces are plain fills: the stroke, clipping and even-odd rule are all turned
// off.
AIPathStyle FillOnly(const AIPathStyle &style)
{
    AIPathStyle s = style;
    s.fillPaint = true;
    s.strokePaint = false;
    s.clip = false;
    s.evenodd = false;
    return s;
}

} // namespace

const char *CombinationName(Combination how)
{
    static const std::map<Combination, const char *> kNames{
        {Combination::Unite, "unite"},         {Combination::Intersect, "intersect"},
        {Combination::Exclude, "exclude"},     {Combination::BackMinusFront, "back minus front"},
        {Combination::FrontMinusBack, "front minus back"}, {Combination::Trim, "trim"},
        {Combination::Merge, "merge"},
    };
    // at() throws for a value missing from the table; each of the seven enumerators has an entry.
    return kNames.at(how);
}

std::vector<model::Id> SelectedOperands(const model::Document &doc)
{
    std::vector<model::Id> operands;
    std::set<model::Id> taken;
    // A selected art inside a selected non-layer parent is skipped, because the parent is taken as
    // an operand. A member of a compound path stands for the compound, unless the compound's own
    // parent is a selected non-layer art. The set keeps a compound from being added once per
    // selected member.
    doc.walkAll([&](const model::Art &a) {
        if (a.isLayerGroup || !IsSelected(a))
            return;
        const model::Art *parent = doc.art(a.parent);
        model::Id operand = a.id;
        if (parent && parent->type == kCompoundPathArt)
            operand = parent->id;
        else if (parent && !parent->isLayerGroup && IsSelected(*parent))
            return;
        const model::Art *op = doc.art(operand);
        const model::Art *above = doc.art(op->parent);
        if (operand != a.id && above && !above->isLayerGroup && IsSelected(*above))
            return;
        if (taken.insert(operand).second)
            operands.push_back(operand);
    });
    return operands;
}

AIPathStyle StyleOf(const model::Document &doc, model::Id id)
{
    // Art missing from the document takes the current style.
    const model::Art *art = doc.art(id);
    if (!art)
        return doc.currentStyle;
    switch (art->type) {
    case kPathArt:
    case kTextFrameArt:
        return art->style;
    case kCompoundPathArt:
        return art->children.empty() ? art->style : doc.art(art->children.front())->style;
    case kGroupArt:
        // The first member that is not an empty group decides the result, even when its own search
        // ends at the current style.
        for (model::Id m : art->children) {
            const model::Art *member = doc.art(m);
            if (member->type != kGroupArt || !member->children.empty())
                return StyleOf(doc, m);
        }
        return doc.currentStyle;
    case kPluginArt:
        return StyleOf(doc, art->extra().resultArt);
    default:
        return doc.currentStyle;
    }
}

ASErr Combine(model::Document &doc, Combination how, const std::vector<model::Id> &operands,
              std::vector<model::Id> *results)
{
    // Every id is checked before anything changes, so a bad operand leaves the document untouched.
    for (model::Id id : operands)
        if (!doc.art(id) || doc.art(id)->isLayerGroup)
            return kSPBadParameterError;
    std::vector<model::Id> made;
    if (!operands.empty()) {
        std::vector<Polygons> regions;
        for (model::Id id : operands)
            regions.push_back(FilledRegion(doc, id));
        model::Id front = operands.front(), back = operands.back();
        std::vector<std::pair<Polygons, AIPathStyle>> shapes;
        switch (how) {
        case Combination::Unite:
        case Combination::Intersect:
        case Combination::Exclude: {
            // Unite gathers every region and unites them in one pass. Intersect and exclude fold
            // from the front region onward, so exclude keeps whatever is covered an odd number of
            // times; where three squares all overlap, the area stays.
            Polygons result = regions.front();
            if (how == Combination::Unite) {
                for (std::size_t i = 1; i < regions.size(); ++i)
                    Gather(result, regions[i]);
                result = UniteRegions(result);
            } else {
                for (std::size_t i = 1; i < regions.size(); ++i)
                    result = how == Combination::Intersect ? Intersect(result, regions[i]) : Exclude(result, regions[i]);
            }
            // The result takes the front operand's paint and its place.
            shapes.push_back({result, StyleOf(doc, front)});
            made = Replace(doc, operands, front, shapes, false);
            break;
        }
        case Combination::BackMinusFront:
        case Combination::FrontMinusBack: {
            // Every operand other than the kept one cuts. With operands F, M and B from front to
            // back, back minus front yields B less (F ∪ M), and front minus back yields F less (M
            // ∪ B).
            bool backKept = how == Combination::BackMinusFront;
            Polygons cutters;
            for (std::size_t i = 0; i < regions.size(); ++i)
                if (operands[i] != (backKept ? back : front))
                    Gather(cutters, regions[i]);
            Polygons kept = backKept ? regions.back() : regions.front();
            shapes.push_back({Subtract(kept, UniteRegions(cutters)), StyleOf(doc, backKept ? back : front)});
            made = Replace(doc, operands, backKept ? back : front, shapes, false);
            break;
        }
        case Combination::Trim:
        case Combination::Merge: {
            // Each filled shape keeps what no fill in front of it hides; merge then unites the
            // touching pieces of one fill colour.
            // What hides a shape is taken from the fills in front whose boxes meet its box only:
            // the union of all of them grew with every shape and cost the square of their number.
            std::vector<Leaf> leaves;
            for (model::Id id : operands)
                CollectLeaves(doc, id, nullptr, leaves);
            std::vector<Box> boxes;
            for (auto &leaf : leaves)
                boxes.push_back(BoxOf(leaf.region));
            std::vector<Leaf> visible;
            for (std::size_t i = 0; i < leaves.size(); ++i) {
                // Leaves run front first, so those with j < i lie in front. A shape with no fill
                // is neither kept nor hides anything behind it.
                if (!leaves[i].style.fillPaint)
                    continue;
                Polygons inFront;
                for (std::size_t j = 0; j < i; ++j)
                    if (leaves[j].style.fillPaint && Meet(boxes[i], boxes[j]))
                        Gather(inFront, leaves[j].region);
                Polygons shown = Subtract(leaves[i].region, inFront);
                // A shape hidden entirely leaves no piece.
                if (!shown.empty())
                    visible.push_back({shown, FillOnly(leaves[i].style)});
            }
            if (how == Combination::Merge) {
                std::vector<Leaf> merged;
                // Pieces are grouped by fill colour and overprint, in order of first appearance.
                // Each group is then united and split into connected parts, so touching pieces of
                // one colour become one shape while separate ones stay apart.
                for (auto &piece : visible) {
                    auto same = std::find_if(merged.begin(), merged.end(), [&](const Leaf &m) {
                        return SameColor(m.style.fill.color, piece.style.fill.color) &&
                               m.style.fill.overprint == piece.style.fill.overprint;
                    });
                    if (same == merged.end())
                        merged.push_back(piece);
                    else
                        Gather(same->region, piece.region);
                }
                visible.clear();
                for (auto &colour : merged)
                    for (auto &component : Components(UniteRegions(colour.region)))
                        visible.push_back({component, colour.style});
            } else {
                // Trim splits each visible piece into its connected parts but unites nothing
                // across pieces.
                std::vector<Leaf> split;
                for (auto &piece : visible)
                    for (auto &component : Components(piece.region))
                        split.push_back({component, piece.style});
                visible = split;
            }
            for (auto &piece : visible)
                shapes.push_back({piece.region, piece.style});
            // Trim and merge results go into one new group above the front operand.
            made = Replace(doc, operands, front, shapes, true);
            break;
        }
        }
    }
    // With no operands, *results is emptied.
    if (results)
        *results = made;
    return kNoErr;
}

model::Art *OffsetArt(model::Document &doc, model::Id id, double distance, ASInt16 join, double miterLimit)
{
    const model::Art *art = doc.art(id);
    if (!art || art->isLayerGroup)
        return nullptr;
    Polygons region = OffsetRegion(FilledRegion(doc, id), distance, join, miterLimit);
    // The offset takes the art's style.
    model::Art *made = PlaceRegion(doc, region, StyleOf(doc, id), kPlaceAbove, id);
    // The art is deselected even when nothing is left; the document counts as modified only when
    // art was made.
    doc.setSelected(id, false);
    if (made) {
        doc.setSelected(made->id, true);
        doc.markModified();
    }
    return made;
}

ASInt16 JoinFromOffsetActionCode(ASInt32 code)
{
    static constexpr ASInt16 kJoinOfCode[] = {kAIRoundJoin, kAIBevelJoin, kAIMiterJoin};
    // The code indexes the table directly, so the bounds test keeps any other code from reading
    // past its three entries.
    return code >= 0 && code < 3 ? kJoinOfCode[code] : ASInt16(kAIBevelJoin);
}

std::vector<model::Id> OffsetSelection(model::Document &doc, double distance, ASInt16 join, double miterLimit)
{
    std::vector<model::Id> made;
    // The operands are collected before any offset is made, so the new art, which gets selected,
    // never becomes an operand itself.
    for (model::Id id : SelectedOperands(doc)) {
        model::Art *a = OffsetArt(doc, id, distance, join, miterLimit);
        made.push_back(a ? a->id : model::kNoId);
    }
    return made;
}

namespace {

// The area the path's painted stroke covers.
Polygons StrokeRegion(const model::Art &path)
{
    const AIStrokeStyle stroke = path.style.get().stroke;
    StrokeShape shape{stroke.width, stroke.join, stroke.cap, stroke.miterLimit};
    // The dash length is clamped to between 0 and kMaxDashComponents entries, so a negative or
    // oversized count cannot read outside the array.
    std::vector<double> pattern(stroke.dash.array, stroke.dash.array + std::clamp<int>(stroke.dash.length, 0, kMaxDashComponents));
    auto points = OutlinePoints(path, kRegionFlatness);
    Polygons outlines;
    for (auto &dash : SplitDashes(points, path.closed, pattern, stroke.dash.offset)) {
        // Only an undashed closed path is outlined as closed; a dash has two ends that take caps.
        bool closed = path.closed && pattern.empty();
        Gather(outlines, StrokeOutline(dash, closed, shape));
    }
    // Overlapping dash outlines and self-crossing parts merge into one region.
    return UniteRegions(outlines);
}

bool HasStroke(const AIPathStyle &style)
{
    // A zero-width stroke paints nothing, so it is not outlined.
    return style.strokePaint && style.stroke.width > 0;
}

} // namespace

model::Id OutlineStroke(model::Document &doc, model::Id id)
{
    const model::Art *art = doc.art(id);
    if (!art)
        return id;
    if (art->type == kGroupArt) {
        // The children are copied first, because outlining a member replaces it and changes the
        // group's child list during the loop.
        auto members = art->children;
        for (model::Id m : members)
            OutlineStroke(doc, m);
        return id;
    }
    if (art->type != kPathArt && art->type != kCompoundPathArt)
        return id;
    AIPathStyle style = StyleOf(doc, id);
    // Clipping paths keep their strokes.
    if (!HasStroke(style) || style.clip)
        return id;
    Polygons outline;
    if (art->type == kPathArt) {
        outline = StrokeRegion(*art);
    } else {
        // Each member is outlined with the compound's style, which StyleOf reads from the first
        // member. The members' outlines are then united.
        for (model::Id m : art->children) {
            model::Art member = *doc.art(m);
            member.style = style;
            Gather(outline, StrokeRegion(member));
        }
        outline = UniteRegions(outline);
    }
    // The outline is filled with the stroke's colour and overprint, using the non-zero rule.
    AIPathStyle strokePaint = style;
    strokePaint.fillPaint = true;
    strokePaint.fill.color = style.stroke.color;
    strokePaint.fill.overprint = style.stroke.overprint;
    strokePaint.strokePaint = false;
    strokePaint.evenodd = false;

    bool selected = IsSelected(*art);
    model::Id result;
    // For a filled path, a group above the original holds the outline on top and a duplicate of
    // the original at the bottom.
    if (style.fillPaint) {
        model::Art *group = doc.newArt(kGroupArt, kPlaceAbove, id);
        result = group->id;
        PlaceRegion(doc, outline, strokePaint, kPlaceInsideOnTop, result);
        model::Art *filled = doc.duplicate(doc, id, kPlaceInsideOnBottom, result);
        std::vector<model::Id> painted{filled->id};
        // The duplicate's direct children are included, so a compound duplicate loses the stroke
        // on each member too.
        painted.insert(painted.end(), filled->children.begin(), filled->children.end());
        for (model::Id p : painted)
            {
            model::Art *line = doc.edit(p);
            AIPathStyle style = line->style;
            style.strokePaint = false;
            line->style = style;
        }
    } else {
        model::Art *made = PlaceRegion(doc, outline, strokePaint, kPlaceAbove, id);
        result = made ? made->id : model::kNoId;
    }
    // The original is disposed only after its replacement is placed, since it anchors the
    // placement; the replacement inherits its selection state.
    doc.dispose(id);
    if (result != model::kNoId)
        doc.setSelected(result, selected);
    doc.markModified();
    return result;
}

std::size_t OutlineSelectedStrokes(model::Document &doc)
{
    // The operands are collected before any outlining, so the replacements never join the list.
    auto operands = SelectedOperands(doc);
    for (model::Id id : operands)
        OutlineStroke(doc, id);
    return operands.size();
}

} // namespace host::geometry
