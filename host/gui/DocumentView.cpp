#include "DocumentView.h"

#include "ArtPicking.h"

#include <memory>

#include <cairo.h>
#include <wx/graphics.h>

#include "host/output/CairoRenderer.h"

namespace host::gui {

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
        output::CairoPainter painter(cr, true);
        output::DrawDocument(doc, painter, {false}, &found);
    }
    cairo_restore(cr);
    if (problems)
        *problems = std::move(found);
}

} // namespace host::gui
