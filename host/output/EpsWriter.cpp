#include "EpsWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "Drawing.h"
#include "ImageData.h"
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
        transform = "/DeviceRGB {dup " + CheckedNum(1 - a[0]) + " mul 1 exch sub exch dup " + CheckedNum(1 - a[1]) +
                    " mul 1 exch sub exch " + CheckedNum(1 - a[2]) + " mul 1 exch sub}";
    else
        transform = "/DeviceCMYK {dup " + CheckedNum(a[0]) + " mul exch dup " + CheckedNum(a[1]) + " mul exch dup " + CheckedNum(a[2]) +
                    " mul exch " + CheckedNum(a[3]) + " mul}";
    return "[/Separation " + PsString(ink.spotName) + " cvn " + transform + "]";
}

// The spot inks a drawing paints with, numbered in the order first met: the setup defines each
// one's colour space once (TslSpot<n>) with a procedure S<n> that paints a tint of it. One ink per
// name: an ink met later under a name already taken, with other alternate values, is not numbered
// and paints through its own colour space. Pattern tiles share their page's inks.
class SpotTable {
public:
    // The ink's number, or -1 when it paints through its own colour space.
    int number(const Ink &ink)
    {
        const bool cached = ink.customColor >= 0;
        const std::size_t index = std::size_t(ink.customColor);
        if (cached && index < byCustomColor_.size() && byCustomColor_[index] != kUnknown)
            return byCustomColor_[index];
        std::size_t n = 0;
        while (n < inks_.size() && inks_[n].spotName != ink.spotName)
            ++n;
        if (n == inks_.size())
            inks_.push_back(ink);
        const Ink &s = inks_[n];
        const int found = s.alternateSpace == ink.alternateSpace &&
                                  std::equal(std::begin(s.alternate), std::end(s.alternate), std::begin(ink.alternate))
                              ? int(n)
                              : -1;
        if (cached) {
            if (byCustomColor_.size() <= index)
                byCustomColor_.resize(index + 1, kUnknown);
            byCustomColor_[index] = found;
        }
        return found;
    }

    void add(const Ink &ink)
    {
        if (ink.space == ColorSpace::Separation)
            number(ink);
    }

    const std::vector<Ink> &inks() const { return inks_; }

    // The setup's definitions, in number order.
    std::string definitions() const
    {
        std::string out;
        for (std::size_t n = 0; n < inks_.size(); ++n) {
            const std::string number = std::to_string(n);
            out += "/TslSpot" + number + " " + PsColorSpace(inks_[n]) + " def\n/S" + number + " {TslSpot" + number +
                   " setcolorspace setcolor} bind def\n";
        }
        BreakLongLines(out, 0);
        return out;
    }

private:
    static constexpr int kUnknown = -2;
    std::vector<Ink> inks_;
    std::vector<int> byCustomColor_; // the number of each custom colour met, by its index
};

// The process inks a drawing lays, for %%DocumentProcessColors: each one some colour, image or
// placed file puts down. A spot ink lays its own ink, not its process alternate.
class ProcessInks {
public:
    void add(const Ink &ink)
    {
        if (ink.space == ColorSpace::Separation || all())
            return;
        double cmyk[4];
        ink.toCmyk(cmyk);
        for (int i = 0; i < 4; ++i)
            used_[i] = used_[i] || cmyk[i] > 0;
    }

    // The inks of the pixels that paint (alpha 128 or more, as the image's mask says), read row by
    // row until all four are found (for a photo, in its first rows).
    void add(const Image &image)
    {
        if (all())
            return;
        const std::size_t width = std::size_t(image.width);
        const std::size_t channels = std::size_t(image.channels());
        image.eachRow([&](const std::uint8_t *row) {
            for (std::size_t i = 0; i < width; ++i) {
                const std::uint8_t *p = row + i * channels;
                if (image.alpha && p[image.components()] < 128)
                    continue;
                if (image.space == ColorSpace::Cmyk) {
                    for (int c = 0; c < 4; ++c)
                        used_[c] = used_[c] || p[c] > 0;
                } else if (image.space == ColorSpace::Gray) {
                    used_[3] = used_[3] || p[0] < 255;
                } else { // as Ink::toCmyk: black below the brightest channel, colour below that
                    const std::uint8_t brightest = std::max({p[0], p[1], p[2]});
                    used_[3] = used_[3] || brightest < 255;
                    for (int c = 0; c < 3; ++c)
                        used_[c] = used_[c] || p[c] < brightest;
                }
            }
            return !all();
        });
    }

