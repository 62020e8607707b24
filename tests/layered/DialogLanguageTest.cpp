// Every menu item and dialog of both plug-ins in each language the plug-ins ship, as the toolkit
// shows them in the host's window: a text the plug-ins take from their language file shows the
// file's text decoded with the file's own encoding, and no text shows a replacement character, a
// control character or a sign that the file does not hold (the marks of bytes decoded with
// another encoding).
#include "BothPlugins.h"
#include "HostToolkit.h"
#include "LanguageTexts.h"

#include <iomanip>
#include <set>
#include <sstream>

#include <wx/app.h>
#include <wx/ctrlsub.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/textentry.h>
#include <wx/tooltip.h>

#include "host/gui/MainWindow.h"
#include "kit/SharedMenu.h"
#include "tools/plugin/Commands.h"
#include "tools/plugin/DialogLayouts.h"
#include "tools/plugin/Launcher.h"

namespace {

using commandtest::DialogRun;
using commandtest::DialogStep;
using languagetexts::ShippedLanguage;
using Texts = std::map<std::string, std::string>;

std::filesystem::path Example(const char *name)
{
    return std::filesystem::path(TSL_SOURCE_DIR) / "examples" / name;
}

std::string Utf8(const wxString &text)
{
    return std::string(text.utf8_str());
}

// The text of a tag as the file holds it, as the toolkit shows it (a line break of the file's text
// as a new line); a tag the file lacks shows as itself, a literal caption as written.
std::string FileText(const Texts &texts, const std::string &caption)
{
    const auto found = texts.find(caption);
    std::string text = found == texts.end() ? caption : found->second;
    std::replace(text.begin(), text.end(), '\r', '\n');
    return text;
}

// Every character of the file's texts.
std::set<wxUniChar::value_type> CharactersOf(const Texts &texts)
{
    std::set<wxUniChar::value_type> characters;
    for (auto &[tag, text] : texts)
        for (wxUniChar c : wxString::FromUTF8(text))
            characters.insert(c.GetValue());
    return characters;
}

// What is wrong with a text shown: a replacement character, a control character, or a sign
// beyond ASCII that the language file does not hold; empty when nothing is.
std::string Fault(const wxString &text, const std::set<wxUniChar::value_type> &characters)
{
    for (wxUniChar c : text) {
        const auto value = c.GetValue();
        std::ostringstream code;
        code << "U+" << std::hex << std::uppercase << std::setw(4) << std::setfill('0') << value;
        if (value == 0xFFFD)
            return "a replacement character";
        if ((value < 0x20 && value != '\n' && value != '\r' && value != '\t') || (value >= 0x7F && value < 0xA0))
            return "the control character " + code.str();
        if (value >= 0x80 && !characters.count(value))
            return code.str() + ", which the language file does not hold";
    }
    return {};
}

// One text the toolkit shows, and where.
struct Shown {
    std::string where;
    wxString text;
};

// Every text a window and the windows inside it show: labels, the values of text fields, the
// entries of lists and pop-ups, tool tips.
void CollectShown(wxWindow *window, const std::string &where, std::vector<Shown> &shown)
{
    if (wxToolTip *tip = window->GetToolTip())
        shown.push_back({where + " tool tip", tip->GetTip()});
    if (auto *entry = dynamic_cast<wxTextEntryBase *>(window))
        shown.push_back({where + " value", entry->GetValue()});
    else if (auto *control = dynamic_cast<wxControl *>(window))
        shown.push_back({where, control->GetLabelText()});
    if (auto *entries = dynamic_cast<wxItemContainerImmutable *>(window))
        for (unsigned i = 0; i < entries->GetCount(); ++i)
            shown.push_back({where + " entry " + std::to_string(i), entries->GetString(i)});
    if (auto *list = dynamic_cast<wxListCtrl *>(window))
        for (long row = 0; row < list->GetItemCount(); ++row)
            for (int column = 0; column < std::max(1, list->GetColumnCount()); ++column)
                shown.push_back({where + " row " + std::to_string(row), list->GetItemText(row, column)});
    for (wxWindow *child : window->GetChildren())
        if (!child->IsTopLevel())
            CollectShown(child, where, shown);
}

// Every text shown free of faults.
void ExpectNoFault(const std::vector<Shown> &shown, const Texts &texts)
{
    const auto characters = CharactersOf(texts);
    for (const Shown &text : shown)
        if (const std::string fault = Fault(text.text, characters); !fault.empty())
            ADD_FAILURE() << text.where << " shows \"" << Utf8(text.text) << "\" with " << fault;
}

// What a control shows of its own text: a text field its value, any other control its label. The
// toolkit breaks a line at a carriage return as at a new line: both count as a new line.
std::string TextOf(wxWindow *control)
{
    wxString text = control->GetLabel();
    if (auto *entry = dynamic_cast<wxTextEntryBase *>(control))
        text = entry->GetValue();
    else if (auto *labelled = dynamic_cast<wxControl *>(control))
        text = labelled->GetLabelText();
    text.Replace("\r\n", "\n");
    text.Replace("\r", "\n");
    return Utf8(text);
}

bool IsCaptionType(std::string_view type)
{
    using namespace item_type;
    return type == push || type == check || type == radio || type == statictext || type == textblock ||
           type == frame;
}

bool IsPictureType(std::string_view type)
{
    using namespace item_type;
    return type == pictureradio || type == picturestatic || type == "ADM Picture Push Button Type";
}

// A dialog as it should show: its title tag ("" for none) and its items' captions, tags or
// literal texts; the items whose texts the command sets itself as the dialog opens.
struct ExpectedDialog {
    const char *titleTag;
    const DialogItemLayout *items; // ends with item number kEndOfLayout
    std::set<int> setByTheCommand;
};

// The layered-output plug-in's dialogs, as its layout tables give them (the items with a caption).
constexpr DialogItemLayout kLayeredEnd{kEndOfLayout, 0, 0, 0, 0, "", "", 0, 0};
const DialogItemLayout kLayeredMainItems[] = {
    {67, 0, 0, 0, 0, item_type::check, "<kPlyweeveDlgTextLightOn>", 0, 0},
    {68, 0, 0, 0, 0, item_type::check, "<kPlyweeveDlgTextMirror>", 0, 0},
    {18, 0, 0, 0, 0, item_type::push, "<kPlyweeveDlgOutputButton>", 0, 0},
    {19, 0, 0, 0, 0, item_type::push, "<kPlyweeveDlgCancelButton>", 0, 0},
    kLayeredEnd,
};
const DialogItemLayout kLayeredAboutItems[] = {
    {1, 0, 0, 0, 0, item_type::push, "OK", 0, 0},
    {6, 0, 0, 0, 0, item_type::statictext, "<kAboutKorvaneURL>", 0, 0},
    {4, 0, 0, 0, 0, item_type::statictext, "Layered output for three- to five-layer print documents.", 0, 0},
    kLayeredEnd,
};
const DialogItemLayout kLayeredPdfTypeItems[] = {
    {87, 0, 0, 0, 0, item_type::push, "OK", 0, 0},
    {88, 0, 0, 0, 0, item_type::push, "Cancel", 0, 0},
    {93, 0, 0, 0, 0, item_type::textblock, "<kPdfSaveDlgTextDefault>", 0, 0},
    {94, 0, 0, 0, 0, item_type::textblock, "<kPdfSaveDlgTextChangeArtboard>", 0, 0},
    kLayeredEnd,
};

// The dialog's title and its items' captions as the toolkit shows them, then every text of the
// dialog free of faults.
void ExpectTheLanguage(WxADMDialog &dialog, const ExpectedDialog &expected, const Texts &texts)
{
    const std::string id = "dialog " + std::to_string(dialog.GetId());
    if (expected.titleTag[0])
        EXPECT_EQ(Utf8(dialog.GetTitle()), FileText(texts, expected.titleTag)) << id << " title";
    for (const DialogItemLayout *row = expected.items; row->itemNumber != kEndOfLayout; ++row) {
        const std::string where = id + " item " + std::to_string(row->itemNumber);
        if (!row->caption[0] || expected.setByTheCommand.count(row->itemNumber))
            continue;
        WxADMItem *item = dialog.ADM_GetItem(row->itemNumber);
        ASSERT_NE(item, nullptr) << where;
        if (IsCaptionType(row->itemType)) {
            EXPECT_EQ(TextOf(item->Control()), FileText(texts, row->caption)) << where;
        } else if (IsPictureType(row->itemType)) {
            wxToolTip *tip = item->Control()->GetToolTip();
            EXPECT_EQ(tip ? Utf8(tip->GetTip()) : std::string(), FileText(texts, row->caption)) << where << " tool tip";
        }
    }
    std::vector<Shown> shown{{id + " title", dialog.GetTitle()}};
    for (wxWindow *child : dialog.GetChildren())
        CollectShown(child, id + " item " + std::to_string(child->GetId()), shown);
    ExpectNoFault(shown, texts);
}

// Every item of a menu and of its submenus, with the submenu's title before each of its items.
void CollectItems(wxMenu *menu, const std::string &path, std::vector<std::pair<std::string, wxString>> &items)
{
    for (wxMenuItem *entry : menu->GetMenuItems()) {
        if (entry->IsSeparator())
            continue;
        items.push_back({path, entry->GetItemLabelText()});
        if (wxMenu *sub = entry->GetSubMenu())
            CollectItems(sub, path + " > " + Utf8(entry->GetItemLabelText()), items);
    }
}

// How a dialog is opened: the document, the menu item (none: the layered-output plug-in's about
// box, from the host's about command), the dialogs passed on the way and the one looked at.
struct Opening {
    const char *what;
    const char *document;
    const char *item;
    std::vector<DialogRun> before;
    ASInt32 dialogId;
    DialogID layout;       // of the tools plug-in; 0: the layered-output plug-in's
    ExpectedDialog layered; // the layered-output plug-in's dialog
    const char *answer = nullptr; // the output's save dialog
};

constexpr ASInt32 kOutlineDialogId = 16052, kOutputButton = 18;

const std::vector<Opening> &Openings()
{
    static const std::vector<Opening> openings = {
        {"about box", "label.tdoc.json", "Tessaline About", {}, 16050, 16, {}},
        {"frame extraction", "sticker.tdoc.json", "Tessaline Outline", {}, 16077, 31, {}},
        {"settings", "label.tdoc.json", "Tessaline Plyweave#2", {}, 16062, 34, {}},
        {"white and black layers", "layers.tdoc.json", "Tessaline Plyweave", {}, 16062, 36, {}},
        {"2.5D output", "label-relief.tdoc.json", "Tessaline 2.5D Tsl Output", {}, 16079, 37, {}},
        {"braille output", "braille.tdoc.json", "Tessaline Braille", {}, 16089, 38, {}},
        {"taper", "taper.tdoc.json", "Tessaline Taper", {}, 16086, 39, {}},
        {"watermark", "Mug.tdoc.json", "Tessaline Watermark", {}, 16088, 40, {}},
        {"layered output", "layers.tdoc.json", "Tessaline Lamina", {}, kOutlineDialogId, 0,
         {"<kPlyweeveDlgCaption>", kLayeredMainItems, {}}},
        {"layered output's PDF type", "layers.tdoc.json", "Tessaline Lamina",
         {{kOutlineDialogId, {commandtest::Press(kOutputButton)}}}, 16055, 0, {"", kLayeredPdfTypeItems, {}},
         "layers.pdf"},
        {"layered output's about box", "layers.tdoc.json", nullptr, {}, 16054, 0,
         {"<kPlyweeveDlgCaption>", kLayeredAboutItems, {}}},
    };
    return openings;
}

// The items each tools layout's command fills in as the dialog opens, over the layout's caption.
const std::map<DialogID, std::set<int>> kSetByTheCommand = {
    {16, {5}}, // the about box's version
};

class DialogLanguage : public hosttoolkit::WithToolkit<layerstest::BothPlugins>,
                       public ::testing::WithParamInterface<ShippedLanguage> {
protected:
    // Floating windows for the plug-ins' panels, as the host's window has them.
    void BeforeStartup() override
    {
        panels_ = host::gui::MakePanelWindows(*host_);
        host_->setPanelWindows(panels_.get());
    }
    // The plug-ins shut down, then the panels' windows go, then the host.
    void Stop()
    {
        host_->shutdownAll();
        host_->setPanelWindows(nullptr);
        panels_.reset();
        host_.reset();
    }
    void TearDown() override
    {
        if (host_)
            Stop();
    }
    std::unique_ptr<host::PanelWindows> panels_;
};

// The plug-ins' menu items in the host's window, each menu opened as a person opens it: every
// command's item shows its text from the language file, and the plug-ins' submenu shows nothing
// else.
TEST_P(DialogLanguage, EveryMenuItemShowsTheLanguageFilesText)
{
    const Texts texts = languagetexts::FileTexts(GetParam());
    StartBoth(GetParam().locale);
    host_->openDocument(Example("layers.tdoc.json"));
    auto *window = new host::gui::MainWindow(*host_);
    wxMenuBar *bar = window->GetMenuBar();
    std::vector<std::pair<std::string, wxString>> items;
    for (std::size_t i = 0; i < bar->GetMenuCount(); ++i) {
        wxMenuEvent open(wxEVT_MENU_OPEN, 0, bar->GetMenu(i));
        window->ProcessWindowEvent(open);
        wxTheApp->Yield(true);
    }
    for (std::size_t i = 0; i < bar->GetMenuCount(); ++i)
        CollectItems(bar->GetMenu(i), Utf8(bar->GetMenuLabelText(i)), items);
    std::set<std::string> expected{FileText(texts, "<kPlyweeveDlgCaption>")};
    for (const ToolsCommand *command : ToolsCommands())
        expected.insert(FileText(texts, command->textTag));
    for (const std::string &text : expected)
        EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](auto &item) { return Utf8(item.second) == text; }))
            << "no menu item shows \"" << text << "\"";
    const auto characters = CharactersOf(texts);
    std::size_t inTheSubmenu = 0;
    for (auto &[path, label] : items) {
        if (path.find(std::string(" > ") + kSharedMenuItemText) == std::string::npos)
            continue;
        ++inTheSubmenu;
        EXPECT_TRUE(expected.count(Utf8(label))) << path << " > " << Utf8(label);
        if (const std::string fault = Fault(label, characters); !fault.empty())
            ADD_FAILURE() << path << " > " << Utf8(label) << " with " << fault;
    }
    EXPECT_GT(inTheSubmenu, 5u);
    window->Destroy();
    wxTheApp->Yield(true);
}

