#include "PostScriptText.h"

#include <cstdio>

namespace host::output {

std::string PsString(const std::string &text)
{
    std::string out = "(";
    for (unsigned char c : text) {
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 32 || c > 126) {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
        } else {
            out += char(c);
        }
    }
    return out + ")";
}

} // namespace host::output

#include "Numbers.h"

namespace host::output {

namespace {

bool Same(AIRealPoint a, AIRealPoint b)
{
    return a.h == b.h && a.v == b.v;
}

void Point(std::string &out, AIRealPoint p)
{
    out += Num(p.h);
    out += ' ';
    out += Num(p.v);
    out += ' ';
}

void Segment(std::string &out, const AIPathSegment &from, const AIPathSegment &to)
{
    if (Same(from.out, from.p) && Same(to.in, to.p)) {
        Point(out, to.p);
        out += "l\n";
    } else {
        Point(out, from.out);
        Point(out, to.in);
        Point(out, to.p);
        out += "c\n";
    }
}

} // namespace

std::string PathText(const Outline &outline)
{
    std::string out;
    for (auto &sub : outline) {
        if (sub.segments.empty())
            continue;
        Point(out, sub.segments[0].p);
        out += "m\n";
        for (std::size_t i = 1; i < sub.segments.size(); ++i)
            Segment(out, sub.segments[i - 1], sub.segments[i]);
        if (sub.closed) {
            if (sub.segments.size() > 1 && !(Same(sub.segments.back().out, sub.segments.back().p) &&
                                             Same(sub.segments.front().in, sub.segments.front().p)))
                Segment(out, sub.segments.back(), sub.segments.front());
            out += "h\n";
        }
    }
    return out;
}

std::string Components(const Ink &ink)
{
    switch (ink.space) {
    case ColorSpace::Gray:
        return Num(ink.value[0]);
    case ColorSpace::Rgb:
        return Num(ink.value[0]) + ' ' + Num(ink.value[1]) + ' ' + Num(ink.value[2]);
    case ColorSpace::Cmyk:
        return Num(ink.value[0]) + ' ' + Num(ink.value[1]) + ' ' + Num(ink.value[2]) + ' ' + Num(ink.value[3]);
    case ColorSpace::Separation:
        return Num(ink.tint);
    }
    return {};
}

std::string ShadeFunction(const Shade &shade)
{
    auto stops = shade.stops;
    if (stops.front().first > 0)
        stops.insert(stops.begin(), {0.0, stops.front().second});
    if (stops.back().first < 1 || stops.size() == 1)
        stops.push_back({1.0, stops.back().second});
    auto exponential = [](const Ink &a, const Ink &b) {
        return "<< /FunctionType 2 /Domain [0 1] /C0 [" + Components(a) + "] /C1 [" + Components(b) + "] /N 1 >>";
    };
    if (stops.size() == 2)
        return exponential(stops[0].second, stops[1].second);
    std::string functions, bounds, encode;
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        functions += exponential(stops[i].second, stops[i + 1].second) + ' ';
        encode += "0 1 ";
        if (i > 0)
            bounds += Num(stops[i].first) + ' ';
    }
    return "<< /FunctionType 3 /Domain [0 1] /Functions [" + functions + "] /Bounds [" + bounds + "] /Encode [" +
           encode + "] >>";
}

std::string ShadeGeometry(const Shade &shade)
{
    if (shade.radial)
        return "/ShadingType 3 /Coords [" + Num(shade.from.h) + ' ' + Num(shade.from.v) + " 0 " + Num(shade.from.h) +
               ' ' + Num(shade.from.v) + ' ' + Num(shade.radius) + "]";
    return "/ShadingType 2 /Coords [" + Num(shade.from.h) + ' ' + Num(shade.from.v) + ' ' + Num(shade.to.h) + ' ' +
           Num(shade.to.v) + "]";
}

} // namespace host::output
