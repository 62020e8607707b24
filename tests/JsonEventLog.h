#pragma once

// Every event a JSON SAX handler is handed, one entry each, numbers with their kind and every bit
// of their value: for holding one JSON reader's events to another's.
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class JsonEventLog : public nlohmann::json_sax<nlohmann::json> {
public:
    // Refuses the event after the first refuseAt ones (the reader must then stop).
    explicit JsonEventLog(std::size_t refuseAt = std::numeric_limits<std::size_t>::max()) : refuseAt_(refuseAt) {}

    bool null() override { return note("null"); }
    bool boolean(bool v) override { return note(v ? "true" : "false"); }
    bool number_integer(number_integer_t v) override { return note("int " + std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) override { return note("unsigned " + std::to_string(v)); }
    bool number_float(number_float_t v, const string_t &text) override
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return note("float " + std::to_string(bits) + " " + text);
    }
    bool string(string_t &v) override { return note("string " + nlohmann::json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)); }
    bool binary(binary_t &) override { return note("binary"); }
    bool start_object(std::size_t n) override { return note("{" + std::to_string(n)); }
    bool key(string_t &k) override { return note("key " + nlohmann::json(k).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)); }
    bool end_object() override { return note("}"); }
    bool start_array(std::size_t n) override { return note("[" + std::to_string(n)); }
    bool end_array() override { return note("]"); }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override { return false; }

    std::vector<std::string> events;

private:
    bool note(std::string event)
    {
        events.push_back(std::move(event));
        return events.size() <= refuseAt_;
    }
    std::size_t refuseAt_;
};
