// The document reader on any text: it reads a document or refuses it with a DocumentFormatError;
// a document it reads is written in its canonical form, and reading that form back gives the
// same text again (open-then-save is stable). The one-pass reading of the file's text
// (DocumentFromText) gives the same document or the same refusal as the tree reader, and the
// events it reads from the text in memory are those it reads from a stream (as a file is read)
// a few bytes at a time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "JsonEventLog.h"
#include "host/model/DocumentJson.h"
#include "host/model/JsonEvents.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    {
        const std::string whole(data, data + size);
        JsonEventLog inMemory, fromStream;
        std::istringstream in(whole);
        const bool readInMemory = host::model::ReadJsonEvents(whole, inMemory);
        if (host::model::ReadJsonEvents(in, fromStream, 3) != readInMemory || fromStream.events != inMemory.events)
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
