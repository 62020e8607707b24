// ADM Icon Suite version 1: supplied so that the plug-ins find it; the layer fills no slot.
#pragma once

#include "ADMTypes.h"

inline constexpr char kADMIconSuite[] = "ADM Icon Suite";
constexpr ASInt32 kADMIconSuiteVersion = 1;

typedef struct ADMIconSuite {
    void *empty0_7[8];
} ADMIconSuite;

static_assert(sizeof(ADMIconSuite) == 8 * sizeof(void *));
