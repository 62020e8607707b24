// The document file format (.tdoc.json), described in docs/document-format.md. The writer emits
// one canonical form (fixed key order, defaults left out, numbers in shortest round-trip form,
// independent of the process locale), so open-then-save gives back the same bytes.
#pragma once

#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Document.h"

namespace host::model {

// The host's own document format as the File Format suite names it.
constexpr const char *kDocumentFormatName = "Plughost Document";

struct DocumentFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// withIdentity adds the ids, title, path and modified flag: the form used to compare two
// documents whole (an undo must give back the same ids).
nlohmann::ordered_json ToJson(const Document &doc, bool withIdentity = false);
// The file's text: the canonical form of ToJson(doc).
std::string DocumentText(const Document &doc);
// Throws DocumentFormatError naming the first thing that is wrong.
Document FromJson(const nlohmann::json &json);

// A document from its file's text, read straight into the model without a JSON tree of the whole
// text. A text that reader does not take whole (a fault, keys out of the order the writer writes
// them) is read again as a tree, so that the result and the errors are always FromJson's;
// streamed, when given, tells which reading gave the result.
Document DocumentFromText(const std::string &text, bool *streamed = nullptr);
// Reads the file (refused when it is larger than a document may be, a folder, or damaged) with
// DocumentFromText; errors name the file.
Document LoadDocument(const std::filesystem::path &file);
// Writes the canonical form, then sets the document's path and title and clears its modified
// flag. The document's file format name is kept as it is (empty: this format). Throws std::runtime_error when the file cannot be written.
void SaveDocument(Document &doc, const std::filesystem::path &file);

// True when the two documents are the same in every part, ids included.
bool SameDocument(const Document &a, const Document &b);

} // namespace host::model
