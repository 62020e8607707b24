// The host window's own texts in each language the plug-ins ship, as the toolkit shows them: the
// menus and their host items, the host's commands, the status bar and the reasons under the
// host's error alerts. The expected texts come from the catalogs' sources (host/gui/po/*.po) and,
// for the system's error texts, from the system's catalog read by msgunfmt.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include "HostToolkit.h"
#include "host/HostCommands.h"
#include "host/gui/MainWindow.h"
#include "host/gui/Translations.h"
#include "hostapi/AIDocument.h"
#include "hostapi/AIMenu.h"
#include "hostapi/AIUser.h"
#include "host/model/Builder.h"
#include "platform/textencoding/TextEncoding.h"
#include "unit/OutputCheck.h"

namespace fs = std::filesystem;

namespace {

using Catalog = std::map<std::string, std::string>;

// The text of a .po string: its quotes taken off and its escapes read.
std::string Unquoted(const std::string &line)
{
    const std::size_t open = line.find('"'), close = line.rfind('"');
    std::string text;
    for (std::size_t i = open + 1; i < close; ++i) {
        if (line[i] == '\\' && i + 1 < close) {
            const char escaped = line[++i];
            text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
        } else {
            text += line[i];
        }
    }
    return text;
}

// msgid -> msgstr of a .po file, or of msgunfmt's output of a .mo file.
Catalog ReadCatalog(std::istream &in)
{
    Catalog catalog;
    std::string id, str, *field = nullptr;
    auto flush = [&] {
        if (!id.empty())
            catalog[id] = str;
        id.clear();
        str.clear();
        field = nullptr;
    };
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("msgid ", 0) == 0) {
            flush();
            field = &id;
        } else if (line.rfind("msgstr ", 0) == 0) {
            field = &str;
        } else if (line.empty() || line[0] != '"') {
            continue;
        }
        if (field)
            *field += Unquoted(line);
    }
    flush();
    return catalog;
}

// The catalog of a user-interface locale, as the window picks it: the whole locale's when there
// is one ("zh_TW"), else its language's ("ja").
fs::path CatalogOf(const std::string &locale, const std::function<fs::path(const std::string &)> &file)
{
    return fs::exists(file(locale)) ? file(locale) : file(locale.substr(0, locale.find('_')));
}

Catalog HostCatalog(const std::string &locale)
{
    std::ifstream in(CatalogOf(locale, [](const std::string &language) {
        return fs::path(TSL_SOURCE_DIR) / "host/gui/po" / (language + ".po");
    }));
    return ReadCatalog(in);
}

Catalog SystemCatalog(const std::string &locale)
{
    const fs::path mo = CatalogOf(locale, [](const std::string &language) {
        return fs::path("/usr/share/locale") / language / "LC_MESSAGES/libc.mo";
    });
    if (!fs::exists(mo))
        return {};
    std::istringstream text(outputcheck::RunTool({"msgunfmt", "--no-wrap", mo.string()}).output);
    return ReadCatalog(text);
}

// The translation of an English text, or the text itself (English, or a text without one).
std::string In(const Catalog &catalog, const std::string &english)
{
    const auto found = catalog.find(english);
    return found == catalog.end() || found->second.empty() ? english : found->second;
}

// A format's "%s" and "%N$s" filled in, as a translation may reorder them.
std::string Fill(const std::string &format, const std::vector<std::string> &arguments)
{
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 2, "%s") == 0) {
            out += arguments.at(next++);
            ++i;
        } else if (format[i] == '%' && i + 3 < format.size() && format.compare(i + 2, 2, "$s") == 0) {
            out += arguments.at(std::size_t(format[i + 1] - '1'));
            i += 3;
        } else {
            out += format[i];
        }
    }
    return out;
}

std::string Utf8(const wxString &text)
{
    return std::string(text.utf8_str());
}

// Alerts as the window would show them, kept for the test.
class RecordedAlerts : public host::UserDialogs {
public:
    void alert(Alert, const std::string &text, const std::string &detail) override { shown.push_back(text + "|" + detail); }
    bool yesNo(const std::string &) override { return false; }
    std::optional<std::string> putFile(const std::string &, const std::string &, const std::string &,
                                       const std::string &) override
    {
        return std::nullopt;
    }
    std::optional<std::string> folder(const std::string &, const std::string &) override { return std::nullopt; }
    std::vector<std::string> shown;
};

// A plug-in with one command that writes two files.
SPPlugin *gWriter = nullptr;
AIMenuItemHandle gWrite = nullptr;
host::Host *gHost = nullptr;

ASErr WriterMain(const char *caller, const char *, void *message)
{
    if (std::string(caller) == kAIMenuCaller && static_cast<AIMenuMessage *>(message)->menuItem == gWrite) {
        gHost->journal().write({{"write", "/out/label_01.eps"}, {"result", host::CodeToJson(0)}});
        gHost->journal().write({{"write", "/out/label_02.eps"}, {"result", host::CodeToJson(0)}});
    }
    return kNoErr;
}

class HostWindowLanguage : public hosttoolkit::WithToolkit<::testing::TestWithParam<const char *>> {};

