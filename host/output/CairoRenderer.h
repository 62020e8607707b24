// Raster drawing through cairo: PNG export, rasterizing art and off-screen image ports. Inks
// become RGB (separations by their alternate); blending modes and opacity are composited;
// overprint has no effect on screen colours.
#pragma once

#include <filesystem>
#include <vector>

#include <cairo.h>

#include "Drawing.h"
#include "FileFormats.h"

namespace host::output {

// Draws into a cairo context whose user space the caller has set to art coordinates.
class CairoPainter : public Painter {
public:
    CairoPainter(cairo_t *cr, bool antiAlias);
    // The first failure of the drawing: an image or mask surface cairo could not make, or the
    // context's own error. CAIRO_STATUS_SUCCESS while everything drew. The painter never throws
    // for these, so that a window's paint can go on; Render turns them into exceptions.
    cairo_status_t status() const;
    void beginGroup(double opacity, int blendingMode) override;
    void endGroup() override;
    void beginClip(const Outline &outline, bool evenOdd) override;
    void endClip() override;
    void fill(const Outline &outline, const Paint &paint, bool evenOdd) override;
    void stroke(const Outline &outline, const Paint &paint, const StrokeParams &params) override;
    void image(const Image &image) override;
    void beginTransform(const AIRealMatrix &matrix) override;
    void endTransform() override;
    void placed(const PlacedVector &file) override;
    void mesh(const MeshShade &mesh) override;
    void beginMaskedContent() override;
    bool beginMaskArt() override;
    void endMask(bool clipping, bool inverted) override;

private:
    void path(const Outline &outline);
    void source(const Paint &paint);

    void failed(cairo_status_t status);
    // The image over its bounds; nearest: each pixel a sharp square (else cairo's filter).
    void drawImage(const Image &image, bool nearest);

    cairo_t *cr_;
    bool antiAlias_;
    cairo_status_t failure_ = CAIRO_STATUS_SUCCESS;
    std::vector<std::pair<double, int>> groups_;
};

// The largest image surface the host draws into: 32,766 pixels a side, and its rows (4 bytes a
// pixel) within 2^31 - 1 bytes. cairo makes surfaces of 32,767, but pixman composites images and
// groups onto one that wide as nothing at all.
inline constexpr int kMaxSurfaceSide = 32766;
bool FitsOneSurface(int width, int height);

// Pixels covering an art rectangle at a resolution: width and height rounded up.
struct PixelArea {
    AIRealRect area{};
    double resolution = 72;
    int width = 0, height = 0;
};
// The pixels of the area at the resolution, or, when they would not fit one surface, at the
// highest resolution below it at which they do (PixelArea::resolution tells which). Throws
// std::invalid_argument for an area or resolution that is not finite, or an area so wide that no
// resolution above 0 fits it.
PixelArea AreaAt(const AIRealRect &area, double resolution);

// A surface (ARGB32) of the area with the art drawn on the background (none: transparent).
// draw receives a painter whose user space is art coordinates. The caller destroys the surface.
// Throws std::bad_alloc when cairo has no memory for the surface or for a part of the drawing,
// std::runtime_error for any other failure of cairo's.
cairo_surface_t *Render(const PixelArea &area, bool antiAlias, const double *background,
                        const std::function<void(Painter &)> &draw);

// The PNG of the document's visible layers: the active artboard or the art's bounds; interlaced
// (Adam7, written through libpng) when the settings ask for it.
// Throws std::runtime_error when nothing can be drawn or the file cannot be written.
void WritePng(const model::Document &doc, const std::filesystem::path &file, const PngSettings &settings);

// One pixel of an ARGB32 surface as straight (not premultiplied) alpha, red, green, blue 0..255.
void StraightArgb(std::uint32_t premultiplied, std::uint8_t out[4]);

} // namespace host::output
