// Ink kinds and the temporary ink layer of the print output. The user picks the ink an art prints
// with only by the names of the spot colours it is painted with; these functions turn a paint into
// its ink kind, survey the document for the ink layers it needs and build the "Temp" layer that
// holds exactly what one ink layer prints.
#pragma once

#include <cstdint>

#include "hostapi/AITypes.h"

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

// A gradient that mixes a custom colour in a way the rules do not allow.
inline constexpr ASErr kNotGradientSpecialLayerError = 0x700C;

inline constexpr int kMaxLayerTypes = 8;

struct LayerTypeEntry {
    std::int32_t kind;
    char code[3]; // two decimal digits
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
};

extern SpotUsageFlags sSpotUsage;
// The ink layers to write, in output order; sLayerCount entries are used.
extern LayerTypeEntry sLayerType[kMaxLayerTypes];
extern std::int32_t sLayerCount;

// The two-digit code of a kind's ink layer, or nullptr for a kind without one.
const char *LayerCodeOf(std::int32_t kind);

// Clears the usage flags and the ink-layer list.
ASErr Initialize();
void InitializeSpotColorFlag();

// The ink kind of a paint (1..8), with its usage flag set. A gradient that mixes a custom colour
// wrongly gives 0x700C; a failing host call gives its code instead of a kind.
std::int32_t CheckSpotColor(const AIColor &color);
// The same classification, but a wrongly mixed gradient is colour and a host failure gives 0.
std::int32_t UseSpotColor(const AIColor &color);

// True for a metallic colour-chart name or a name beginning with "RVW-MT-".
bool checkMetallic(const char *name);
// Whether the colour (a custom colour, or a gradient by its first custom stop among the first two)
// is a Roland 100% / 50% metallic. Host failures are raised to the caller's protected block.
bool checkRoland100Metallic(const AIColor &color);
bool checkRoland50Metallic(const AIColor &color);

// Surveys every visible paint of the document (run after Initialize) and builds the ink-layer
// list; a host failure ends it with its code, a wrongly mixed gradient with 0x700C.
ASErr GetColorNums();
// Appends one entry per set usage flag in the output order.
void CalcLayerCount();

// The art to copy for an art: itself, or the outermost clip group (or plain group wrapping one)
// that must be copied with it.
ASErr getClippingArt(AIArtHandle art, AIArtHandle *result);

// Builds the "Temp" layer below all layers with the copies that print with the ink kind, and hides
// every layer but the top one and "Temp".
ASErr MakeSpotLayer(std::int32_t kind);

// Ensures the spot colour "KVN_EM_01" ("KVN_EM_02") and its swatch, and writes into style out the
// style in with the requested paints switched on and mapped to that colour.
ASErr SetKVNEM01Style(AIPathStyle *styleOut, const AIPathStyle *styleIn, bool fill, bool stroke);
ASErr SetKVNEM02Style(AIPathStyle *styleOut, const AIPathStyle *styleIn, bool fill, bool stroke);
