/*
 * Measures the art of layers through a pre-order walk of each layer's group. Rectangles are joined
 * in a BoundsUnion. A clipped group counts by the union of its clip paths, and its members are
 * skipped. PrintBoundsVariant decides whether hidden art, and sub-layers that do not print, are
 * skipped, and whether locked art is unlocked and recorded in the caller's vector. GetMaxBounds
 * joins per-layer results, counting each empty layer as the zero rectangle, while GetRunBounds
 * joins all printing layers in one union. The rest makes uniquely numbered layers, rectangular
 * bounds paths, and the test of whether an art stands for itself in a set.
 */
#include "LayerBounds.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ArtSelector.h"
#include "frame/Exceptions.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"

namespace {

constexpr std::size_t kLayerTitleSize = 256;

const AIRealRect kZeroRect{0, 0, 0, 0};

// Joins rectangles: the first one is copied, later ones united by the host.
class BoundsUnion {
public:
    void add(const AIRealRect &rect)
    {
        // Only later rectangles go through the host's union; the first is copied as it is.
        if (found_)
            sAIRealMath->AIRealRectUnion(&rect_, &rect, &rect_);
        else
            rect_ = rect;
        found_ = true;
    }
    bool found() const { return found_; }
    // Until something is added the union reads as the zero rectangle.
    const AIRealRect &rect() const { return found_ ? rect_ : kZeroRect; }

private:
    bool found_ = false;
    AIRealRect rect_{};
};

bool IsZero(const AIRealRect &r)
{
    // Exact comparison: only a rectangle with all four sides at 0 is treated as unmeasured.
    return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
}

ASInt32 Attributes(AIArtHandle art, ASInt32 which)
{
    ASInt32 attr = 0;
    Exception(sAIArt->GetArtUserAttr(art, which, &attr));
    return attr;
}

// The art's bounds as the extent asks: its geometry, or half the stroke width around stroked paths.
void ArtBounds(AIArtHandle art, BoundsExtent extent, AIRealRect *bounds)
{
    Exception(sAIArt->GetArtTransformBounds(
        art, nullptr, extent == BoundsExtent::WithStrokes ? kWStrokeBounds : kNoStrokeBounds, bounds));
}

// Declared early because MeasureLayer calls it. It is defined in the second unnamed namespace
// below, which is the same namespace.
ASErr ClipPathBounds(AIArtHandle group, BoundsExtent extent, bool *found, AIRealRect *bounds);

// GetPrintBounds with a flag for whether anything was measured; raises on failure.
void MeasureLayer(PrintBoundsVariant variant, AILayerHandle layer, BoundsUnion &result,
                  std::vector<AIArtHandle> *unlocked = nullptr, BoundsExtent extent = BoundsExtent::Geometry)
{
    AIArtHandle root = nullptr;
    Exception(sAIArt->GetFirstArtOfLayer(layer, &root));
    for (AIArtHandle art = root; art;) {
        AIArtHandle next = nullptr;
        // AllArt checks no attributes: hidden art is measured and locked art stays locked.
        if (variant != PrintBoundsVariant::AllArt) {
            ASInt32 attr = Attributes(art, kArtHidden | kArtLocked);
            // Hidden art skips its whole subtree. PrintingUnlocking also skips the group of any
            // nested layer that does not print, but never the root group itself.
            if (attr & kArtHidden || (variant == PrintBoundsVariant::PrintingUnlocking && art != root && LayerGroupPrintsNothing(art))) {
                Exception(NextArtAfterSubtree(root, art, &next));
                art = next;
                continue;
            }
            // Every variant except AllArt and VisibleOnly clears the lock. Art unlocked here is
            // recorded only when a vector is given.
            if (variant != PrintBoundsVariant::VisibleOnly && (attr & kArtLocked)) {
                Exception(sAIArt->SetArtUserAttr(art, kArtLocked, 0));
                if (unlocked)
                    unlocked->push_back(art);
            }
        }
        ASInt16 type = 0;
        Exception(sAIArt->GetArtType(art, &type));
        if (type == kGroupArt) {
            AIBoolean clipped = false;
            Exception(sAIGroup->GetGroupClipped(art, &clipped));
            bool found = false;
            AIRealRect clip{};
            // found stays false for an unclipped group, and for a clipped one with no clip path.
            if (clipped)
                Exception(ClipPathBounds(art, extent, &found, &clip));
            // When clip bounds were found, they stand for the whole group, so its members are
            // skipped. Otherwise the walk goes into the members, and the group's own bounds are
            // never added.
            if (found) {
                result.add(clip);
                Exception(NextArtAfterSubtree(root, art, &next));
            } else {
                Exception(NextArtInGroup(root, art, &next));
            }
        } else {
            AIRealRect bounds{};
            ArtBounds(art, extent, &bounds);
            // Art that measures nothing (the host's zero rectangle) would pull the union out to
            // the origin.
            if (!IsZero(bounds))
                result.add(bounds);
            Exception(NextArtInGroup(root, art, &next));
        }
        art = next;
    }
}

} // namespace

