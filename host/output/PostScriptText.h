// Texts inside PostScript and PDF files: strings with their escapes, 7-bit clean.
#pragma once

#include <cstddef>
#include <string>

namespace host::output {

// A literal string "(...)" with (, ), \ escaped and bytes outside printable ASCII as octal.
std::string PsString(const std::string &text);

// DSC 3.0 holds every line of a file to 255 bytes.
inline constexpr std::size_t kLongestDscLine = 255;

// A DSC comment of one text ("%%Title: " and the title as a string), without its line end: the
// text is shortened by whole characters until the line keeps to the DSC's length (a title or a
// file's name is shown, not looked up).
std::string DscTextComment(const std::string &comment, std::string text);

// Breaks each line of text from the one holding `from` on that is longer than the DSC allows, at
// its last space before the limit that lies outside a string: PostScript reads the line end as
// the space it replaces. A line without such a space (one word or string longer than the limit)
// stays whole.
void BreakLongLines(std::string &text, std::size_t from);

} // namespace host::output

#include "Drawing.h"

namespace host::output {

// The outline as path operators m, l, c and h (the PDF names; the EPS prolog defines them).
void AppendPath(std::string &out, const Outline &outline);
// The same for PDF, where a rectangle along the axes is written with "re" when that draws the same:
// always when its first side is horizontal (re's own order), and, when anyDirection says the
// painting does not show a subpath's direction or start, also when it is vertical.
void AppendPdfPath(std::string &out, const Outline &outline, bool anyDirection);
std::string PdfPathText(const Outline &outline, bool anyDirection);
// Whether a fill (or a clip) by the rule shows no subpath's direction: by the even-odd rule, or
// of a single subpath.
bool FillShowsNoDirection(const Outline &outline, bool evenOdd);
// The colour components of an ink as operands ("0.5", "c m y k", or the separation's tint).
void AppendComponents(std::string &out, const Ink &ink);
std::string Components(const Ink &ink);
// A function dictionary mapping 0..1 to the shade's inks: one exponential function for two stops,
// else a stitching function. The same text serves PostScript and PDF.
std::string ShadeFunction(const Shade &shade);
// The shading's type and coordinates: "/ShadingType 2 /Coords [...]" ("3" for radial).
std::string ShadeGeometry(const Shade &shade);

} // namespace host::output
