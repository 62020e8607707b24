// Encapsulated PostScript (DSC 3.0, EPSF 3.0, LanguageLevel 3) of a document's visible, printed
// layers.
#pragma once

#include <filesystem>
#include <string>

#include "host/model/Document.h"

namespace host::output {

std::string EpsText(const model::Document &doc);
// Throws std::runtime_error when the file cannot be written.
void WriteEps(const model::Document &doc, const std::filesystem::path &file);

} // namespace host::output
