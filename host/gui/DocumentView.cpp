#include "DocumentView.h"

#include "ArtPicking.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include <cairo.h>
#include <wx/graphics.h>

#include "host/output/CairoRenderer.h"

namespace host::gui {
namespace {

// The colour of the selection marks.
constexpr double kSelectionRed = 0.0, kSelectionGreen = 0.47, kSelectionBlue = 0.84;
// The side of a handle of the selection's bounding box, and the box's distance from the art, in
// pixels.
constexpr double kHandleSize = 5;
constexpr double kSelectionGap = 3;

// The PNG export's drawing with every stroke at least one device pixel wide, as drawing programs
// show hairlines: the commands' 0.001 pt cut lines and frames would otherwise draw nothing.
class ViewPainter : public output::CairoPainter {
public:
    explicit ViewPainter(cairo_t *cr) : CairoPainter(cr, true), cr_(cr) {}

    void stroke(const output::Outline &outline, const output::Paint &paint, const output::StrokeParams &params) override
    {
        output::StrokeParams visible = params;
        visible.width = std::max(params.width, OnePixel());
        CairoPainter::stroke(outline, paint, visible);
    }

private:
    // One device pixel in user space, in the direction where it is longest.
    double OnePixel() const
    {
        double x1 = 1, y1 = 0, x2 = 0, y2 = 1;
        cairo_device_to_user_distance(cr_, &x1, &y1);
        cairo_device_to_user_distance(cr_, &x2, &y2);
        return std::max(std::hypot(x1, y1), std::hypot(x2, y2));
    }

    cairo_t *cr_;
};

// The selected art a person selected: selected art whose container is not selected with it.
std::vector<model::Id> SelectedObjects(const model::Document &doc)
{
    std::vector<model::Id> objects;
    for (model::Id layer : doc.allLayersPreOrder()) {
        const model::Layer *l = doc.layer(layer);
        if (!l || !l->visible)
            continue;
        doc.walk(l->group, [&](const model::Art &art) {
            if (art.isLayerGroup || !(art.attributes & kArtSelected) || (art.attributes & kArtHidden))
                return;
            const model::Art *parent = doc.art(art.parent);
            if (parent && !parent->isLayerGroup && (parent->attributes & kArtSelected))
                return;
            objects.push_back(art.id);
        });
    }
    return objects;
}

// Marks the selection as a drawing host does: the bounding box of the selected objects, with a
// handle at its corners and the middle of its sides. It lies a few pixels outside the art, so a
// selected hairline (a cut line on the art's edge) still shows.
void DrawSelection(const model::Document &doc, cairo_t *cr, const ViewFit &fit)
{
    std::optional<AIRealRect> box;
    for (model::Id id : SelectedObjects(doc)) {
        const AIRealRect b = doc.bounds(id, false);
        box = box ? model::UnionRect(*box, b) : b;
    }
    if (!box)
        return;
    const auto topLeft = fit.toView({box->left, box->top}), bottomRight = fit.toView({box->right, box->bottom});
    // Pixel centres, so the one-pixel lines are sharp.
    const double left = std::floor(topLeft.m_x) - kSelectionGap + 0.5, top = std::floor(topLeft.m_y) - kSelectionGap + 0.5;
    const double right = std::ceil(bottomRight.m_x) + kSelectionGap - 0.5;
    const double bottom = std::ceil(bottomRight.m_y) + kSelectionGap - 0.5;
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, kSelectionRed, kSelectionGreen, kSelectionBlue);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_stroke(cr);
    const double middleX = std::floor((left + right) / 2) + 0.5, middleY = std::floor((top + bottom) / 2) + 0.5;
    const double half = std::floor(kHandleSize / 2);
    for (double x : {left, middleX, right})
        for (double y : {top, middleY, bottom}) {
            if (x == middleX && y == middleY)
                continue; // no handle in the middle of the box
            cairo_rectangle(cr, x - half, y - half, kHandleSize - 1, kHandleSize - 1);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, kSelectionRed, kSelectionGreen, kSelectionBlue);
            cairo_stroke(cr);
        }
    cairo_restore(cr);
}

} // namespace

void DrawDocument(const model::Document &doc, wxDC &dc, const wxSize &size, output::LinkProblems *problems)
{
    dc.SetBackground(wxBrush(wxColour(160, 160, 160)));
    dc.Clear();
    const auto fit = FitArtboards(doc, size);
    if (!fit)
        return;

    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
    if (!gc)
        return;
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->SetBrush(*wxWHITE_BRUSH);
    for (auto &b : doc.artboards) {
        auto tl = fit->toView({b.bounds.left, b.bounds.top}), br = fit->toView({b.bounds.right, b.bounds.bottom});
        gc->DrawRectangle(tl.m_x, tl.m_y, br.m_x - tl.m_x, br.m_y - tl.m_y);
    }
    // The art through the same drawing as the PNG export, on the toolkit's cairo context: text as
    // the glyph outlines the files carry, placed files, patterns, symbols and meshes alike.
    auto *cr = static_cast<cairo_t *>(gc->GetNativeContext());
    if (!cr)
        return;
    gc->Flush();
    cairo_save(cr);
    cairo_matrix_t toView{fit->scale, 0, 0, -fit->scale, -fit->left * fit->scale, fit->top * fit->scale};
    cairo_transform(cr, &toView);
    output::LinkProblems found;
    {
        ViewPainter painter(cr);
        output::DrawDocument(doc, painter, {false}, &found);
    }
    cairo_restore(cr);
    DrawSelection(doc, cr, *fit);
    if (problems)
        *problems = std::move(found);
}

} // namespace host::gui
