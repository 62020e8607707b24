// The about box, the information client's launch and the client's launch argument.
#pragma once

#include <cstdint>
#include <string>

#include "hostapi/ADMTypes.h"
#include "hostapi/HostTypes.h"

struct ToolsCommand;
extern const ToolsCommand kAboutCommand;

inline constexpr std::int32_t kAboutLayout = 16;

// The host's about message and the about item both show the box.
ASErr goAbout(void *message);
void AboutMain();
ASErr AboutPluginInitProc(ADMDialogRef dialog);
void ButtonNotifyProc(ADMItemRef item, ADMNotifierRef notifier);

// Starts the information client; flag 1 marks the automatic start at application start ("-N").
ASErr CallOnlineInfo(int flag);
// The client's bundle path beside the plug-in bundle, in the platform encoding.
ASErr GetFullPathFromPluginFolderAndName(char (&path)[1024]);
ASErr LaunchTheFile(const char *applicationPath, const char *arguments);
// The one argument string the client is started with.
std::string OnlineInfoArguments(bool automaticStart);
