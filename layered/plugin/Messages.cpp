// The plug-in's failure messages through its error table.
#include <string>

#include "DialogLayouts.h"
#include "Messages.h"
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
    sADMBasic->ErrorAlert(ErrorCodeMessage(Tag2Msg("<kErrorMsg>"), code, 256).c_str());
}

void TextAlert(const char *tag, const std::string &text)
{
    const char *message = Tag2Msg(tag);
    sADMBasic->ErrorAlert(MessageHasConversions(message, "s") ? MessageWithText(message, text).c_str() : message);
}
