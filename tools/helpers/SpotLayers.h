// Ink kinds and the temporary ink layer of the per-ink outputs. The user picks the ink an art
// prints with only by the names of the spot colours it is painted with; these functions turn a
// paint into its ink kind, survey the document for the ink layers it needs (in the order the
// output passes) and build the "Temp" layer that holds exactly what one ink layer prints.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "hostapi/AICustomColor.h"
#include "hostapi/AITypes.h"
#include "tools/ErrorCodes.h"

enum SpotLayerKind : std::int32_t {
    kSpotPrimer = 1,
    kSpotWhite = 2,
    kSpotSilver = 3,
    kSpotColor = 4, // process colour
    kSpotMetallic = 5,
    kSpotWhiteTop = 6,
    kSpotClear = 7,
    kSpotCut = 8,
    kSpotEmboss = 9, // the 2.5D output's emboss layer
};


// Which ink kinds the classified paints used, one flag per kind.
struct SpotUsageFlags {
    bool sSpotWhite = false;
    bool sSpotWhiteTop = false;
    bool sSpotSilver = false;
    bool sSpotMetallic = false;
    bool sSpotClear = false;
    bool sSpotPrimer = false;
    bool sSpotCut = false;
    bool sColor = false;
    // The 2.5D output's emboss layer, by its mode: standard (clear emboss ink) or high speed
    // (colour emboss ink); at most one is set.
    bool sSpotEmbossClear = false;
    bool sSpotEmbossColor = false;
};

// One ink layer of an output order: its kind, its two-digit layer code and the usage flag that
// puts it in the list.
struct InkLayerRow {
    std::int32_t kind;
    const char *code;
    bool SpotUsageFlags::*flag;
};

// The print output's order: primer, white, silver, colour, metallic, white on top, clear, cut.
inline constexpr InkLayerRow kPrintInkLayerOrder[] = {
    {kSpotPrimer, "06", &SpotUsageFlags::sSpotPrimer},     {kSpotWhite, "01", &SpotUsageFlags::sSpotWhite},
    {kSpotSilver, "03", &SpotUsageFlags::sSpotSilver},     {kSpotColor, "05", &SpotUsageFlags::sColor},
    {kSpotMetallic, "04", &SpotUsageFlags::sSpotMetallic}, {kSpotWhiteTop, "01", &SpotUsageFlags::sSpotWhiteTop},
    {kSpotClear, "02", &SpotUsageFlags::sSpotClear},       {kSpotCut, "99", &SpotUsageFlags::sSpotCut},
};

struct LayerTypeEntry {
    std::int32_t kind;
    char code[3]; // two decimal digits
};

// What the survey of a document found: the ink kinds its paints use and the ink layers to write,
// one per row of the survey's order whose flag is set.
struct InkLayers {
    SpotUsageFlags usage;
    std::vector<LayerTypeEntry> layers;
};

// The two-digit code of a kind's ink layer, or nullptr for a kind without one.
const char *LayerCodeOf(std::int32_t kind);

// The ink kind of a paint (1..8), with its usage flag set in usage. A gradient that mixes a custom
// colour wrongly gives kNotGradientSpecialLayerError; a failing host call gives its code instead
// of a kind.
std::int32_t CheckSpotColor(const AIColor &color, SpotUsageFlags &usage);
// The same classification, but a wrongly mixed gradient is colour and a host failure gives 0
// (and sets no flag).
std::int32_t UseSpotColor(const AIColor &color, SpotUsageFlags &usage);

// True for a metallic colour-chart name or a name beginning with "RVW-MT-".
bool checkMetallic(const char *name);
// Whether the colour (a custom colour, or a gradient by its first custom stop among the first two)
// is a Roland 100% / 50% metallic. Host failures are raised to the caller's protected block.
bool checkRoland100Metallic(const AIColor &color);
bool checkRoland50Metallic(const AIColor &color);

// Surveys every visible paint of the document and lists its ink layers in the given order. A host
// failure ends it with its code, a wrongly mixed gradient with kNotGradientSpecialLayerError;
// inks is then empty.
ASErr GetColorNums(std::span<const InkLayerRow> order, InkLayers &inks);
// The ink layers of the set flags, one entry per row of the order whose flag is set.
std::vector<LayerTypeEntry> CalcLayerCount(const SpotUsageFlags &usage, std::span<const InkLayerRow> order);

// The art to copy for an art: itself, or the outermost clip group (or plain group wrapping one)
// that must be copied with it.
ASErr getClippingArt(AIArtHandle art, AIArtHandle *result);

// A new layer titled "Temp" below all layers, printed; returns its group, where an ink layer's
// copies go. Raises.
AIArtHandle NewTempLayer();
// Hides every layer but the top one (the bounds layer) and the bottom one ("Temp"). Raises.
void HideAllButTopAndTemp();

// Builds the "Temp" layer below all layers with the copies that print with the ink kind, and hides
// every layer but the top one and "Temp".
ASErr MakeSpotLayer(std::int32_t kind);

// MakeSpotLayer for every ink of one run: each art is examined (printed or not, its paint, the art
// copied for it, the ink kinds of its paints) and each custom colour's name read and converted
// only once, at the first ink that meets it. The run's undo between the inks gives back the same
// art, so what was read stays true; art the run makes anew (outlines of text) is examined when met.
class SpotLayerMaker {
public:
    SpotLayerMaker();
    ~SpotLayerMaker();
    SpotLayerMaker(const SpotLayerMaker &) = delete;
    SpotLayerMaker &operator=(const SpotLayerMaker &) = delete;
    ASErr make(std::int32_t kind);

private:
    struct Run;
    std::unique_ptr<Run> run_;
};

// The custom colour of that name defined as given: created when the document has none, else
// redefined. Raises a failing host call.
AICustomColorHandle EnsureCustomColor(const char *name, const AICustomColor &definition);

// Ensures the spot colour "KVN_EM_01" ("KVN_EM_02") and its swatch, and writes into style out the
// style in with the requested paints switched on and mapped to that colour.
ASErr SetKVNEM01Style(AIPathStyle *styleOut, const AIPathStyle *styleIn, bool fill, bool stroke);
ASErr SetKVNEM02Style(AIPathStyle *styleOut, const AIPathStyle *styleIn, bool fill, bool stroke);
