// AI File Format: the formats the host writes documents in, by index and name.
#pragma once

#include "AITypes.h"

inline constexpr char kAIFileFormatSuite[] = "AI File Format Suite";

typedef struct _t_AIFileFormat *AIFileFormatHandle;

typedef struct AIFileFormatSuite {
    ASErr (*CountFileFormats)(ASInt32 *count);
    // 'IDX?' past the end.
    ASErr (*GetNthFileFormat)(ASInt32 n, AIFileFormatHandle *format);
    // The format's name ("Adobe Illustrator EPSF", "PDF File Format", "Adobe PNG Format", ...);
    // 'STAL' for a handle that is no format.
    ASErr (*GetFileFormatName)(AIFileFormatHandle format, const char **name);
    // The usual file extension without the dot ("eps").
    ASErr (*GetFileFormatExtension)(AIFileFormatHandle format, const char **extension);
    // Makes the format the current document's format and clears its parameters ('DOC?' without a
    // document).
    ASErr (*SetDocumentFileFormat)(AIFileFormatHandle format);
} AIFileFormatSuite;
