// AI Plugin Group: the two groups of a plug-in art: the edit art its plug-in reads and the result
// art it draws. Neither is a member of the plug-in art for the art tree's walks.
#pragma once

#include "AITypes.h"

inline constexpr char kAIPluginGroupSuite[] = "AI Plugin Group Suite";

typedef struct AIPluginGroupSuite {
    // 'TYP?' when the art is not plug-in art.
    ASErr (*GetPluginArtEditArt)(AIArtHandle pluginArt, AIArtHandle *editArt);
    ASErr (*GetPluginArtResultArt)(AIArtHandle pluginArt, AIArtHandle *resultArt);
} AIPluginGroupSuite;
