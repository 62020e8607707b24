/*
 * Maps each written format's name to its extension and writer through one constant table.
 * FindFileFormat looks a format up by its exact name, and WriteFile dispatches on the entry's
 * writer to the native saver or to the EPS, PDF or PNG back-end.
 */
#include "FileFormats.h"

#include <stdexcept>

#include "CairoRenderer.h"
#include "EpsWriter.h"
#include "PdfWriter.h"
#include "host/model/DocumentJson.h"

namespace host::output {
namespace {

constexpr FileFormat kFormats[] = {
    {model::kDocumentFormatName, "tdoc.json", Writer::Native},
    {"Adobe Illustrator EPSF", "eps", Writer::Eps},
    {"PDF File Format", "pdf", Writer::Pdf},
    {"Adobe PNG Format", "png", Writer::Png},
};

} // namespace

std::span<const FileFormat> FileFormats()
{
    return kFormats;
}

const FileFormat *FindFileFormat(std::string_view name)
{
    // A linear scan that compares the whole name exactly, so a name that differs in case, or an
    // extension given in its place, finds nothing and gives null.
    for (auto &f : kFormats)
        if (name == f.name)
            return &f;
    return nullptr;
}

void WriteFile(const model::Document &doc, const FileFormat &format, const std::filesystem::path &file,
               const WriteOptions &options)
{
    switch (format.writer) {
    case Writer::Native: {
        model::Document copy = doc; // saving sets path and title; the written document keeps its own
        model::SaveDocument(copy, file);
        return;
    }
    case Writer::Eps:
        WriteEps(doc, file);
        return;
    case Writer::Pdf:
        // Only the PDF back-end reads the artboard and only PNG reads its settings; the native and
        // EPS writers ignore the options.
        WritePdf(doc, file, options.artboard);
        return;
    case Writer::Png:
        WritePng(doc, file, options.png);
        return;
    }
}

} // namespace host::output
