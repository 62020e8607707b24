// The plug-in's globals block. The host allocates it at start-up and keeps its address while the
// plug-in's code is unloaded; it comes uninitialised, so every field is set before it is read.
// The frame's fields come first; each plug-in derives its PluginGlobals from FrameGlobals and
// appends its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Variant.h"
#include "hostapi/HostTypes.h"

struct SPBasicSuite;

struct FrameGlobals {
    SPBasicSuite *basic;     // the basic suite of the start-up message
    char languageName[64];   // "ENGLISH", "JAPANESE", ...
    void *languageTable;     // host block of LanguageEntry records, or empty
#if TSL_VARIANT_TOOLS
    std::int32_t languageCount;
#else
    std::int64_t languageCount;
#endif
    SPPluginRef pluginRef;   // the plug-in's own reference
    float hostMajorVersion;
#if TSL_VARIANT_TOOLS
    float hostMinorVersion;
    std::int16_t osKind;     // 2 from system version 10.0 on, else 1
    std::uint8_t onlineInfo; // the about box's "OnlineInfoCheck"
#endif
    char savedLocale[256];   // the process locale in force before the switch to "C"
    void *dialogParent;      // always empty: dialogs have no parent window
    double dialogScale;      // scale of dialog layouts and pictures
#if TSL_VARIANT_TOOLS
    std::int32_t staticTextJustify; // 0 left, 1 centre, 2 right: the next static text item
    std::uint8_t launchHidden;      // set while the information client starts at application start
#endif
};

// Defined by each plug-in: struct PluginGlobals : FrameGlobals { ... }.
struct PluginGlobals;
extern PluginGlobals *g;

// Supplied by the plug-in: sizeof(PluginGlobals), the size of the block the frame allocates.
extern const std::size_t kPluginGlobalsSize;

// The frame's fields of *g. Valid only while g is set.
inline FrameGlobals &Frame()
{
    return *reinterpret_cast<FrameGlobals *>(g);
}
