// ADM Host Suite version 6: facts about the host that the dialog layer passes on.
#pragma once

#include "ADMTypes.h"

inline constexpr char kADMHostSuite[] = "ADM Host Suite";
constexpr ASInt32 kADMHostSuiteVersion = 6;

// Size of the buffer GetADMLanguageCode fills: the longest code it writes, with its terminator.
constexpr std::size_t kADMLanguageCodeSize = 32;

typedef struct ADMHostSuite {
    void *empty0_16[17];
    // Copies the host's user-interface language code (host platform encoding, e.g. "en_US") into
    // a buffer of kADMLanguageCodeSize bytes, cut to fit and always terminated.
    void (*GetADMLanguageCode)(char *languageCode);
    void *empty18_21[4];
} ADMHostSuite;

static_assert(sizeof(ADMHostSuite) == 22 * sizeof(void *));
