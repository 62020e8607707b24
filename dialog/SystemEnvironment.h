// What the dialog layer reads of the system: the client display area and the appearance. Tests
// replace either one, so any display area and both appearances can be checked in one process.
#pragma once

#include <optional>

#include <wx/gdicmn.h>

namespace wxsystem {

// The display's area less the desktop's panels (x, y, width, height).
wxRect ClientDisplayArea();
// Whether the system shows its dark appearance now.
bool AppearanceIsDark();

// From now on the functions above report these instead of the toolkit's answer; an empty
// value gives the toolkit's answer back.
void ReplaceDisplayArea(std::optional<wxRect> area);
void ReplaceAppearance(std::optional<bool> dark);

} // namespace wxsystem
