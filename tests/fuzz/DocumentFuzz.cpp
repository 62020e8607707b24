// The document reader on any text: it reads a document or refuses it with a DocumentFormatError;
// a document it reads is written in its canonical form, and reading that form back gives the
// same text again (open-then-save is stable). The one-pass reading of the file's text
// (DocumentFromText) gives the same document or the same refusal as the tree reader, and the
// events it reads from the text in memory are those it reads from a stream (as a file is read)
// a few bytes at a time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "host/model/DocumentJson.h"
#include "host/model/JsonEvents.h"

namespace {

// Every event in one text, numbers with every bit of their value.
class Events : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return note("n"); }
    bool boolean(bool v) override { return note(v ? "t" : "f"); }
    bool number_integer(number_integer_t v) override { return note("i" + std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) override { return note("u" + std::to_string(v)); }
    bool number_float(number_float_t v, const string_t &text) override
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return note("d" + std::to_string(bits) + text);
    }
    bool string(string_t &v) override { return note("s" + v); }
    bool binary(binary_t &) override { return note("b"); }
    bool start_object(std::size_t) override { return note("{"); }
    bool key(string_t &k) override { return note("k" + k); }
    bool end_object() override { return note("}"); }
    bool start_array(std::size_t) override { return note("["); }
    bool end_array() override { return note("]"); }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override { return false; }

    std::string all;

private:
    bool note(const std::string &event)
    {
        all += event;
        all += '\0';
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    {
        const std::string whole(data, data + size);
        Events inMemory, fromStream;
        std::istringstream in(whole);
        const bool readInMemory = host::model::ReadJsonEvents(whole, inMemory);
        if (host::model::ReadJsonEvents(in, fromStream, 3) != readInMemory || fromStream.all != inMemory.all)
            std::abort();
    }
    const nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false);
    if (j.is_discarded())
        return 0;
    std::string text;
    try {
        text = host::model::DocumentText(host::model::FromJson(j));
    } catch (const host::model::DocumentFormatError &e) {
        text = std::string("refused: ") + e.what();
    }
    std::string streamed;
    try {
        streamed = host::model::DocumentText(host::model::DocumentFromText(std::string(data, data + size)));
    } catch (const host::model::DocumentFormatError &e) {
        streamed = std::string("refused: ") + e.what();
    }
    if (streamed != text)
        std::abort();
    if (text.rfind("refused: ", 0) == 0)
        return 0;
    const std::string again = host::model::DocumentText(host::model::FromJson(nlohmann::json::parse(text)));
    if (again != text)
        std::abort();
    return 0;
}