    // A placed file: the process inks its own comments name, all four when they name none.
    void add(const PlacedVector &file)
    {
        if (!file.processInks) {
            std::fill(std::begin(used_), std::end(used_), true);
            return;
        }
        for (auto &name : *file.processInks)
            for (int i = 0; i < 4; ++i)
                used_[i] = used_[i] || name == kNames[i];
    }

    // "Cyan Magenta ...", empty when the drawing lays none.
    std::string names() const
    {
        std::string out;
        for (int i = 0; i < 4; ++i)
            if (used_[i])
                out += (out.empty() ? "" : " ") + std::string(kNames[i]);
        return out;
    }

private:
    static constexpr const char *kNames[4] = {"Cyan", "Magenta", "Yellow", "Black"};
    bool all() const { return used_[0] && used_[1] && used_[2] && used_[3]; }
    bool used_[4]{};
};

// Draws into body. A plain fill or stroke sets only the state that differs from the state in
// force (colour, overprint, line parameters), without a gsave/grestore pair of its own. What a
// grestore puts back is not known here, so after one the next paint sets its state in full.
class EpsPainter : public Painter {
public:
    std::string body;

    EpsPainter(SpotTable &spots, ProcessInks &process) : spots_(spots), process_(process) {}

    void beginGroup(double, int) override {} // PostScript has no transparency: members paint opaque
    void endGroup() override {}

    void beginClip(const Outline &outline, bool evenOdd) override
    {
        body += "gsave\n";
        AppendPath(body, outline);
        body += evenOdd ? "eoclip newpath\n" : "clip newpath\n";
    }
    void endClip() override { grestore(); }

    void fill(const Outline &outline, const Paint &paint, bool evenOdd) override
    {
        if (paint.isShade || paint.isTiling) {
            body += "gsave\n";
            overprint(paint);
            if (paint.isShade) {
                AppendPath(body, outline);
                body += evenOdd ? "eoclip newpath\n" : "clip newpath\n";
                shading(paint.shade);
            } else {
                tiling(paint.tiling);
                AppendPath(body, outline);
                body += evenOdd ? "eofill\n" : "fill\n";
            }
            grestore();
            return;
        }
        overprint(paint);
        color(paint.ink);
        AppendPath(body, outline);
        body.append(evenOdd ? "F\n" : "f\n", 2);
    }

    void stroke(const Outline &outline, const Paint &paint, const StrokeParams &p) override
    {
        const bool own = paint.isShade || paint.isTiling;
        if (own)
            body += "gsave\n";
        overprint(paint);
        line(p);
        if (paint.isShade) {
            AppendPath(body, outline);
            body += "strokepath clip newpath\n";
            shading(paint.shade);
        } else if (paint.isTiling) {
            tiling(paint.tiling);
            AppendPath(body, outline);
            body += "stroke\n";
        } else {
            color(paint.ink);
            AppendPath(body, outline);
            body.append("s\n", 2);
        }
        if (own)
            grestore();
    }

