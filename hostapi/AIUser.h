// AI User: alerts, file and folder dialogs, progress and the cancel check. Texts are UTF-8. The
// stand-in host takes its answers from the --script file and journals every question.
#pragma once

#include "AITypes.h"

inline constexpr char kAIUserSuite[] = "AI User Suite";

typedef struct AIUserSuite {
    ASErr (*ErrorAlert)(const char *text);
    ASErr (*MessageAlert)(const char *text);
    // True for yes.
    AIBoolean (*YesNoAlert)(const char *text);
    // Asks for a file to write. filter is a list of extensions ("eps;pdf") or empty. 'STOP' when
    // the user cancels.
    ASErr (*PutFileDialog)(const char *title, const char *filter, const char *defaultName,
                           const SPPlatformFileReference *startFolder, SPPlatformFileReference *file);
    // Asks for a folder. 'STOP' when the user cancels.
    ASErr (*GetDirectoryDialog)(const char *title, const SPPlatformFileReference *startFolder,
                                SPPlatformFileReference *folder);
    // The text the host shows beside its progress bar.
    ASErr (*SetProgressText)(const char *text);
    // True when the user asked to stop the running operation.
    AIBoolean (*Cancel)(void);
} AIUserSuite;
