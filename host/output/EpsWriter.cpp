#include "EpsWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "Drawing.h"
#include "Numbers.h"
#include "PlacedFiles.h"
#include "PostScriptText.h"
#include "host/SafeFile.h"

namespace host::output {
namespace {

// The colour space of an ink as PostScript builds it; a separation names its ink and maps a tint
// to its alternate.
std::string PsColorSpace(const Ink &ink)
{
    switch (ink.space) {
    case ColorSpace::Gray:
        return "/DeviceGray";
    case ColorSpace::Rgb:
        return "/DeviceRGB";
    case ColorSpace::Cmyk:
        return "/DeviceCMYK";
    case ColorSpace::Separation:
        break;
    }
    const double *a = ink.alternate;
    std::string transform;
    if (ink.alternateSpace == ColorSpace::Rgb)
        transform = "/DeviceRGB {dup " + Num(1 - a[0]) + " mul 1 exch sub exch dup " + Num(1 - a[1]) +
                    " mul 1 exch sub exch " + Num(1 - a[2]) + " mul 1 exch sub}";
    else
        transform = "/DeviceCMYK {dup " + Num(a[0]) + " mul exch dup " + Num(a[1]) + " mul exch dup " + Num(a[2]) +
                    " mul exch " + Num(a[3]) + " mul}";
    return "[/Separation " + PsString(ink.spotName) + " cvn " + transform + "]";
}

// Draws into body. The spot colour spaces of the document are defined once in the setup
// (TslSpot0, TslSpot1, ...) and referred to by name; a plain fill or stroke sets only the state
// that differs from the state in force (colour, overprint, line parameters), without a
// gsave/grestore pair of its own. What a grestore puts back is not known here, so after one the
// next paint sets its state in full.
class EpsPainter : public Painter {
public:
    std::string body;

    explicit EpsPainter(const std::vector<Ink> *spots = nullptr) : spots_(spots) {}

    // The setup's definitions of the spot colour spaces, each with a procedure S<n> that takes a
    // tint and paints with it.
    std::string spotDefinitions() const
    {
        std::string out;
        for (std::size_t n = 0; spots_ && n < spots_->size(); ++n) {
            const std::string number = std::to_string(n);
            out += "/TslSpot" + number + " " + PsColorSpace((*spots_)[n]) + " def\n/S" + number + " {TslSpot" +
                   number + " setcolorspace setcolor} bind def\n";
        }
        return out;
    }

    void beginGroup(double, int) override {} // PostScript has no transparency: members paint opaque
    void endGroup() override {}

    void beginClip(const Outline &outline, bool evenOdd) override
    {
        body += "gsave\n" + PathText(outline) + (evenOdd ? "eoclip" : "clip") + " newpath\n";
    }
    void endClip() override { grestore(); }

    void fill(const Outline &outline, const Paint &paint, bool evenOdd) override
    {
        if (paint.isShade || paint.isTiling) {
            body += "gsave\n";
            overprint(paint);
            if (paint.isShade) {
                body += PathText(outline) + (evenOdd ? "eoclip" : "clip") + " newpath\n" + shading(paint.shade);
            } else {
                tiling(paint.tiling);
                body += PathText(outline) + (evenOdd ? "eofill" : "fill") + "\n";
            }
            grestore();
            return;
        }
        overprint(paint);
        color(paint.ink);
        body += PathText(outline) + (evenOdd ? "F" : "f") + "\n";
    }

