#include "PdfWriter.h"

#include <map>
#include <stdexcept>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "Drawing.h"
#include "Numbers.h"
#include "PostScriptText.h"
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

class PdfPainter : public Painter {
public:
    PdfPainter(QPDF &pdf, const AIRealRect &box) : pdf_(pdf), box_(box)
    {
        resources_ = pdf_.makeIndirectObject(Obj::parse("<< /ColorSpace << >> /ExtGState << >> /Pattern << >> "
                                                        "/XObject << >> >>"));
        streams_.emplace_back();
    }

    Obj resources() const { return resources_; }
    const std::string &content() const { return streams_.front(); }

    void beginGroup(double opacity, int mode) override
    {
        groups_.push_back({opacity, mode});
        streams_.emplace_back();
    }

    void endGroup() override
    {
        std::string text = std::move(streams_.back());
        streams_.pop_back();
        auto [opacity, mode] = groups_.back();
        groups_.pop_back();
        Obj form = Obj::newStream(&pdf_, text);
        form.getDict().replaceKey("/Type", Obj::newName("/XObject"));
        form.getDict().replaceKey("/Subtype", Obj::newName("/Form"));
        form.getDict().replaceKey("/BBox", Obj::parse("[" + Num(box_.left) + " " + Num(box_.bottom) + " " +
                                                      Num(box_.right) + " " + Num(box_.top) + "]"));
        form.getDict().replaceKey("/Group", Obj::parse("<< /S /Transparency >>"));
        form.getDict().replaceKey("/Resources", resources_);
        std::string formName = add("/XObject", "/Fm", form);
        std::string state = extGState("<< /ca " + Num(opacity) + " /CA " + Num(opacity) + " /BM " +
                                      kPdfBlendModes[mode < 0 || mode >= kAINumBlendingModes ? 0 : mode] + " >>");
        out() += "q " + state + " gs " + formName + " Do Q\n";
    }

    void beginClip(const Outline &outline, bool evenOdd) override
    {
        out() += "q\n" + PathText(outline) + (evenOdd ? "W* n\n" : "W n\n");
    }
    void endClip() override { out() += "Q\n"; }

    void fill(const Outline &outline, const Paint &paint, bool evenOdd) override
    {
        out() += "q\n" + overprint(paint) + color(paint, false) + PathText(outline) + (evenOdd ? "f*\n" : "f\n") +
                 "Q\n";
    }

    void stroke(const Outline &outline, const Paint &paint, const StrokeParams &p) override
    {
        std::string params = Num(p.width) + " w " + std::to_string(p.cap) + " J " + std::to_string(p.join) + " j " +
                             Num(p.miterLimit) + " M\n";
        if (!p.dash.empty()) {
            params += "[";
            for (double d : p.dash)
                params += Num(d) + " ";
            params += "] " + Num(p.dashOffset) + " d\n";
        }
        out() += "q\n" + overprint(paint) + params + color(paint, true) + PathText(outline) + "S\nQ\n";
    }

    void image(const model::Art &r) override
    {
        int colorChannels = r.channels >= 4 ? 4 : r.channels >= 3 ? 3 : 1;
        bool alpha = r.channels == 2 || r.channels == 5;
        const std::size_t pixels = std::size_t(r.pixelWidth) * std::size_t(r.pixelHeight);
        std::string samples, mask;
        for (std::size_t i = 0; i < pixels; ++i) {
            const std::uint8_t *px = r.pixels.data() + i * std::size_t(r.channels);
            samples.append(reinterpret_cast<const char *>(px), std::size_t(colorChannels));
            if (alpha)
                mask += char(px[colorChannels]);
        }
        auto imageDict = [&](Obj &stream, const char *space) {
            stream.getDict().replaceKey("/Type", Obj::newName("/XObject"));
            stream.getDict().replaceKey("/Subtype", Obj::newName("/Image"));
            stream.getDict().replaceKey("/Width", Obj::newInteger(r.pixelWidth));
            stream.getDict().replaceKey("/Height", Obj::newInteger(r.pixelHeight));
            stream.getDict().replaceKey("/BitsPerComponent", Obj::newInteger(8));
            stream.getDict().replaceKey("/ColorSpace", Obj::newName(space));
        };
        Obj image = Obj::newStream(&pdf_, samples);
        imageDict(image, colorChannels == 4 ? "/DeviceCMYK" : colorChannels == 3 ? "/DeviceRGB" : "/DeviceGray");
        if (alpha) {
            Obj smask = Obj::newStream(&pdf_, mask);
            imageDict(smask, "/DeviceGray");
            image.getDict().replaceKey("/SMask", smask);
        }
        std::string name = add("/XObject", "/Im", image);
        const AIRealRect &b = r.bounds;
        out() += "q " + Num(b.right - b.left) + " 0 0 " + Num(b.top - b.bottom) + " " + Num(b.left) + " " +
                 Num(b.bottom) + " cm " + name + " Do Q\n";
    }

private:
    std::string &out() { return streams_.back(); }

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

