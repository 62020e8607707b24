#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"
#include "platform/textencoding/TextEncoding.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIUserSuite};

std::string TextOf(const char *text)
{
    return text ? text : "";
}

// Journaled, then shown to the person when the host has a window. An error alert that follows a
// failed file operation of the host names the file and the system's reason under the plug-in's
// own text (which stays as it is): the plug-in knows only a code.
void Alert(UserDialogs::Alert kind, const char *text)
{
    Host &host = Host::current();
    nlohmann::json entry{
        {"event", "alert"}, {"kind", kind == UserDialogs::Alert::Error ? "error" : "message"}, {"text", TextOf(text)}};
    std::string detail;
    if (kind == UserDialogs::Alert::Error)
        if (auto failure = host.journal().takeFileFailure()) {
            entry["file"] = failure->file;
            entry["reason"] = failure->reason;
            detail = failure->file + "\n" + failure->shownReason;
        }
    host.journal().write(entry);
    if (auto *dialogs = host.userDialogs())
        dialogs->alert(kind, TextOf(text), detail);
}

// The host's platform encoding (that of its user-interface language), in which the plug-ins
// hold the paths they are given.
textencoding::Encoding PlatformEncoding()
{
    return textencoding::CreateEncoding(textencoding::PlatformBaseForLocale(Host::current().options().uiLocale),
                                        textencoding::kDefaultVariant, textencoding::kDefaultFormat);
}

// Copies the chosen path into the file reference; false when it does not fit. A path the
// plug-in may not be able to use is remembered for the error alert that may follow: one too long
// for a file reference, one with a character the host's platform encoding lacks, and one whose
// folder leaves too little room for the names of the files made in it (a file name may have 255
// bytes).
bool PathFits(const std::string &path, SPPlatformFileReference *out)
{
    Journal &journal = Host::current().journal();
    const std::size_t capacity = sizeof out->path - 1;
    if (!CopyPath(path, out)) {
        journal.noteFileFailure(
            path, Formatted(N_("The path is longer than the %s bytes a file reference holds"), {std::to_string(capacity)}));
        return false;
    }
    const textencoding::Encoding platform = PlatformEncoding();
    const textencoding::Encoding utf8 = textencoding::CreateEncoding(
        textencoding::kUnicodeDefault, textencoding::kDefaultVariant, textencoding::kUTF8Format);
    const char *name = textencoding::IconvName(platform);
    const std::string encoding = name ? name : "";
    std::string converted;
    if (textencoding::ConvertString(path, utf8, platform, &converted) != textencoding::kNoError) {
        journal.noteFileFailure(
            path, Formatted(N_("The name cannot be written in the text encoding of the host's language (%s)"), {encoding}));
        return true;
    }
    constexpr std::size_t kLongestFileName = 255;
    const std::size_t folder = converted.rfind('/') == std::string::npos ? 0 : converted.rfind('/');
    if (folder + 1 + kLongestFileName > capacity)
        journal.noteFileFailure(path, Formatted(N_("The path is %s bytes long in the text encoding of the host's "
                                                   "language (%s): a name made in its folder may not fit the %s "
                                                   "bytes of a file reference"),
                                                {std::to_string(converted.size()), encoding, std::to_string(capacity)}));
    return true;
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
    return PathFits(*answer.first, out) ? kNoErr : kSPBadParameterError;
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
