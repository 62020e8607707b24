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

    cairo_t *cr_;
    bool antiAlias_;
    std::vector<std::pair<double, int>> groups_;
};

// Pixels covering an art rectangle at a resolution: width and height rounded up.
struct PixelArea {
    AIRealRect area{};
    double resolution = 72;
    int width = 0, height = 0;
};
PixelArea AreaAt(const AIRealRect &area, double resolution);

// A surface (ARGB32) of the area with the art drawn on the background (none: transparent).
// draw receives a painter whose user space is art coordinates. The caller destroys the surface.
cairo_surface_t *Render(const PixelArea &area, bool antiAlias, const double *background,
                        const std::function<void(Painter &)> &draw);

// The PNG of the document's visible layers: the active artboard or the art's bounds; interlaced
// (Adam7, written through libpng) when the settings ask for it.
// Throws std::runtime_error when nothing can be drawn or the file cannot be written.
void WritePng(const model::Document &doc, const std::filesystem::path &file, const PngSettings &settings);

// One pixel of an ARGB32 surface as straight (not premultiplied) alpha, red, green, blue 0..255.
void StraightArgb(std::uint32_t premultiplied, std::uint8_t out[4]);

} // namespace host::output
