// One run of the per-layer output as its parts see it: what the run chose and measured before the
// files are written. Shared by the output's source files only, which call one way: Output.cpp
// (the command) calls the PDF part (OutputPdf.cpp) and the previews (OutputPreviews.cpp); all of
// them name the run's files through LayerFile and take a layer's art through SelectPrintedArt
// (OutputRun.cpp).
#pragma once

#include <string>

#include "hostapi/AITypes.h"

class LayerAttributes;

struct LayerOutputRun {
    ASInt32 layerCount;             // the document's own layers, 3 to 5
    bool mirror;                    // four layers only
    std::string base;               // the chosen path without its extension (platform encoding)
    std::string timeTag;            // "HHMMSS"
    AIRealRect bounds;              // the union of all layers' art, strokes included
    std::string previewPrefix;      // UTF-8; empty: no previews
    const LayerAttributes *saved;   // the layers' states before the run

    // The file of layer o (1 is the top layer) with the extension (".eps", ".pdf").
    std::string LayerFile(ASInt32 layer, const char *extension) const;
};

// Selects every art of the layer that its file prints, locked art included, so that what the PDF
// pages and the previews take of a layer leaves nothing out and takes nothing more: nothing of a
// layer that is not printed or a template, nothing of its sub-layers that print nothing, no hidden
// art. The run's undo locks the art again. Raises.
void SelectPrintedArt(AILayerHandle layer);

// One PDF per layer, each from a new document holding a copy of that layer's art, all pages
// placed by the same offset; the new documents are closed again and the document is rolled back.
// Raises.
void WriteLayerPdfFiles(const LayerOutputRun &run);

// The "Pdf Output Type Dialog": the placement of the PDF pages, in the globals' pdfOutputType.
void RunPdfOutputTypeDialog();

// The two PNG previews of the run's layers on the common share. Raises.
void OutputLayerPreviews(const LayerOutputRun &run);
