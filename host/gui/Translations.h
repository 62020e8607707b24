// The window's own texts in the host's user-interface language (--ui-locale): gettext catalogs
// built from host/gui/po/ into share/locale/<language>/LC_MESSAGES/plughost.mo beside the
// program's bin/ folder, read by the toolkit's translations, and the system's catalog of its
// error texts for the reasons under the host's alerts. A language without a catalog (English)
// shows the texts as they are written.
#pragma once

#include <initializer_list>
#include <string>

#include <wx/string.h>

namespace host::gui {

// Loads the catalogs of the language ("ja_JP": ja_JP, else ja) and hands the host library its
// translator. Call once the toolkit has started.
void UseTranslations(const std::string &uiLocale);

// The window's text, written in English (UTF-8), in the user-interface language.
wxString Tr(const char *english);
// The same for a format: its "%s" (or "%N$s") filled in with the arguments (host::FilledIn).
wxString Tr(const char *english, std::initializer_list<wxString> arguments);

} // namespace host::gui
