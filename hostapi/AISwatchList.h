// AI Swatch List: the document's list of named colours.
#pragma once

#include "AITypes.h"

inline constexpr char kAISwatchListSuite[] = "AI Swatch List Suite";

typedef struct AISwatchListSuite {
    // The list of a document (none: the current one).
    ASErr (*GetSwatchList)(AIDocumentHandle document, AISwatchListRef *list);
    ASErr (*CountSwatches)(AISwatchListRef list, ASInt32 *count);
    // 'IDX?' past the end.
    ASErr (*GetNthSwatch)(AISwatchListRef list, ASInt32 n, AISwatchRef *swatch);
    // 'NFND' when no swatch has the name.
    ASErr (*GetSwatchByName)(AISwatchListRef list, const char *name, AISwatchRef *swatch);
    // A new swatch (named "Swatch N", colour none) inserted at n (-1: at the end).
    ASErr (*InsertNthSwatch)(AISwatchListRef list, ASInt32 n, AISwatchRef *swatch);
    ASErr (*RemoveNthSwatch)(AISwatchListRef list, ASInt32 n);
    ASErr (*GetSwatchName)(AISwatchRef swatch, const char **name);
    ASErr (*SetSwatchName)(AISwatchRef swatch, const char *name);
    ASErr (*GetAIColor)(AISwatchRef swatch, AIColor *color);
    ASErr (*SetAIColor)(AISwatchRef swatch, const AIColor *color);
} AISwatchListSuite;
