#pragma once

#include <cstddef>
#include <iosfwd>
#include <string_view>

#include <nlohmann/json.hpp>

namespace host::model {

// Reads a JSON text and hands its values to a SAX handler, event for event and value for value as
// nlohmann::json::sax_parse hands them for the same text, several times faster: the text is
// scanned in place, keys and strings are built in one reused buffer, numbers are converted with
// std::from_chars.
//
// Returns true when the whole text was read and the handler took every event. Returns false,
// having stopped, where the handler refused an event and wherever the text is not a JSON text as
// this reader takes it: a syntax error, a byte-order mark, an integer beyond 64 bits or a number
// whose double is out of range (which nlohmann reads otherwise). The handler's parse_error is not
// called: a caller that needs the error reads the text again with nlohmann's parser, which names
// it. Exceptions thrown by the handler pass through.
bool ReadJsonEvents(std::string_view text, nlohmann::json_sax<nlohmann::json> &handler);
// The same for a text read from the stream as the reading goes on, chunk bytes at a time, without
// holding it whole. False also when the stream could not be read to its end.
bool ReadJsonEvents(std::istream &in, nlohmann::json_sax<nlohmann::json> &handler, std::size_t chunk = std::size_t(1) << 20);

} // namespace host::model
