#include "PdfWriter.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <stdexcept>
#include <string_view>

#include <qpdf/Buffer.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "Drawing.h"
#include "Numbers.h"
#include "PlacedFiles.h"
#include "PostScriptText.h"
#include "host/SafeFile.h"
#include "hostapi/AIBlendStyle.h"

namespace host::output {
namespace {

// PDF blend mode names, indexed by AIBlendingMode.
constexpr const char *kPdfBlendModes[kAINumBlendingModes] = {
    "/Normal",    "/Multiply", "/Screen",     "/Overlay",    "/SoftLight", "/HardLight",
    "/ColorDodge", "/ColorBurn", "/Darken",   "/Lighten",    "/Difference", "/Exclusion",
    "/Hue",       "/Saturation", "/Color",    "/Luminosity",
};

using Obj = QPDFObjectHandle;

AIRealMatrix Then(const AIRealMatrix &first, const AIRealMatrix &second)
{
    return {first.a * second.a + first.b * second.c,   first.a * second.b + first.b * second.d,
            first.c * second.a + first.d * second.c,   first.c * second.b + first.d * second.d,
            first.tx * second.a + first.ty * second.c + second.tx, first.tx * second.b + first.ty * second.d + second.ty};
}

bool IsIdentity(const AIRealMatrix &m)
{
    return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == 0 && m.ty == 0;
}

std::string MatrixText(const AIRealMatrix &m)
{
    return CheckedNum(m.a) + " " + CheckedNum(m.b) + " " + CheckedNum(m.c) + " " + CheckedNum(m.d) + " " + CheckedNum(m.tx) + " " + CheckedNum(m.ty);
}

// The name object of a text (an ink's name). qpdf writes the characters a name must escape as
// #xx, but (as of 11.x) leaves a "#" as it is, which every reader takes for the start of an
// escape: "Spot #12" would come out as /Spot#20#12, another ink. Such a "#" is handed to it as its
// escape #23, which it writes unchanged; a qpdf that escapes "#" itself gets the text as it is.
Obj PdfName(const std::string &text)
{
    static const bool escapesHash = Obj::newName("/#23").unparse() != "/#23";
    std::string name = "/";
    for (char c : text)
        if (c == '#' && !escapesHash)
            name += "#23";
        else
            name += c;
    return Obj::newName(name);
}

// A content stream (a page's, a form's, a tile's) of the text. qpdf compresses the streams it
// writes, an empty one into a Flate stream of no bytes at all, which readers take for a damaged
// one (Ghostscript: "Page drawing error"); nothing to draw is written as a single space.
Obj ContentStream(QPDF &pdf, const std::string &text)
{
    return Obj::newStream(&pdf, text.empty() ? std::string(" ") : text);
}

// The files placed PDF pages are copied from, with the bytes qpdf reads them from: it reads their
// streams when the output is written.
using Sources = std::vector<std::pair<std::shared_ptr<const PlacedVector>, std::unique_ptr<QPDF>>>;

// The graphics state in force in a content stream, as far as the painter set it: the colour space
// and colour of fills and of strokes, overprint and the line parameters, each as the text that set
// it. An empty text (overprint -1) is a state not known, which the next paint sets in full.
struct PdfState {
    std::string fillSpace, fillColor, strokeSpace, strokeColor, line;
    int overprint = -1; // 0 off, 1 on
};

// Draws into content streams (the page's, a transparency group's, a pattern tile's). A fill or a
// stroke writes only the state that differs from the state in force (colour space, colour,
// overprint, line parameters), without a q/Q pair of its own; a Q puts back the state its q saved.
class PdfPainter : public Painter {
public:
    // page: the stream is a page's, which begins in the default state (no overprint); a tile's and
    // a group's begin in whatever state they are used in.
    PdfPainter(QPDF &pdf, const AIRealRect &box, bool page,
               std::shared_ptr<Sources> sources = std::make_shared<Sources>(),
               std::shared_ptr<std::exception_ptr> failure = std::make_shared<std::exception_ptr>())
        : pdf_(pdf), box_(box), sources_(std::move(sources)), failure_(std::move(failure))
    {
        resources_ = pdf_.makeIndirectObject(Obj::parse("<< /ColorSpace << >> /ExtGState << >> /Pattern << >> "
                                                        "/XObject << >> >>"));
        streams_.emplace_back();
        transforms_.push_back({{1, 0, 0, 1, 0, 0}});
        graphics_.push_back({PdfState{}});
        if (page)
            state().overprint = 0;
    }

