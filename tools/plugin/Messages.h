// How the tools plug-in shows failures and cautions: through its error and caution tables and
// the dialog layer's alerts.
#pragma once

#include "DialogLayouts.h"
#include "hostapi/HostTypes.h"

// Shows the code's message; a code without a row is shown through "<kErrorMsg>".
void ErrorAlert(ASErr code);
void Message(CautionID id);
// The caution's message used as a format for the value.
void Message2(CautionID id, float value);
// 0 when the user answered no, else 1 (also for an id without a row).
int YesNoMessage(CautionID id);