    void stroke(const Outline &outline, const Paint &paint, const StrokeParams &p) override
    {
        const bool own = paint.isShade || paint.isTiling;
        if (own)
            body += "gsave\n";
        overprint(paint);
        std::string line = Num(p.width) + " setlinewidth " + std::to_string(p.cap) + " setlinecap " +
                           std::to_string(p.join) + " setlinejoin " + Num(p.miterLimit) + " setmiterlimit\n[";
        for (double d : p.dash)
            line += Num(d) + " ";
        line += "] " + Num(p.dashOffset) + " setdash\n";
        if (line != line_) {
            body += line;
            line_ = line;
        }
        if (paint.isShade) {
            body += PathText(outline) + "strokepath clip newpath\n" + shading(paint.shade);
        } else if (paint.isTiling) {
            tiling(paint.tiling);
            body += PathText(outline) + "stroke\n";
        } else {
            color(paint.ink);
            body += PathText(outline) + "s\n";
        }
        if (own)
            grestore();
    }

    void image(const Image &r) override
    {
        int colorChannels = r.components();
        const char *space = colorChannels == 4 ? "/DeviceCMYK" : colorChannels == 3 ? "/DeviceRGB" : "/DeviceGray";
        std::string decode;
        for (int i = 0; i < colorChannels; ++i)
            decode += "0 1 ";
        const AIRealRect &b = r.bounds;
        body += "gsave\n" + Num(b.left) + " " + Num(b.bottom) + " translate " + Num(b.right - b.left) + " " +
                Num(b.top - b.bottom) + " scale\n" + space + " setcolorspace\n<< /ImageType 1 /Width " +
                std::to_string(r.width) + " /Height " + std::to_string(r.height) +
                " /BitsPerComponent 8 /Decode [" + decode + "] /ImageMatrix [" + std::to_string(r.width) +
                " 0 0 -" + std::to_string(r.height) + " 0 " + std::to_string(r.height) +
                "] /DataSource currentfile /ASCIIHexDecode filter >> image\n";
        color_.clear(); // the colour space is the image's now
        static const char digits[] = "0123456789ABCDEF";
        std::size_t column = 0;
        const std::size_t pixels = std::size_t(r.width) * std::size_t(r.height);
        const std::size_t channels = std::size_t(r.channels());
        for (std::size_t i = 0; i < pixels; ++i)
            for (int c = 0; c < colorChannels; ++c) { // an alpha channel, when there is one, is left out
                std::uint8_t v = r.pixels[i * channels + std::size_t(c)];
                body += digits[v >> 4];
                body += digits[v & 15];
                if (++column == 40) {
                    body += '\n';
                    column = 0;
                }
            }
        body += ">\n";
        grestore();
    }

    void beginTransform(const AIRealMatrix &m) override
    {
        body += "gsave\n" + MatrixText(m) + " concat\n";
    }
    void endTransform() override { grestore(); }

