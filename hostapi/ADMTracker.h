// ADM Tracker Suite version 2: the mouse or key event a track procedure is handed.
#pragma once

#include "ADMTypes.h"

inline constexpr char kADMTrackerSuite[] = "ADM Tracker Suite";
constexpr ASInt32 kADMTrackerSuiteVersion = 2;

typedef struct ADMTrackerSuite {
    // The event position in the control.
    void (*GetPoint)(ADMTrackerRef tracker, ADMPoint *point);
    ADMAction (*GetAction)(ADMTrackerRef tracker);
    ADMModifiers (*GetModifiers)(ADMTrackerRef tracker);
    void *empty3;
    // True when any of the bits is among the tracker's modifiers.
    ASBoolean (*TestModifier)(ADMTrackerRef tracker, ADMModifiers modifiers);
    void *empty5_6[2];
    // True while the mouse is dragging (moved with a button down).
    ASBoolean (*GetMouseState)(ADMTrackerRef tracker);
    void *empty8_11[4];
} ADMTrackerSuite;

static_assert(sizeof(ADMTrackerSuite) == 12 * sizeof(void *));