    Obj resources() const { return resources_; }
    // The first failure of reading an image's pixels while qpdf wrote the streams (a JPEG whose
    // data cannot be decoded), or none.
    std::exception_ptr failure() const { return *failure_; }
    const std::string &content() const { return streams_.front(); }

    void beginGroup(double opacity, int mode) override
    {
        groups_.push_back({opacity, mode});
        streams_.emplace_back();
        transforms_.push_back({{1, 0, 0, 1, 0, 0}});
        graphics_.push_back({PdfState{}});
    }

    void endGroup() override
    {
        std::string text = std::move(streams_.back());
        streams_.pop_back();
        transforms_.pop_back();
        graphics_.pop_back();
        auto [opacity, mode] = groups_.back();
        groups_.pop_back();
        Obj form = ContentStream(pdf_, text);
        form.getDict().replaceKey("/Type", Obj::newName("/XObject"));
        form.getDict().replaceKey("/Subtype", Obj::newName("/Form"));
        form.getDict().replaceKey("/BBox", Obj::parse("[" + CheckedNum(box_.left) + " " + CheckedNum(box_.bottom) + " " +
                                                      CheckedNum(box_.right) + " " + CheckedNum(box_.top) + "]"));
        form.getDict().replaceKey("/Group", Obj::parse("<< /S /Transparency >>"));
        form.getDict().replaceKey("/Resources", resources_);
        std::string formName = add("/XObject", "/Fm", form);
        std::string state = extGState("<< /ca " + CheckedNum(opacity) + " /CA " + CheckedNum(opacity) + " /BM " +
                                      kPdfBlendModes[mode < 0 || mode >= kAINumBlendingModes ? 0 : mode] + " >>");
        out() += "q " + state + " gs " + formName + " Do Q\n";
    }

    void beginClip(const Outline &outline, bool evenOdd) override
    {
        out() += "q\n" + PdfPathText(outline, FillShowsNoDirection(outline, evenOdd)) + (evenOdd ? "W* n\n" : "W n\n");
        save();
    }
    void endClip() override
    {
        out() += "Q\n";
        restore();
    }

    void fill(const Outline &outline, const Paint &paint, bool evenOdd) override
    {
        overprint(paint);
        color(paint, false);
        std::string &text = out();
        AppendPdfPath(text, outline, FillShowsNoDirection(outline, evenOdd));
        text += evenOdd ? "f*\n" : "f\n";
    }

    void stroke(const Outline &outline, const Paint &paint, const StrokeParams &p) override
    {
        std::string params = CheckedNum(p.width) + " w " + std::to_string(p.cap) + " J " + std::to_string(p.join) + " j " +
                             CheckedNum(p.miterLimit) + " M\n";
        if (!p.dash.empty()) {
            params += "[";
            for (double d : p.dash)
                params += CheckedNum(d) + " ";
            params += "] " + CheckedNum(p.dashOffset) + " d\n";
        }
        overprint(paint);
        if (params != state().line) {
            out() += params;
            state().line = std::move(params);
        }
        color(paint, true);
        std::string &text = out();
        // A closed stroke without dashes joins every corner: its start and direction do not show.
        AppendPdfPath(text, outline, p.dash.empty());
        text += "S\n";
    }

