// The tools plug-in's globals block: the frame's fields, then the plug-in's own, then the settings
// of each command that has some (each struct is its command's, declared in its header). The block
// comes from the host uninitialised; InitGlobal sets every default before anything reads a field.
#pragma once

#include <cstdint>

#include "Commands.h"
#include "frame/Globals.h"
#include "hostapi/ADMTypes.h"
#include "hostapi/AINotifier.h"
#include "hostapi/AIPanel.h"
#include "tools/commands/Braille.h"
#include "tools/commands/ExtractFrame.h"
#include "tools/commands/Output25D.h"
#include "tools/commands/PrintOutput.h"
#include "tools/commands/Taper.h"
#include "tools/commands/Watermark.h"
#include "tools/commands/WhiteBlackLayers.h"

struct PluginGlobals : FrameGlobals {
    // The menu item of each command of the list, by the command's position.
    AIMenuItemHandle commandItems[kMaxToolsCommands];

    AINotifierHandle appStartedNotifier;
    AINotifierHandle documentOpenedNotifier;
    AIPanelRef launcherPanel; // empty until the panel exists
    SPAccessRef pluginAccess;

    // Whether the print output writes a file per ink layer: the settings command's check box.
    std::uint8_t printLayerCheck;

    ExtractFrameSettings extractFrame; // the frame extraction's, also the subtract command's
    PrintOutputSettings printOutput;
    WhiteBlackSettings whiteBlack;
    Output25DSettings output25D;
    BrailleSettings braille;
    TaperSettings taper;
    WatermarkSettings watermark;
};
