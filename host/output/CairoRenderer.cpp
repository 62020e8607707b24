#include "CairoRenderer.h"

#include <cmath>
#include <stdexcept>

#include "hostapi/AIBlendStyle.h"

namespace host::output {
namespace {

// cairo's compositing operators, indexed by AIBlendingMode.
constexpr cairo_operator_t kCairoBlendModes[kAINumBlendingModes] = {
    CAIRO_OPERATOR_OVER,        CAIRO_OPERATOR_MULTIPLY,       CAIRO_OPERATOR_SCREEN,     CAIRO_OPERATOR_OVERLAY,
    CAIRO_OPERATOR_SOFT_LIGHT,  CAIRO_OPERATOR_HARD_LIGHT,     CAIRO_OPERATOR_COLOR_DODGE, CAIRO_OPERATOR_COLOR_BURN,
    CAIRO_OPERATOR_DARKEN,      CAIRO_OPERATOR_LIGHTEN,        CAIRO_OPERATOR_DIFFERENCE, CAIRO_OPERATOR_EXCLUSION,
    CAIRO_OPERATOR_HSL_HUE,     CAIRO_OPERATOR_HSL_SATURATION, CAIRO_OPERATOR_HSL_COLOR,  CAIRO_OPERATOR_HSL_LUMINOSITY,
};

bool Same(AIRealPoint a, AIRealPoint b)
{
    return a.h == b.h && a.v == b.v;
}

void Segment(cairo_t *cr, const AIPathSegment &from, const AIPathSegment &to)
{
    if (Same(from.out, from.p) && Same(to.in, to.p))
        cairo_line_to(cr, to.p.h, to.p.v);
    else
        cairo_curve_to(cr, from.out.h, from.out.v, to.in.h, to.in.v, to.p.h, to.p.v);
}

// A raster art's pixels as a premultiplied ARGB32 surface.
cairo_surface_t *RasterSurface(const model::Art &r)
{
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.pixelWidth, r.pixelHeight);
    cairo_surface_flush(surface);
    unsigned char *data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < r.pixelHeight; ++y)
        for (int x = 0; x < r.pixelWidth; ++x) {
            const std::uint8_t *px = r.pixels.data() + (std::size_t(y) * std::size_t(r.pixelWidth) + std::size_t(x)) *
                                                           std::size_t(r.channels);
            Ink ink;
            double alpha = 1;
            switch (r.channels) {
            case 1:
            case 2:
                ink.space = ColorSpace::Gray;
                ink.value[0] = px[0] / 255.0;
                alpha = r.channels == 2 ? px[1] / 255.0 : 1;
                break;
            case 3:
                ink.space = ColorSpace::Rgb;
                for (int i = 0; i < 3; ++i)
                    ink.value[i] = px[i] / 255.0;
                break;
            default:
                ink.space = ColorSpace::Cmyk;
                for (int i = 0; i < 4; ++i)
                    ink.value[i] = px[i] / 255.0;
                alpha = r.channels >= 5 ? px[4] / 255.0 : 1;
                break;
            }
            double rgb[3];
            ink.toRgb(rgb);
            auto byte = [&](double v) { return std::uint32_t(std::lround(v * alpha * 255)); };
            reinterpret_cast<std::uint32_t *>(data + y * stride)[x] =
                (std::uint32_t(std::lround(alpha * 255)) << 24) | (byte(rgb[0]) << 16) | (byte(rgb[1]) << 8) |
                byte(rgb[2]);
        }
    cairo_surface_mark_dirty(surface);
    return surface;
}

} // namespace

