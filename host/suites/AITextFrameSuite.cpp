/*
 * Turns a text frame, or legacy text, into outline art. geometry::CreateTextOutlines makes the
 * glyph outlines as a group placed above the text, using the text art itself as the anchor. The
 * document is then marked modified, and the number of glyphs in the group goes to the geometry
 * journal.
 */
#include "../geometry/TextOutline.h"
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"
#include "hostapi/AILegacyTextConversion.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAITextFrameSuite};

ASErr CreateOutline(AIArtHandle handle, AIArtHandle *outline)
{
    if (!outline)
        return kSPBadParameterError;
    // Legacy text holds the same text, font, size, position and paint as a frame.
    auto isText = [](const model::Art &art) { return art.type == kTextFrameArt || art.type == kLegacyTextArt; };
    return With(FindArtWhere(handle, isText), [&](model::Document &doc, const model::Art &art) {
        // Fails as not-found only when no font file is found for the art's font (the fallback font
        // if it names none) and none for the fallback font either.
        if (geometry::FontFile(art.extra().font.empty() ? geometry::kFallbackFont : art.extra().font).empty() &&
            geometry::FontFile(geometry::kFallbackFont).empty())
            return kAINotFoundError;
        model::Art *group = geometry::CreateTextOutlines(doc, art.id, kPlaceAbove, art.id);
        if (!group)
            return kSPBadParameterError;
        MarkModified(doc);
        *outline = ToHandle<AIArtHandle>(group->id);
        JournalGeometry("text outline", {{"glyphs", group->children.size()}});
        return kNoErr;
    });
}

} // namespace

const AITextFrameSuite kAITextFrameSuiteTable = {
    TSL_SLOT(CreateOutline),
};

} // namespace host::suites
