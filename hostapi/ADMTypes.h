// Types shared by the twelve dialog-manager suites: opaque references, value types and the
// procedure types a plug-in hands to dialogs, items and lists.
//
// The dialog-manager suites are not the host's: the plug-ins' dialog layer supplies them and
// hands their tables to the frame. A plug-in reaches an operation by its slot number, so every
// suite struct has a fixed slot count; slots the layer does not fill hold null and are named
// `emptyN` (runs: `emptyN_M[count]`).
#pragma once

#include <cstdint>

#include "HostTypes.h"

// References. Each one is a dialog-layer object passed through the tables as an opaque handle.
typedef struct _ADMDialog *ADMDialogRef;
typedef struct _ADMItem *ADMItemRef;
typedef struct _ADMList *ADMListRef;
typedef struct _ADMEntry *ADMEntryRef;
typedef struct _ADMDrawer *ADMDrawerRef;
typedef struct _ADMImage *ADMImageRef;
typedef struct _ADMNotifier *ADMNotifierRef;
typedef struct _ADMTracker *ADMTrackerRef;
typedef struct _ADMTimer *ADMTimerRef;

typedef void *ADMUserData;
typedef void *ADMWindowRef; // a platform window of the host
typedef const char *ADMItemType; // item type name, e.g. "ADM Text Push Button Type"

// Rectangles and points are in dialog pixels, y growing downwards.
typedef struct ADMRect {
    std::int32_t left, top, right, bottom;
} ADMRect;

typedef struct ADMPoint {
    std::int32_t h, v;
} ADMPoint;

typedef struct ADMRGBColor {
    std::uint16_t red, green, blue;
} ADMRGBColor;

typedef std::int32_t ADMUnits;       // 0 none, 1 points, 2 inches, 3 millimetres, 4 centimetres, ...
typedef std::int32_t ADMJustify;     // 0 left, 1 centre, 2 right
typedef std::int32_t ADMFont;        // font code; 2 is the small dialog font
typedef std::int32_t ADMDialogStyle; // kept for the interface; the layer ignores it
typedef std::int32_t ADMItemStyle;   // stored with the item only
typedef std::int32_t ADMAction;      // tracker action code
typedef std::int32_t ADMModifiers;   // tracker modifier bits
typedef std::int32_t ADMColor;       // drawer colour code
typedef std::int32_t ADMDrawMode;    // drawer mode: 1 invert, any other value copy
typedef std::uint64_t ADMActionMask; // which mouse and key actions reach a track procedure
typedef float ADMFloat;              // item values, limits and increments (lengths in points)

// Procedures of dialogs. The init procedure's result is ignored.
typedef ASErr (*ADMDialogInitProc)(ADMDialogRef dialog);
typedef void (*ADMDialogDrawProc)(ADMDialogRef dialog, ADMDrawerRef drawer);
typedef void (*ADMDialogDestroyProc)(ADMDialogRef dialog);
typedef ASBoolean (*ADMDialogTimerProc)(ADMDialogRef dialog, ADMTimerRef timer);
typedef void (*ADMDialogTimerAbortProc)(ADMDialogRef dialog, ADMTimerRef timer, ADMAction abortAction);

// Procedures of items.
typedef ASErr (*ADMItemInitProc)(ADMItemRef item);
typedef void (*ADMItemDrawProc)(ADMItemRef item, ADMDrawerRef drawer);
typedef ASBoolean (*ADMItemTrackProc)(ADMItemRef item, ADMTrackerRef tracker);
typedef void (*ADMItemNotifyProc)(ADMItemRef item, ADMNotifierRef notifier);
typedef ASBoolean (*ADMItemTimerProc)(ADMItemRef item, ADMTimerRef timer);
typedef void (*ADMItemTimerAbortProc)(ADMItemRef item, ADMTimerRef timer, ADMAction abortAction);

// Procedures of list entries.
typedef void (*ADMEntryDrawProc)(ADMEntryRef entry, ADMDrawerRef drawer);
typedef ASBoolean (*ADMEntryTrackProc)(ADMEntryRef entry, ADMTrackerRef tracker);
typedef void (*ADMEntryNotifyProc)(ADMEntryRef entry, ADMNotifierRef notifier);

// The toolkit's own modal results, which a modal dialog maps to its default and cancel items.
constexpr ASInt32 kADMToolkitOkResult = 5100;
constexpr ASInt32 kADMToolkitCancelResult = 5101;