    std::string overprint(const Paint &paint)
    {
        return paint.overprint ? extGState("<< /OP true /op true /OPM 1 >>") + " gs\n" : std::string();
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
                ? "<< /FunctionType 2 /Domain [0 1] /C0 [1 1 1] /C1 [" + Num(a[0]) + " " + Num(a[1]) + " " +
                      Num(a[2]) + "] /N 1 >>"
                : "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [" + Num(a[0]) + " " + Num(a[1]) + " " +
                      Num(a[2]) + " " + Num(a[3]) + "] /N 1 >>";
        Obj space = Obj::newArray();
        space.appendItem(Obj::newName("/Separation"));
        space.appendItem(Obj::newName("/" + ink.spotName));
        space.appendItem(Obj::newName(ink.alternateSpace == ColorSpace::Rgb ? "/DeviceRGB" : "/DeviceCMYK"));
        space.appendItem(Obj::parse(function));
        space = pdf_.makeIndirectObject(space);
        std::string name = add("/ColorSpace", "/CS", space);
        separations_[ink.spotName] = {name, space};
        return space;
    }

    std::string color(const Paint &paint, bool forStroke)
    {
        if (paint.isShade) {
            const Shade &shade = paint.shade;
            Obj shading = Obj::parse("<< " + ShadeGeometry(shade) + " /Extend [true true] /Function " +
                                     ShadeFunction(shade) + " >>");
            shading.replaceKey("/ColorSpace", colorSpace(shade.stops.front().second));
            Obj pattern = Obj::parse("<< /Type /Pattern /PatternType 2 >>");
            pattern.replaceKey("/Shading", shading);
            std::string name = add("/Pattern", "/P", pdf_.makeIndirectObject(pattern));
            return forStroke ? "/Pattern CS " + name + " SCN\n" : "/Pattern cs " + name + " scn\n";
        }
        const Ink &ink = paint.ink;
        switch (ink.space) {
        case ColorSpace::Gray:
            return Components(ink) + (forStroke ? " G\n" : " g\n");
        case ColorSpace::Rgb:
            return Components(ink) + (forStroke ? " RG\n" : " rg\n");
        case ColorSpace::Cmyk:
            return Components(ink) + (forStroke ? " K\n" : " k\n");
        case ColorSpace::Separation:
            colorSpace(ink);
            return separations_[ink.spotName].first + (forStroke ? " CS " : " cs ") + Components(ink) +
                   (forStroke ? " SCN\n" : " scn\n");
        }
        return {};
    }

    QPDF &pdf_;
    AIRealRect box_;
    Obj resources_;
    std::vector<std::string> streams_;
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
    try {
        QPDF pdf;
        pdf.emptyPDF();
        PdfPainter painter(pdf, box);
        DrawDocument(doc, painter);
        Obj page = pdf.makeIndirectObject(Obj::parse("<< /Type /Page /MediaBox [" + Num(box.left) + " " +
                                                     Num(box.bottom) + " " + Num(box.right) + " " + Num(box.top) +
                                                     "] >>"));
        page.replaceKey("/Resources", painter.resources());
        page.replaceKey("/Contents", Obj::newStream(&pdf, painter.content()));
        page.replaceKey("/Group", Obj::parse("<< /S /Transparency /CS /DeviceCMYK >>"));
        QPDFPageDocumentHelper(pdf).addPage(page, false);
        QPDFWriter writer(pdf, file.string().c_str());
        writer.setDeterministicID(true);
        writer.setMinimumPDFVersion("1.4");
        writer.write();
    } catch (std::exception &e) {
        throw std::runtime_error("cannot write " + file.string() + ": " + e.what());
    }
}

} // namespace host::output
