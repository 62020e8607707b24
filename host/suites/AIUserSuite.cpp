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

ASErr ErrorAlert(const char *text)
{
    Host::current().journal().write({{"event", "alert"}, {"kind", "error"}, {"text", TextOf(text)}});
    return kNoErr;
}

ASErr MessageAlert(const char *text)
{
    Host::current().journal().write({{"event", "alert"}, {"kind", "message"}, {"text", TextOf(text)}});
    return kNoErr;
}

AIBoolean YesNoAlert(const char *text)
{
    Host &host = Host::current();
    auto [answer, scripted] = host.answers().yesNo();
    host.journal().write(
        {{"event", "ask"}, {"kind", "yes-no"}, {"text", TextOf(text)}, {"answer", answer}, {"scripted", scripted}});
    return answer;
}

// A file or folder question: the scripted answer, journaled; 'STOP' for a cancel.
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
    nlohmann::json question{{"title", TextOf(title)},
                            {"filter", TextOf(filter)},
                            {"defaultName", TextOf(defaultName)},
                            {"startFolder", startFolder ? startFolder->path : ""}};
    return AnswerPath("put-file", question, Host::current().answers().putFile(), file);
}

ASErr GetDirectoryDialog(const char *title, const SPPlatformFileReference *startFolder, SPPlatformFileReference *folder)
{
    if (!folder)
        return kSPBadParameterError;
    nlohmann::json question{{"title", TextOf(title)}, {"startFolder", startFolder ? startFolder->path : ""}};
    return AnswerPath("folder", question, Host::current().answers().folder(), folder);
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
