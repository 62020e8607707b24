// The host's own geometry commands as menu items owned by an internal plug-in, so that plug-ins
// reach them the way they reach any menu item: find the item by name, send its owner "AI Menu" /
// "AI Go". Each command works on the current document's selection and writes its journal entry.
#pragma once

struct SPPlugin;

namespace host {

class Host;

// Adds the internal plug-in and its menu items to the host. Call once per host.
void InstallHostCommands(Host &host);
// Whether the plug-in is that internal one (no plug-in of a bundle).
bool IsHostCommands(const SPPlugin &plugin);

} // namespace host