    // A placed EPS (a PDF converted to one) between the DSC document markers, its box fitted onto
    // its bounds and clipped to it, in a saved state that its own definitions cannot outlive.
    void placed(const PlacedVector &file) override
    {
        std::shared_ptr<const PlacedVector> eps = AsEps(file);
        const AIRealRect &box = eps->box, &b = file.bounds;
        double sx = (b.right - b.left) / (box.right - box.left), sy = (b.top - b.bottom) / (box.top - box.bottom);
        std::string data = eps->data;
        if (!data.empty() && data.back() != '\n')
            data += '\n';
        binary = binary || std::any_of(data.begin(), data.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
        body += "/TslPlacedState save def\n"
                "/TslDictCount countdictstack def /TslOpCount count 1 sub def\n"
                "userdict begin /showpage {} def\n"
                "0 setgray 0 setlinecap 1 setlinewidth 0 setlinejoin 10 setmiterlimit [] 0 setdash newpath\n"
                "false setoverprint false setstrokeadjust\n" +
                Num(b.left) + " " + Num(b.bottom) + " translate " + Num(sx) + " " + Num(sy) + " scale " +
                Num(-box.left) + " " + Num(-box.bottom) + " translate\n" + Num(box.left) + " " + Num(box.bottom) + " " +
                Num(box.right - box.left) + " " + Num(box.top - box.bottom) + " rectclip\n" +
                "%%BeginDocument: " + PsString(file.file.filename().string()) + "\n" + data +
                "%%EndDocument\n"
                "count TslOpCount sub {pop} repeat\n"
                "countdictstack TslDictCount sub {end} repeat\n"
                "TslPlacedState restore\n";
        forget();
    }

    void mesh(const MeshShade &m) override
    {
        body += "gsave\n<< /ShadingType " + std::string(m.tensor ? "7" : "6") + " /ColorSpace " +
                PsColorSpace(m.patches.front().corners[0]) + " /DataSource [\n";
        for (auto &p : m.patches) {
            body += "0";
            for (auto &point : p.points)
                body += " " + Num(point.h) + " " + Num(point.v);
            for (auto &c : p.corners)
                body += " " + Components(c);
            body += "\n";
        }
        body += "] >> shfill\n";
        grestore();
    }

    bool binary = false;

private:
    // The graphics state in force is no longer the one last set (a grestore, a placed file): the
    // next paint sets colour, overprint and line parameters in full.
    void forget()
    {
        overprintKnown_ = false;
        line_.clear();
        color_.clear();
    }

    void grestore()
    {
        body += "grestore\n";
        forget();
    }

    void overprint(const Paint &paint)
    {
        if (overprintKnown_ && paint.overprint == overprint_)
            return;
        // A state not known to be without overprint is set either way.
        if (overprintKnown_ || paint.overprint || !atStart_)
            body += paint.overprint ? "true setoverprint\n" : "false setoverprint\n";
        overprintKnown_ = true;
        atStart_ = false;
        overprint_ = paint.overprint;
    }

    void color(const Ink &ink)
    {
        std::string command;
        switch (ink.space) {
        case ColorSpace::Gray:
            command = Components(ink) + " g\n";
            break;
        case ColorSpace::Rgb:
            command = Components(ink) + " r\n";
            break;
        case ColorSpace::Cmyk:
            command = Components(ink) + " k\n";
            break;
        case ColorSpace::Separation:
            command = Components(ink) + " " + SpotPaint(ink) + "\n";
            break;
        }
        if (command != color_) {
            body += command;
            color_ = command;
        }
    }

    // What paints with a tint of the ink: the setup's procedure for its colour space, or the
    // space itself set for an ink the setup does not define.
    std::string SpotPaint(const Ink &ink) const
    {
        for (std::size_t n = 0; spots_ && n < spots_->size(); ++n) {
            const Ink &s = (*spots_)[n];
            if (s.spotName == ink.spotName && s.alternateSpace == ink.alternateSpace &&
                std::equal(std::begin(s.alternate), std::end(s.alternate), std::begin(ink.alternate)))
                return "S" + std::to_string(n);
        }
        return PsColorSpace(ink) + " setcolorspace setcolor";
    }

    const std::vector<Ink> *spots_ = nullptr;
    bool atStart_ = true;         // the state is the page's first: no overprint
    bool overprintKnown_ = false; // whether overprint_ is the state in force
    bool overprint_ = false;
    std::string line_;  // the line parameters in force, empty when not known
    std::string color_; // the colour command in force, empty when not known

    // A coloured tiling pattern of the tile art, made through the paint's matrix, as the colour.
    void tiling(const Tiling &t)
    {
        EpsPainter tile;
        t.drawTile(tile);
        binary = binary || tile.binary;
        const AIRealRect &r = t.tile;
        body += "<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [" + Num(r.left) + " " + Num(r.bottom) + " " +
                Num(r.right) + " " + Num(r.top) + "] /XStep " + Num(r.right - r.left) + " /YStep " +
                Num(r.top - r.bottom) + "\n/PaintProc { pop TslDict begin\n" + tile.body + "end } >>\n" +
                MatrixText(t.matrix) + " makepattern setpattern\n";
    }

    static std::string MatrixText(const AIRealMatrix &m)
    {
        return "[" + Num(m.a) + " " + Num(m.b) + " " + Num(m.c) + " " + Num(m.d) + " " + Num(m.tx) + " " + Num(m.ty) + "]";
    }

    static std::string shading(const Shade &shade)
    {
        return "<< " + ShadeGeometry(shade) + " /ColorSpace " + PsColorSpace(shade.stops.front().second) +
               " /Extend [true true] /Function " + ShadeFunction(shade) + " >> shfill\n";
    }
};

std::string CustomColorComments(const std::vector<Ink> &spots)
{
    if (spots.empty())
        return "";
    std::string names = "%%DocumentCustomColors:", cmyk, rgb;
    bool firstName = true;
    for (auto &s : spots) {
        names += (firstName ? " " : "\n%%+ ") + PsString(s.spotName);
        firstName = false;
        const double *a = s.alternate;
        if (s.alternateSpace == ColorSpace::Rgb)
            rgb += (rgb.empty() ? "%%RGBCustomColor: " : "\n%%+ ") + Num(a[0]) + " " + Num(a[1]) + " " + Num(a[2]) +
                   " " + PsString(s.spotName);
        else
            cmyk += (cmyk.empty() ? "%%CMYKCustomColor: " : "\n%%+ ") + Num(a[0]) + " " + Num(a[1]) + " " +
                    Num(a[2]) + " " + Num(a[3]) + " " + PsString(s.spotName);
    }
    std::string out = names + "\n";
    if (!cmyk.empty())
        out += cmyk + "\n";
    if (!rgb.empty())
        out += rgb + "\n";
    return out;
}

} // namespace

std::string EpsText(const model::Document &doc)
{
    AIRealRect b{};
    bool any = DrawingBounds(doc, {}, b);
    const std::vector<Ink> spots = SpotInks(doc);
    EpsPainter painter(&spots);
    DrawDocument(doc, painter);
    // Placed EPS files may bring 8-bit data along.
    const char *data = painter.binary ? "%%DocumentData: Binary\n" : "%%DocumentData: Clean7Bit\n";
    std::string box = any ? std::to_string(long(std::floor(b.left))) + " " + std::to_string(long(std::floor(b.bottom))) +
                                " " + std::to_string(long(std::ceil(b.right))) + " " +
                                std::to_string(long(std::ceil(b.top)))
                          : "0 0 0 0";
    std::string hiRes = any ? Num(b.left) + " " + Num(b.bottom) + " " + Num(b.right) + " " + Num(b.top) : "0 0 0 0";
    return "%!PS-Adobe-3.0 EPSF-3.0\n"
           "%%Creator: plughost\n"
           "%%Title: " + PsString(doc.title) + "\n"
           "%%BoundingBox: " + box + "\n"
           "%%HiResBoundingBox: " + hiRes + "\n"
           "%%LanguageLevel: 3\n" +
           std::string(data) +
           "%%DocumentProcessColors: Cyan Magenta Yellow Black\n" +
           CustomColorComments(spots) +
           "%%EndComments\n"
           "%%BeginProlog\n"
           "/TslDict " + std::to_string(16 + 2 * spots.size()) + " dict def\n"
           "TslDict begin\n"
           "/m {moveto} bind def\n"
           "/l {lineto} bind def\n"
           "/c {curveto} bind def\n"
           "/h {closepath} bind def\n"
           "/f {fill} bind def\n"
           "/F {eofill} bind def\n"
           "/s {stroke} bind def\n"
           "/g {setgray} bind def\n"
           "/r {setrgbcolor} bind def\n"
           "/k {setcmykcolor} bind def\n"
           "end\n"
           "%%EndProlog\n"
           "%%BeginSetup\n"
           "TslDict begin\n" +
           painter.spotDefinitions() +
           "end\n"
           "%%EndSetup\n"
           "TslDict begin\n" +
           painter.body +
           "end\n"
           "%%Trailer\n"
           "%%EOF\n";
}

void WriteEps(const model::Document &doc, const std::filesystem::path &file)
{
    WriteFileSafely(file, EpsText(doc));
}

} // namespace host::output
