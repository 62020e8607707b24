// Basic types and status codes shared by every suite of the host's plug-in interface.
#pragma once

#include <cstddef>
#include <cstdint>

#include "FourCC.h"

typedef std::int32_t ASErr;
typedef std::uint8_t ASBoolean;
typedef std::uint8_t AIBoolean;
typedef std::int32_t ASInt32;
typedef std::int16_t ASInt16;
typedef double AIReal;

// A loaded plug-in as the host knows it. Opaque to plug-ins.
typedef struct SPPlugin *SPPluginRef;
// An SP Access reference to a plug-in (the plug-in's code kept loaded). Opaque to plug-ins.
typedef struct SPAccess *SPAccessRef;

// A file reference of the host: the UTF-8 path of a file or folder.
typedef struct SPPlatformFileReference {
    char path[1024];
} SPPlatformFileReference;

// Status codes. 0 is success; every other code is a four-character code passed through unchanged.
constexpr ASErr kNoErr = 0;
constexpr ASErr kSPSuiteNotFoundError = ASErr(FourCC("S!Fd"));    // no suite of that name and version
constexpr ASErr kSPSuiteNotAcquiredError = ASErr(FourCC("S!Aq")); // release of a suite the host never supplied
constexpr ASErr kSPOutOfMemoryError = ASErr(FourCC("!MEM"));      // a block could not be allocated
constexpr ASErr kSPBadParameterError = ASErr(FourCC("Parm"));     // an argument is empty, stale or out of range
constexpr ASErr kSPBlockNotFoundError = ASErr(FourCC("!Blk"));    // a block the host did not hand out
constexpr ASErr kSPUnknownMessageError = ASErr(FourCC("Msg?"));   // a message a plug-in does not handle
constexpr ASErr kHostNotImplementedError = ASErr(FourCC("NImp")); // a suite slot the stand-in host does not offer
constexpr ASErr kHostLinkedFileError = ASErr(FourCC("LNK?"));     // a placed art's linked file is missing or unreadable
constexpr ASErr kHostUnexpectedError = ASErr(FourCC("Unx!"));     // a plug-in's entry ended by an unexpected C++ exception
constexpr ASErr kHostFailureError = ASErr(FourCC("Hst!"));        // a host slot failed inside the host (see its journal)
constexpr ASErr kHostDrawingLimitError = ASErr(FourCC("Big!"));   // a document draws more than the host's bounds (symbol instances)
