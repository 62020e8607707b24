#include "Commands.h"

#include <iterator>

#include "About.h"
#include "Launcher.h"
#include "PluginGlobals.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMBasic.h"
#include "tools/commands/Braille.h"
#include "tools/commands/Output25D.h"
#include "tools/commands/ExtractFrame.h"
#include "tools/commands/PrintOutput.h"
#include "tools/commands/Settings.h"
#include "tools/commands/WhiteBlackLayers.h"
#include "tools/commands/Watermark.h"
#include "tools/commands/Subtract.h"
#include "tools/commands/Taper.h"

namespace {

void RunAbout(void *message)
{
    goAbout(message);
}

void RunPrintOutput(void *)
{
    TessalineEPS();
}

void RunBraille(void *)
{
    BrailleMain();
}

void RunOutput25D(void *)
{
    TslOutput25DMain();
}

void RunWhiteBlackLayers(void *)
{
    PlyweaveMain();
}

void RunSettings(void *)
{
    SettingMain();
}

void RunConvertCutline(void *)
{
    ConvertCutline();
}

void RunExtractFrame(void *)
{
    ExtractFrameMain();
}

void RunSubtract(void *)
{
    SubtractArea();
}

void RunTaper(void *)
{
    TaperMain();
}

void RunWatermark(void *)
{
    WatermarkToolMain();
}

// The settings item shares its item name with the white and black layers item: the two are told
// apart by their handles. The launcher item comes last, after the plug-in's own group is complete.
const ToolsCommand kToolsCommands[] = {
    {"Tessaline About", "<kAboutMenuText>", MenuPlace::ToolsGroup, 5, RunAbout},
    {"Tessaline Cutline", "<kConvCutlineMenuText>", MenuPlace::ToolsGroup, 2, RunConvertCutline},
    {"Tessaline Outline", "<kOutlineOffsetMenuText>", MenuPlace::ToolsGroup, 3, RunExtractFrame},
    {"Tessaline Tessaline Output", "<kTessalineOutputMenuText>", MenuPlace::ToolsGroup, 4, RunPrintOutput},
    {"Tessaline Subtract", "<kSubtractMenuText>", MenuPlace::ToolsGroup, 8, RunSubtract},
    {"Tessaline Plyweave", "<kCreateWhiteBlackCaptionn>", MenuPlace::ToolsGroup, 9, RunWhiteBlackLayers},
    {"Tessaline Braille", "<kBrailleDlgCaption>", MenuPlace::ToolsGroup, 11, RunBraille},
    {"Tessaline 2.5D Tsl Output", "<k25DTslOutputCaption>", MenuPlace::ToolsGroup, 12, RunOutput25D},
    {"Tessaline Watermark", "<kWatermarkCaption>", MenuPlace::ToolsGroup, 16, RunWatermark},
    {"Tessaline Taper", "<kTaperCaption>", MenuPlace::ToolsGroup, 15, RunTaper},
    {"Tessaline Plyweave", "<kSettingMenuText>", MenuPlace::ToolsGroup, 7, RunSettings},
    {"Tessaline Launcher", "<kLauncherDlgCaption>", MenuPlace::ToolPalettes, 0, ToggleLauncher, UpdateLauncherItem},
};
static_assert(std::size(kToolsCommands) <= kMaxToolsCommands, "the globals block holds a handle per row");

} // namespace

std::span<const ToolsCommand> ToolsCommands()
{
    return kToolsCommands;
}

AIMenuItemHandle &CommandItem(const ToolsCommand &command)
{
    return g->commandItems[&command - kToolsCommands];
}

const ToolsCommand *CommandOfItem(AIMenuItemHandle item)
{
    // Every row has an item of its own, so at most one row matches and the order of the search
    // cannot change which command a message runs.
    for (const ToolsCommand &command : kToolsCommands)
        if (item && item == CommandItem(command))
            return &command;
    return nullptr;
}

const ToolsCommand *CommandOfButton(int buttonNumber)
{
    for (const ToolsCommand &command : kToolsCommands)
        if (command.launcherButton != 0 && command.launcherButton == buttonNumber)
            return &command;
    return nullptr;
}
