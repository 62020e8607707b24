// The document suite's output slots: writing a document in a format, and the host clipboard.
// Also used by the actions that save and export.
#pragma once

#include <string>
#include <vector>

#include "host/output/Drawing.h"
#include "host/output/FileFormats.h"
#include "hostapi/AIDocument.h"

namespace host::suites {

// Writes the document to exactly the path in the named format and journals the write.
// 'NFND' for an unknown format, 'STOP' when the user declines to replace an existing file,
// 'Wrte' when the file cannot be written.
ASErr WriteDocumentAs(const model::Document &doc, const std::string &path, const std::string &formatName,
                      bool askForReplace, const output::WriteOptions &options);

// Remembers a placed art's linked file that cannot be drawn for the error alert that follows, with
// why it cannot, as the system says it when the file cannot be reached.
void NoteLinkedFileFailure(const output::LinkedFileError &problem);

// The PNG settings under the preference prefix "PNGFileFormat".
output::PngSettings PngSettingsFromPreferences();

// The selected art a command works on: every art selected whole that is not inside another art
// selected whole, layers top to bottom, members front to back.
std::vector<model::Id> SelectedRoots(const model::Document &doc);

ASErr WriteDocument(const SPPlatformFileReference *file, const char *formatName, AIBoolean askForReplace);
ASErr Copy();
ASErr Paste();

constexpr ASErr kAIWriteError = ASErr(FourCC("Wrte"));

} // namespace host::suites