    // Pixels over their bounds, as ASCII85 text: a JPEG drawn as it is (docs/host-output.md) as
    // its own DCT data, every other image as its samples deflated. An alpha channel becomes the
    // image's mask (a LanguageLevel 3 masked image, each pixel's mask sample before its colour):
    // PostScript paints a pixel wholly or not at all, so a pixel of alpha 128 or more paints and
    // one below lays no ink, showing what lies under it. The procedure takes the data from the
    // text after it and then reads the data's rest up to its end "~>", whatever the decoding filter
    // left of it, so that no data is read as PostScript.
    void image(const Image &r) override
    {
        process_.add(r);
        const int colorChannels = r.components();
        const char *space = colorChannels == 4 ? "/DeviceCMYK" : colorChannels == 3 ? "/DeviceRGB" : "/DeviceGray";
        std::string decode;
        for (int i = 0; i < colorChannels; ++i)
            decode += r.dct && r.dct->inverted ? " 1 0" : " 0 1";
        const std::string size = " /Width " + std::to_string(r.width) + " /Height " + std::to_string(r.height) +
                                 " /BitsPerComponent 8";
        const std::string matrix = " /ImageMatrix [" + std::to_string(r.width) + " 0 0 -" + std::to_string(r.height) +
                                   " 0 " + std::to_string(r.height) + "]";
        const std::string data = "<< /ImageType 1" + size + " /Decode [" + decode.substr(1) + "]" + matrix + " >>";
        const AIRealRect &b = r.bounds;
        body += "gsave\n" + CheckedNum(b.left) + " " + CheckedNum(b.bottom) + " translate " + CheckedNum(b.right - b.left) + " " +
                CheckedNum(b.top - b.bottom) + " scale\n" + space + " setcolorspace\n{currentfile /ASCII85Decode filter dup " +
                (r.dct ? "/DCTDecode" : "/FlateDecode") + " filter\n";
        if (r.alpha)
            body += "<< /ImageType 3 /InterleaveType 1 /DataDict " + data + "\n/MaskDict << /ImageType 1" + size +
                    " /Decode [1 0]" + matrix + " >> >>\ndup /DataDict get";
        else
            body += data + "\ndup";
        body += " 3 -1 roll /DataSource exch put image flushfile} exec\n";
        forgetColor(); // the colour space is the image's now
        if (r.dct) {
            // The text is reserved at once for the data, its line ends and what usually follows
            // (the head put in front at the end): it is not grown through twice its size.
            const std::size_t bytes = r.dct->size();
            body.reserve(body.size() + bytes / 4 * 5 + bytes / 200 + 65536);
            Ascii85Lines text(body);
            for (auto piece : r.dct->pieces)
                text.add(reinterpret_cast<const std::uint8_t *>(piece.data()), piece.size());
            text.finish();
        } else {
            FlateAscii85Lines text(body);
            const std::size_t width = std::size_t(r.width), channels = std::size_t(r.channels());
            std::vector<std::uint8_t> masked(r.alpha ? width * channels : 0);
            r.eachRow([&](const std::uint8_t *row) {
                if (!r.alpha) {
                    text.add(row, width * channels);
                    return true;
                }
                std::uint8_t *out = masked.data();
                for (std::size_t x = 0; x < width; ++x) {
                    const std::uint8_t *pixel = row + x * channels;
                    *out++ = pixel[colorChannels] >= 128 ? 255 : 0;
                    for (int c = 0; c < colorChannels; ++c)
                        *out++ = pixel[c];
                }
                text.add(masked.data(), masked.size());
                return true;
            });
            text.finish();
        }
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
        for (auto &s : file.spots)
            spots_.add(s);
        process_.add(file);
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
                CheckedNum(b.left) + " " + CheckedNum(b.bottom) + " translate " + CheckedNum(sx) + " " + CheckedNum(sy) + " scale " +
                CheckedNum(-box.left) + " " + CheckedNum(-box.bottom) + " translate\n" + CheckedNum(box.left) + " " + CheckedNum(box.bottom) + " " +
                CheckedNum(box.right - box.left) + " " + CheckedNum(box.top - box.bottom) + " rectclip\n" +
                DscTextComment("%%BeginDocument: ", file.file.filename().string()) + "\n" + data +
                "%%EndDocument\n"
                "count TslOpCount sub {pop} repeat\n"
                "countdictstack TslDictCount sub {end} repeat\n"
                "TslPlacedState restore\n";
        forget();
    }

    // A mesh as a type 6 or 7 shading inside its shape: shfill alone paints the whole clip for
    // Ghostscript's bbox, and so for every tool that measures the EPS.
    void mesh(const MeshShade &m) override
    {
        for (auto &p : m.patches)
            for (auto &c : p.corners) {
                spots_.add(c);
                process_.add(c);
            }
        const std::size_t start = body.size();
        body += "gsave\n";
        AppendPath(body, m.shape);
        body += "clip newpath\n<< /ShadingType " + std::string(m.tensor ? "7" : "6") + " /ColorSpace " +
                colorSpace(m.patches.front().corners[0]) + " /DataSource [\n";
        for (auto &p : m.patches) {
            body += "0";
            for (auto &point : p.points) {
                body += ' ';
                AppendCheckedNum(body, point.h);
                body += ' ';
                AppendCheckedNum(body, point.v);
            }
            for (auto &c : p.corners) {
                body += ' ';
                AppendComponents(body, c);
            }
            body += "\n";
        }
        body += "] >> shfill\n";
        BreakLongLines(body, start);
        grestore();
    }

    bool binary = false;

private:
    // The graphics state in force is no longer the one last set (a grestore, a placed file): the
    // next paint sets colour, overprint and line parameters in full.
    void forget()
    {
        overprintKnown_ = false;
        lineKnown_ = false;
        line_ = {};
        forgetColor();
    }

