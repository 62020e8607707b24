// ADM Image Suite version 1: off-screen images with pixel access and a drawer.
#pragma once

#include "ADMTypes.h"

inline constexpr char kADMImageSuite[] = "ADM Image Suite";
constexpr ASInt32 kADMImageSuiteVersion = 1;

typedef struct ADMImageSuite {
    // A new image of that size at screen depth.
    ADMImageRef (*Create)(ASInt32 width, ASInt32 height);
    // None does nothing.
    void (*Destroy)(ADMImageRef image);
    void *empty2_5[4];
    // The pixels as an RGB copy, written back by EndBaseAddressAccess (which returns 0).
    std::uint8_t *(*BeginBaseAddressAccess)(ADMImageRef image);
    ASErr (*EndBaseAddressAccess)(ADMImageRef image);
    // A drawer that paints into the image, until EndADMDrawer.
    ADMDrawerRef (*BeginADMDrawer)(ADMImageRef image);
    void (*EndADMDrawer)(ADMImageRef image);
    void *empty10_15[6];
} ADMImageSuite;

static_assert(sizeof(ADMImageSuite) == 16 * sizeof(void *));
