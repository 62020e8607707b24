// PDF 1.4 of a document's visible, printed layers, one page whose box is an artboard; the file
// structure is built and written by qpdf.
#pragma once

#include <filesystem>

#include "host/model/Document.h"

namespace host::output {

// artboard: index of the page box, or -1 for the document's active artboard. Throws
// std::runtime_error when the file cannot be written.
void WritePdf(const model::Document &doc, const std::filesystem::path &file, int artboard = -1);

} // namespace host::output