ASErr CreateLayer(LayerVariant variant, const char *name, AILayerHandle *layer, ASInt16 paintOrder)
{
    *layer = nullptr;
    return Protect([&] {
        char platform[kLayerTitleSize];
        // The name is copied into a 256-byte buffer before conversion.
        CnvStrCpy(platform, name, sizeof platform);
        // The message is in the platform encoding; the host's titles are UTF-8.
        char base[kConvertTextBufferSize];
        Exception(ConvertText(kConvertToUTF8, platform, base, sizeof base));
        // Eight extra bytes leave room for the appended number.
        char title[kConvertTextBufferSize + 8];
        // The first unused title counting from 1 is taken. For example, if base is "Layer" and
        // "Layer1" exists but "Layer2" does not, the title is "Layer2".
        for (std::int16_t n = 1;; ++n) {
            std::snprintf(title, sizeof title, "%s%d", base, n);
            AILayerHandle existing = nullptr;
            Exception(sAILayer->GetLayerByTitle(&existing, title));
            if (!existing)
                break;
        }
        // Only NamedOrdered uses the caller's paint order; the other variants place the layer
        // above all.
        ASInt16 order = variant == LayerVariant::NamedOrdered ? paintOrder : ASInt16(kPlaceAboveAll);
        Exception(sAILayer->InsertLayer(nullptr, order, layer));
        Exception(sAILayer->SetLayerTitle(*layer, title));
        Exception(sAILayer->SetLayerVisible(*layer, true));
        // Only NamedEditable sets the layer editable.
        if (variant == LayerVariant::NamedEditable)
            Exception(sAILayer->SetLayerEditable(*layer, true));
    });
}

ASErr GetPrintBounds(PrintBoundsVariant variant, AILayerHandle layer, AIRealRect *bounds, BoundsExtent extent)
{
    *bounds = kZeroRect;
    BoundsUnion result;
    // The union is read after the protected block, so on failure bounds hold what was measured
    // before it, or the zero rectangle.
    ASErr code = Protect([&] { MeasureLayer(variant, layer, result, nullptr, extent); });
    *bounds = result.rect();
    return code;
}

ASErr GetClipPathBounds(AIArtHandle group, bool *found, AIRealRect *bounds)
{
    return ClipPathBounds(group, BoundsExtent::Geometry, found, bounds);
}

namespace {

ASErr ClipPathBounds(AIArtHandle group, BoundsExtent extent, bool *found, AIRealRect *bounds)
{
    *found = false;
    BoundsUnion result;
    // Only direct members are read: paths and compound paths whose clip flag is set.
    ASErr code = Protect([&] {
        AIArtHandle member = nullptr;
        Exception(sAIArt->GetArtFirstChild(group, &member));
        for (; member; Exception(sAIArt->GetArtSibling(member, &member))) {
            ASInt16 type = 0;
            Exception(sAIArt->GetArtType(member, &type));
            if (type != kPathArt && type != kCompoundPathArt)
                continue;
            AIBoolean isClip = false;
            Exception(sAIPath->GetPathIsClip(member, &isClip));
            if (!isClip)
                continue;
            AIRealRect rect{};
            ArtBounds(member, extent, &rect);
            result.add(rect);
        }
    });
    *found = result.found();
    // With no clip path found, bounds are left untouched.
    if (*found)
        *bounds = result.rect();
    return code;
}

} // namespace

ASErr GetMaxBounds(MaxBoundsVariant layers, PrintBoundsVariant art, AIRealRect *bounds,
                   std::vector<AIArtHandle> *unlocked, BoundsExtent extent)
{
    *bounds = kZeroRect;
    return Protect([&] {
        ASInt32 count = 0;
        Exception(sAILayer->CountLayers(&count));
        bool first = true;
        for (ASInt32 i = 0; i < count; ++i) {
            AILayerHandle layer = nullptr;
            Exception(sAILayer->GetNthLayer(i, &layer));
            // VisibleLayers tests only the top-level layer's visible flag; printed and template
            // flags are not checked here.
            if (layers == MaxBoundsVariant::VisibleLayers) {
                AIBoolean visible = false;
                Exception(sAILayer->GetLayerVisible(layer, &visible));
                if (!visible)
                    continue;
            }
            BoundsUnion measured;
            MeasureLayer(art, layer, measured, unlocked, extent);
            // A taken layer that measured nothing contributes the zero rectangle, so the result
            // always holds the page origin; the layered output places its pages by that rule.
            const AIRealRect r = measured.found() ? measured.rect() : kZeroRect;
            if (first) {
                *bounds = r;
                first = false;
                continue;
            }
            // Bottom takes the minimum and top the maximum. Example: an empty first layer gives
            // 0,0,0,0, and a second layer measures left 10, bottom 5, right 30, top 20. The result
            // is left 0, bottom 0, right 30, top 20. With no layer taken, bounds stay zero.
            bounds->left = std::min(bounds->left, r.left);
            bounds->bottom = std::min(bounds->bottom, r.bottom);
            bounds->right = std::max(bounds->right, r.right);
            bounds->top = std::max(bounds->top, r.top);
        }
    });
}