    // Pixels as an image XObject: a JPEG drawn as it is (docs/host-output.md) has its own DCT data
    // as the stream, every other image its samples, which qpdf compresses. The streams are read
    // as qpdf writes the file, a JPEG's rows decoded then one at a time; an alpha channel is the
    // soft mask.
    void image(const Image &r) override
    {
        const int colorChannels = r.components();
        auto imageDict = [&](Obj &stream, const char *space) {
            stream.getDict().replaceKey("/Type", Obj::newName("/XObject"));
            stream.getDict().replaceKey("/Subtype", Obj::newName("/Image"));
            stream.getDict().replaceKey("/Width", Obj::newInteger(r.width));
            stream.getDict().replaceKey("/Height", Obj::newInteger(r.height));
            stream.getDict().replaceKey("/BitsPerComponent", Obj::newInteger(8));
            stream.getDict().replaceKey("/ColorSpace", Obj::newName(space));
        };
        // Rows of the image's channels from first to first + count - 1.
        auto samples = [r, failure = failure_](int first, int count) {
            return [r, failure, first, count](Pipeline *pipeline) {
                try {
                    const std::size_t width = std::size_t(r.width), channels = std::size_t(r.channels());
                    std::vector<unsigned char> taken(count == int(channels) ? 0 : width * std::size_t(count));
                    r.eachRow([&](const std::uint8_t *row) {
                        if (taken.empty()) {
                            pipeline->write(row, width * channels);
                            return true;
                        }
                        for (std::size_t x = 0; x < width; ++x)
                            std::copy_n(row + x * channels + std::size_t(first), count, &taken[x * std::size_t(count)]);
                        pipeline->write(taken.data(), taken.size());
                        return true;
                    });
                } catch (...) {
                    if (!*failure)
                        *failure = std::current_exception();
                }
                pipeline->finish();
            };
        };
        Obj image = Obj::newStream(&pdf_);
        if (r.dct) {
            image.replaceStreamData(
                [r](Pipeline *pipeline) {
                    for (auto piece : r.dct->pieces)
                        pipeline->write(reinterpret_cast<const unsigned char *>(piece.data()), piece.size());
                    pipeline->finish();
                },
                Obj::newName("/DCTDecode"), Obj::newNull());
        } else {
            image.replaceStreamData(samples(0, colorChannels), Obj::newNull(), Obj::newNull());
        }
        imageDict(image, colorChannels == 4 ? "/DeviceCMYK" : colorChannels == 3 ? "/DeviceRGB" : "/DeviceGray");
        if (r.dct && r.dct->inverted)
            image.getDict().replaceKey("/Decode", Obj::parse("[1 0 1 0 1 0 1 0]"));
        if (r.alpha) {
            Obj smask = Obj::newStream(&pdf_);
            smask.replaceStreamData(samples(colorChannels, 1), Obj::newNull(), Obj::newNull());
            imageDict(smask, "/DeviceGray");
            image.getDict().replaceKey("/SMask", smask);
        }
        std::string name = add("/XObject", "/Im", image);
        const AIRealRect &b = r.bounds;
        out() += "q " + CheckedNum(b.right - b.left) + " 0 0 " + CheckedNum(b.top - b.bottom) + " " + CheckedNum(b.left) + " " +
                 CheckedNum(b.bottom) + " cm " + name + " Do Q\n";
    }

    void beginTransform(const AIRealMatrix &m) override
    {
        out() += "q " + MatrixText(m) + " cm\n";
        save();
        transforms_.back().push_back(Then(m, transforms_.back().back()));
    }

    void endTransform() override
    {
        out() += "Q\n";
        restore();
        transforms_.back().pop_back();
    }

    // A placed PDF page (an EPS converted to one) as a form XObject copied from its file, its box
    // fitted onto its bounds.
    void placed(const PlacedVector &file) override
    {
        std::shared_ptr<const PlacedVector> pdfFile = AsPdf(file);
        Obj form;
        try {
            auto source = std::make_unique<QPDF>();
            source->setSuppressWarnings(true);
            source->processMemoryFile(file.file.c_str(), pdfFile->data.data(), pdfFile->data.size());
            auto pages = QPDFPageDocumentHelper(*source).getAllPages();
            if (pages.empty())
                throw std::runtime_error("no page");
            form = pdf_.copyForeignObject(pages.front().getFormXObjectForPage());
            sources_->push_back({pdfFile, std::move(source)});
        } catch (std::exception &e) {
            throw LinkedFileError(file.file.string(), std::string("cannot be placed: ") + e.what());
        }
        auto box = form.getDict().getKey("/BBox").getArrayAsRectangle();
        const AIRealRect &b = file.bounds;
        double sx = (b.right - b.left) / (box.urx - box.llx), sy = (b.top - b.bottom) / (box.ury - box.lly);
        std::string name = add("/XObject", "/Fm", form);
        out() += "q " + CheckedNum(sx) + " 0 0 " + CheckedNum(sy) + " " + CheckedNum(b.left - box.llx * sx) + " " + CheckedNum(b.bottom - box.lly * sy) +
                 " cm " + name + " Do Q\n";
    }

