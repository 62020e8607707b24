#include "Translations.h"

#include <filesystem>

#include <wx/translation.h>

#include "host/HostTexts.h"

namespace host::gui {
namespace {

// The system's catalogs (the error texts of the C library) lie in the system's locale folder.
constexpr const char *kSystemCatalogFolder = "/usr/share/locale";

// share/locale beside the program's bin/ folder, where the build puts the host's catalogs.
std::filesystem::path HostCatalogFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return program.parent_path().parent_path() / "share" / "locale";
}

std::string Translate(const std::string &text, const char *catalog)
{
    return wxGetTranslation(wxString::FromUTF8(text), catalog).utf8_string();
}

} // namespace

void UseTranslations(const std::string &uiLocale)
{
    // An empty language would make the toolkit take the environment's.
    if (uiLocale.empty())
        return;
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(wxString::FromUTF8(HostCatalogFolder().string()));
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(kSystemCatalogFolder);
    auto *translations = new wxTranslations;
    translations->SetLanguage(wxString::FromUTF8(uiLocale));
    wxTranslations::Set(translations);
    translations->AddCatalog(kHostCatalog);
    translations->AddCatalog(kSystemCatalog);
    SetTranslator(Translate);
}

wxString Tr(const char *english)
{
    return wxGetTranslation(wxString::FromUTF8(english), kHostCatalog);
}

wxString Tr(const char *english, std::initializer_list<wxString> arguments)
{
    std::vector<std::string> values;
    for (const wxString &argument : arguments)
        values.push_back(argument.utf8_string());
    return wxString::FromUTF8(FilledIn(Tr(english).utf8_string(), values));
}

} // namespace host::gui
