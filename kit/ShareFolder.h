// The preview share folder and the PNG export of previews, shared by the output commands that
// leave PNG previews of their job on the print site's common share. Each caller passes what it
// differs in: the folder the search starts from, the mount point it mounts the common share at,
// the bounds of the temporary document, the previews with their codes and the form of the host's
// resolution setting. Paths are UTF-8 here; callers convert from and to the platform encoding.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "hostapi/AITypes.h"

// The folder on the common share that receives the previews, below the share's mount point.
inline constexpr const char *kPreviewFolderOnShare = "/Tsl7/Tandora";
// The share on the same server, for the same user, that holds the preview folder.
inline constexpr const char *kCommonShareName = "/KorvaneCmn";

// Runs one system tool by the name the procedure uses ("df", "mkdir", "mount_smbfs") directly
// with its arguments, no shell; its standard output, or an empty text when it could not be
// started, did not end well or printed 8192 bytes or more.
std::string ExecuteArbitraryCommand(const std::string &tool, const std::vector<std::string> &arguments);

// Whether the pattern occurs in the text (a plain substring test).
bool IsStringContain(const std::string &text, const std::string &pattern);
// The number of fields of the listing's first line minus one (fields are runs of non-spaces).
int CountDelim(const std::string &listing);
// The first field of the first listing line that holds the pattern; false and empty when none.
bool GetMountedUserName(const std::string &listing, const std::string &pattern, std::string &field);
// The mount-point field of the first listing line (header included) that holds the pattern:
// field CountDelim − 1 when that is above 1 (the header's last title has two words), else the
// first field; false and empty when no line holds it.
bool GetMountedMountPoint(const std::string &listing, const std::string &pattern, std::string &mountPoint);

// The share-folder procedure: the preview folder on the common share of the SMB share the start
// folder lies on, mounting that common share at mountPoint when it is not mounted yet; empty when
// there is none. Raises nothing.
std::string FindPreviewFolder(const std::string &startFolder, const std::string &mountPoint);

// The host's PNG export settings (preference prefix "PNGFileFormat").
struct PngFileFormat {
    AIReal resolution = 72;
    ASInt32 antiAlias = 2;
    ASInt32 interlaced = 0;
    ASInt32 backgroundTransparent = 0;
    ASInt32 red = 65535, green = 65535, blue = 65535;
};
inline constexpr int kPngFileFormatKeyCount = 7;

// How the host build stores the resolution: the real "ResolutionR", or the integer "Resolution"
// of the older hosts.
enum class PngResolutionKey {
    Real,
    Integer,
};

// Reads the seven settings in order into values; a key never stored keeps the value given. The
// first failing read ends the reading and its code is returned; *readCount (when given) tells
// how many keys were read before it.
ASErr GetPreferencePNGFileFormat(PngResolutionKey key, PngFileFormat &values, int *readCount = nullptr);
// Writes the first count settings in order, only when each of them lies in its valid range
// (otherwise nothing is written and the result is still 0); the first failing write ends it.
ASErr PutPreferencePNGFileFormat(PngResolutionKey key, const PngFileFormat &values,
                                 int count = kPngFileFormatKeyCount);
// The forms of the older hosts, with the integer resolution.
ASErr GetPreferencePNGFileFormatOld(PngFileFormat &values, int *readCount = nullptr);
ASErr PutPreferencePNGFileFormatOld(const PngFileFormat &values, int count = kPngFileFormatKeyCount);

// The resolution form of the host build this code is compiled for: the tools plug-in's build for
// host version 20 and the layered-output plug-in's for 20 and 21 use the integer key.
PngResolutionKey BuildPngResolutionKey();

// One preview: the art exported and the two-digit code its file name carries.
struct PngPreview {
    AIArtHandle art;
    int code;
};

// Exports each preview as "<prefix>PR_<code>.png" from a temporary document of the bounds' size
// made by the host's new-document action, with the host's PNG settings forced to 72 dpi,
// anti-aliased, opaque on white and restored afterwards on every path. The temporary document is
// the one the action made (never another open document of the same name); it is closed again
// and the document that was current is made current with focus. Returns the first failing host
// code.
ASErr OutputPNG(const std::string &prefix, const AIRealRect &bounds, std::span<const PngPreview> previews,
                PngResolutionKey key);