    // A mesh as a type 6 (Coons) or 7 (tensor-product) shading: 32-bit coordinates over the mesh's
    // extent, 16-bit colour components; painted inside its shape, as "sh" alone paints the whole
    // clip (so readers measure the page as drawn).
    void mesh(const MeshShade &m) override
    {
        double minX = m.patches.front().points.front().h, maxX = minX;
        double minY = m.patches.front().points.front().v, maxY = minY;
        for (auto &p : m.patches)
            for (auto &pt : p.points) {
                minX = std::min(minX, pt.h), maxX = std::max(maxX, pt.h);
                minY = std::min(minY, pt.v), maxY = std::max(maxY, pt.v);
            }
        if (maxX == minX)
            maxX = minX + 1;
        if (maxY == minY)
            maxY = minY + 1;
        const Ink &first = m.patches.front().corners[0];
        const int components = first.space == ColorSpace::Separation ? 1 : first.space == ColorSpace::Gray ? 1
                               : first.space == ColorSpace::Rgb                                       ? 3
                                                                                                       : 4;
        // Written first: coordinates out of the range of numbers fail here, before they are scaled.
        std::string decode = CheckedNum(minX) + " " + CheckedNum(maxX) + " " + CheckedNum(minY) + " " + CheckedNum(maxY);
        std::string data;
        auto put = [&](std::uint64_t v, int bytes) {
            for (int i = bytes - 1; i >= 0; --i)
                data += char((v >> (8 * i)) & 0xff);
        };
        auto coordinate = [&](double v, double lo, double hi) {
            if (!std::isfinite(v))
                ThrowOutOfRange(v);
            put(std::uint64_t(std::llround((v - lo) / (hi - lo) * 4294967295.0)), 4);
        };
        for (auto &p : m.patches) {
            put(0, 1);
            for (auto &pt : p.points) {
                coordinate(pt.h, minX, maxX);
                coordinate(pt.v, minY, maxY);
            }
            for (auto &c : p.corners) {
                double values[4];
                if (c.space == ColorSpace::Separation)
                    values[0] = c.tint;
                else
                    std::copy_n(c.value, 4, values);
                for (int i = 0; i < components; ++i)
                    put(std::uint64_t(std::llround(std::clamp(values[i], 0.0, 1.0) * 65535)), 2);
            }
        }
        for (int i = 0; i < components; ++i)
            decode += " 0 1";
        Obj shading = Obj::newStream(&pdf_, data);
        Obj dict = shading.getDict();
        dict.replaceKey("/ShadingType", Obj::newInteger(m.tensor ? 7 : 6));
        dict.replaceKey("/BitsPerCoordinate", Obj::newInteger(32));
        dict.replaceKey("/BitsPerComponent", Obj::newInteger(16));
        dict.replaceKey("/BitsPerFlag", Obj::newInteger(8));
        dict.replaceKey("/Decode", Obj::parse("[" + decode + "]"));
        dict.replaceKey("/ColorSpace", colorSpace(first));
        if (!resources_.hasKey("/Shading"))
            resources_.replaceKey("/Shading", Obj::newDictionary());
        std::string name = add("/Shading", "/Sh", shading);
        out() += "q\n" + PdfPathText(m.shape, FillShowsNoDirection(m.shape, false)) + "W n " + name + " sh Q\n";
    }

private:
    std::string &out() { return streams_.back(); }
    PdfState &state() { return graphics_.back().back(); }
    // After a q: the state it saves; after its Q: the state put back.
    void save() { graphics_.back().push_back(graphics_.back().back()); }
    void restore() { graphics_.back().pop_back(); }

    // Adds a resource under a fresh name and returns the name.
    std::string add(const char *category, const char *prefix, Obj value)
    {
        std::string name = prefix + std::to_string(counter_++);
        resources_.getKey(category).replaceKey(name, value);
        return name;
    }

    std::string extGState(const std::string &text)
    {
        auto found = states_.find(text);
        if (found != states_.end())
            return found->second;
        return states_[text] = add("/ExtGState", "/GS", Obj::parse(text));
    }

