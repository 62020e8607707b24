#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <stdexcept>

#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"
#include "host/output/CairoRenderer.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIRasterizeSuite};

// Channels of the raster kinds this host offers.
int ChannelsOf(ASInt16 type)
{
    switch (type) {
    case kRasterizeRGB: return 3;
    case kRasterizeCMYK: return 4;
    case kRasterizeGrayscale: return 1;
    case kRasterizeACMYK: return 5;
    case kRasterizeAGrayscale: return 2;
    default: return 0;
    }
}

// The set's members of one document, without those inside another member, back to front, and
// that document. 'Parm' for an unknown or empty set or members of several documents, 'STAL' for a
// member of no open document.
Found<model::Document> DrawnMembers(AIArtSet set, std::vector<model::Id> &members)
{
    if (!set || !Host::current().documents().isArtSet(set))
        return Missing<model::Document>(kSPBadParameterError);
    model::Document *doc = nullptr;
    std::vector<model::Id> ids;
    for (AIArtHandle h : set->members) {
        ASErr e = With(FindArt(h), [&](model::Document &owner, const model::Art &art) {
            if (doc && &owner != doc)
                return kSPBadParameterError;
            doc = &owner;
            ids.push_back(art.id);
            return kNoErr;
        });
        if (e)
            return Missing<model::Document>(e);
    }
    if (ids.empty())
        return Missing<model::Document>(kSPBadParameterError);
    for (model::Id id : ids) {
        bool inside = std::any_of(ids.begin(), ids.end(), [&](model::Id other) { return other != id && doc->isAncestor(other, id); });
        if (!inside && std::find(members.begin(), members.end(), id) == members.end())
            members.push_back(id);
    }
    // Each member's place in the walk of the whole document; only the members are recorded, so a
    // large document costs a walk, not an entry for every art.
    std::unordered_map<model::Id, std::size_t> order;
    for (model::Id id : members)
        order.emplace(id, std::size_t(-1));
    std::size_t walked = 0;
    doc->walkAll([&](const model::Art &a) {
        auto f = order.find(a.id);
        if (f != order.end() && f->second == std::size_t(-1))
            f->second = walked;
        ++walked;
    });
    auto rank = [&](model::Id id) { const std::size_t r = order.at(id); return r == std::size_t(-1) ? walked : r; };
    std::sort(members.begin(), members.end(), [&](model::Id a, model::Id b) { return rank(a) > rank(b); });
    return {doc, doc};
}

ASErr ComputeArtBounds(AIArtSet set, AIRealRect *bounds, AIBoolean)
{
    if (!bounds)
        return kSPBadParameterError;
    std::vector<model::Id> members;
    return With(DrawnMembers(set, members), [&](model::Document &doc) {
        bool any = false;
        AIRealRect result{};
        for (model::Id id : members) {
            const model::Art *a = doc.art(id);
            if (a->attributes & kArtHidden)
                continue;
            AIRealRect r = doc.bounds(id, true);
            if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0)
                continue;
            result = any ? model::UnionRect(result, r) : r;
            any = true;
        }
        *bounds = result;
        return kNoErr;
    });
}

// 8-bit RGB as CMYK, as Ink::toCmyk and rounding give it: black is 255 less the largest
// component, and each other component depends on itself and that largest one alone, so a table
// made through toCmyk itself holds every answer. cyan[largest * 256 + component], component <=
// largest; black[largest].
struct CmykTable {
    std::vector<std::uint8_t> cyan = std::vector<std::uint8_t>(256 * 256);
    std::uint8_t black[256];
    CmykTable()
    {
        for (int largest = 0; largest < 256; ++largest)
            for (int component = 0; component <= largest; ++component) {
                output::Ink ink;
                ink.space = output::ColorSpace::Rgb;
                ink.value[0] = component / 255.0;
                ink.value[1] = largest / 255.0;
                ink.value[2] = 0;
                double cmyk[4];
                ink.toCmyk(cmyk);
                cyan[std::size_t(largest * 256 + component)] = std::uint8_t(std::lround(cmyk[0] * 255));
                black[largest] = std::uint8_t(std::lround(cmyk[3] * 255));
            }
    }
};

