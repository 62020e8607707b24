/*
 * Writes journal entries as single JSON lines and also keeps each entry in memory. It holds at
 * most one pending file failure for the next error alert, and takeFileFailure hands that failure
 * out once and then clears it.
 */
#include "Journal.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace host {

Journal::Journal(const std::filesystem::path &file) : out_(file, std::ios::out | std::ios::trunc)
{
    if (!out_.is_open())
        throw std::runtime_error("cannot write the journal " + file.string() + ": " + std::strerror(errno));
}

void Journal::write(const nlohmann::json &entry)
{
    try {
        // The entry is kept in memory even when no file is open, which is the state the default
        // constructor leaves.
        entries_.push_back(entry);
        if (out_.is_open()) {
            out_ << entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
            out_.flush();
            if (!out_)
                failed_ = true;
        }
    } catch (...) {
        // Any exception, whether from dumping or from allocation, only sets failed_, so callers
        // never see it.
        failed_ = true;
    }
}

void Journal::noteFileFailure(std::string file, std::string reason)
{
    // A plain reason is looked up in the system's catalog because it is taken to be a strerror
    // text.
    std::string shown = Shown(reason, kSystemCatalog);
    fileFailure_ = FileFailure{std::move(file), std::move(reason), std::move(shown)};
}

void Journal::noteFileFailure(std::string file, HostText reason)
{
    fileFailure_ = FileFailure{std::move(file), std::move(reason.english), std::move(reason.shown)};
}

std::optional<Journal::FileFailure> Journal::takeFileFailure()
{
    auto failure = std::move(fileFailure_);
    fileFailure_.reset();
    return failure;
}

nlohmann::json CodeToJson(std::int32_t code)
{
    auto u = std::uint32_t(code);
    std::string text;
    // Reads the bytes from most to least significant. For example, 0x41424344 gives "ABCD", while
    // a single unprintable byte makes the result the plain number.
    for (int shift = 24; shift >= 0; shift -= 8) {
        char c = char((u >> shift) & 0xFF);
        if (!std::isprint(static_cast<unsigned char>(c)))
            return code;
        text += c;
    }
    return text;
}

} // namespace host
