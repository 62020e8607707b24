// AI Folders: the application's folders. This host does not do this work: every slot
// answers 'NImp' and the call is written to the journal.
#pragma once

#include <cstddef>

#include "AITypes.h"

inline constexpr char kAIFoldersSuite[] = "AI Folders Suite";

enum AIFolderType : ASInt32 { kAIApplicationFolder = 0, kAIPluginsFolder = 1, kAIPreferencesFolder = 2, kAITemporaryFolder = 3 };

typedef struct AIFoldersSuite {
    // The folder of the type; with create it is made when missing.
    ASErr (*FindFolder)(ASInt32 type, AIBoolean create, SPPlatformFileReference *folder);
    // The folder's shown name.
    ASErr (*GetFolderName)(ASInt32 type, const char **name);
} AIFoldersSuite;
