// The operation of the "ADM Host Suite" table, private to that suite.
#pragma once

#include "hostapi/ADMHost.h"

namespace hostsuite {

// The host's user-interface language code in the host platform encoding, cut to
// kADMLanguageCodeSize bytes and always terminated; empty when the host does not tell it.
void WxGetADMLanguageCode(char *languageCode);

} // namespace hostsuite
