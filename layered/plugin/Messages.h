// How the layered-output plug-in shows failures: through its error table and the dialog layer's
// alert.
#pragma once

#include <string>

#include "hostapi/HostTypes.h"

// Shows the code's message; a code without a row is shown through "<kErrorMsg>".
void ErrorAlert(ASErr code);
// Shows the tag's message with its one text conversion filled in with the text (in the platform
// encoding); a message without exactly that conversion is shown as it is.
void TextAlert(const char *tag, const std::string &text);
