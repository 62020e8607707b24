#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIUserSuite};

std::string TextOf(const char *text)
{
    return text ? text : "";
}

// Journaled, then shown to the person when the host has a window.
void Alert(UserDialogs::Alert kind, const char *text)
{
    Host &host = Host::current();
    host.journal().write(
        {{"event", "alert"}, {"kind", kind == UserDialogs::Alert::Error ? "error" : "message"}, {"text", TextOf(text)}});
    if (auto *dialogs = host.userDialogs())
        dialogs->alert(kind, TextOf(text));
}

ASErr ErrorAlert(const char *text)
{
    Alert(UserDialogs::Alert::Error, text);
    return kNoErr;
}

ASErr MessageAlert(const char *text)
{
    Alert(UserDialogs::Alert::Message, text);
    return kNoErr;
}

// A question the script does not answer goes to the person when the host has a window.
AIBoolean YesNoAlert(const char *text)
{
    Host &host = Host::current();
    auto [answer, scripted] = host.answers().yesNo();
    if (!scripted && host.userDialogs())
        answer = host.userDialogs()->yesNo(TextOf(text));
    host.journal().write(
        {{"event", "ask"}, {"kind", "yes-no"}, {"text", TextOf(text)}, {"answer", answer}, {"scripted", scripted}});
    return answer;
}

// A file or folder question: the script's or the person's answer, journaled; 'STOP' for a cancel.
ASErr AnswerPath(const char *kind, nlohmann::json question, std::pair<std::optional<std::string>, bool> answer,
                 SPPlatformFileReference *out)
{
    question["event"] = "ask";
    question["kind"] = kind;
    question["answer"] = answer.first ? nlohmann::json(*answer.first) : nlohmann::json(nullptr);
    question["scripted"] = answer.second;
    Host::current().journal().write(question);
    if (!answer.first)
        return kAICanceledError;
    return CopyPath(*answer.first, out) ? kNoErr : kSPBadParameterError;
}

ASErr PutFileDialog(const char *title, const char *filter, const char *defaultName,
                    const SPPlatformFileReference *startFolder, SPPlatformFileReference *file)
{
    if (!file)
        return kSPBadParameterError;
    Host &host = Host::current();
    const std::string start = startFolder ? startFolder->path : "";
    nlohmann::json question{{"title", TextOf(title)},
                            {"filter", TextOf(filter)},
                            {"defaultName", TextOf(defaultName)},
                            {"startFolder", start}};
    auto answer = host.answers().putFile();
    if (!answer.second && host.userDialogs())
        answer.first = host.userDialogs()->putFile(TextOf(title), TextOf(filter), TextOf(defaultName), start);
    return AnswerPath("put-file", question, answer, file);
}

ASErr GetDirectoryDialog(const char *title, const SPPlatformFileReference *startFolder, SPPlatformFileReference *folder)
{
    if (!folder)
        return kSPBadParameterError;
    Host &host = Host::current();
    const std::string start = startFolder ? startFolder->path : "";
    nlohmann::json question{{"title", TextOf(title)}, {"startFolder", start}};
    auto answer = host.answers().folder();
    if (!answer.second && host.userDialogs())
        answer.first = host.userDialogs()->folder(TextOf(title), start);
    return AnswerPath("folder", question, answer, folder);
}

ASErr SetProgressText(const char *text)
{
    Host::current().journal().write({{"event", "progress"}, {"text", TextOf(text)}});
    return kNoErr;
}

AIBoolean Cancel()
{
    Host &host = Host::current();
    bool cancel = host.answers().cancelCheck();
    if (cancel)
        host.journal().write({{"event", "cancel"}});
    return cancel;
}

} // namespace

const AIUserSuite kAIUserSuiteTable = {
    TSL_SLOT(ErrorAlert),
    TSL_SLOT(MessageAlert),
    TSL_SLOT(YesNoAlert),
    TSL_SLOT(PutFileDialog),
    TSL_SLOT(GetDirectoryDialog),
    TSL_SLOT(SetProgressText),
    TSL_SLOT(Cancel),
};

} // namespace host::suites
