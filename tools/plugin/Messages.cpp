#include "Messages.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMBasic.h"

namespace {

const char *CautionMessage(CautionID id)
{
    for (auto &row : CautionMsgTbl())
        if (row.id == id)
            return row.message;
    return nullptr;
}

// Formats a message from a language file with the call's arguments when it holds exactly their
// conversions (kinds as MessageHasConversions takes them); otherwise the text stands as it is.
template <class... Args>
void FormatChecked(char *text, std::size_t size, const char *format, const char *kinds, Args... args)
{
    if (!MessageHasConversions(format, kinds)) {
        std::snprintf(text, size, "%s", format);
        return;
    }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    std::snprintf(text, size, format, args...);
#pragma GCC diagnostic pop
}

} // namespace

void ErrorAlert(ASErr code)
{
    for (auto &row : ErrTbl())
        if (std::int32_t(row.code) == code) {
            sADMBasic->ErrorAlert(Tag2Msg(row.message));
            return;
        }
    sADMBasic->ErrorAlert(ErrorCodeMessage(Tag2Msg("<kErrorMsg>"), code, 136).c_str());
}

void Message(CautionID id)
{
    if (const char *message = CautionMessage(id))
        sADMBasic->MessageAlert(Tag2Msg(message));
}

void Message2(CautionID id, float value)
{
    const char *message = CautionMessage(id);
    if (!message)
        return;
    char text[128];
    FormatChecked(text, sizeof text, Tag2Msg(message), "f", double(value));
    sADMBasic->MessageAlert(text);
}

int YesNoMessage(CautionID id)
{
    const char *message = CautionMessage(id);
    if (!message)
        return 1;
    // Formatted without arguments, so "%%" shows as "%".
    char text[256];
    FormatChecked(text, sizeof text, Tag2Msg(message), "");
    return sADMBasic->YesNoAlert(text) ? 1 : 0;
}
