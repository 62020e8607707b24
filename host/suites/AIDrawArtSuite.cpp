// Image ports: cairo surfaces the plug-ins draw art into off screen and read back as A,R,G,B
// bytes. Ports are handles by id; a destroyed port finds nothing.
#include <map>

#include "DocumentOutput.h"
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"
#include "host/output/CairoRenderer.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIDrawArtSuite};

// One off-screen port. The surface owns the pixels. drawing is non-null only while a pass is open.
// argb is the packed copy that GetImagePixelData fills and hands out, so the pointer it returns
// lives only as long as the port.
struct ImagePort {
    cairo_surface_t *surface = nullptr;
    cairo_t *drawing = nullptr; // between BeginDrawArt and EndDrawArt
    std::vector<std::uint8_t> argb;
};

// A function-local static, so it is built on first use and shared by every function here. std::map
// keeps references to its elements valid while other ports are inserted or erased, which lets
// FindPort hand out a pointer into it.
std::map<model::Id, ImagePort> &Ports()
{
    static std::map<model::Id, ImagePort> ports;
    return ports;
}

// 'STAL' for a port that was destroyed or never made.
Found<ImagePort> FindPort(AIImagePortRef ref)
{
    auto found = Ports().find(ToId(ref));
    return Held(found == Ports().end() ? nullptr : &found->second);
}

ASErr CreateImagePort(ASInt32 width, ASInt32 height, AIImagePortRef *port)
{
    // Zero or negative sizes are refused before cairo is called, e.g. 0 by 10.
    if (!port || width < 1 || height < 1)
        return kSPBadParameterError;
    // Larger than one cairo surface holds: out of range, never a port that cannot draw.
    if (!output::FitsOneSurface(width, height))
        return kSPBadParameterError;
    // On failure cairo returns an error surface rather than null. That surface still has to be
    // destroyed, which is why the status is checked before the port is recorded.
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return kSPOutOfMemoryError;
    }
    // Ports()[id] default-constructs the entry, so drawing starts null and argb starts empty.
    model::Id id = model::NewId();
    Ports()[id].surface = surface;
    *port = ToHandle<AIImagePortRef>(id);
    return kNoErr;
}

ASErr DestroyImagePort(AIImagePortRef ref)
{
    return With(FindPort(ref), [&](ImagePort &port) {
        // An open context holds a reference to the surface, so it is released before the surface
        // is destroyed.
        if (port.drawing)
            cairo_destroy(port.drawing);
        cairo_surface_destroy(port.surface);
        // Erasing frees argb too, so any pointer from GetImagePixelData now dangles; port is not
        // touched after this line.
        Ports().erase(ToId(ref));
        return kNoErr;
    });
}

ASErr BeginDrawArt(AIDrawArtData *data)
{
    if (!data)
        return kSPBadParameterError;
    return With(FindPort(data->port), [&](ImagePort &port) {
        // A second Begin without an End is refused rather than dropping the open context.
        if (port.drawing)
            return kSPBadParameterError;
        port.drawing = cairo_create(port.surface);
        // CLEAR paints the whole surface transparent. save and restore keep that operator from
        // carrying into the art drawn next.
        if (data->flags & kAIDrawArtEraseDestination) {
            cairo_save(port.drawing);
            cairo_set_operator(port.drawing, CAIRO_OPERATOR_CLEAR);
            cairo_paint(port.drawing);
            cairo_restore(port.drawing);
        }
        return kNoErr;
    });
}

ASErr DrawArt(AIDrawArtData *data)
{
    if (!data)
        return kSPBadParameterError;
    return With(FindPort(data->port), [&](ImagePort &port) {
        if (!port.drawing)
            return kSPBadParameterError;
        return With(FindArt(data->art), [&](model::Document &doc, const model::Art &art) {
            const AIRealMatrix &m = data->matrix;
            // Turns art coordinates (y up) into port coordinates (y down) relative to origin. With
            // origin (10, 100): the point (10, 100) maps to (0, 0), and (10, 90) maps to (0, 10).
            cairo_matrix_t flip{1, 0, 0, -1, -data->origin.h, data->origin.v};
            cairo_matrix_t toPort{m.a, m.b, m.c, m.d, m.tx, m.ty};
            cairo_matrix_t combined;
            // cairo applies the first matrix and then the second, so the flip acts before the
            // plug-in's matrix.
            cairo_matrix_multiply(&combined, &flip, &toPort);
            // The saved state is restored after drawing, so one DrawArt's matrix never reaches the
            // next call on the same port.
            cairo_save(port.drawing);
            cairo_set_matrix(port.drawing, &combined);
            output::CairoPainter painter(port.drawing, true);
            ASErr result = kNoErr;
            // Only a LinkedFileError is turned into an error code here; the failure is noted and
            // drawing goes on to the restore.
            try {
                output::DrawArt(doc, art.id, painter);
            } catch (output::LinkedFileError &e) { // a placed art whose file cannot be drawn
                result = kHostLinkedFileError;
                NoteLinkedFileFailure(e);
            }
            // The painter status is read only when there was no linked-file error, so that code
            // wins. A cairo out-of-memory is kept apart from other cairo failures.
            if (result == kNoErr && painter.status() != CAIRO_STATUS_SUCCESS) // cairo could not draw it
                result = painter.status() == CAIRO_STATUS_NO_MEMORY ? kSPOutOfMemoryError : kHostFailureError;
            cairo_restore(port.drawing);
            return result;
        });
    });
}

ASErr EndDrawArt(AIDrawArtData *data)
{
    if (!data)
        return kSPBadParameterError;
    return With(FindPort(data->port), [](ImagePort &port) {
        if (!port.drawing)
            return kSPBadParameterError;
        // The context is released and the surface flushed, so a later pixel read sees everything
        // drawn.
        cairo_destroy(port.drawing);
        port.drawing = nullptr;
        cairo_surface_flush(port.surface);
        return kNoErr;
    });
}

ASErr GetImagePixelData(AIImagePortRef ref, const std::uint8_t **data, ASInt32 *length)
{
    if (!data || !length)
        return kSPBadParameterError;
    return With(FindPort(ref), [&](ImagePort &port) {
        // cairo requires a flush before its pixel memory is read directly.
        cairo_surface_flush(port.surface);
        int width = cairo_image_surface_get_width(port.surface), height = cairo_image_surface_get_height(port.surface);
        // Rows may be padded, so each source row starts at y * stride, while the output is packed
        // at width * 4 bytes per row.
        int stride = cairo_image_surface_get_stride(port.surface);
        const unsigned char *pixels = cairo_image_surface_get_data(port.surface);
        // A 3 by 2 port gives 24 bytes; pixel x=2, y=1 starts at (1*3 + 2) * 4 = 20.
        port.argb.resize(std::size_t(width) * std::size_t(height) * 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                output::StraightArgb(reinterpret_cast<const std::uint32_t *>(pixels + y * stride)[x],
                                     &port.argb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4]);
        *data = port.argb.data();
        *length = ASInt32(port.argb.size());
        return kNoErr;
    });
}

} // namespace

// Aggregate initialization is positional, so these slots must keep the field order of
// AIDrawArtSuite.
const AIDrawArtSuite kAIDrawArtSuiteTable = {
    TSL_SLOT(CreateImagePort),
    TSL_SLOT(DestroyImagePort),
    TSL_SLOT(BeginDrawArt),
    TSL_SLOT(DrawArt),
    TSL_SLOT(EndDrawArt),
    TSL_SLOT(GetImagePixelData),
};

} // namespace host::suites
