// AI Pathfinder: combinations of the selected art. Every operation works on the operands the
// parameter record names, or on the current document's selection when it names none, and leaves
// its result selected in their place (docs/host-geometry.md gives the shapes).
#pragma once

#include "AITypes.h"
#include "SPMessage.h"

inline constexpr char kAIPathfinderSuite[] = "AI Pathfinder Suite";

// The parameter record of hosts before version 25.4.
typedef struct AIPathfinderData {
    AIReal precision;                // points; the host works finer than any value given here
    ASInt32 removeRedundantPoints;   // results carry no collinear or repeated points
    ASInt32 extractUnpaintedArtwork; // unfilled operands are left out of trim and merge
    AIReal mixRatio;                 // soft mix (not offered)
    ASInt32 trapOptions;             // trap (not offered)
    AIReal trapValues[5];
    const AIArtHandle *artList;      // the operands, front to back; none: the selection
    AIArtHandle *resultArt;          // when given, receives the first result art (or none)
    ASInt32 artCount;                // number of handles in artList
} AIPathfinderData;

// The parameter record of hosts of version 25.4 and later: the same values, placed anew.
typedef struct AIPathfinderData_25_4 {
    AIReal precision;
    ASInt32 reserved8;
    ASInt32 removeRedundantPoints;
    ASInt32 extractUnpaintedArtwork;
    AIReal mixRatio;
    ASInt32 trapOptions;
    AIReal trapValues[5];
    const AIArtHandle *artList;
    AIArtHandle *resultArt;
    ASInt32 artCount;
    char reserved100[12];
    ASInt32 reserved112;
} AIPathfinderData_25_4;

static_assert(sizeof(AIPathfinderData) == 96 && offsetof(AIPathfinderData, artList) == 72 &&
              offsetof(AIPathfinderData, artCount) == 88 && offsetof(AIPathfinderData, mixRatio) == 16);
static_assert(sizeof(AIPathfinderData_25_4) == 120 && offsetof(AIPathfinderData_25_4, mixRatio) == 24 &&
              offsetof(AIPathfinderData_25_4, artList) == 80 && offsetof(AIPathfinderData_25_4, artCount) == 96 &&
              offsetof(AIPathfinderData_25_4, reserved112) == 112);

// The filter message passed beside the record; the host reads nothing of it.
typedef struct AIFilterMessage {
    SPMessageData d;
} AIFilterMessage;

// Every operation takes the record of the running host's version (AIPathfinderData_25_4 from
// version 25.4 on, AIPathfinderData before) and the filter message. Each returns 'Parm' for an
// empty record or an operand that is not art of the current document, 'DOC?' without a document,
// and 'NImp' where it says "not offered". With no operands nothing changes.
typedef struct AIPathfinderSuite {
    ASErr (*Unite)(const void *parameters, AIFilterMessage *message);          // one shape of all
    ASErr (*Intersect)(const void *parameters, AIFilterMessage *message);      // what all share
    ASErr (*Exclude)(const void *parameters, AIFilterMessage *message);        // covered an odd number of times
    ASErr (*BackMinusFront)(const void *parameters, AIFilterMessage *message); // the backmost less the others
    ASErr (*FrontMinusBack)(const void *parameters, AIFilterMessage *message); // the frontmost less the others
    ASErr (*Divide)(const void *parameters, AIFilterMessage *message);         // not offered
    ASErr (*Outline)(const void *parameters, AIFilterMessage *message);        // not offered
    ASErr (*Trim)(const void *parameters, AIFilterMessage *message);           // hidden parts removed
    ASErr (*Merge)(const void *parameters, AIFilterMessage *message);          // trim, then one colour united
    ASErr (*Crop)(const void *parameters, AIFilterMessage *message);           // not offered
    ASErr (*Hard)(const void *parameters, AIFilterMessage *message);           // not offered
    ASErr (*Soft)(const void *parameters, AIFilterMessage *message);           // not offered
    ASErr (*Trap)(const void *parameters, AIFilterMessage *message);           // not offered
} AIPathfinderSuite;
