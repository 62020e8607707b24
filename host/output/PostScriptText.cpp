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

std::string DscTextComment(const std::string &comment, std::string text)
{
    std::string line = comment + PsString(text);
    while (line.size() > kLongestDscLine && !text.empty()) {
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) // a UTF-8 character's tail
            text.pop_back();
        if (!text.empty())
            text.pop_back();
        line = comment + PsString(text);
    }
    return line;
}

void BreakLongLines(std::string &text, std::size_t from)
{
    const std::size_t before = from == 0 ? std::string::npos : text.rfind('\n', from - 1);
    std::size_t lineStart = before == std::string::npos ? 0 : before + 1;
    std::size_t space = std::string::npos; // the last space outside a string on the line so far
    int depth = 0;                         // of the parentheses of a string
    bool escaped = false;
    for (std::size_t i = lineStart; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            lineStart = i + 1;
            space = std::string::npos;
            depth = 0;
            continue;
        }
        if (depth > 0) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '(')
                ++depth;
            else if (c == ')')
                --depth;
        } else if (c == '(') {
            depth = 1;
        } else if (c == ' ') {
            space = i;
        }
        if (i - lineStart >= kLongestDscLine && space != std::string::npos) { // i would be byte 256
            text[space] = '\n'; // the last space, so none lies between it and i
            lineStart = space + 1;
            space = std::string::npos;
        }
    }
}

} // namespace host::output

#include <charconv>
#include <cmath>
#include <cstring>

#include "Numbers.h"

