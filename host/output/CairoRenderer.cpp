#include "CairoRenderer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include <png.h>
#include <zlib.h>

#include "PlacedFiles.h"
#include "host/SafeFile.h"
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

// The most pixels one surface holds (4 bytes a pixel).
constexpr double kMaxSurfacePixels = double(INT32_MAX / 4);

// Throws for a failed cairo status: std::bad_alloc when cairo had no memory.
void ThrowFor(cairo_status_t status)
{
    if (status == CAIRO_STATUS_SUCCESS)
        return;
    if (status == CAIRO_STATUS_NO_MEMORY)
        throw std::bad_alloc();
    throw std::runtime_error(std::string("cairo cannot draw: ") + cairo_status_to_string(status));
}

// A colour component times an alpha, both 0..255, rounded: c x a / 255 is never halfway between
// two integers (255 is odd), so this is what rounding the product in doubles gives.
inline std::uint32_t Premultiplied(std::uint32_t c, std::uint32_t a)
{
    return (2 * c * a + 255) / 510;
}

// Pixels as a premultiplied ARGB32 surface of width x height: the image's own size, or fewer
// pixels, each taking the image pixel under its centre. An error surface when cairo cannot make one.
// Integer arithmetic throughout: a CMYK pixel's red is (255 - C)(255 - K) / 255 of full, and
// times alpha (255 - C)(255 - K) a / 255^2, never halfway between two integers either; so every
// byte is the one converting through the inks' doubles and rounding gives.
cairo_surface_t *ImageSurface(const Image &r, int width, int height)
{
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return surface;
    cairo_surface_flush(surface);
    unsigned char *data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int components = r.components();
    const std::size_t channels = std::size_t(r.channels());
    const bool sampled = width != r.width || height != r.height;
    std::vector<std::size_t> columns; // the image column of each surface column, when sampled
    auto source = [](int at, int size, int full) {
        return size == full ? at : std::min(full - 1, int((at + 0.5) * double(full) / size));
    };
    if (sampled)
        for (int x = 0; x < width; ++x)
            columns.push_back(std::size_t(source(x, width, r.width)));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t *row = r.pixels + std::size_t(source(y, height, r.height)) * std::size_t(r.width) * channels;
        std::uint32_t *out = reinterpret_cast<std::uint32_t *>(data + std::ptrdiff_t(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t *px = row + (sampled ? columns[std::size_t(x)] : std::size_t(x)) * channels;
            const std::uint32_t a = r.alpha ? px[components] : 255;
            std::uint32_t red, green, blue;
            if (components == 4) {
                const std::uint32_t white = (255 - std::uint32_t(px[3])) * a; // 255 - K, times alpha
                red = (2 * (255 - std::uint32_t(px[0])) * white + 65025) / 130050;
                green = (2 * (255 - std::uint32_t(px[1])) * white + 65025) / 130050;
                blue = (2 * (255 - std::uint32_t(px[2])) * white + 65025) / 130050;
            } else if (components == 3) {
                red = Premultiplied(px[0], a), green = Premultiplied(px[1], a), blue = Premultiplied(px[2], a);
            } else {
                red = green = blue = Premultiplied(px[0], a);
            }
            out[x] = (a << 24) | (red << 16) | (green << 8) | blue;
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// The size an image of width x height pixels is drawn at through the context's matrix, where one
// image pixel is (ux, uy) user units: its own while cairo can draw it, else the largest that cairo
// can. Two limits: one surface's (kMaxSurfaceSide, the bytes), and pixman's sampling, whose source
// coordinates, a side plus the source pixels one device pixel spans, stay within 16.16 fixed
// point (an image of 32,000 pixels shrunk to 400 on the device draws nothing otherwise).
// False when the matrix is flat: the image covers no pixel.
bool DrawableSize(cairo_t *cr, double ux, double uy, int &width, int &height)
{
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const int fullWidth = width, fullHeight = height;
    if (!FitsOneSurface(width, height)) {
        const double factor = std::min({double(kMaxSurfaceSide) / width, double(kMaxSurfaceSide) / height,
                                        std::sqrt(kMaxSurfacePixels / width / height)});
        width = std::clamp(int(width * factor), 1, kMaxSurfaceSide);
        height = std::clamp(int(height * factor), 1, kMaxSurfaceSide);
        while (!FitsOneSurface(width, height))
            (width > height ? width : height) -= 1;
    }
    constexpr double kSampled = 32767; // measured: a side plus half the span may reach 32,768
    for (int step = 0; step < 64; ++step) {
        // Device units per surface pixel, and the source pixels one device pixel spans.
        const double sx = ux * fullWidth / width, sy = uy * fullHeight / height;
        const double a = m.xx * sx, b = m.yx * sx, c = m.xy * sy, d = m.yy * sy;
        const double det = a * d - b * c;
        if (!std::isfinite(det) || det == 0)
            return false;
        const double spanX = (std::abs(d) + std::abs(c)) / std::abs(det),
                     spanY = (std::abs(b) + std::abs(a)) / std::abs(det);
        const bool wideOk = width + spanX <= kSampled, tallOk = height + spanY <= kSampled;
        if (wideOk && tallOk)
            return true;
        if (!wideOk)
            width = std::max(1, int(width * (kSampled / (width + spanX))));
        if (!tallOk)
            height = std::max(1, int(height * (kSampled / (height + spanY))));
    }
    return true;
}

cairo_matrix_t CairoMatrix(const AIRealMatrix &m)
{
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

void AppendPngBytes(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), length);
}

void FlushNothing(png_structp) {}

cairo_status_t AppendCairoBytes(void *closure, const unsigned char *data, unsigned int length)
{
    static_cast<std::string *>(closure)->append(reinterpret_cast<const char *>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A resolution in pixels per inch as a PNG records it, in pixels per metre.
png_uint_32 PixelsPerMetre(double resolution)
{
    return png_uint_32(std::lround(resolution / 0.0254));
}

// The PNG with a pHYs chunk (its resolution) after its header chunk, which cairo does not write.
void AddResolution(std::string &png, double resolution)
{
    constexpr std::size_t kAfterHeader = 8 + 4 + 4 + 13 + 4; // signature, IHDR's length, type, data, CRC
    unsigned char chunk[4 + 4 + 9 + 4] = {0, 0, 0, 9, 'p', 'H', 'Y', 's'};
    const png_uint_32 perMetre = PixelsPerMetre(resolution);
    for (int i = 0; i < 4; ++i)
        chunk[8 + i] = chunk[12 + i] = static_cast<unsigned char>(perMetre >> (24 - 8 * i));
    chunk[16] = PNG_RESOLUTION_METER;
    const uLong crc = crc32(crc32(0, nullptr, 0), chunk + 4, 4 + 9);
    for (int i = 0; i < 4; ++i)
        chunk[17 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    png.insert(kAfterHeader, reinterpret_cast<const char *>(chunk), sizeof chunk);
}

// The surface as an interlaced 8-bit RGBA PNG (straight alpha) of the resolution.
std::string InterlacedPng(cairo_surface_t *surface, double resolution, const std::filesystem::path &file)
{
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char *data = cairo_image_surface_get_data(surface);
    std::vector<png_byte> rows(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t argb[4];
            StraightArgb(reinterpret_cast<const std::uint32_t *>(data + y * stride)[x], argb);
            png_byte *out = &rows[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
            out[0] = argb[1], out[1] = argb[2], out[2] = argb[3], out[3] = argb[0];
        }
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write " + file.string());
    }
    png_set_write_fn(png, &bytes, AppendPngBytes, FlushNothing);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_ADAM7,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, PixelsPerMetre(resolution), PixelsPerMetre(resolution), PNG_RESOLUTION_METER);
    png_write_info(png, info);
    std::vector<png_bytep> pointers;
    for (int y = 0; y < height; ++y)
        pointers.push_back(&rows[std::size_t(y) * std::size_t(width) * 4]);
    png_write_image(png, pointers.data()); // handles the interlace passes itself
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

} // namespace

CairoPainter::CairoPainter(cairo_t *cr, bool antiAlias) : cr_(cr), antiAlias_(antiAlias)
{
    cairo_set_antialias(cr_, antiAlias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

cairo_status_t CairoPainter::status() const
{
    return failure_ != CAIRO_STATUS_SUCCESS ? failure_ : cairo_status(cr_);
}

void CairoPainter::failed(cairo_status_t status)
{
    if (failure_ == CAIRO_STATUS_SUCCESS)
        failure_ = status;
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

void CairoPainter::image(const Image &r)
{
    drawImage(r, true);
}

void CairoPainter::drawImage(const Image &image, bool nearest)
{
    const Image r = image.whole(); // cairo samples the pixels wherever they fall
    if (r.width < 1 || r.height < 1 || !r.pixels)
        return;
    const AIRealRect &b = r.bounds;
    const double ux = (b.right - b.left) / r.width, uy = -(b.top - b.bottom) / r.height;
    cairo_save(cr_);
    cairo_translate(cr_, b.left, b.top);
    int width = r.width, height = r.height;
    if (!DrawableSize(cr_, ux, uy, width, height)) {
        cairo_restore(cr_);
        return;
    }
    cairo_surface_t *surface = ImageSurface(r, width, height);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        if (width == r.width && height == r.height)
            cairo_scale(cr_, ux, uy);
        else
            cairo_scale(cr_, (b.right - b.left) / width, -(b.top - b.bottom) / height);
        cairo_set_source_surface(cr_, surface, 0, 0);
        if (nearest)
            cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
        cairo_rectangle(cr_, 0, 0, width, height);
        cairo_fill(cr_);
    } else {
        failed(cairo_surface_status(surface));
    }
    cairo_restore(cr_);
    cairo_surface_destroy(surface);
}

void CairoPainter::beginTransform(const AIRealMatrix &m)
{
    cairo_save(cr_);
    cairo_matrix_t matrix = CairoMatrix(m), inverse = matrix;
    if (cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS) {
        cairo_transform(cr_, &matrix);
    } else {
        // A flat matrix maps everything onto a line or a point: nothing is drawn until the end of
        // the transform (cairo would fail the whole context for it).
        cairo_new_path(cr_);
        cairo_clip(cr_);
    }
}

void CairoPainter::endTransform()
{
    cairo_restore(cr_);
}

void CairoPainter::placed(const PlacedVector &file)
{
    // Rendered at the resolution its bounds have on this device, at most 1200 pixels per inch.
    const AIRealRect &b = file.bounds, &box = file.box;
    double wx = b.right - b.left, wy = 0, hx = 0, hy = b.top - b.bottom;
    cairo_user_to_device_distance(cr_, &wx, &wy);
    cairo_user_to_device_distance(cr_, &hx, &hy);
    double resolution = std::clamp(72 * std::max(std::hypot(wx, wy) / (box.right - box.left),
                                                 std::hypot(hx, hy) / (box.top - box.bottom)),
                                   9.0, 1200.0);
    Image image;
    std::vector<std::uint8_t> pixels = RenderPlaced(file, std::ceil(resolution), image.width, image.height);
    image.space = ColorSpace::Rgb;
    image.alpha = true;
    image.pixels = pixels.data();
    image.bounds = b;
    drawImage(image, false);
}

void CairoPainter::mesh(const MeshShade &m)
{
    cairo_pattern_t *pattern = cairo_pattern_create_mesh();
    for (auto &p : m.patches) {
        const auto &q = p.points;
        cairo_mesh_pattern_begin_patch(pattern);
        cairo_mesh_pattern_move_to(pattern, q[0].h, q[0].v);
        for (int side = 0; side < 4; ++side) {
            const AIRealPoint &c1 = q[std::size_t(3 * side + 1)], &c2 = q[std::size_t(3 * side + 2)],
                              &end = q[std::size_t((3 * side + 3) % 12)];
            cairo_mesh_pattern_curve_to(pattern, c1.h, c1.v, c2.h, c2.v, end.h, end.v);
        }
        if (q.size() == 16)
            for (unsigned i = 0; i < 4; ++i)
                cairo_mesh_pattern_set_control_point(pattern, i, q[12 + i].h, q[12 + i].v);
        for (unsigned i = 0; i < 4; ++i) {
            double rgb[3];
            p.corners[i].toRgb(rgb);
            cairo_mesh_pattern_set_corner_color_rgb(pattern, i, rgb[0], rgb[1], rgb[2]);
        }
        cairo_mesh_pattern_end_patch(pattern);
    }
    cairo_save(cr_);
    cairo_set_source(cr_, pattern);
    cairo_paint(cr_);
    cairo_restore(cr_);
    cairo_pattern_destroy(pattern);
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
    if (cairo_surface_status(maskSurface) != CAIRO_STATUS_SUCCESS)
        failed(cairo_surface_status(maskSurface));
    else if (cairo_surface_get_type(maskSurface) == CAIRO_SURFACE_TYPE_IMAGE && cairo_image_surface_get_data(maskSurface)) {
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
    if (paint.isTiling) {
        // The tile recorded once, its lower-left corner at the recording's origin, and repeated
        // through the paint's matrix.
        const Tiling &t = paint.tiling;
        const AIRealRect &r = t.tile;
        cairo_rectangle_t extents{0, 0, r.right - r.left, r.top - r.bottom};
        cairo_surface_t *recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
        cairo_t *tileContext = cairo_create(recording);
        cairo_translate(tileContext, -r.left, -r.bottom);
        {
            CairoPainter tile(tileContext, antiAlias_);
            try {
                t.drawTile(tile);
            } catch (...) {
                cairo_destroy(tileContext);
                cairo_surface_destroy(recording);
                throw;
            }
            if (tile.status() != CAIRO_STATUS_SUCCESS)
                failed(tile.status());
        }
        cairo_destroy(tileContext);
        cairo_pattern_t *pattern = cairo_pattern_create_for_surface(recording);
        cairo_surface_destroy(recording);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_matrix_t toUser = CairoMatrix(t.matrix), shift, toPattern;
        cairo_matrix_init_translate(&shift, r.left, r.bottom);
        cairo_matrix_multiply(&toUser, &shift, &toUser); // recording -> tile -> user
        toPattern = toUser;
        if (cairo_matrix_invert(&toPattern) == CAIRO_STATUS_SUCCESS) {
            cairo_pattern_set_matrix(pattern, &toPattern);
            cairo_set_source(cr_, pattern);
        } else {
            cairo_set_source_rgba(cr_, 0, 0, 0, 0); // a flat pattern matrix covers nothing
        }
        cairo_pattern_destroy(pattern);
        return;
    }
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

bool FitsOneSurface(int width, int height)
{
    if (width < 1 || height < 1 || width > kMaxSurfaceSide || height > kMaxSurfaceSide)
        return false;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    return stride > 0 && std::int64_t(stride) * height <= INT32_MAX;
}

PixelArea AreaAt(const AIRealRect &area, double resolution)
{
    const double wide = area.right - area.left, tall = area.top - area.bottom;
    if (!std::isfinite(wide) || !std::isfinite(tall) || !std::isfinite(area.left) || !std::isfinite(area.top) ||
        !std::isfinite(resolution) || !(resolution > 0))
        throw std::invalid_argument("the area or the resolution of a raster is out of range");
    // Pixels of a length, rounded up; one past the limit stands for every count above it.
    auto count = [](double length) {
        const double pixels = std::ceil(length - 1e-6);
        return pixels < 1 ? 1 : pixels > kMaxSurfaceSide ? kMaxSurfaceSide + 1 : int(pixels);
    };
    auto at = [&](double r) {
        PixelArea p{area, r};
        const double scale = r / 72;
        p.width = count(wide * scale);
        p.height = count(tall * scale);
        return p;
    };
    PixelArea p = at(resolution);
    if (FitsOneSurface(p.width, p.height))
        return p;
    // The highest resolution at which each side fits, then the pixels as a whole; rounding up may
    // still give a pixel too many, which the steps down take away.
    double r = resolution;
    if (p.width > kMaxSurfaceSide)
        r = std::min(r, kMaxSurfaceSide * 72 / wide);
    if (p.height > kMaxSurfaceSide)
        r = std::min(r, kMaxSurfaceSide * 72 / tall);
    p = at(r);
    const double pixels = double(p.width) * double(p.height);
    if (pixels > kMaxSurfacePixels)
        r *= std::sqrt(kMaxSurfacePixels / pixels);
    for (int step = 0; step < 1000 && std::isnormal(r); ++step, r *= 0.9999) {
        p = at(r);
        if (FitsOneSurface(p.width, p.height))
            return p;
    }
    throw std::invalid_argument("the area of a raster is too large for any resolution");
}

cairo_surface_t *Render(const PixelArea &area, bool antiAlias, const double *background,
                        const std::function<void(Painter &)> &draw)
{
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.width, area.height);
    if (const cairo_status_t status = cairo_surface_status(surface); status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        ThrowFor(status);
    }
    cairo_t *cr = cairo_create(surface);
    if (background) {
        cairo_set_source_rgb(cr, background[0], background[1], background[2]);
        cairo_paint(cr);
    }
    double scale = area.resolution / 72;
    cairo_matrix_t toPixels{scale, 0, 0, -scale, -area.area.left * scale, area.area.top * scale};
    cairo_set_matrix(cr, &toPixels);
    CairoPainter painter(cr, antiAlias);
    try {
        draw(painter);
    } catch (...) {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        throw;
    }
    const cairo_status_t status = painter.status();
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        ThrowFor(status);
    }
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
    const PixelArea pixels = AreaAt(area, settings.resolution);
    cairo_surface_t *surface = Render(pixels, settings.antiAlias, settings.transparentBackground ? nullptr : settings.background,
                                      [&](Painter &painter) { DrawDocument(doc, painter, {false}); });
    // The image is encoded in memory and then written whole (host/SafeFile.h): a full disk or any
    // other failure leaves the file that was there before, never half a PNG. It records the
    // resolution it was drawn at (a lower one than asked when the area needs it).
    std::string bytes;
    if (settings.interlaced) {
        try {
            bytes = InterlacedPng(surface, pixels.resolution, file);
        } catch (...) {
            cairo_surface_destroy(surface);
            throw;
        }
    } else {
        const cairo_status_t status = cairo_surface_write_to_png_stream(surface, AppendCairoBytes, &bytes);
        if (status != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            throw std::runtime_error("cannot write " + file.string() + ": " + cairo_status_to_string(status));
        }
        AddResolution(bytes, pixels.resolution);
    }
    cairo_surface_destroy(surface);
    WriteFileSafely(file, bytes);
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
