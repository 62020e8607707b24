// AI Document: properties of the current document. Every call answers 'DOC?' without one.
#pragma once

#include "AITypes.h"

inline constexpr char kAIDocumentSuite[] = "AI Document Suite";

enum AIRulerUnits : ASInt16 {
    kUnknownUnits = 0,
    kInchesUnits,
    kCentimetersUnits,
    kPointsUnits,
    kPicasUnits,
    kMillimetersUnits,
    kPixelsUnits,
};

enum AIDocumentColorModel : ASInt16 { kDocGrayColor = 0, kDocRGBColor = 1, kDocCMYKColor = 2 };

typedef struct AIDocumentSuite {
    ASErr (*GetDocument)(AIDocumentHandle *document);
    // The document's file (empty path for a document never saved).
    ASErr (*GetDocumentFileSpecification)(SPPlatformFileReference *file);
    // The file name without folder; for a new document its title.
    ASErr (*GetDocumentFileName)(const char **name);
    ASErr (*GetDocumentModified)(AIBoolean *modified);
    ASErr (*SetDocumentModified)(AIBoolean modified);
    ASErr (*GetDocumentRulerUnits)(ASInt16 *units);
    ASErr (*SetDocumentRulerUnits)(ASInt16 units);
    ASErr (*GetDocumentColorModel)(ASInt16 *model);
    // 'Parm' for gray: a document is CMYK or RGB.
    ASErr (*SetDocumentColorModel)(ASInt16 model);
    // The name of the file format the document is to be saved in; "" for the host's own
    // document format.
    ASErr (*GetDocumentFileFormat)(const char **formatName);
    // Sets the format by name and clears its parameters.
    ASErr (*SetDocumentFileFormat)(const char *formatName);
    // Tells the host the selection or the art changed: it broadcasts the selection-changed
    // notification.
    ASErr (*SyncDocument)(void);
    // Bleed around the artboards (left, top, right, bottom offsets, points).
    ASErr (*GetDocumentBleeds)(AIRealRect *bleeds);
    ASErr (*SetDocumentBleeds)(const AIRealRect *bleeds);
    // Writes the document to exactly that file in the named format; with askForReplace the user
    // is asked before an existing file is written over (no: 'STOP').
    ASErr (*WriteDocument)(const SPPlatformFileReference *file, const char *formatName, AIBoolean askForReplace);
    // The host clipboard: copy the selection; paste it into the layers of the same titles as
    // those it was copied from (made on top when missing).
    ASErr (*Copy)(void);
    ASErr (*Paste)(void);
    // Forgets the options stored for the document's file format. This host stores none (a write
    // takes its options from its call and the preferences), so there is nothing to forget.
    ASErr (*ClearDocumentFileFormatParameters)(void);
} AIDocumentSuite;
