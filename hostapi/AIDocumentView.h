// AI Document View: the views of a document. Each document has one view, which shows its active
// artboard whole: its bounds are that artboard's rectangle and its centre the artboard's centre.
// An empty view handle names the current document's view. 'DOC?' without a current document,
// 'STAL' for the view of a document that was closed.
#pragma once

#include "AITypes.h"

inline constexpr char kAIDocumentViewSuite[] = "AI Document View Suite";

typedef struct _t_AIDocumentView *AIDocumentViewHandle;

typedef struct AIDocumentViewSuite {
    // The part of the artwork the view shows, in artwork coordinates.
    ASErr (*GetDocumentViewBounds)(AIDocumentViewHandle view, AIRealRect *bounds);
    // The artwork point at the view's centre.
    ASErr (*GetDocumentViewCenter)(AIDocumentViewHandle view, AIRealPoint *center);
    // Scrolls the view to centre the artwork point.
    ASErr (*SetDocumentViewCenter)(AIDocumentViewHandle view, const AIRealPoint *center);
    // The view's magnification (1: 100 %).
    ASErr (*GetDocumentViewZoom)(AIDocumentViewHandle view, AIReal *zoom);
    ASErr (*SetDocumentViewZoom)(AIDocumentViewHandle view, AIReal zoom);
    // Between artwork points and view (window) points.
    ASErr (*ArtworkPointToViewPoint)(AIDocumentViewHandle view, const AIRealPoint *artwork, AIRealPoint *viewPoint);
    ASErr (*ViewPointToArtworkPoint)(AIDocumentViewHandle view, const AIRealPoint *viewPoint, AIRealPoint *artwork);
    // The views of the current document (one); 'IDX?' past the end.
    ASErr (*CountDocumentViews)(ASInt32 *count);
    ASErr (*GetNthDocumentView)(ASInt32 n, AIDocumentViewHandle *view);
} AIDocumentViewSuite;
