// Glyph outlines of text frames through FreeType: the frame's font (found through fontconfig) at
// its size, the text starting at the frame's position on the baseline. Characters the font lacks
// come from the fallback font, which covers Latin and Japanese.
#pragma once

#include <string>
#include <vector>

#include "../model/Document.h"

namespace host::geometry {

// The font that stands in for names the system does not know and for missing characters.
constexpr const char *kFallbackFont = "IPAGothic";
// Line distance as a multiple of the font size, for text with line breaks.
constexpr double kLineSpacing = 1.2;

struct GlyphOutline {
    // Closed contours of cubic segments: outer contours clockwise, holes counter-clockwise (y up).
    std::vector<std::vector<AIPathSegment>> contours;
};

// One entry per character that draws something; empty when no font file can be found.
std::vector<GlyphOutline> LayoutGlyphs(const model::Art &text);

// The font file fontconfig picks for the name; empty when there is none.
std::string FontFile(const std::string &fontName);

// Replaces nothing: creates the outlines of the text frame as a group placed relative to prep,
// one compound path per glyph in the frame's paint. Nullptr when the text draws nothing.
model::Art *CreateTextOutlines(model::Document &doc, model::Id textFrame, ASInt16 paintOrder, model::Id prep);

} // namespace host::geometry
