#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIArtStyleSuite};

// An art's style handle names the art whose appearance it is.
ASErr GetArtStyle(AIArtHandle handle, AIArtStyleHandle *style)
{
    return ReadOut(FindArt(handle), style,
                   [&](const model::Art &art) { return art.isLayerGroup ? nullptr : ToHandle<AIArtStyleHandle>(art.id); });
}

// The host's appearances are one fill and one stroke held in the art itself, and it draws no
// effects: expanding drops the effects, which add nothing to the art as it is drawn.
ASErr ExpandArtStyle(AIArtHandle handle)
{
    return With(FindArt(handle), [](model::Document &doc, model::Art &art) {
        const std::size_t dropped = art.extra().effects.size();
        if (dropped) {
            art.editExtra().effects.clear();
            MarkModified(doc);
        }
        JournalGeometry("expand art style", {{"results", 0}, {"effects", dropped}});
        return kNoErr;
    });
}

ASInt32 GetEffectsSummary(AIArtStyleHandle style, ASInt32 kindMask)
{
    const model::Document *doc = style ? Host::current().documents().owning(ToId(style)) : nullptr;
    const model::Art *art = doc ? doc->art(ToId(style)) : nullptr;
    if (!art)
        return 0;
    ASInt32 effects = 0;
    for (const auto &effect : art->extra().effects)
        if (effect.kind & kindMask)
            ++effects;
    constexpr ASInt32 kPerEffect = 65536;
    return effects * kPerEffect;
}

} // namespace

const AIArtStyleSuite kAIArtStyleSuiteTable = {
    TSL_SLOT(GetArtStyle),
    TSL_SLOT(ExpandArtStyle),
    TSL_SLOT(GetEffectsSummary),
};

} // namespace host::suites
