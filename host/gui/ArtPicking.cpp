/*
 * Finds what a click in the view meets and fits the artboards into the view. Picker tests one art
 * object against a fixed point and tolerance by recursing the way drawing does: groups through
 * their members within any clip box, paths by their flattened outlines, plug-in art by its result
 * art, and other kinds by their bounds. ArtAt runs Picker over each visible layer's members and
 * sublayers and stops at the first hit. SelectByClick then applies that hit to the document's
 * selection.
 */
#include "ArtPicking.h"

#include <algorithm>
#include <cmath>

#include "host/model/Bezier.h"

namespace host::gui {
namespace {

// Pixels kept clear on each side of the artboards when fitting them into the view.
constexpr int kViewMargin = 20;
constexpr double kFlatness = 0.1; // points; finer than a click can tell apart

// Edges count as inside; v grows upward, so top is the larger value.
bool InRect(const AIRealRect &r, const AIRealPoint &p)
{
    return p.h >= r.left && p.h <= r.right && p.v >= r.bottom && p.v <= r.top;
}

double DistanceToSegment(const AIRealPoint &p, const AIRealPoint &a, const AIRealPoint &b)
{
    const double dx = b.h - a.h, dy = b.v - a.v, length = dx * dx + dy * dy;
    // t is the projection of p onto the segment, clamped to its ends; a zero-length segment
    // measures to a. Example: p=(1,1), a=(0,0), b=(2,0) gives t=0.5 and distance 1.
    const double t = length > 0 ? std::clamp(((p.h - a.h) * dx + (p.v - a.v) * dy) / length, 0.0, 1.0) : 0.0;
    return std::hypot(p.h - (a.h + t * dx), p.v - (a.v + t * dy));
}

class Picker {
public:
    Picker(const model::Document &doc, const AIRealPoint &point, double tolerance)
        : doc_(doc), point_(point), tolerance_(tolerance)
    {
    }

    // Whether the art, as the view draws it, covers the point.
    bool hits(model::Id id) const
    {
        const model::Art *a = doc_.art(id);
        if (!a || (a->attributes & kArtHidden))
            return false;
        switch (a->type) {
        case kGroupArt: {
            auto masks = doc_.clippingMembers(id);
            if (!masks.empty()) {
                // The view clips a clip group to its clipping paths' box.
                AIRealRect box = doc_.bounds(masks.front(), false);
                for (model::Id m : masks)
                    box = model::UnionRect(box, doc_.bounds(m, false));
                if (!InRect(box, point_))
                    return false;
            }
            return std::any_of(a->children.begin(), a->children.end(), [&](model::Id c) { return hits(c); });
        }
        case kPathArt:
            return hitsOutlines({a}, a->style);
        case kCompoundPathArt: {
            std::vector<const model::Art *> members;
            for (model::Id m : a->children)
                members.push_back(doc_.art(m));
            // A compound path is painted with its first member's style; with no members nothing is
            // hit.
            return !members.empty() && hitsOutlines(members, members.front()->style);
        }
        case kPluginArt:
            return hits(a->extra().resultArt);
        default:
            // Other kinds are hit anywhere in their bounding box.
            return InRect(doc_.bounds(id, false), point_);
        }
    }

private:
    // A filled outline is hit inside (by its fill rule), every outline on or near its line.
    bool hitsOutlines(const std::vector<const model::Art *> &paths, const AIPathStyle &style) const
    {
        int winding = 0, crossings = 0;
        // A painted stroke widens the reach by half its width: tolerance 1 with a 4 pt stroke
        // reaches 3.
        const double reach = tolerance_ + (style.strokePaint ? style.stroke.width / 2 : 0);
        for (const model::Art *path : paths) {
            auto points = model::Flatten(path->segments, path->closed, kFlatness);
            if (points.empty())
                continue;
            for (std::size_t i = 0; i + 1 < points.size(); ++i)
                if (DistanceToSegment(point_, points[i], points[i + 1]) <= reach)
                    return true;
            // A path that flattens to one point is hit near that point.
            if (points.size() == 1 && DistanceToSegment(point_, points[0], points[0]) <= reach)
                return true;
            // The fill closes every outline.
            points.push_back(points.front());
            for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                const AIRealPoint &a = points[i], &b = points[i + 1];
                // Only edges that straddle the point's horizontal line count; the half-open test
                // counts a shared vertex once and guarantees b.v != a.v below.
                if ((a.v <= point_.v) == (b.v <= point_.v))
                    continue;
                const double x = a.h + (point_.v - a.v) / (b.v - a.v) * (b.h - a.h);
                if (x > point_.h) {
                    ++crossings;
                    // Winding and crossings add up over all members, so a compound path's holes
                    // follow its fill rule.
                    winding += b.v > a.v ? 1 : -1;
                }
            }
        }
        // Without a fill, only the line tests above can hit.
        if (!style.fillPaint)
            return false;
        return style.evenodd ? crossings % 2 == 1 : winding != 0;
    }

    const model::Document &doc_;
    AIRealPoint point_;
    double tolerance_;
};

} // namespace

std::optional<ViewFit> FitArtboards(const model::Document &doc, const wxSize &view)
{
    if (doc.artboards.empty())
        return std::nullopt;
    AIRealRect all = doc.artboards.front().bounds;
    for (auto &b : doc.artboards)
        all = model::UnionRect(all, b.bounds);
    // At least one point each way, so a degenerate artboard cannot divide by zero.
    const double width = std::max(1.0, all.right - all.left), height = std::max(1.0, all.top - all.bottom);
    // Example: a 840x640 view and 400x300 artboards give min(800/400, 600/300) = 2 pixels per
    // point.
    const double scale = std::min((view.x - 2 * kViewMargin) / width, (view.y - 2 * kViewMargin) / height);
    // A view no larger than its margins gives a scale of zero or less.
    if (scale <= 0)
        return std::nullopt;
    // The spare space is split evenly: in the example the view spans 420 points, so left is 10
    // points before the artboards.
    return ViewFit{scale, all.left - (view.x / scale - width) / 2, all.top + (view.y / scale - height) / 2};
}

model::Id ArtAt(const model::Document &doc, const AIRealPoint &point, double tolerance)
{
    const Picker picker(doc, point, tolerance);
    model::Id found = model::kNoId;
    // Layers top to bottom and members front to back: the first art hit is the front-most.
    std::function<bool(model::Id)> search = [&](model::Id group) {
        for (model::Id member : doc.art(group)->children) {
            const model::Art *a = doc.art(member);
            // Layer groups are never picked; a visible sublayer is searched as a layer.
            if (a->isLayerGroup) {
                if (doc.layer(a->layer)->visible && search(member))
                    return true;
                continue;
            }
            if (picker.hits(member)) {
                found = member;
                return true;
            }
        }
        return false;
    };
    for (model::Id layer : doc.layers)
        if (doc.layer(layer)->visible && search(doc.layerTable.at(layer).group))
            break;
    return found;
}

void SelectByClick(model::Document &doc, model::Id art, bool extend)
{
    // Without extend, all selection under each top-level layer is cleared first, so a miss leaves
    // nothing selected.
    if (!extend)
        for (model::Id layer : doc.layers)
            doc.setSelected(doc.layerTable.at(layer).group, false);
    if (!doc.art(art))
        return;
    // With extend, fully selected art is deselected and anything else is selected.
    doc.setSelected(art, !(extend && doc.fullySelected(art)));
}

} // namespace host::gui
