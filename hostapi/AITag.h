// AI Tag: named text values attached to an art; they are saved with the document.
#pragma once

#include "AITypes.h"

inline constexpr char kAITagSuite[] = "AI Tag Suite";

typedef struct AITagSuite {
    // Adds or replaces the tag. 'Parm' for an empty name.
    ASErr (*SetTag)(AIArtHandle art, const char *name, const char *value);
    // 'NFND' when the art has no such tag. The text lives until the tag changes.
    ASErr (*GetTag)(AIArtHandle art, const char *name, const char **value);
    ASErr (*CountTags)(AIArtHandle art, ASInt32 *count);
    // Tags in name order. 'IDX?' past the end.
    ASErr (*GetNthTagName)(AIArtHandle art, ASInt32 n, const char **name);
    // 'NFND' when the art has no such tag.
    ASErr (*DeleteTag)(AIArtHandle art, const char *name);
} AITagSuite;
