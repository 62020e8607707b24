// AI Annotator: annotators: plug-in drawing over the document views. This host does not do this work: every slot
// answers 'NImp' and the call is written to the journal.
#pragma once

#include <cstddef>

#include "AITypes.h"
#include "AIDocumentView.h"

inline constexpr char kAIAnnotatorSuite[] = "AI Annotator Suite";

typedef struct _t_AIAnnotator *AIAnnotatorHandle;

typedef struct AIAnnotatorSuite {
    // Registers an annotator of the plug-in, sent a draw message whenever a view is drawn.
    ASErr (*AddAnnotator)(SPPluginRef self, const char *name, AIAnnotatorHandle *annotator);
    ASErr (*GetAnnotatorName)(AIAnnotatorHandle annotator, const char **name);
    // An inactive annotator is not sent draw messages.
    ASErr (*SetAnnotatorActive)(AIAnnotatorHandle annotator, AIBoolean active);
    ASErr (*GetAnnotatorActive)(AIAnnotatorHandle annotator, AIBoolean *active);
    // Asks for the rectangle of the view (view points) to be drawn again.
    ASErr (*InvalidateAnnotationRect)(AIDocumentViewHandle view, const AIRealRect *rect);
    ASErr (*CountAnnotators)(ASInt32 *count);
    ASErr (*GetNthAnnotator)(ASInt32 n, AIAnnotatorHandle *annotator);
} AIAnnotatorSuite;
