// Stroke outlines, offsets and Boolean combinations of the selected paths, all done by the host,
// and the call of any plug-in's (or the host's) menu item by its name. Each operation runs in its
// own protected block on the current document's selection and returns its code (0 on success).
#pragma once

#include "hostapi/AIPathfinder.h"
#include "tools/ErrorCodes.h"


// Positions of the operations this plug-in uses in the host's pathfinder suite.
enum PathfinderType : ASInt32 {
    kPathfinderUnite = 0,
    kPathfinderBackMinusFront = 3,
    kPathfinderMerge = 8,
};

// Outlines the strokes of the selected paths through the host's outline-stroke command. Painted
// strokes thinner than 0.01 pt are widened to it first; paths shorter than 1 pt are disposed of.
ASErr PathOutline();
// Offsets the selected paths through the host's offset action. joinType is one of the tags
// "<kRoundJoinType>", "<kBevelJoinType>", "<kMiterJoinType>"; other text is taken as bevel.
// Contours that the offset would close up are disposed of first.
ASErr PathOffsetAction(float offset, const char *joinType, float miterLimit);
// Runs pathfinder operation n (0..12; higher numbers do nothing) on the selection with the fixed
// parameter record of the running host.
ASErr PlayPathfinder(ASInt32 n);
ASErr PlayPathfinderWithParams(ASInt32 n, const AIPathfinderData &parameters);
ASErr PlayPathfinderWithParams_25_4(ASInt32 n, const AIPathfinderData_25_4 &parameters);
// Pathfinder operations 0, 3 and 8, with the selection taken up again afterwards. Unite leaves a
// selection of fewer than two objects alone.
ASErr PathUnite();
ASErr PathBackMinusFront();
ASErr PathMerge();
// Sends the plug-in that owns the menu item of that name the message (caller, selector); with
// "AI Menu" / "AI Go" it runs the item's command. kToolsMenuItemNotFoundErr when no item has the
// name, else the first failing code of the host or of the receiving plug-in.
ASErr OtherPluginCall(const char *menuItemName, const char *caller, const char *selector);
