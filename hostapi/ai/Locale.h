// ai::Locale: the host's user-interface locale. The host keeps it as its own setting; it does not
// follow the process locale. Asked of the AI Runtime suite (the plug-in's sAIRuntime).
#pragma once

#include <string>

#include "hostapi/HostTypes.h"

namespace ai {

class Locale {
public:
    // The locale's name ("en_US", "ja_JP", ...); the host's code when it cannot tell.
    static ASErr GetUserInterfaceName(std::string &name);
};

} // namespace ai