ASErr GetRunBounds(AIRealRect *bounds, std::vector<AIArtHandle> *unlocked)
{
    BoundsUnion result;
    const ASErr code = Protect([&] {
        // Every printing top-level layer goes into one union with stroke widths included. An empty
        // layer adds nothing, unlike in GetMaxBounds. On failure, bounds hold what was measured
        // before it.
        for (ASInt32 i = 0, count = LayerCount(); i < count; ++i)
            if (const AILayerHandle layer = LayerAt(i); LayerPrints(layer))
                MeasureLayer(PrintBoundsVariant::PrintingUnlocking, layer, result, unlocked, BoundsExtent::WithStrokes);
    });
    *bounds = result.rect();
    return code;
}

ASErr GetMaxBounds(PrintBoundsVariant art, AILayerHandle layer, AIRealRect *bounds)
{
    // Delegates to GetPrintBounds, with its default extent, for the one layer.
    return GetPrintBounds(art, layer, bounds);
}

ASErr CreateBoundsPath(BoundsPathVariant variant, AILayerHandle layer, const AIRealRect &rect,
                       const BoundsPathOptions &options, AIArtHandle *made)
{
    AIArtHandle path = nullptr;
    if (made)
        *made = nullptr;
    ASErr code = Protect([&] {
        AIArtHandle group = nullptr;
        Exception(sAIArt->GetFirstArtOfLayer(layer, &group));
        ASInt16 order = kPlaceInsideOnTop;
        AIArtHandle prep = group;
        // The default is the top inside the layer's group. UnpaintedSelected uses the caller's
        // paint order against that group instead.
        if (variant == BoundsPathVariant::UnpaintedSelected)
            order = options.paintOrder;
        if (variant == BoundsPathVariant::WhiteUnderSelection) {
            // Behind the layer's selected art; with none selected, behind all of the layer's art.
            order = kPlaceInsideOnBottom;
            const std::vector<AIArtHandle> selected = SelectedArtList();
            // The list is read from its end, and the first art whose parent is the layer's group
            // is taken. Art nested deeper in groups is passed over.
            for (auto art = selected.rbegin(); art != selected.rend(); ++art) {
                if (ArtParent(*art) == group) {
                    prep = *art;
                    order = kPlaceBelow;
                    break;
                }
            }
        }
        Exception(sAIArt->NewArt(kPathArt, order, prep, &path));
        const AIRealPoint corners[4] = {
            {rect.left, rect.bottom}, {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}};
        AIPathSegment segments[4];
        // Each segment has its anchor and both handles on the corner, so the four edges are
        // straight lines.
        for (int i = 0; i < 4; ++i)
            segments[i] = {corners[i], corners[i], corners[i], true};
        Exception(sAIPath->SetPathSegments(path, 0, 4, segments));
        Exception(sAIPath->SetPathClosed(path, true));

        AIPathStyle style{};
        Exception(sAIPathStyle->GetPathStyle(path, &style));
        // Stroke is always off. Only Filled and WhiteUnderSelection get a fill, the latter an
        // all-zero four-colour one.
        style.strokePaint = false;
        style.fillPaint = false;
        if (variant == BoundsPathVariant::Filled) {
            style.fillPaint = true;
            style.fill.color = options.fill;
        } else if (variant == BoundsPathVariant::WhiteUnderSelection) {
            style.fillPaint = true;
            style.fill.color = {};
            style.fill.color.kind = kFourColor;
        }
        Exception(sAIPathStyle->SetPathStyle(path, &style));

        // UnpaintedSelected goes through SetDeepAttr, which leaves locked or hidden art
        // unselected. WhiteUnderSelection sets the flag directly.
        if (variant == BoundsPathVariant::UnpaintedSelected)
            Exception(SetDeepAttr(path, kArtSelected, kArtSelected));
        else if (variant == BoundsPathVariant::WhiteUnderSelection)
            Exception(sAIArt->SetArtUserAttr(path, kArtSelected, kArtSelected));
    });
    // The handle is written even after a failure: a path made before a later failing step is still
    // handed out, and it stays null if NewArt failed.
    if (made)
        *made = path;
    return code;
}

bool IsNeedsArt(AIArtHandle art, AIArtSet set)
{
    AILayerHandle layer = nullptr;
    AIArtHandle layerGroup = nullptr, parent = nullptr;
    Exception(sAIArt->GetLayerOfArt(art, &layer));
    Exception(sAIArt->GetFirstArtOfLayer(layer, &layerGroup));
    // The layer's group is never counted.
    if (art == layerGroup)
        return false;
    Exception(sAIArt->GetArtParent(art, &parent));
    // Art directly in the layer's group always counts. Deeper art counts only when its parent is
    // not a member of the set.
    if (parent == layerGroup)
        return true;
    const std::vector<AIArtHandle> members = ArtSetMembers(set);
    return std::find(members.begin(), members.end(), parent) == members.end();
}