// The launcher panel, as the host shows it once it has started: its title and every button's
// tool tip are the language file's, and no text of it shows a fault.
TEST_P(DialogLanguage, TheLauncherShowsTheLanguageFilesTexts)
{
    const Texts texts = languagetexts::FileTexts(GetParam());
    StartBoth(GetParam().locale);
    wxTheApp->Yield(true);
    wxWindow *frame = nullptr;
    for (wxWindow *window : wxTopLevelWindows)
        if (window != nullptr && window->FindWindow("View"))
            frame = window;
    ASSERT_NE(frame, nullptr) << "no launcher panel";
    EXPECT_EQ(Utf8(frame->GetLabel()), FileText(texts, "<kLauncherDlgCaption>"));
    std::size_t buttons = 0;
    for (const LauncherAction &action : LauncherActions()) {
        wxWindow *button = frame->FindWindow(action.action);
        ASSERT_NE(button, nullptr) << action.action;
        ++buttons;
        EXPECT_EQ(Utf8(button->GetToolTipText()), FileText(texts, action.toolTipTag)) << action.action;
    }
    EXPECT_GT(buttons, 10u);
    std::vector<Shown> shown{{"the launcher's title", frame->GetLabel()}};
    CollectShown(frame, "the launcher", shown);
    ExpectNoFault(shown, texts);
    Stop();
}

