// The plug-in's failure messages through its error table.
#include <cstdio>

#include "DialogLayouts.h"
#include "frame/Hooks.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMBasic.h"

void ErrorAlert(ASErr code)
{
    for (const ErrorTableRow &row : ErrTbl())
        if (std::int32_t(row.code) == code) {
            sADMBasic->ErrorAlert(Tag2Msg(row.message));
            return;
        }
    // A code without a row: "<kErrorMsg>" with the code, when the message takes exactly one number.
    const char *message = Tag2Msg("<kErrorMsg>");
    char text[256];
    if (MessageHasConversions(message, "i")) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        std::snprintf(text, sizeof text, message, int(code));
#pragma GCC diagnostic pop
    } else {
        std::snprintf(text, sizeof text, "%s", message);
    }
    sADMBasic->ErrorAlert(text);
}