    void forgetColor()
    {
        colorKnown_ = false;
        color_ = {};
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

    // Where a command in force stands in body (which only grows at its end): length 0 when the
    // command is not known.
    struct Written {
        std::size_t at = 0, length = 0;
    };

    // Keeps the command just appended to body (from start on) unless it repeats the one in force.
    void KeepIfNew(std::size_t start, Written &last)
    {
        const std::size_t length = body.size() - start;
        if (last.length == length && body.compare(start, length, body, last.at, length) == 0) {
            body.resize(start);
            return;
        }
        last = {start, length};
    }

    // The line parameters, written when they differ from those in force.
    void line(const StrokeParams &p)
    {
        if (lineKnown_ && p.width == lineParams_.width && p.cap == lineParams_.cap && p.join == lineParams_.join &&
            p.miterLimit == lineParams_.miterLimit && p.dash == lineParams_.dash &&
            p.dashOffset == lineParams_.dashOffset)
            return;
        const std::size_t start = body.size();
        AppendCheckedNum(body, p.width);
        body += " setlinewidth ";
        AppendInteger(p.cap);
        body += " setlinecap ";
        AppendInteger(p.join);
        body += " setlinejoin ";
        AppendCheckedNum(body, p.miterLimit);
        body += " setmiterlimit\n[";
        for (double d : p.dash) {
            AppendCheckedNum(body, d);
            body += ' ';
        }
        body += "] ";
        AppendCheckedNum(body, p.dashOffset);
        body += " setdash\n";
        KeepIfNew(start, line_);
        lineParams_ = p;
        lineKnown_ = true;
    }

    // The colour, written when it differs from the one in force.
    void color(const Ink &ink)
    {
        process_.add(ink);
        const int spot = ink.space == ColorSpace::Separation ? spots_.number(ink) : -1;
        const int count = ink.space == ColorSpace::Cmyk ? 4 : ink.space == ColorSpace::Rgb ? 3 : 1;
        const double *values = ink.space == ColorSpace::Separation ? &ink.tint : ink.value;
        // An ink painted through its own colour space is told apart by its text alone.
        const bool comparable = ink.space != ColorSpace::Separation || spot >= 0;
        if (comparable && colorKnown_ && colorSpace_ == ink.space && colorSpot_ == spot &&
            std::equal(values, values + count, colorValues_))
            return;
        const std::size_t start = body.size();
        AppendComponents(body, ink);
        switch (ink.space) {
        case ColorSpace::Gray:
            body.append(" g\n", 3);
            break;
        case ColorSpace::Rgb:
            body.append(" r\n", 3);
            break;
        case ColorSpace::Cmyk:
            body.append(" k\n", 3);
            break;
        case ColorSpace::Separation:
            if (spot >= 0) {
                body.append(" S", 2);
                AppendInteger(spot);
                body += '\n';
            } else {
                body += ' ' + PsColorSpace(ink) + " setcolorspace setcolor\n";
                BreakLongLines(body, start);
            }
            break;
        }
        KeepIfNew(start, color_);
        colorKnown_ = comparable;
        colorSpace_ = ink.space;
        colorSpot_ = spot;
        std::copy(values, values + count, colorValues_);
    }

    void AppendInteger(long value)
    {
        char digits[24];
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
        body.append(digits, end);
    }

    SpotTable &spots_;
    ProcessInks &process_;
    bool atStart_ = true;         // the state is the page's first: no overprint
    bool overprintKnown_ = false; // whether overprint_ is the state in force
    bool overprint_ = false;
    // The line parameters in force: as given (when lineKnown_) and as written.
    bool lineKnown_ = false;
    StrokeParams lineParams_;
    Written line_;
    // The colour in force: its space, spot number and values (when colorKnown_) and as written.
    bool colorKnown_ = false;
    ColorSpace colorSpace_ = ColorSpace::Gray;
    int colorSpot_ = -1;
    double colorValues_[4]{};
    Written color_;

    // A coloured tiling pattern of the tile art, made through the paint's matrix, as the colour.
    void tiling(const Tiling &t)
    {
        EpsPainter tile(spots_, process_);
        t.drawTile(tile);
        binary = binary || tile.binary;
        const AIRealRect &r = t.tile;
        body += "<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [" + CheckedNum(r.left) + " " + CheckedNum(r.bottom) + " " +
                CheckedNum(r.right) + " " + CheckedNum(r.top) + "] /XStep " + CheckedNum(r.right - r.left) + " /YStep " +
                CheckedNum(r.top - r.bottom) + "\n/PaintProc { pop TslDict begin\n" + tile.body + "end } >>\n" +
                MatrixText(t.matrix) + " makepattern setpattern\n";
    }

    static std::string MatrixText(const AIRealMatrix &m)
    {
        return "[" + CheckedNum(m.a) + " " + CheckedNum(m.b) + " " + CheckedNum(m.c) + " " + CheckedNum(m.d) + " " + CheckedNum(m.tx) + " " + CheckedNum(m.ty) + "]";
    }

    // The shading filling the clip, on lines of DSC's length.
    void shading(const Shade &shade)
    {
        for (auto &s : shade.stops) {
            spots_.add(s.second);
            process_.add(s.second);
        }
        const std::size_t start = body.size();
        body += "<< " + ShadeGeometry(shade) + " /ColorSpace " + colorSpace(shade.stops.front().second) +
                " /Extend [true true] /Function " + ShadeFunction(shade) + " >> shfill\n";
        BreakLongLines(body, start);
    }

    // The colour space of a shading's inks: a spot ink's by the name the setup defines it under.
    std::string colorSpace(const Ink &ink)
    {
        const int spot = ink.space == ColorSpace::Separation ? spots_.number(ink) : -1;
        return spot >= 0 ? "TslSpot" + std::to_string(spot) : PsColorSpace(ink);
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
            rgb += (rgb.empty() ? "%%RGBCustomColor: " : "\n%%+ ") + CheckedNum(a[0]) + " " + CheckedNum(a[1]) + " " + CheckedNum(a[2]) +
                   " " + PsString(s.spotName);
        else
            cmyk += (cmyk.empty() ? "%%CMYKCustomColor: " : "\n%%+ ") + CheckedNum(a[0]) + " " + CheckedNum(a[1]) + " " +
                    CheckedNum(a[2]) + " " + CheckedNum(a[3]) + " " + PsString(s.spotName);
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
    SpotTable spots;
    ProcessInks process;
    EpsPainter painter(spots, process);
    // A small path takes about 50 bytes; the head, put in front at the end, about 1,000.
    painter.body.reserve(4096 + 64 * doc.arts.size());
    AIRealRect b{};
    const bool any = DrawAndMeasureDocument(doc, painter, b);
    const std::vector<Ink> listed = InDocumentOrder(doc, spots.inks());
    // Placed EPS files may bring 8-bit data along.
    const char *data = painter.binary ? "%%DocumentData: Binary\n" : "%%DocumentData: Clean7Bit\n";
    // Whole points outward; a box beyond the range of numbers fails the write.
    std::string box = any ? CheckedNum(std::floor(b.left), 0) + " " + CheckedNum(std::floor(b.bottom), 0) + " " +
                                CheckedNum(std::ceil(b.right), 0) + " " + CheckedNum(std::ceil(b.top), 0)
                          : "0 0 0 0";
    std::string hiRes = any ? CheckedNum(b.left) + " " + CheckedNum(b.bottom) + " " + CheckedNum(b.right) + " " + CheckedNum(b.top) : "0 0 0 0";
    const std::string processInks = process.names();
    const std::string head = "%!PS-Adobe-3.0 EPSF-3.0\n"
                             "%%Creator: plughost\n" +
                             DscTextComment("%%Title: ", doc.title) + "\n"
                             "%%BoundingBox: " + box + "\n"
                             "%%HiResBoundingBox: " + hiRes + "\n"
                             "%%LanguageLevel: 3\n" +
                             std::string(data) +
                             (processInks.empty() ? "" : "%%DocumentProcessColors: " + processInks + "\n") +
                             CustomColorComments(listed) +
                             "%%EndComments\n"
                             "%%BeginProlog\n"
                             "/TslDict " + std::to_string(16 + 2 * spots.inks().size()) + " dict def\n"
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
                             spots.definitions() +
                             "end\n"
                             "%%EndSetup\n"
                             "TslDict begin\n";
    std::string &out = painter.body;
    out.insert(0, head);
    out += "end\n%%Trailer\n%%EOF\n";
    return std::move(out);
}

void WriteEps(const model::Document &doc, const std::filesystem::path &file)
{
    WriteFileSafely(file, EpsText(doc));
}

} // namespace host::output
