// The 2.5D relief output's files: one EPS file per ink layer exactly as the print output writes
// them, plus the emboss layer: copies of the selected relief paths filled with one emboss spot
// colour, in a file whose name carries the relief settings for the printer's RIP.
#pragma once

#include <cstdint>

#include "hostapi/AITypes.h"
#include "kit/ArtSelector.h"

// The two emboss spot colours, by the mode: standard (1) and high speed (2).
inline constexpr const char *kEmbossClearName = "KvnEmboss_Clear";
inline constexpr const char *kEmbossColorName = "KvnEmboss_Color";

// Writes the files for the selected relief paths; shows its own failures and always ends with the
// host's undo, so the document is left as it was.
void TessalineEPSv13For25D(const PathList &list);

// The layer value the emboss file's name carries for a mode (1, 2) and level (1..5); 'Parm' for a
// pair outside the table.
ASErr GetLayerValuefromLevel(std::int32_t mode, std::int32_t level, std::int32_t *value);

// Builds the "Temp" layer below all layers with a copy of each listed path (or of the clip group it
// lies in) in the emboss style, and hides every layer but the top one and "Temp".
ASErr MakeSpotLayerFor25D(const PathList &list);

// Ensure the emboss spot colour and turn the style into the emboss style: fill on with the colour
// at full strength, stroke off, every other field as it was.
ASErr SetKvnEmbossClearStyle(AIPathStyle *style);
ASErr SetKvnEmbossColorStyle(AIPathStyle *style);
