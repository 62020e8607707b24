#include "PrintOutput25D.h"

#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "Output25D.h"
#include "PrintOutput.h"
#include "frame/Exceptions.h"
#include "frame/SuitePointers.h"
#include "tools/helpers/SpotLayers.h"
#include "tools/plugin/PluginGlobals.h"

namespace {

constexpr const char *kEmbossCode = "30";
constexpr ASErr kBadParameter = kSPBadParameterError;

// The print output's order with the emboss layer: before the process colour in high-speed mode,
// after white on top in standard mode.
constexpr InkLayerRow k25DInkLayerOrder[] = {
    {kSpotPrimer, "06", &SpotUsageFlags::sSpotPrimer},
    {kSpotWhite, "01", &SpotUsageFlags::sSpotWhite},
    {kSpotSilver, "03", &SpotUsageFlags::sSpotSilver},
    {kSpotEmboss, kEmbossCode, &SpotUsageFlags::sSpotEmbossColor},
    {kSpotColor, "05", &SpotUsageFlags::sColor},
    {kSpotMetallic, "04", &SpotUsageFlags::sSpotMetallic},
    {kSpotWhiteTop, "01", &SpotUsageFlags::sSpotWhiteTop},
    {kSpotEmboss, kEmbossCode, &SpotUsageFlags::sSpotEmbossClear},
    {kSpotClear, "02", &SpotUsageFlags::sSpotClear},
    {kSpotCut, "99", &SpotUsageFlags::sSpotCut},
};

// The layer value by (mode - 1) * 5 + (level - 1); high-speed levels 1 and 2 do not exist.
constexpr std::int32_t kLayerValues[] = {4, 7, 10, 13, 17, 0, 0, 4, 5, 6};
constexpr std::int32_t kLevelsPerMode = 5;

struct EmbossColor {
    const char *name;
    AIFourColorStyle cmyk;
};
constexpr EmbossColor kEmbossClear{kEmbossClearName, {0.25, 0.25, 0, 0}};
constexpr EmbossColor kEmbossColor{kEmbossColorName, {1, 1, 1, 1}};

// The mode the dialog shows, which also names the emboss file: the globals' one. The dialog loads
// it from the store and stores every change, but a change whose write failed is in the globals
// only, and the emboss layer's place and colour must agree with its name.
std::int32_t EmbossMode()
{
    return g->output25D.mode;
}

// The print output's survey in the 2.5D order, with the emboss layer of the dialog's mode when there
// are relief paths.
InkLayers Survey(const PathList &list)
{
    InkLayers inks;
    Exception(GetColorNums(k25DInkLayerOrder, inks));
    if (!list.empty()) {
        (EmbossMode() == 1 ? inks.usage.sSpotEmbossClear : inks.usage.sSpotEmbossColor) = true;
        inks.layers = CalcLayerCount(inks.usage, k25DInkLayerOrder);
    }
    return inks;
}

// The emboss entry's name part: its code, the layer value, the shape, the order and the level.
std::string EmbossLayerName()
{
    std::int32_t value = 0;
    Exception(GetLayerValuefromLevel(g->output25D.mode, g->output25D.level, &value));
    char name[32];
    std::snprintf(name, sizeof name, "%s%02d%01d%01d%01d", kEmbossCode, int(value), int(g->output25D.shape),
                  int(g->output25D.order), int(g->output25D.level));
    return name;
}

ASErr SetEmbossStyle(const EmbossColor &emboss, AIPathStyle *style)
{
    return Protect([&] {
        const AICustomColor definition{kCustomFourColor, {emboss.cmyk}, kCustomSpotColor};
        const AICustomColorHandle spot = EnsureCustomColor(emboss.name, definition);
        style->fillPaint = true;
        style->strokePaint = false;
        style->fill.color = {};
        style->fill.color.kind = kCustomColor;
        style->fill.color.c.c.color = spot;
        style->fill.color.c.c.tint = 0;
    });
}

// A copied clip group prints its clipped area in the emboss style, which the host gives every
// path of the group that does not clip. Art that takes no path style (images, symbols, plug-in
// art) is hidden in the copy, so that no process ink reaches the emboss plate.
void HideUnpaintableArt(AIArtHandle copy)
{
    AIArtHandle art = copy;
    while (art) {
        AIArtHandle next = nullptr;
        const ASInt16 type = ArtType(art);
        if (type == kGroupArt || type == kPathArt || type == kCompoundPathArt || type == kTextFrameArt) {
            Exception(NextArtInGroup(copy, art, &next));
        } else {
            Exception(sAIArt->SetArtUserAttr(art, kArtHidden, kArtHidden));
            Exception(NextArtAfterSubtree(copy, art, &next));
        }
        art = next;
    }
}

} // namespace

ASErr GetLayerValuefromLevel(std::int32_t mode, std::int32_t level, std::int32_t *value)
{
    if (mode < 1 || mode > 2 || level < 1 || level > kLevelsPerMode)
        return kBadParameter;
    *value = kLayerValues[(mode - 1) * kLevelsPerMode + (level - 1)];
    return kNoErr;
}

ASErr SetKvnEmbossClearStyle(AIPathStyle *style)
{
    return SetEmbossStyle(kEmbossClear, style);
}

ASErr SetKvnEmbossColorStyle(AIPathStyle *style)
{
    return SetEmbossStyle(kEmbossColor, style);
}

ASErr MakeSpotLayerFor25D(const PathList &list)
{
    return Protect([&] {
        const std::int32_t mode = EmbossMode();
        const AIArtHandle target = NewTempLayer();
        // A clip group with several relief paths embosses once.
        std::set<AIArtHandle> copied;
        for (AIArtHandle path : list) {
            AIArtHandle source = nullptr;
            Exception(GetClippingArtTslEPS(path, &source));
            if (!copied.insert(source).second)
                continue;
            AIArtHandle copy = nullptr;
            Exception(sAIArt->DuplicateArt(source, kPlaceInsideOnBottom, target, &copy));
            // A clip group's copy takes the style itself, also when the relief path is its
            // clipping path, which prints nothing of its own.
            if (source != path)
                HideUnpaintableArt(copy);
            AIPathStyle style{};
            Exception(sAIPathStyle->GetPathStyle(copy, &style));
            Exception(mode == 1 ? SetKvnEmbossClearStyle(&style) : SetKvnEmbossColorStyle(&style));
            Exception(sAIPathStyle->SetPathStyle(copy, &style));
        }
        HideAllButTopAndTemp();
    });
}

void TessalineEPSv13For25D(const PathList &list)
{
    auto maker = std::make_shared<SpotLayerMaker>();
    WriteInkLayerFiles({
        [&list] { return Survey(list); },
        [](const LayerTypeEntry &entry) { return entry.kind == kSpotEmboss ? EmbossLayerName() : std::string(entry.code); },
        [&list, maker](const LayerTypeEntry &entry) {
            Exception(entry.kind == kSpotEmboss ? MakeSpotLayerFor25D(list) : maker->make(entry.kind));
        },
    });
}
