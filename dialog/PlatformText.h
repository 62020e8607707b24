// Texts handed to the layer are UTF-8; texts read back from items leave it in the host's platform
// encoding (the classic Mac encoding of the host's language), through a host Unicode string.
#pragma once

#include <cstddef>
#include <string>

class wxString;

// The text in the platform encoding; empty when that encoding cannot hold it (or the host's
// Unicode string suite is not acquired), so no half-converted bytes reach the plug-in.
std::string ToPlatformText(const wxString &text);

// Copies at most size - 1 bytes of the text, pads the rest of the buffer with zeros and always
// terminates it (a size of 0 writes nothing).
void CopyBounded(const std::string &text, char *buffer, std::size_t size);
