// AI Tool: tools of the tool palette. This host does not do this work: every slot
// answers 'NImp' and the call is written to the journal.
#pragma once

#include <cstddef>

#include "AITypes.h"

inline constexpr char kAIToolSuite[] = "AI Tool Suite";

typedef struct _t_AITool *AIToolHandle;

typedef struct AIToolSuite {
    // Adds a tool of the plug-in to the tool palette.
    ASErr (*AddTool)(SPPluginRef self, const char *name, const char *title, ASInt32 options, AIToolHandle *tool);
    ASErr (*GetToolName)(AIToolHandle tool, const char **name);
    ASErr (*GetToolOptions)(AIToolHandle tool, ASInt32 *options);
    ASErr (*SetToolOptions)(AIToolHandle tool, ASInt32 options);
    ASErr (*GetSelectedTool)(AIToolHandle *tool);
    ASErr (*SetSelectedTool)(AIToolHandle tool);
    ASErr (*CountTools)(ASInt32 *count);
    ASErr (*GetNthTool)(ASInt32 n, AIToolHandle *tool);
} AIToolSuite;