// The members drawn into the area, `channels` bytes a pixel (1 gray, 2 gray + alpha, 3 RGB, 4 CMYK,
// 5 CMYK + alpha), rows from the top. cairo draws (kinds without alpha on white); its pixels are
// taken apart in integers: straight alpha, a pixel nothing covers as white, CMYK from the table,
// gray by its weights.
std::vector<std::uint8_t> Pixels(const model::Document &doc, const std::vector<model::Id> &members,
                                 const output::PixelArea &area, int channels, bool antialiasing)
{
    static const double kWhite[3] = {1, 1, 1};
    static const CmykTable kCmyk;
    bool alpha = channels == 2 || channels == 5;
    cairo_surface_t *surface = output::Render(area, antialiasing, alpha ? nullptr : kWhite,
                                              [&](output::Painter &painter) {
                                                  for (model::Id id : members)
                                                      output::DrawArt(doc, id, painter);
                                              });
    std::vector<std::uint8_t> pixels(std::size_t(area.width) * std::size_t(area.height) * std::size_t(channels));
    std::uint8_t *out = pixels.data();
    const unsigned char *data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < area.height; ++y) {
        const std::uint32_t *row = reinterpret_cast<const std::uint32_t *>(data + std::ptrdiff_t(y) * stride);
        for (int x = 0; x < area.width; ++x) {
            std::uint8_t argb[4];
            const std::uint32_t pixel = row[x];
            if (pixel >> 24 == 255) {
                argb[0] = 255, argb[1] = std::uint8_t(pixel >> 16), argb[2] = std::uint8_t(pixel >> 8),
                argb[3] = std::uint8_t(pixel);
            } else if (pixel >> 24 == 0) { // a pixel nothing covers holds no ink
                argb[0] = 0, argb[1] = argb[2] = argb[3] = 255;
            } else {
                output::StraightArgb(pixel, argb);
            }
            if (channels >= 4) {
                const int largest = std::max({argb[1], argb[2], argb[3]});
                const std::uint8_t *cyan = &kCmyk.cyan[std::size_t(largest * 256)];
                out[0] = cyan[argb[1]], out[1] = cyan[argb[2]], out[2] = cyan[argb[3]], out[3] = kCmyk.black[largest];
                out += 4;
            } else if (channels == 3) {
                out[0] = argb[1], out[1] = argb[2], out[2] = argb[3];
                out += 3;
            } else {
                *out++ = std::uint8_t(std::lround(0.3 * argb[1] + 0.59 * argb[2] + 0.11 * argb[3]));
            }
            if (alpha)
                *out++ = argb[0];
        }
    }
    cairo_surface_destroy(surface);
    return pixels;
}

ASErr Rasterize(AIArtSet set, const AIRasterizeSettings *settings, const AIRealRect *bounds, ASInt16 paintOrder,
                AIArtHandle prep, AIArtHandle *raster, AIRasterizeProgressProc progress)
{
    if (!settings || !bounds || !raster)
        return kSPBadParameterError;
    int channels = ChannelsOf(settings->type);
    if (!channels || !(settings->resolution > 0) || bounds->right <= bounds->left || bounds->top <= bounds->bottom)
        return kSPBadParameterError;
    std::vector<model::Id> members;
    return With(DrawnMembers(set, members), [&](model::Document &doc) {
        return With(FindArt(prep), [&](model::Document &prepDoc, const model::Art &prepArt) {
            if (&prepDoc != &doc)
                return kSPBadParameterError;
            if (progress && !progress(0, 1))
                return kAICanceledError;
            // At the resolution asked, or lower when the bounds would not fit one surface at it:
            // the raster's pixel size against its bounds tells the resolution used.
            output::PixelArea area;
            try {
                area = output::AreaAt(*bounds, settings->resolution);
            } catch (std::invalid_argument &) { // bounds out of any raster's range
                return kSPBadParameterError;
            }
            std::vector<std::uint8_t> pixels;
            try {
                pixels = Pixels(doc, members, area, channels, settings->antialiasing != 0);
            } catch (output::LinkedFileError &) { // a placed member whose file cannot be drawn
                return kHostLinkedFileError;
            }
            model::Art *made = doc.newArt(kRasterArt, paintOrder, prepArt.id);
            if (!made)
                return kSPBadParameterError;
            made->editExtra().pixelWidth = area.width;
            made->editExtra().pixelHeight = area.height;
            made->editExtra().channels = channels;
            made->editExtra().pixels = std::move(pixels);
            const double scale = 72 / area.resolution;
            made->editExtra().bounds = {bounds->left, bounds->top, bounds->left + area.width * scale,
                            bounds->top - area.height * scale};
            MarkModified(doc);
            *raster = ToHandle<AIArtHandle>(made->id);
            if (progress)
                progress(1, 1);
            return kNoErr;
        });
    });
}

} // namespace

const AIRasterizeSuite kAIRasterizeSuiteTable = {
    TSL_SLOT(Rasterize),
    TSL_SLOT(ComputeArtBounds),
};

} // namespace host::suites
