// The plug-in's failure messages through its error table.
#include <cstdio>
#include <optional>
#include <string>

#include "DialogLayouts.h"
#include "frame/Hooks.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMBasic.h"

namespace {

// A host's code as its four characters in quotes ('Wrte'), when all four are printable.
std::optional<std::string> FourCharacters(ASErr code)
{
    std::string text = "'";
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = char((std::uint32_t(code) >> shift) & 0xFF);
        if (c < 0x20 || c > 0x7E)
            return std::nullopt;
        text += c;
    }
    return text + "'";
}

} // namespace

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
    const bool takesNumber = MessageHasConversions(message, "i");
    if (const auto characters = FourCharacters(code); characters && takesNumber) {
        sADMBasic->ErrorAlert(MessageWithText(message, *characters).c_str());
        return;
    }
    if (takesNumber) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        std::snprintf(text, sizeof text, message, int(code));
#pragma GCC diagnostic pop
    } else {
        std::snprintf(text, sizeof text, "%s", message);
    }
    sADMBasic->ErrorAlert(text);
}
