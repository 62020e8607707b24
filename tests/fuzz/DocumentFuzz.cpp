// The document reader on any text: the host's own reading of a file's text (DocumentFromText)
// takes every input and reads a document or refuses it with a DocumentFormatError; a document it
// reads is written in its canonical form, and reading that form back gives the same text again
// (open-then-save is stable). Where the tree parser takes the text too, the tree reader gives
// the same document or the same refusal. The events the event reader reads from the text in
// memory are those it reads from a stream (as a file is read) a few bytes at a time.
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
    // Every input goes through the host's own reader, whatever the tree parser makes of it.
    std::string streamed;
    try {
        streamed = host::model::DocumentText(host::model::DocumentFromText(std::string(data, data + size)));
    } catch (const host::model::DocumentFormatError &e) {
        streamed = std::string("refused: ") + e.what();
    }
    const nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false);
    if (!j.is_discarded()) {
        std::string text;
        try {
            text = host::model::DocumentText(host::model::FromJson(j));
        } catch (const host::model::DocumentFormatError &e) {
            text = std::string("refused: ") + e.what();
        }
        if (streamed != text)
            std::abort();
    }
    if (streamed.rfind("refused: ", 0) == 0)
        return 0;
    const std::string again = host::model::DocumentText(host::model::DocumentFromText(streamed));
    if (again != streamed)
        std::abort();
    return 0;
}
