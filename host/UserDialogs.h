// The host's own alerts and choosers as a person sees them. The host's window system provides
// them while it runs (gui/); without it the host answers from its script alone (UserAnswers).
#pragma once

#include <optional>
#include <string>

namespace host {

class UserDialogs {
public:
    enum class Alert { Error, Message };

    virtual ~UserDialogs() = default;
    // detail, when not empty, is shown under the text (the file and the reason of a failure).
    virtual void alert(Alert kind, const std::string &text, const std::string &detail = {}) = 0;
    // True for yes.
    virtual bool yesNo(const std::string &text) = 0;
    // The chosen path, or none when the person cancels. filter lists extensions ("eps;pdf") or is
    // empty; startFolder is a folder, or a file whose folder is meant, or empty.
    virtual std::optional<std::string> putFile(const std::string &title, const std::string &filter,
                                               const std::string &defaultName, const std::string &startFolder) = 0;
    virtual std::optional<std::string> folder(const std::string &title, const std::string &startFolder) = 0;
};

} // namespace host