namespace host::output {

namespace {

bool Same(AIRealPoint a, AIRealPoint b)
{
    return a.h == b.h && a.v == b.v;
}

// Room for one segment's operands and operator.
constexpr int kMaxSegmentLength = 6 * (kMaxNumLength + 1) + 2;

char *Point(char *out, AIRealPoint p)
{
    out = WriteCheckedNum(out, p.h);
    *out++ = ' ';
    out = WriteCheckedNum(out, p.v);
    *out++ = ' ';
    return out;
}

char *Operator(char *out, char op)
{
    out[0] = op;
    out[1] = '\n';
    return out + 2;
}

void Segment(std::string &out, const AIPathSegment &from, const AIPathSegment &to)
{
    char buffer[kMaxSegmentLength];
    char *end;
    if (Same(from.out, from.p) && Same(to.in, to.p)) {
        end = Operator(Point(buffer, to.p), 'l');
    } else {
        end = Operator(Point(Point(Point(buffer, from.out), to.in), to.p), 'c');
    }
    out.append(buffer, std::size_t(end - buffer));
}

void AppendSubPath(std::string &out, const SubPath &sub)
{
    char buffer[kMaxSegmentLength];
    out.append(buffer, std::size_t(Operator(Point(buffer, sub.segments[0].p), 'm') - buffer));
    for (std::size_t i = 1; i < sub.segments.size(); ++i)
        Segment(out, sub.segments[i - 1], sub.segments[i]);
    if (sub.closed) {
        if (sub.segments.size() > 1 && !(Same(sub.segments.back().out, sub.segments.back().p) &&
                                         Same(sub.segments.front().in, sub.segments.front().p)))
            Segment(out, sub.segments.back(), sub.segments.front());
        out.append("h\n", 2);
    }
}

// The rectangle "x y w h re" draws for a closed subpath of four straight pieces along the axes,
// or false. PDF defines re as x y m, x+w y l, x+w y+h l, x y+h l, h: a subpath whose first piece
// is horizontal is that very path. One whose first piece is vertical is drawn from the same corner
// the other way round, the same rectangle where the direction does not show (anyDirection: a fill
// by the even-odd rule or of one subpath, an undashed stroke).
struct PdfRectangle {
    AIRealPoint corner, opposite;
};
bool AsPdfRectangle(const SubPath &sub, bool anyDirection, PdfRectangle &rectangle)
{
    if (!sub.closed || sub.segments.size() != 4)
        return false;
    const auto &s = sub.segments;
    for (const auto &segment : s)
        if (!Same(segment.in, segment.p) || !Same(segment.out, segment.p))
            return false;
    const AIRealPoint a = s[0].p, b = s[1].p, c = s[2].p, d = s[3].p;
    // Without area it stays a path, and so does one whose width or height the file could not
    // hold though its corners fit.
    if (a.h == c.h || a.v == c.v || !(std::fabs(c.h - a.h) < kMaxFileNumber) || !(std::fabs(c.v - a.v) < kMaxFileNumber))
        return false;
    const bool horizontalFirst = a.v == b.v && b.h == c.h && c.v == d.v && d.h == a.h;
    const bool verticalFirst = a.h == b.h && b.v == c.v && c.h == d.h && d.v == a.v;
    if (!horizontalFirst && !(verticalFirst && anyDirection))
        return false;
    rectangle = {a, c};
    return true;
}

// The difference of two coordinates as the file writes them, so that the corner plus the width
// (or height) in the file's decimals is the other corner's number exactly.
double WrittenDifference(double to, double from)
{
    auto written = [](double value) {
        char text[kMaxNumLength];
        const char *end = WriteCheckedNum(text, value);
        double read = 0;
        std::from_chars(text, end, read); // the C locale's decimals, whatever the process's
        return read;
    };
    return written(to) - written(from);
}

void AppendRectangle(std::string &out, const PdfRectangle &r)
{
    char buffer[4 * (kMaxNumLength + 1) + 3];
    char *end = Point(buffer, r.corner);
    end = WriteCheckedNum(end, WrittenDifference(r.opposite.h, r.corner.h));
    *end++ = ' ';
    end = WriteCheckedNum(end, WrittenDifference(r.opposite.v, r.corner.v));
    std::memcpy(end, " re\n", 4);
    out.append(buffer, std::size_t(end + 4 - buffer));
}

} // namespace

void AppendPath(std::string &out, const Outline &outline)
{
    for (auto &sub : outline)
        if (!sub.segments.empty())
            AppendSubPath(out, sub);
}

void AppendPdfPath(std::string &out, const Outline &outline, bool anyDirection)
{
    PdfRectangle rectangle;
    for (auto &sub : outline) {
        if (sub.segments.empty())
            continue;
        if (AsPdfRectangle(sub, anyDirection, rectangle))
            AppendRectangle(out, rectangle);
        else
            AppendSubPath(out, sub);
    }
}

bool FillShowsNoDirection(const Outline &outline, bool evenOdd)
{
    if (evenOdd)
        return true;
    std::size_t subpaths = 0;
    for (auto &sub : outline)
        subpaths += sub.segments.empty() ? 0 : 1;
    return subpaths <= 1;
}

std::string PdfPathText(const Outline &outline, bool anyDirection)
{
    std::string out;
    AppendPdfPath(out, outline, anyDirection);
    return out;
}

void AppendComponents(std::string &out, const Ink &ink)
{
    const int count = ink.space == ColorSpace::Cmyk ? 4 : ink.space == ColorSpace::Rgb ? 3 : 1;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += ' ';
        AppendCheckedNum(out, ink.space == ColorSpace::Separation ? ink.tint : ink.value[i]);
    }
}

std::string Components(const Ink &ink)
{
    std::string out;
    AppendComponents(out, ink);
    return out;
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
            bounds += CheckedNum(stops[i].first) + ' ';
    }
    return "<< /FunctionType 3 /Domain [0 1] /Functions [" + functions + "] /Bounds [" + bounds + "] /Encode [" +
           encode + "] >>";
}

std::string ShadeGeometry(const Shade &shade)
{
    if (shade.radial)
        return "/ShadingType 3 /Coords [" + CheckedNum(shade.from.h) + ' ' + CheckedNum(shade.from.v) + " 0 " + CheckedNum(shade.from.h) +
               ' ' + CheckedNum(shade.from.v) + ' ' + CheckedNum(shade.radius) + "]";
    return "/ShadingType 2 /Coords [" + CheckedNum(shade.from.h) + ' ' + CheckedNum(shade.from.v) + ' ' + CheckedNum(shade.to.h) + ' ' +
           CheckedNum(shade.to.v) + "]";
}

} // namespace host::output
