// AI Annotator Drawer: drawing into a view while an annotator draws. This host does not do this work: every slot
// answers 'NImp' and the call is written to the journal.
#pragma once

#include <cstddef>

#include "AITypes.h"

inline constexpr char kAIAnnotatorDrawerSuite[] = "AI Annotator Drawer Suite";

typedef struct _t_AIAnnotatorDrawer *AIAnnotatorDrawer;

typedef struct AIAnnotatorDrawerSuite {
    // The colour of what is drawn next (each component 0..1).
    ASErr (*SetColor)(AIAnnotatorDrawer drawer, AIReal red, AIReal green, AIReal blue);
    ASErr (*SetLineWidth)(AIAnnotatorDrawer drawer, AIReal width);
    // Points are view points.
    ASErr (*DrawLine)(AIAnnotatorDrawer drawer, const AIRealPoint *start, const AIRealPoint *end);
    ASErr (*DrawRect)(AIAnnotatorDrawer drawer, const AIRealRect *rect, AIBoolean fill);
    ASErr (*DrawEllipse)(AIAnnotatorDrawer drawer, const AIRealRect *rect, AIBoolean fill);
    // UTF-8 text with its baseline starting at the point.
    ASErr (*DrawText)(AIAnnotatorDrawer drawer, const char *text, const AIRealPoint *at);
} AIAnnotatorDrawerSuite;
