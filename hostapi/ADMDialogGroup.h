// ADM Dialog Group Suite version 1: supplied so that the plug-ins find it; the layer fills no slot.
#pragma once

#include "ADMTypes.h"

inline constexpr char kADMDialogGroupSuite[] = "ADM Dialog Group Suite";
constexpr ASInt32 kADMDialogGroupSuiteVersion = 1;

typedef struct ADMDialogGroupSuite {
    void *empty0_11[12];
} ADMDialogGroupSuite;

static_assert(sizeof(ADMDialogGroupSuite) == 12 * sizeof(void *));