    // Overprint of the paint, set when it differs from the state in force.
    void overprint(const Paint &paint)
    {
        const int wanted = paint.overprint ? 1 : 0;
        if (state().overprint == wanted)
            return;
        out() += extGState(paint.overprint ? "<< /OP true /op true /OPM 1 >>" : "<< /OP false /op false >>") + " gs\n";
        state().overprint = wanted;
    }

    Obj colorSpace(const Ink &ink)
    {
        switch (ink.space) {
        case ColorSpace::Gray:
            return Obj::newName("/DeviceGray");
        case ColorSpace::Rgb:
            return Obj::newName("/DeviceRGB");
        case ColorSpace::Cmyk:
            return Obj::newName("/DeviceCMYK");
        case ColorSpace::Separation:
            break;
        }
        auto found = separations_.find(ink.spotName);
        if (found != separations_.end())
            return found->second.second;
        const double *a = ink.alternate;
        std::string function =
            ink.alternateSpace == ColorSpace::Rgb
                ? "<< /FunctionType 2 /Domain [0 1] /C0 [1 1 1] /C1 [" + CheckedNum(a[0]) + " " + CheckedNum(a[1]) + " " +
                      CheckedNum(a[2]) + "] /N 1 >>"
                : "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [" + CheckedNum(a[0]) + " " + CheckedNum(a[1]) + " " +
                      CheckedNum(a[2]) + " " + CheckedNum(a[3]) + "] /N 1 >>";
        Obj space = Obj::newArray();
        space.appendItem(Obj::newName("/Separation"));
        space.appendItem(PdfName(ink.spotName));
        space.appendItem(Obj::newName(ink.alternateSpace == ColorSpace::Rgb ? "/DeviceRGB" : "/DeviceCMYK"));
        space.appendItem(Obj::parse(function));
        space = pdf_.makeIndirectObject(space);
        std::string name = add("/ColorSpace", "/CS", space);
        separations_[ink.spotName] = {name, space};
        return space;
    }

    // The paint's colour for fills or strokes: its colour space (set when it differs from the one
    // in force) and its colour (when it differs).
    void color(const Paint &paint, bool forStroke)
    {
        auto [space, value] = colorOf(paint, forStroke);
        PdfState &s = state();
        std::string &spaceInForce = forStroke ? s.strokeSpace : s.fillSpace;
        std::string &colorInForce = forStroke ? s.strokeColor : s.fillColor;
        if (space != spaceInForce) {
            // Device colour operators set their space themselves; the others need it first.
            if (space.front() != '=')
                out() += space + (forStroke ? " CS " : " cs ");
        } else if (value == colorInForce) {
            return;
        }
        out() += value;
        spaceInForce = std::move(space);
        colorInForce = std::move(value);
    }

