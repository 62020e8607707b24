// The per-layer output of the layered-output dialog: each layer of the three- to five-layer
// document written as an EPS file of its own (only that layer visible) or as a PDF file made from
// a new document holding a copy of that layer's art, plus the PNG previews on the print site's
// common share. The document is left as it was before the command.
#pragma once

#include <string>

#include "hostapi/AITypes.h"

// Runs the output from the dialog's Output button. layerCount is the document's own layer count
// (3, 4 or 5, the frame layer not counted); the mirror flag, the output type and the PDF output
// type are taken from the globals. Every failure is shown here and rolled back.
void OutoputPlyweave(ASInt32 layerCount);

// The dialog's clean-up: disposes of the overview's view rectangle when it is still there.
void EndProcessing();

// The host's save dialog with the EPS and PDF file types. On a choice it sets the globals' output
// type (1 for a PDF name, 0 otherwise), stores the start folder as "TslEpsFilePath" and leaves the
// chosen path, in the platform encoding, without its extension in *path. False when cancelled.
bool PutFileDialog(const char *title, const char *defaultName, std::string *path);
