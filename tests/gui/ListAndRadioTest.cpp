// Lists over a combo box and the picture radio button, on controls of a modeless dialog.
#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/dcmemory.h>

#include "DialogHarness.h"
#include "HostSession.h"
#include "dialog/WxADMDialog.h"
#include "dialog/WxADMList.h"
#include "dialog/wxBitmapRadioButton.h"
#include "hostapi/ADMEntry.h"
#include "hostapi/ADMList.h"

using namespace dialogtest;

namespace {

class OnDialog : public testing::Test {
protected:
    void SetUp() override { dialog_ = CreateModeless(16300, nullptr); }
    void TearDown() override
    {
        Dialogs().Destroy(dialog_);
        FlushPendingDeletes();
    }
    wxWindow *window() const { return WxADMDialog::FromRef(dialog_); }
    // As a member, the session is built before SetUp runs and destroyed after TearDown, so the
    // suites exist for the whole life of the dialog.
    HostSession session_; // the host converts texts to the platform encoding
    ADMDialogRef dialog_ = nullptr;
};

// The combo box is owned by the dialog window, and the WxADMList on the stack only wraps it.
TEST_F(OnDialog, ComboFillSelectActiveEntryAndText)
{
    auto *combo = new wxComboBox(window(), 5, "", wxPoint(0, 0), wxSize(200, -1), 0, nullptr, wxCB_READONLY);
    WxADMList list(combo);
    ADMListRef ref = list.ToRef();
    // A newly created entry already reads "dummy" until its text is set.
    ADMEntryRef first = Entries().Create(ref);
    char text[16] = "untouched";
    Entries().GetText(first, text, sizeof text);
    EXPECT_STREQ(text, "dummy");
    Entries().SetText(first, "First");
    ADMEntryRef third = Entries().Create(ref);
    Entries().SetText(third, "Caf\xC3\xA9");
    // Inserting at index 1 places Second between First and the entry made afterwards, so that
    // entry moves to index 2. Index 9 is past the three entries and yields null.
    ADMEntryRef second = Lists().InsertEntry(ref, 1);
    Entries().SetText(second, "Second");
    EXPECT_EQ(Lists().InsertEntry(ref, 9), nullptr) << "index beyond the count";
    EXPECT_EQ(Lists().NumberOfEntries(ref), 3);
    EXPECT_EQ(Entries().GetIndex(third), 2);

    Entries().SetID(first, 7);
    Entries().SetID(third, 7);
    // When two entries share an ID, the lookup returns the later one. ID 0 finds Second, the only
    // entry whose ID was never set.
    EXPECT_EQ(Lists().GetEntry(ref, 7), third) << "the last entry with the number";
    EXPECT_EQ(Lists().GetEntry(ref, 0), second) << "a number never set is 0";
    EXPECT_EQ(Lists().GetEntry(ref, 8), nullptr);

    EXPECT_EQ(Lists().GetActiveEntry(ref), nullptr);
    Entries().Select(second, true);
    EXPECT_EQ(Lists().GetActiveEntry(ref), second);
    EXPECT_TRUE(Entries().IsActive(second));
    EXPECT_TRUE(Entries().IsSelected(second));
    EXPECT_FALSE(Entries().IsSelected(first));
    // For a combo box, the selected count equals the entry count, 3 here, whatever is selected.
    EXPECT_EQ(Lists().NumberOfSelectedEntries(ref), 3) << "a combo box counts its items";

    Entries().GetText(third, text, sizeof text);
    // The é is stored as UTF-8 and comes back as one byte in the platform encoding of the
    // session's host.
    EXPECT_STREQ(text, "Caf\x8E") << "read back in the platform encoding";
    char small[3];
    Entries().GetText(first, small, sizeof small);
    EXPECT_STREQ(small, "Fi") << "cut and terminated";

    // Removing index 0 shifts Second to index 0, which leaves only indices 0 and 1.
    Lists().RemoveEntry(ref, 0);
    EXPECT_EQ(Lists().NumberOfEntries(ref), 2);
    EXPECT_EQ(Lists().IndexEntry(ref, 0), second);
    EXPECT_EQ(Lists().IndexEntry(ref, 2), nullptr);
    Entries().Select(second, false);
    EXPECT_EQ(Lists().GetActiveEntry(ref), nullptr);
    // A null entry gives -1 for both index and ID.
    EXPECT_EQ(Entries().GetIndex(nullptr), -1);
    EXPECT_EQ(Entries().GetID(nullptr), -1);
}

// Inserting B at index 0 moves A to index 1, and A must keep its own text.
TEST_F(OnDialog, PopupMenuEntriesKeepTheirItemsWhenOthersAreInserted)
{
    WxADMList *menu = WxADMList::CreatePopupMenu();
    ADMListRef ref = menu->ToRef();
    ADMEntryRef a = Entries().Create(ref);
    Entries().SetText(a, "A");
    ADMEntryRef b = Lists().InsertEntry(ref, 0);
    Entries().SetText(b, "B");
    char text[8] = {};
    Entries().GetText(a, text, sizeof text);
    EXPECT_STREQ(text, "A");
    EXPECT_EQ(Entries().GetIndex(a), 1);
    Entries().MakeSeparator(b, false);
    EXPECT_EQ(Lists().NumberOfEntries(ref), 2);
    EXPECT_EQ(Lists().NumberOfSelectedEntries(ref), 0);
    // The rect is filled with non-zero values first, so a right edge of 0 shows the call overwrote
    // it.
    ADMRect rect{1, 2, 3, 4};
    Lists().GetEntryTextRect(ref, &rect);
    EXPECT_EQ(rect.right, 0);
    EXPECT_EQ(Lists().GetItem(ref), nullptr);
    WxADMList::DestroyPopupMenu(menu);
}


wxColour Pixel(const wxImage &image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// The 31×31 button has only a selected picture, a 20×20 red image.
TEST_F(OnDialog, PictureRadioButtonPaintsAndAClickSelects)
{
    auto *button = new wxBitmapRadioButton(window(), 9, "never drawn", wxPoint(0, 0), wxSize(31, 31));
    wxImage picture(20, 20);
    picture.SetRGB(wxRect(0, 0, 20, 20), 255, 0, 0);
    button->SetBitmapSelected(wxBitmap(picture));

    int clicks = 0;
    bool valueSeen = false;
    button->Bind(wxEVT_CHECKBOX, [&](wxCommandEvent &event) {
        ++clicks;
        valueSeen = button->GetValue();
        event.Skip();
    });
    // Two full press-and-release pairs are sent at the button's centre. The second arrives while
    // the button is already selected.
    for (int i = 0; i < 2; ++i)
        for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent mouse(type);
            mouse.SetPosition(wxPoint(10, 10));
            mouse.SetEventObject(button);
            button->HandleWindowEvent(mouse);
        }
    EXPECT_EQ(clicks, 2) << "a selected button still delivers the click";
    EXPECT_TRUE(valueSeen);
    EXPECT_TRUE(button->GetValue());

    // The button paints into a memory bitmap over a background of 240 grey, which is then read
    // back pixel by pixel.
    const auto paint = [&] {
        wxBitmap surface(31, 31, wxBITMAP_SCREEN_DEPTH);
        wxMemoryDC dc(surface);
        dc.SetBackground(wxBrush(wxColour(240, 240, 240)));
        button->PaintOn(dc, wxSize(31, 31));
        dc.SelectObject(wxNullBitmap);
        return surface.ConvertToImage();
    };
    wxImage selected = paint();
    // The 20×20 picture is centred in 31×31, starting at (5, 5), so it covers through (24, 24).
    // The pixel at (3, 15) lies in the frame around it.
    EXPECT_EQ(Pixel(selected, 5, 5), wxColour(255, 0, 0)) << "picture at (5, 5)";
    EXPECT_EQ(Pixel(selected, 24, 24), wxColour(255, 0, 0));
    EXPECT_EQ(Pixel(selected, 3, 15), wxColour(128, 128, 128)) << "frame filled when selected";

    button->Disable();
    wxImage disabled = paint();
    // With no disabled picture, the centre shows 160 grey instead of red.
    EXPECT_EQ(Pixel(disabled, 15, 15), wxColour(160, 160, 160)) << "no disabled picture: only the frame";
    button->Enable();
    button->SetValue(false);
    wxImage normal = paint();
    // An unselected button with no normal picture leaves the centre showing the background.
    EXPECT_EQ(Pixel(normal, 15, 15), wxColour(240, 240, 240)) << "not selected, no normal picture";
}

} // namespace
