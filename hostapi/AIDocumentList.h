// AI Document List: the open documents, in opening order. A new or activated document becomes the
// current one; closing the current document makes the last remaining one current.
#pragma once

#include "AIDocument.h"

inline constexpr char kAIDocumentListSuite[] = "AI Document List Suite";

typedef struct AINewDocumentPreset {
    const char *title;   // empty: "Untitled-N"
    ASInt16 colorModel;  // AIDocumentColorModel (CMYK or RGB)
    AIReal width, height; // first artboard, points
    ASInt16 units;       // AIRulerUnits
} AINewDocumentPreset;

typedef struct AIDocumentListSuite {
    ASErr (*Count)(ASInt32 *count);
    // 'IDX?' past the end.
    ASErr (*GetNthDocument)(AIDocumentHandle *document, ASInt32 n);
    // A new document with one layer "Layer 1" and one artboard; it becomes current.
    ASErr (*New)(const AINewDocumentPreset *preset, AIDocumentHandle *document);
    // Opens a document file (.tdoc.json); it becomes current and the document-opened
    // notification goes out. 'NFND' for a missing file, 'Parm' for one that is not a document.
    ASErr (*Open)(const SPPlatformFileReference *file, AIDocumentHandle *document);
    // Makes the document current. 'STAL' for a closed document.
    ASErr (*Activate)(AIDocumentHandle document, AIBoolean setFocus);
    // Closes without asking, whatever its modified flag.
    ASErr (*Close)(AIDocumentHandle document);
} AIDocumentListSuite;
