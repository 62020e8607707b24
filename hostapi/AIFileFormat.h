// AI File Format: the formats the host writes documents in, by index and name.
#pragma once

#include "AITypes.h"

inline constexpr char kAIFileFormatSuite[] = "AI File Format Suite";

typedef struct _t_AIFileFormat *AIFileFormatHandle;

// The names of the formats the host writes, as GetFileFormatName gives them and as the document
// suite's WriteDocument and SetDocumentFileFormat and the save and export actions' "frmt" take them.
inline constexpr const char *kAIEpsFileFormatName = "Adobe Illustrator EPSF";
inline constexpr const char *kAIPdfFileFormatName = "PDF File Format";
inline constexpr const char *kAIPngFileFormatName = "Adobe PNG Format";

typedef struct AIFileFormatSuite {
    ASErr (*CountFileFormats)(ASInt32 *count);
    // 'IDX?' past the end.
    ASErr (*GetNthFileFormat)(ASInt32 n, AIFileFormatHandle *format);
    // The format's name (one of the names above, or the host's own document format's); 'STAL'
    // for a handle that is no format.
    ASErr (*GetFileFormatName)(AIFileFormatHandle format, const char **name);
    // The usual file extension without the dot ("eps").
    ASErr (*GetFileFormatExtension)(AIFileFormatHandle format, const char **extension);
    // Makes the format the current document's format and clears its parameters ('DOC?' without a
    // document).
    ASErr (*SetDocumentFileFormat)(AIFileFormatHandle format);
} AIFileFormatSuite;
