// AI Command Manager: the host's menu commands, looked up by name and run.
#pragma once

#include "AITypes.h"

inline constexpr char kAICommandManagerSuite[] = "AI Command Manager Suite";

typedef ASInt32 AICommandID;

// The names of the host's commands (docs/host-output.md lists what each does).
inline constexpr const char *kAIFitArtboardToSelectedArtCommand = "Fit Artboard to selected Art";
inline constexpr const char *kAIInvertColorsCommand = "Colors6";
inline constexpr const char *kAIExpandEnvelopeCommand = "Expand Envelope";

typedef struct AICommandManagerSuite {
    // 'NFND' for a name the host has no command of.
    ASErr (*GetCommandIDFromName)(const char *name, AICommandID *command);
    // 'NFND' for an identifier of no command.
    ASErr (*GetCommandName)(AICommandID command, const char **name);
    // Runs the command on the current document ('DOC?' without one); the command's own code
    // otherwise (docs/host-output.md lists the commands).
    ASErr (*PerformCommand)(AICommandID command);
} AICommandManagerSuite;