    // The colour space of a paint ("=" and the operator for device colours, whose operators set
    // it) and the command that sets its colour.
    std::pair<std::string, std::string> colorOf(const Paint &paint, bool forStroke)
    {
        // A pattern's matrix maps to the default space of the content stream it is used in, so
        // it takes the transformations in effect there.
        const AIRealMatrix &current = transforms_.back().back();
        if (paint.isShade) {
            const Shade &shade = paint.shade;
            Obj shading = Obj::parse("<< " + ShadeGeometry(shade) + " /Extend [true true] /Function " +
                                     ShadeFunction(shade) + " >>");
            shading.replaceKey("/ColorSpace", colorSpace(shade.stops.front().second));
            Obj pattern = Obj::parse("<< /Type /Pattern /PatternType 2 >>");
            pattern.replaceKey("/Shading", shading);
            if (!IsIdentity(current))
                pattern.replaceKey("/Matrix", Obj::parse("[" + MatrixText(current) + "]"));
            std::string name = add("/Pattern", "/P", pdf_.makeIndirectObject(pattern));
            return {"/Pattern", name + (forStroke ? " SCN\n" : " scn\n")};
        }
        if (paint.isTiling) {
            const Tiling &t = paint.tiling;
            PdfPainter tile(pdf_, t.tile, false, sources_, failure_);
            t.drawTile(tile);
            const AIRealRect &r = t.tile;
            Obj pattern = ContentStream(pdf_, tile.content());
            Obj dict = pattern.getDict();
            dict.replaceKey("/Type", Obj::newName("/Pattern"));
            dict.replaceKey("/PatternType", Obj::newInteger(1));
            dict.replaceKey("/PaintType", Obj::newInteger(1));
            dict.replaceKey("/TilingType", Obj::newInteger(1));
            dict.replaceKey("/BBox", Obj::parse("[" + CheckedNum(r.left) + " " + CheckedNum(r.bottom) + " " + CheckedNum(r.right) + " " +
                                                CheckedNum(r.top) + "]"));
            dict.replaceKey("/XStep", Obj::newReal(CheckedNum(r.right - r.left)));
            dict.replaceKey("/YStep", Obj::newReal(CheckedNum(r.top - r.bottom)));
            dict.replaceKey("/Matrix", Obj::parse("[" + MatrixText(Then(t.matrix, current)) + "]"));
            dict.replaceKey("/Resources", tile.resources());
            std::string name = add("/Pattern", "/P", pattern);
            return {"/Pattern", name + (forStroke ? " SCN\n" : " scn\n")};
        }
        const Ink &ink = paint.ink;
        switch (ink.space) {
        case ColorSpace::Gray:
            return {"=g", Components(ink) + (forStroke ? " G\n" : " g\n")};
        case ColorSpace::Rgb:
            return {"=rg", Components(ink) + (forStroke ? " RG\n" : " rg\n")};
        case ColorSpace::Cmyk:
            return {"=k", Components(ink) + (forStroke ? " K\n" : " k\n")};
        case ColorSpace::Separation:
            colorSpace(ink);
            return {separations_[ink.spotName].first, Components(ink) + (forStroke ? " SCN\n" : " scn\n")};
        }
        return {"=", ""};
    }

    QPDF &pdf_;
    AIRealRect box_;
    std::shared_ptr<Sources> sources_;
    std::shared_ptr<std::exception_ptr> failure_;
    Obj resources_;
    std::vector<std::string> streams_;
    std::vector<std::vector<AIRealMatrix>> transforms_; // for each stream: the transformations in effect
    std::vector<std::vector<PdfState>> graphics_;       // for each stream: the states its q's saved, the one in force last
    std::vector<std::pair<double, int>> groups_;
    std::map<std::string, std::string> states_;
    std::map<std::string, std::pair<std::string, Obj>> separations_;
    int counter_ = 0;
};

} // namespace

void WritePdf(const model::Document &doc, const std::filesystem::path &file, int artboard)
{
    int index = artboard >= 0 ? artboard : doc.activeArtboard;
    if (index < 0 || std::size_t(index) >= doc.artboards.size())
        throw std::runtime_error("the document has no artboard " + std::to_string(index));
    const AIRealRect box = doc.artboards[std::size_t(index)].bounds;
    // The file is made in memory and then written whole (host/SafeFile.h): a full disk or any
    // other failure leaves the file that was there before, never half a PDF.
    std::shared_ptr<Buffer> bytes;
    try {
        QPDF pdf;
        pdf.emptyPDF();
        PdfPainter painter(pdf, box, true);
        DrawDocument(doc, painter);
        Obj page = pdf.makeIndirectObject(Obj::parse("<< /Type /Page /MediaBox [" + CheckedNum(box.left) + " " +
                                                     CheckedNum(box.bottom) + " " + CheckedNum(box.right) + " " + CheckedNum(box.top) +
                                                     "] >>"));
        page.replaceKey("/Resources", painter.resources());
        page.replaceKey("/Contents", ContentStream(pdf, painter.content()));
        page.replaceKey("/Group", Obj::parse("<< /S /Transparency /CS /DeviceCMYK >>"));
        QPDFPageDocumentHelper(pdf).addPage(page, false);
        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writer.setDeterministicID(true);
        writer.setMinimumPDFVersion("1.4");
        writer.write();
        if (painter.failure())
            std::rethrow_exception(painter.failure());
        bytes = writer.getBufferSharedPointer();
    } catch (LinkedFileError &) {
        throw;
    } catch (std::exception &e) {
        throw std::runtime_error("cannot write " + file.string() + ": " + e.what());
    }
    WriteFileSafely(file, std::string_view(reinterpret_cast<const char *>(bytes->getBuffer()), bytes->getSize()));
}

} // namespace host::output
