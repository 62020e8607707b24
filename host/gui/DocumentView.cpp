#include "DocumentView.h"

#include "ArtPicking.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/image.h>

namespace host::gui {
namespace {

// Screen colour of a paint; custom colours by their value at their tint, gradients by their first
// stop, patterns as mid grey.
std::optional<wxColour> ScreenColour(const model::Document &doc, const AIColor &c)
{
    auto byte = [](double v) { return static_cast<unsigned char>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
    auto cmyk = [&](double cy, double m, double y, double k) {
        return wxColour(byte((1 - cy) * (1 - k)), byte((1 - m) * (1 - k)), byte((1 - y) * (1 - k)));
    };
    switch (c.kind) {
    case kGrayColor:
        return wxColour(byte(1 - c.c.g.gray), byte(1 - c.c.g.gray), byte(1 - c.c.g.gray));
    case kFourColor:
        return cmyk(c.c.f.cyan, c.c.f.magenta, c.c.f.yellow, c.c.f.black);
    case kThreeColor:
        return wxColour(byte(c.c.rgb.red), byte(c.c.rgb.green), byte(c.c.rgb.blue));
    case kCustomColor:
        for (auto &cc : doc.customColors)
            if (cc.id == model::Id(reinterpret_cast<std::uintptr_t>(c.c.c.color))) {
                double keep = 1 - c.c.c.tint;
                if (cc.color.kind == kCustomThreeColor)
                    return wxColour(byte(1 - keep * (1 - cc.color.c.rgb.red)), byte(1 - keep * (1 - cc.color.c.rgb.green)),
                                    byte(1 - keep * (1 - cc.color.c.rgb.blue)));
                auto &f = cc.color.c.f;
                return cmyk(f.cyan * keep, f.magenta * keep, f.yellow * keep, f.black * keep);
            }
        return std::nullopt;
    case kGradient:
        for (auto &g : doc.gradients)
            if (g.id == model::Id(reinterpret_cast<std::uintptr_t>(c.c.b.gradient)) && !g.stops.empty())
                return ScreenColour(doc, g.stops.front().color);
        return std::nullopt;
    case kPattern:
        return wxColour(128, 128, 128);
    default:
        return std::nullopt;
    }
}

class Painter {
public:
    Painter(const model::Document &doc, wxGraphicsContext &gc, double scale, double left, double top)
        : doc_(doc), gc_(gc), scale_(scale), left_(left), top_(top)
    {
    }

    wxPoint2DDouble At(const AIRealPoint &p) const { return {(p.h - left_) * scale_, (top_ - p.v) * scale_}; }

    void addPath(wxGraphicsPath &path, const model::Art &a) const
    {
        if (a.segments.empty())
            return;
        path.MoveToPoint(At(a.segments[0].p));
        std::size_t n = a.segments.size();
        for (std::size_t i = 1; i < n + (a.closed ? 1 : 0); ++i) {
            const auto &from = a.segments[i - 1], &to = a.segments[i % n];
            path.AddCurveToPoint(At(from.out), At(to.in), At(to.p));
        }
        if (a.closed)
            path.CloseSubpath();
    }

    void paint(wxGraphicsPath &path, const AIPathStyle &style) const
    {
        if (style.fillPaint)
            if (auto c = ScreenColour(doc_, style.fill.color)) {
                gc_.SetBrush(wxBrush(*c));
                gc_.FillPath(path, style.evenodd ? wxODDEVEN_RULE : wxWINDING_RULE);
            }
        if (style.strokePaint)
            if (auto c = ScreenColour(doc_, style.stroke.color)) {
                gc_.SetPen(wxPen(*c, std::max(1, int(style.stroke.width * scale_ + 0.5))));
                gc_.StrokePath(path);
            }
    }

    void bounds(const AIRealRect &r) const
    {
        gc_.SetPen(wxPen(wxColour(90, 90, 200), 1, wxPENSTYLE_SHORT_DASH));
        gc_.SetBrush(*wxTRANSPARENT_BRUSH);
        auto tl = At({r.left, r.top}), br = At({r.right, r.bottom});
        gc_.DrawRectangle(tl.m_x, tl.m_y, br.m_x - tl.m_x, br.m_y - tl.m_y);
    }

    // Members are listed front to back, so they are drawn from the last to the first.
    void art(model::Id id) const
    {
        const model::Art *a = doc_.art(id);
        if (!a || (a->attributes & kArtHidden))
            return;
        if (a->isLayerGroup && !doc_.layer(a->layer)->visible)
            return;
        switch (a->type) {
        case kGroupArt: {
            // On screen a clip group clips to its clipping paths' box; the file writers clip to
            // the paths themselves.
            auto masks = doc_.clippingMembers(id);
            bool clipping = !masks.empty();
            if (clipping) {
                wxGraphicsPath clip = gc_.CreatePath();
                for (model::Id m : masks) {
                    const model::Art *mask = doc_.art(m);
                    if (mask->type == kPathArt)
                        addPath(clip, *mask);
                    for (model::Id member : mask->children)
                        addPath(clip, *doc_.art(member));
                }
                wxRect2DDouble box = clip.GetBox();
                gc_.PushState();
                gc_.Clip(box.m_x, box.m_y, box.m_width, box.m_height);
            }
            for (auto it = a->children.rbegin(); it != a->children.rend(); ++it)
                art(*it);
            if (clipping)
                gc_.PopState();
            break;
        }
        case kCompoundPathArt: {
            wxGraphicsPath path = gc_.CreatePath();
            for (model::Id m : a->children)
                addPath(path, *doc_.art(m));
            if (!a->children.empty())
                paint(path, doc_.art(a->children.front())->style);
            break;
        }
        case kPathArt: {
            wxGraphicsPath path = gc_.CreatePath();
            addPath(path, *a);
            paint(path, a->style);
            break;
        }
        case kTextFrameArt: {
            auto colour = a->style.fillPaint ? ScreenColour(doc_, a->style.fill.color) : std::nullopt;
            wxFont font(wxFontInfo(std::max(1.0, a->fontSize * scale_)).FaceName(a->font));
            gc_.SetFont(font, colour.value_or(*wxBLACK));
            auto p = At({a->position.h, a->position.v + a->fontSize});
            gc_.DrawText(wxString::FromUTF8(a->text), p.m_x, p.m_y);
            break;
        }
        case kRasterArt:
            if (a->channels == 3 && !a->pixels.empty()) {
                wxImage image(a->pixelWidth, a->pixelHeight, const_cast<unsigned char *>(a->pixels.data()), true);
                auto tl = At({a->bounds.left, a->bounds.top}), br = At({a->bounds.right, a->bounds.bottom});
                gc_.DrawBitmap(gc_.CreateBitmapFromImage(image), tl.m_x, tl.m_y, br.m_x - tl.m_x, br.m_y - tl.m_y);
                break;
            }
            bounds(a->bounds);
            break;
        case kPluginArt:
            art(a->resultArt);
            break;
        default:
            bounds(a->bounds);
            break;
        }
    }

private:
    const model::Document &doc_;
    wxGraphicsContext &gc_;
    double scale_, left_, top_;
};

} // namespace

void DrawDocument(const model::Document &doc, wxDC &dc, const wxSize &size)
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
    Painter painter(doc, *gc, fit->scale, fit->left, fit->top);
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->SetBrush(*wxWHITE_BRUSH);
    for (auto &b : doc.artboards) {
        auto tl = painter.At({b.bounds.left, b.bounds.top}), br = painter.At({b.bounds.right, b.bounds.bottom});
        gc->DrawRectangle(tl.m_x, tl.m_y, br.m_x - tl.m_x, br.m_y - tl.m_y);
    }
    for (auto it = doc.layers.rbegin(); it != doc.layers.rend(); ++it)
        painter.art(doc.layerTable.at(*it).group);
}

} // namespace host::gui
