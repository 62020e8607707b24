// AI Custom Color: the document's named (spot or process) colours.
#pragma once

#include "AITypes.h"

inline constexpr char kAICustomColorSuite[] = "AI Custom Color Suite";

enum AICustomColorTag : ASInt16 { kCustomFourColor = 0, kCustomThreeColor = 1 };
enum AICustomColorFlags : ASInt32 { kCustomSpotColor = 0x1 };

typedef struct AICustomColor {
    ASInt16 kind; // AICustomColorTag
    union {
        AIFourColorStyle f;
        AIThreeColorStyle rgb;
    } c;
    ASInt32 flag; // AICustomColorFlags
} AICustomColor;

typedef struct AICustomColorSuite {
    // 'Parm' for an empty name or one the document has already.
    ASErr (*NewCustomColor)(const AICustomColor *color, const char *name, AICustomColorHandle *handle);
    // Paint that used the colour turns into its process equivalent.
    ASErr (*DeleteCustomColor)(AICustomColorHandle handle);
    ASErr (*GetCustomColor)(AICustomColorHandle handle, AICustomColor *color);
    ASErr (*SetCustomColor)(AICustomColorHandle handle, const AICustomColor *color);
    // The name (UTF-8), valid until the colour changes.
    ASErr (*GetCustomColorName)(AICustomColorHandle handle, const char **name);
    ASErr (*SetCustomColorName)(AICustomColorHandle handle, const char *name);
    ASErr (*CountCustomColors)(ASInt32 *count);
    ASErr (*GetNthCustomColor)(ASInt32 n, AICustomColorHandle *handle);
    // 'NFND' when the document has no colour of that name.
    ASErr (*GetCustomColorByName)(const char *name, AICustomColorHandle *handle);
    // The form of the name shown to a user. This host keeps one form, so it is the name itself.
    ASErr (*GetCustomColorDisplayName)(AICustomColorHandle handle, const char **name);
} AICustomColorSuite;
