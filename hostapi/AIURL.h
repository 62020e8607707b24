// AI URL: hands a web address to the user's browser.
#pragma once

#include "HostTypes.h"

inline constexpr char kAIURLSuite[] = "AI URL Suite";

typedef struct AIURLSuite {
    // True when the host has a browser to hand addresses to.
    AIBoolean (*IsBrowserAvailable)(void);
    // Opens the address (http or https only) in the browser without waiting for it. 'Parm' for
    // another scheme or an empty address, 'NFND' when no browser can be started.
    ASErr (*OpenURL)(const char *url);
} AIURLSuite;
