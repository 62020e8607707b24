// AI File Path: file paths as handles. This host does not do this work: every slot
// answers 'NImp' and the call is written to the journal.
#pragma once

#include <cstddef>

#include "AITypes.h"

inline constexpr char kAIFilePathSuite[] = "AI File Path Suite";

typedef struct _t_AIFilePath *AIFilePathHandle;

typedef struct AIFilePathSuite {
    // A path from UTF-8 text; freed with DisposeFilePath.
    ASErr (*NewFilePath)(const char *path, AIFilePathHandle *filePath);
    ASErr (*DisposeFilePath)(AIFilePathHandle filePath);
    // The whole path as UTF-8.
    ASErr (*GetFullPath)(AIFilePathHandle filePath, const char **path);
    // The last component.
    ASErr (*GetFileName)(AIFilePathHandle filePath, const char **name);
    // The folder that holds it, as a new path.
    ASErr (*GetParent)(AIFilePathHandle filePath, AIFilePathHandle *parent);
    ASErr (*Exists)(AIFilePathHandle filePath, AIBoolean *exists);
} AIFilePathSuite;
