// Text turned into outlines before art is written or worked on as paths.
#pragma once

#include "hostapi/AITypes.h"

// Converts the visible text of the document (selectedOnly false) or the visible selected text
// (true) into outlines; legacy text is converted to a text frame first. Outlines made from
// selected text are selected with their subtree. Text that is hidden, under a hidden ancestor or
// on a hidden layer stays text. Returns the first failing host code.
ASErr OutlineOfText(bool selectedOnly);
