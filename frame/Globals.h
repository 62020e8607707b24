// The plug-in's globals block. The host allocates it at start-up and keeps its address while the
// plug-in's code is unloaded; it comes uninitialised, so every field is set before it is read.
// The frame's fields come first; each plug-in derives its PluginGlobals from FrameGlobals and
// appends its own. Fields that only some plug-ins keep take no room where the profile leaves
// them out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Profile.h"
#include "hostapi/HostTypes.h"

struct SPBasicSuite;

struct FrameGlobals {
    SPBasicSuite *basic;     // the basic suite of the start-up message
    char languageName[64];   // "ENGLISH", "JAPANESE", ...
    void *languageTable;     // host block of LanguageEntry records, or empty
    std::conditional_t<kProfile.wideLanguageCount, std::int64_t, std::int32_t> languageCount;
    SPPluginRef pluginRef;   // the plug-in's own reference
    float hostMajorVersion;
    [[no_unique_address]] ProfileField<float, kProfile.keepsHostDetails, 0> hostMinorVersion;
    [[no_unique_address]] ProfileField<std::int16_t, kProfile.keepsHostDetails, 1> osKind; // 2 from system version 10.0 on, else 1
    [[no_unique_address]] ProfileField<std::uint8_t, kProfile.keepsOnlineInfoChoice, 2> onlineInfo; // the about box's "OnlineInfoCheck"
    char savedLocale[256];   // the process locale in force before the switch to "C"
    void *dialogParent;      // always empty: dialogs have no parent window
    double dialogScale;      // scale of dialog layouts and pictures
    // 0 left, 1 centre, 2 right: the next static text item
    [[no_unique_address]] ProfileField<std::int32_t, kProfile.dialogs.justifiesStaticTexts, 3> staticTextJustify;
    // set while the information client starts at application start
    [[no_unique_address]] ProfileField<std::uint8_t, kProfile.keepsOnlineInfoChoice, 4> launchHidden;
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