CairoPainter::CairoPainter(cairo_t *cr, bool antiAlias) : cr_(cr)
{
    cairo_set_antialias(cr_, antiAlias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void CairoPainter::beginGroup(double opacity, int blendingMode)
{
    groups_.push_back({opacity, blendingMode});
    cairo_push_group(cr_);
}

void CairoPainter::endGroup()
{
    auto [opacity, mode] = groups_.back();
    groups_.pop_back();
    cairo_pop_group_to_source(cr_);
    cairo_save(cr_);
    cairo_set_operator(cr_, kCairoBlendModes[mode < 0 || mode >= kAINumBlendingModes ? 0 : mode]);
    cairo_paint_with_alpha(cr_, opacity);
    cairo_restore(cr_);
}

void CairoPainter::beginClip(const Outline &outline, bool evenOdd)
{
    cairo_save(cr_);
    path(outline);
    cairo_set_fill_rule(cr_, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr_);
}

void CairoPainter::endClip()
{
    cairo_restore(cr_);
}

void CairoPainter::fill(const Outline &outline, const Paint &paint, bool evenOdd)
{
    cairo_save(cr_);
    path(outline);
    source(paint);
    cairo_set_fill_rule(cr_, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void CairoPainter::stroke(const Outline &outline, const Paint &paint, const StrokeParams &p)
{
    cairo_save(cr_);
    path(outline);
    source(paint);
    cairo_set_line_width(cr_, p.width);
    cairo_set_line_cap(cr_, p.cap == kAIRoundCap        ? CAIRO_LINE_CAP_ROUND
                            : p.cap == kAIProjectingCap ? CAIRO_LINE_CAP_SQUARE
                                                        : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr_, p.join == kAIRoundJoin   ? CAIRO_LINE_JOIN_ROUND
                             : p.join == kAIBevelJoin ? CAIRO_LINE_JOIN_BEVEL
                                                      : CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr_, p.miterLimit);
    cairo_set_dash(cr_, p.dash.data(), int(p.dash.size()), p.dashOffset);
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

void CairoPainter::image(const model::Art &r)
{
    cairo_surface_t *surface = RasterSurface(r);
    const AIRealRect &b = r.bounds;
    cairo_save(cr_);
    cairo_translate(cr_, b.left, b.top);
    cairo_scale(cr_, (b.right - b.left) / r.pixelWidth, -(b.top - b.bottom) / r.pixelHeight);
    cairo_set_source_surface(cr_, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr_, 0, 0, r.pixelWidth, r.pixelHeight);
    cairo_fill(cr_);
    cairo_restore(cr_);
    cairo_surface_destroy(surface);
}

void CairoPainter::beginMaskedContent()
{
    cairo_push_group(cr_);
}

bool CairoPainter::beginMaskArt()
{
    cairo_push_group(cr_);
    return true;
}

void CairoPainter::endMask(bool clipping, bool inverted)
{
    // The mask art's luminosity becomes the alpha of its group; where no mask art lies the mask
    // is black when clipping, else white.
    cairo_surface_t *maskSurface = cairo_get_group_target(cr_);
    cairo_surface_flush(maskSurface);
    if (cairo_surface_get_type(maskSurface) == CAIRO_SURFACE_TYPE_IMAGE) {
        unsigned char *data = cairo_image_surface_get_data(maskSurface);
        int stride = cairo_image_surface_get_stride(maskSurface);
        for (int y = 0; y < cairo_image_surface_get_height(maskSurface); ++y)
            for (int x = 0; x < cairo_image_surface_get_width(maskSurface); ++x) {
                std::uint32_t &px = reinterpret_cast<std::uint32_t *>(data + y * stride)[x];
                std::uint8_t argb[4];
                StraightArgb(px, argb);
                double coverage = argb[0] / 255.0;
                double luminosity = (0.3 * argb[1] + 0.59 * argb[2] + 0.11 * argb[3]) / 255;
                if (inverted)
                    luminosity = 1 - luminosity;
                double value = coverage * luminosity + (clipping ? 0 : 1 - coverage);
                px = std::uint32_t(std::lround(value * 255)) << 24;
            }
        cairo_surface_mark_dirty(maskSurface);
    }
    cairo_pattern_t *mask = cairo_pop_group(cr_);
    cairo_pattern_t *content = cairo_pop_group(cr_);
    cairo_save(cr_);
    cairo_set_source(cr_, content);
    cairo_mask(cr_, mask);
    cairo_restore(cr_);
    cairo_pattern_destroy(mask);
    cairo_pattern_destroy(content);
}

void CairoPainter::path(const Outline &outline)
{
    cairo_new_path(cr_);
    for (auto &sub : outline) {
        if (sub.segments.empty())
            continue;
        cairo_move_to(cr_, sub.segments[0].p.h, sub.segments[0].p.v);
        for (std::size_t i = 1; i < sub.segments.size(); ++i)
            Segment(cr_, sub.segments[i - 1], sub.segments[i]);
        if (sub.closed) {
            Segment(cr_, sub.segments.back(), sub.segments.front());
            cairo_close_path(cr_);
        }
    }
}

void CairoPainter::source(const Paint &paint)
{
    double rgb[3];
    if (!paint.isShade) {
        paint.ink.toRgb(rgb);
        cairo_set_source_rgb(cr_, rgb[0], rgb[1], rgb[2]);
        return;
    }
    const Shade &s = paint.shade;
    cairo_pattern_t *pattern = s.radial ? cairo_pattern_create_radial(s.from.h, s.from.v, 0, s.from.h, s.from.v, s.radius)
                                        : cairo_pattern_create_linear(s.from.h, s.from.v, s.to.h, s.to.v);
    for (auto &[position, ink] : s.stops) {
        ink.toRgb(rgb);
        cairo_pattern_add_color_stop_rgb(pattern, position, rgb[0], rgb[1], rgb[2]);
    }
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(cr_, pattern);
    cairo_pattern_destroy(pattern);
}

PixelArea AreaAt(const AIRealRect &area, double resolution)
{
    PixelArea p{area, resolution};
    double scale = resolution / 72;
    p.width = std::max(1, int(std::ceil((area.right - area.left) * scale - 1e-6)));
    p.height = std::max(1, int(std::ceil((area.top - area.bottom) * scale - 1e-6)));
    return p;
}

cairo_surface_t *Render(const PixelArea &area, bool antiAlias, const double *background,
                        const std::function<void(Painter &)> &draw)
{
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.width, area.height);
    cairo_t *cr = cairo_create(surface);
    if (background) {
        cairo_set_source_rgb(cr, background[0], background[1], background[2]);
        cairo_paint(cr);
    }
    double scale = area.resolution / 72;
    cairo_matrix_t toPixels{scale, 0, 0, -scale, -area.area.left * scale, area.area.top * scale};
    cairo_set_matrix(cr, &toPixels);
    CairoPainter painter(cr, antiAlias);
    draw(painter);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

void WritePng(const model::Document &doc, const std::filesystem::path &file, const PngSettings &settings)
{
    AIRealRect area{};
    if (settings.useArtboard) {
        if (doc.artboards.empty())
            throw std::runtime_error("the document has no artboard");
        area = doc.artboards[std::size_t(std::clamp<int>(doc.activeArtboard, 0, int(doc.artboards.size()) - 1))].bounds;
    } else if (!DrawingBounds(doc, {false}, area) || area.right <= area.left || area.top <= area.bottom) {
        throw std::runtime_error("the document has no visible art to export");
    }
    if (!(settings.resolution > 0))
        throw std::runtime_error("a PNG needs a resolution above 0");
    cairo_surface_t *surface =
        Render(AreaAt(area, settings.resolution), settings.antiAlias,
               settings.transparentBackground ? nullptr : settings.background,
               [&](Painter &painter) { DrawDocument(doc, painter, {false}); });
    cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string() + ": " + cairo_status_to_string(status));
}

void StraightArgb(std::uint32_t premultiplied, std::uint8_t out[4])
{
    std::uint32_t a = premultiplied >> 24;
    out[0] = std::uint8_t(a);
    for (int i = 0; i < 3; ++i) {
        std::uint32_t c = (premultiplied >> (16 - 8 * i)) & 0xff;
        out[1 + i] = std::uint8_t(a ? std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) : 0);
    }
}

} // namespace host::output
