// How the layered-output plug-in shows failures: through its error table and the dialog layer's
// alert.
#pragma once

#include "hostapi/HostTypes.h"

// Shows the code's message; a code without a row is shown through "<kErrorMsg>".
void ErrorAlert(ASErr code);