TEST_P(HostWindowLanguage, ShowsItsOwnTextsInTheLanguage)
{
    const std::string locale = GetParam();
    const Catalog texts = HostCatalog(locale), system = SystemCatalog(locale);
    auto in = [&](const char *english) { return In(texts, english); };
    ASSERT_TRUE(locale == "en_US" || texts.size() > 40) << "no catalog for " << locale;

    host::HostOptions options;
    options.uiLocale = locale;
    options.prefsFile = fs::path(::testing::TempDir()) / ("language-prefs-" + locale + ".json");
    host::Host host(options);
    gHost = &host;
    host::gui::UseTranslations(locale);
    host::InstallHostCommands(host);
    gWriter = host.addPlugin(WriterMain, "Writer.aip");
    gWriter->started = true;
    gWriter->name = "Writer";
    gWrite = host.menus().addItem(gWriter, "Write", "Object Utilities", "Write", 2);
    host.documents().add(host::model::NewDocument("shown", 2, 100, 100));

    auto *window = new host::gui::MainWindow(host);
    wxMenuBar *bar = window->GetMenuBar();
    std::vector<std::string> menus;
    for (std::size_t i = 0; i < bar->GetMenuCount(); ++i)
        menus.push_back(Utf8(bar->GetMenuLabel(i)));
    EXPECT_EQ(menus, (std::vector<std::string>{in("File"), in("Edit"), in("Object"), in("Help")}));
    const std::pair<int, const char *> items[] = {{wxID_OPEN, "&Open..."}, {wxID_SAVEAS, "Save &As..."},
                                                  {wxID_CLOSE, "&Close"},  {wxID_UNDO, "&Undo"},
                                                  {wxID_EXIT, "&Quit"}};
    for (auto &[id, english] : items) {
        wxMenuItem *entry = bar->FindItem(id);
        ASSERT_NE(entry, nullptr) << english;
        EXPECT_EQ(Utf8(entry->GetItemLabel().BeforeFirst('\t')), in(english));
    }
    wxMenu *object = bar->GetMenu(2);
    std::vector<std::string> commands;
    for (wxMenuItem *entry : object->GetMenuItems())
        if (!entry->IsSeparator())
            commands.push_back(Utf8(entry->GetItemLabel()));
    EXPECT_EQ(commands, (std::vector<std::string>{in("Outline Stroke"), in("Expand Envelope"), "Write"}));
    wxMenuItem *about = bar->GetMenu(3)->FindItemByPosition(0);
    EXPECT_EQ(Utf8(about->GetItemLabel()), in("About &Plug-ins"));

    // The status bar after the command, the files in their folder as the language words it.
    const int write = bar->FindMenuItem(wxString::FromUTF8(in("Object")), "Write");
    ASSERT_NE(write, wxNOT_FOUND);
    wxCommandEvent choose(wxEVT_MENU, write);
    window->ProcessWindowEvent(choose);
    EXPECT_EQ(Utf8(window->GetStatusBar()->GetStatusText()),
              Fill(in("%s wrote %s"), {Fill(in("\u201C%s\u201D"), {"Write"}),
                                       Fill(in("%s in %s"), {"label_01.eps, label_02.eps", "/out"})}));
    if (locale == "ja_JP")
        EXPECT_EQ(Utf8(window->GetStatusBar()->GetStatusText()),
                  "\u300CWrite\u300D\u304C/out \u306E label_01.eps, label_02.eps\u3092\u66F8\u304D\u51FA\u3057\u307E"
                  "\u3057\u305F"); // 「Write」が/out の label_01.eps, label_02.eps を書き出しました
    window->Destroy();

    // The reasons under the host's error alerts: its own and the system's.
    RecordedAlerts alerts;
    host.setUserDialogs(&alerts);
    const void *table = nullptr;
    ASSERT_EQ(host.basicSuite()->AcquireSuite(kAIUserSuite, 1019, &table), kNoErr);
    const auto *user = static_cast<const AIUserSuite *>(table);
    ASSERT_EQ(host.basicSuite()->AcquireSuite(kAIDocumentSuite, 1019, &table), kNoErr);
    const auto *document = static_cast<const AIDocumentSuite *>(table);
    // A Thai letter: no Mac encoding of these languages holds it.
    const std::string unwritable = "/out/\u0E01.eps";
    host.answers().load(nlohmann::json::parse(R"({"putFile": [")" + unwritable + R"("]})"));
    SPPlatformFileReference file{};
    ASSERT_EQ(user->PutFileDialog("Save", "eps", "a.eps", nullptr, &file), kNoErr);
    user->ErrorAlert("name");
    const fs::path missing = fs::path(::testing::TempDir()) / "no-such-folder" / "out.eps";
    std::strcpy(file.path, missing.c_str());
    EXPECT_NE(document->WriteDocument(&file, "Adobe Illustrator EPSF", false), kNoErr);
    user->ErrorAlert("write");
    const std::string encoding = textencoding::IconvName(textencoding::CreateEncoding(
        textencoding::PlatformBaseForLocale(locale), textencoding::kDefaultVariant, textencoding::kDefaultFormat));
    EXPECT_EQ(alerts.shown,
              (std::vector<std::string>{
                  "name|" + unwritable + "\n" +
                      Fill(in("The name cannot be written in the text encoding of the host's language (%s)"), {encoding}),
                  "write|" + missing.string() + "\n" + In(system, "No such file or directory")}));
    if (locale != "en_US")
        EXPECT_NE(In(system, "No such file or directory"), "No such file or directory");
    host.setUserDialogs(nullptr);
    gHost = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Languages, HostWindowLanguage,
                         ::testing::Values("en_US", "fr_FR", "de_DE", "it_IT", "es_ES", "pt_PT", "ru_RU", "ja_JP",
                                           "ko_KR", "zh_CN", "zh_TW"),
                         [](const auto &info) { return std::string(info.param); });

} // namespace
