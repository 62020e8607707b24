// Every dialog of both plug-ins as a person meets it, on a display with a window manager: closed
// by its window's close box it leaves the document as it was, as its cancel item does; minimised,
// it comes back; and every number field of every layout shows its value with its unit whole, its
// step buttons whole.
#include "BothPlugins.h"
#include "LayersExample.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "dialog/GenericControls.h"
#include "kit/LayerFiles.h"
#include "tools/commands/ExtractFrame.h"
#include "tools/commands/Taper.h"
#include "tools/plugin/DialogLayouts.h"

namespace {

using commandtest::DialogRun;
using commandtest::DialogStep;
using commandtest::json;

// Runs the toolkit's events for a while, so that what changed is drawn on the screen: an event
// loop of its own, since a yield inside a step does not get the toolkit to paint.
void Settle(int milliseconds = 300)
{
    wxGUIEventLoop loop;
    wxTimer end;
    end.Bind(wxEVT_TIMER, [&](wxTimerEvent &) { loop.Exit(); });
    end.StartOnce(milliseconds);
    loop.Run();
}

// A click on the close box of the dialog's window, which the window manager draws at the right
// end of the title bar above the dialog.
DialogStep CloseBox()
{
    return [](WxADMDialog &dialog) {
        Settle();
        const wxRect frame = dialog.GetScreenRect();
        const wxPoint client = dialog.ClientToScreen(wxPoint(0, 0));
        wxUIActionSimulator person;
        person.MouseMove(frame.GetRight() - 9, (frame.GetTop() + client.y) / 2);
        person.MouseClick();
        // The click reaches the dialog through the window manager.
        for (int i = 0; i < 300 && dialog.IsModal(); ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
        EXPECT_FALSE(dialog.IsModal()) << "the close box did not close dialog " << dialog.GetId();
    };
}

std::filesystem::path Example(const char *name)
{
    return std::filesystem::path(TSL_SOURCE_DIR) / "examples" / name;
}

class EveryDialog : public layerstest::BothPlugins {
protected:
    void TearDown() override
    {
        BothPlugins::TearDown();
        unsetenv(kFixedTimeVariable);
    }

    void OpenFile(const std::filesystem::path &file)
    {
        StartBoth();
        host_->openDocument(file);
    }
};

constexpr ASInt32 kOutlineDialogId = 16052, kOutputButton = 18, kPdfTypeDialogId = 16055;

// Each dialog, opened as a person opens it and closed by its close box: the document is as it
// was before, whatever the dialog had done to it while it was open.
TEST_F(EveryDialog, ClosedByItsCloseBoxLeavesTheDocumentAsItWas)
{
    setenv(kFixedTimeVariable, "140509", 1);
    struct Case {
        const char *what;
        const char *document;
        const char *item; // none: the layered-output plug-in's about box
        std::vector<DialogRun> dialogs;
        const char *answer = nullptr; // the output's save dialog
    };
    const std::vector<Case> cases = {
        {"about box", "label.tdoc.json", "Tessaline About", {{16050, {CloseBox()}}}},
        {"frame extraction", "sticker.tdoc.json", "Tessaline Outline", {{16077, {CloseBox()}}}},
        {"settings", "label.tdoc.json", "Tessaline Plyweave#2", {{16062, {CloseBox()}}}},
        {"white and black layers", "layers.tdoc.json", "Tessaline Plyweave", {{16062, {CloseBox()}}}},
        {"2.5D output", "label-relief.tdoc.json", "Tessaline 2.5D Tsl Output", {{16079, {CloseBox()}}}},
        {"braille output", "braille.tdoc.json", "Tessaline Braille", {{16089, {CloseBox()}}}},
        {"taper", "taper.tdoc.json", "Tessaline Taper", {{16086, {CloseBox()}}}},
        {"watermark", "Mug.tdoc.json", "Tessaline Watermark", {{16088, {CloseBox()}}}},
        {"layered output", "layers.tdoc.json", "Tessaline Lamina", {{kOutlineDialogId, {CloseBox()}}}},
        {"layered output's PDF type", "layers.tdoc.json", "Tessaline Lamina",
         {{kOutlineDialogId, {commandtest::Press(kOutputButton)}}, {kPdfTypeDialogId, {CloseBox()}}}, "layers.pdf"},
        {"layered output's about box", "layers.tdoc.json", nullptr, {{16054, {CloseBox()}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        OpenFile(Example(c.document));
        if (c.answer)
            AnswerSaveDialog({(dir_ / c.answer).string()});
        if (c.item)
            Run(c.item, c.dialogs);
        else
            Drive([&] { EXPECT_EQ(host_->about(Layered()), kNoErr); }, c.dialogs);
        EXPECT_TRUE(Unchanged());
        host_->shutdownAll();
        host_.reset();
    }
}

int Lightness(const wxImage &image, int x, int y)
{
    return (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y)) / 3;
}

// A dialog minimised by the window manager's button comes back at once: out of sight, it would
// leave the host waiting for it with no way to reach it.
TEST_F(EveryDialog, AMinimisedDialogComesBack)
{
    OpenFile(Example("taper.tdoc.json"));
    bool back = false;
    Run("Tessaline Taper", {{16086,
                             {[&](WxADMDialog &d) {
                                  Settle();
                                  d.Iconize(true);
                                  for (int i = 0; i < 100 && !back; ++i) {
                                      wxTheApp->Yield(true);
                                      wxMilliSleep(20);
                                      back = i > 10 && !d.IsIconized() && d.IsShownOnScreen();
                                  }
                              },
                              commandtest::Press(2)}}});
    EXPECT_TRUE(back);
}

// The ink of a text: the first and last columns, inside the inset, with a pixel much darker than
// the ground (the row below the top edge: a frame's first row is its edge).
std::pair<int, int> InkColumns(const wxImage &image, int inset)
{
    const int ground = Lightness(image, image.GetWidth() / 2, std::min(1, image.GetHeight() - 1));
    int first = -1, last = -1;
    for (int x = inset; x < image.GetWidth() - inset; ++x)
        for (int y = inset; y < image.GetHeight() - inset; ++y)
            if (Lightness(image, x, y) < ground - 60) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

wxImage OnScreen(const wxWindow *window)
{
    const wxRect rect = window->GetScreenRect();
    wxScreenDC screen;
    wxBitmap shot(rect.width, rect.height);
    {
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    return shot.ConvertToImage();
}

// How wide the text's ink is in the font, drawn whole.
int InkWidth(const wxString &text, const wxFont &font)
{
    wxBitmap bitmap(400, 60);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        memory.SetFont(font);
        memory.SetTextForeground(*wxBLACK);
        memory.DrawText(text, 10, 10);
    }
    auto [first, last] = InkColumns(bitmap.ConvertToImage(), 0);
    return first < 0 ? 0 : last - first + 1;
}

// How each layout with number fields is opened.
struct Opening {
    DialogID layout;
    const char *document;
    const char *item;
};
void PrintTo(const Opening &opening, std::ostream *out)
{
    *out << "layout " << opening.layout;
}
const Opening kOpenings[] = {
    {kExtractFrameLayout, "sticker.tdoc.json", "Tessaline Outline"},
    {kTaperLayout, "taper.tdoc.json", "Tessaline Taper"},
};

// The number fields of a layout, in table order.
std::vector<const DialogItemLayout *> NumberFields(const DialogTableRow &dialog)
{
    std::vector<const DialogItemLayout *> fields;
    for (const DialogItemLayout *row = dialog.items; row->itemNumber != kEndOfLayout; ++row)
        if (std::string(row->itemType) == item_type::spinedit)
            fields.push_back(row);
    return fields;
}

TEST(EveryLayout, WithNumberFieldsIsOpenedByTheFieldTest)
{
    for (const DialogTableRow &dialog : DialogTable()) {
        if (NumberFields(dialog).empty())
            continue;
        EXPECT_TRUE(std::any_of(std::begin(kOpenings), std::end(kOpenings),
                                [&](const Opening &o) { return o.layout == dialog.layout; }))
            << "layout " << dialog.layout;
    }
}

// Each layout in a process of its own, whose first dialog it is.
class NumberFieldsOfTheLayout : public EveryDialog, public ::testing::WithParamInterface<Opening> {};

// The number fields of a layout, at the layout's sizes, as the dialog opens and with values and
// units a person uses: each value's text fits inside its field, and both step buttons show whole.
TEST_P(NumberFieldsOfTheLayout, ShowTheirValuesWhole)
{
    const Opening &opening = GetParam();
    const DialogTableRow *dialog = FindDialog(opening.layout);
    ASSERT_NE(dialog, nullptr);
    const auto fields = NumberFields(*dialog);
    ASSERT_FALSE(fields.empty());
    struct Sample {
        ADMUnits units;
        float points;
        const char *text;
    };
    const Sample samples[] = {
        {3, 110 * 72 / 25.4f, "110 mm"}, {3, 123.45f * 72 / 25.4f, "123.45 mm"},
        {1, 2.83f, "2.83 pt"},           {1, 123.45f, "123.45 pt"},
        {2, 1.25f * 72, "1.25 in"},      {4, 12.5f * 72 / 2.54f, "12.5 cm"},
    };
    OpenFile(Example(opening.document));
    auto check = [&](WxADMDialog &d) {
        Settle(1000);
        for (const DialogItemLayout *row : fields) {
            SCOPED_TRACE("item " + std::to_string(row->itemNumber));
            WxADMItem *item = d.ADM_GetItem(row->itemNumber);
            ASSERT_NE(item, nullptr);
            auto *spin = dynamic_cast<SpinEdit *>(item->Control());
            ASSERT_NE(spin, nullptr);
            const ADMRect bounds = item->ADM_GetBoundsRect();
            EXPECT_EQ(bounds.right - bounds.left, row->width);
            EXPECT_EQ(bounds.bottom - bounds.top, row->height);
            wxTextCtrl *field = spin->TextField();
            // As the dialog opens: the value's ink shows whole on the screen, inside the field's
            // frame and padding.
            const wxImage shown = OnScreen(field);
            auto [first, last] = InkColumns(shown, SpinEdit::TextInset());
            ASSERT_GE(first, 0) << "no text shows";
            EXPECT_GE(last - first + 1, InkWidth(field->GetValue(), field->GetFont()) - 1) << field->GetValue();
            EXPECT_GE(first, SpinEdit::TextInset());
            EXPECT_LE(last, shown.GetWidth() - SpinEdit::TextInset() - 1);
            // The step buttons lie inside the item, each half showing its arrow.
            StepButtons *buttons = spin->SpinButtons();
            EXPECT_TRUE(wxRect(spin->GetClientSize()).Contains(buttons->GetRect()));
            const wxImage steps = OnScreen(buttons);
            const int half = steps.GetHeight() / 2;
            EXPECT_GE(InkColumns(steps.GetSubImage({0, 0, steps.GetWidth(), half}), 0).first, 0) << "up";
            EXPECT_GE(InkColumns(steps.GetSubImage({0, half, steps.GetWidth(), steps.GetHeight() - half}), 0).first, 0)
                << "down";
            // Values and units a person uses fit the room inside the padding.
            const int room = field->GetClientSize().x - 2 * SpinEdit::TextInset();
            itemsuite::WxSetMinFloatValue(item->ToRef(), -10000);
            itemsuite::WxSetMaxFloatValue(item->ToRef(), 10000);
            for (const Sample &sample : samples) {
                itemsuite::WxSetUnits(item->ToRef(), sample.units);
                itemsuite::WxSetFloatValue(item->ToRef(), sample.points);
                ASSERT_EQ(field->GetValue(), sample.text);
                EXPECT_LE(field->GetTextExtent(sample.text).x, room) << sample.text;
            }
        }
    };
    Run(opening.item, {{dialog->dialogId, {check, commandtest::Press(2)}}});
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, NumberFieldsOfTheLayout, ::testing::ValuesIn(kOpenings),
                         [](const ::testing::TestParamInfo<Opening> &info) {
                             return "Layout" + std::to_string(info.param.layout);
                         });

} // namespace