// Every dialog of both plug-ins, opened as a person opens it.
TEST_P(DialogLanguage, EveryDialogShowsTheLanguageFilesTexts)
{
    const Texts texts = languagetexts::FileTexts(GetParam());
    for (const Opening &opening : Openings()) {
        SCOPED_TRACE(opening.what);
        StartBoth(GetParam().locale);
        host_->openDocument(Example(opening.document));
        if (opening.answer)
            AnswerSaveDialog({(dir_ / opening.answer).string()});
        ExpectedDialog expected = opening.layered;
        if (opening.layout) {
            const DialogTableRow *row = FindDialog(opening.layout);
            ASSERT_NE(row, nullptr) << opening.layout;
            const auto set = kSetByTheCommand.find(opening.layout);
            expected = {row->titleTag, row->items, set == kSetByTheCommand.end() ? std::set<int>{} : set->second};
        }
        std::vector<DialogRun> dialogs = opening.before;
        dialogs.push_back({opening.dialogId,
                           {[&](WxADMDialog &d) {
                                wxTheApp->Yield(true);
                                ExpectTheLanguage(d, expected, texts);
                            },
                            [](WxADMDialog &d) { d.ADM_EndModal(d.ADM_GetCancelItemID()); }}});
        if (opening.item)
            Run(opening.item, dialogs);
        else
            Drive([&] { EXPECT_EQ(host_->about(Layered()), kNoErr); }, dialogs);
        Stop();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogLanguage, ::testing::ValuesIn(languagetexts::kShippedLanguages),
                         [](const auto &info) { return std::string(info.param.locale); });

// Every layout of the tools plug-in is one the test opens.
TEST(DialogLanguageOpenings, TakeEveryLayoutOfTheToolsPlugin)
{
    for (const DialogTableRow &dialog : DialogTable())
        EXPECT_TRUE(std::any_of(Openings().begin(), Openings().end(),
                                [&](const Opening &o) { return o.layout == dialog.layout; }))
            << "layout " << dialog.layout;
}

} // namespace
