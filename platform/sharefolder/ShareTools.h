// The system tools of the preview share-folder procedure, run by the names the procedure uses
// and mapped onto their Linux forms (docs/share-folder.md):
//
//   "df" "-h" "-t" "smbfs"            tsl-smbfs-df: the mounted SMB shares as a disk-usage listing
//   "mkdir" PATH                      mkdir -- PATH
//   "mount_smbfs" SPEC MOUNTPOINT     mount.cifs //SERVER/SHARE MOUNTPOINT -o credentials=FILE,uid=U,gid=G
//
// The plug-ins' command runner calls RunShareTool with the tool and arguments it was given and
// takes the run's output when it succeeded, an empty text otherwise:
//
//   const auto run = platform::sharefolder::RunShareTool(tool, arguments);
//   output = run.succeeded() ? run.output : std::string();
//
// A name outside the table, or arguments of another shape, runs nothing (ToolEnd::NotStarted,
// EINVAL): only these three tools can be started this way. Outside input (a folder name, a
// server or user name read from the listing) stays inside the argument it was passed in; the
// user name reaches the mount tool in a credentials file of mode 0600 that the run writes and
// removes, never on its command line. No password passes through here.
//
// The listing has the form of the system's `df -h -t smbfs`: a header line of ten fields whose
// last title is "Mounted on", then one line per share: "//USER@SERVER/SHARE", seven size columns
// and the mount point, separated by spaces. A user of a domain is "DOMAIN;USER". In the first
// field, spaces, '%', '@', '/', ';' and ':' inside a name are percent-encoded ("%20"), so the
// field stays one field and its at sign stays the user's; the mount step decodes them again. The
// mount point stands as it is, so a folder path matches it as text.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "platform/process/SystemTool.h"

namespace platform::sharefolder {

using platform::process::SystemToolRun;

// Runs one of the procedure's tools in its Linux form (table above).
SystemToolRun RunShareTool(const std::string &tool, const std::vector<std::string> &arguments);

// The listing of the SMB shares (types cifs and smb3) of a mount table in the form of
// /proc/self/mounts; other file systems are left out. Sizes come from the mount points'
// file-system statistics, "-" where those cannot be read.
std::string SmbSharesListing(std::istream &mountTable);

} // namespace platform::sharefolder
