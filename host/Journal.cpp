#include "Journal.h"

#include <cctype>

namespace host {

Journal::Journal(const std::filesystem::path &file) : out_(file, std::ios::out | std::ios::trunc)
{
}

void Journal::write(const nlohmann::json &entry)
{
    entries_.push_back(entry);
    if (out_.is_open()) {
        out_ << entry.dump() << '\n';
        out_.flush();
    }
}

nlohmann::json CodeToJson(std::int32_t code)
{
    auto u = std::uint32_t(code);
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        char c = char((u >> shift) & 0xFF);
        if (!std::isprint(static_cast<unsigned char>(c)))
            return code;
        text += c;
    }
    return text;
}

} // namespace host
