// UTF-8 check of byte texts that come from outside (launch argument, decrypted replies).
#pragma once

#include <string_view>

// True when the bytes are well-formed UTF-8: shortest forms only, no surrogates, at most U+10FFFF.
bool isValidUtf8(std::string_view bytes);
