// Values, units and texts of items: what a plug-in sets shows as the user sees it, and what a
// user types reads back in points, in the host's platform encoding.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/scrolbar.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/tglbtn.h>

#include "DialogHarness.h"
#include "ItemFixture.h"
#include "dialog/GenericControls.h"
#include "dialog/WxADMItem.h"
#include "PluginUnderTest.h"

using namespace dialogtest;

namespace {

using ValuesTest = ItemsTest;

struct ShowCase {
    ADMUnits units;
    ASInt32 precision;
    float points;
    const char *text;
};

// Each case gives a unit code, a precision and a value in points. 72 pt is one inch, so it shows
// as 25.4 mm or 2.54 cm, and 36 pt shows as 0.5 in. The readback is checked within 0.02 pt, since
// the shown text is rounded to the precision.
TEST_F(ValuesTest, NumericItemsShowTheValueInTheirUnit)
{
    const std::vector<ShowCase> cases = {
        {3, 2, 72, "25.4 mm"}, {3, 2, 28.346457f, "10 mm"}, {3, 2, 2.834645f, "1 mm"},
        {2, 3, 36, "0.5 in"},  {1, 2, 12.5f, "12.5 pt"},     {4, 2, 72, "2.54 cm"},
    };
    // One item per type is reused across all cases, so each case must fully override the units and
    // precision left by the one before.
    for (const char *type : {"ADM Text Edit Type", "ADM Spin Edit Type"}) {
        ADMItemRef item = Add(type, 30);
        for (const ShowCase &c : cases) {
            SCOPED_TRACE(std::string(type) + " " + c.text);
            Items().SetUnits(item, c.units);
            Items().SetPrecision(item, c.precision);
            Items().SetFloatValue(item, c.points);
            EXPECT_EQ(Text(item), c.text);
            EXPECT_NEAR(Items().GetFloatValue(item), c.points, 0.02);
        }
        Items().Destroy(item);
    }
}

// With limits 0 and 10, a value of 12 shows as 10 and -3 shows as 0.
TEST_F(ValuesTest, ValuesAreClampedToTheLimits)
{
    ADMItemRef item = Add("ADM Text Edit Type", 31);
    Items().SetMinFloatValue(item, 0);
    Items().SetMaxFloatValue(item, 10);
    Items().SetFloatValue(item, 12);
    EXPECT_EQ(Text(item), "10 pt");
    Items().SetFloatValue(item, -3);
    EXPECT_EQ(Text(item), "0 pt");
    // The stored minimum stays 20, as GetMinIntValue shows, but clamping still caps 5 at the
    // maximum of 10.
    Items().SetMinIntValue(item, 20); // minimum above maximum: the maximum wins
    Items().SetFloatValue(item, 5);
    EXPECT_EQ(Text(item), "10 pt");
    EXPECT_EQ(Items().GetMinIntValue(item), 20);
    // The integer maximum is truncated, 7.9 to 7, while the float maximum keeps 7.9.
    Items().SetMaxFloatValue(item, 7.9f);
    EXPECT_EQ(Items().GetMaxIntValue(item), 7);
    EXPECT_FLOAT_EQ(Items().GetMaxFloatValue(item), 7.9f);
}

// Changing the unit re-reads the value from the shown text: 28.346457 pt shows as "10 mm", which
// becomes "1 cm".
TEST_F(ValuesTest, SwitchingUnitsReadsTheShownText)
{
    ADMItemRef item = Add("ADM Text Edit Type", 32);
    Items().SetUnits(item, 3);
    Items().SetFloatValue(item, 28.346457f);
    EXPECT_EQ(Text(item), "10 mm");
    Items().SetUnits(item, 4);
    EXPECT_EQ(Text(item), "1 cm");
    EXPECT_EQ(Items().GetUnits(item), 4);
    // A bare number is read in the new unit.
    Items().SetText(item, "10");
    // Setting the same unit again still re-reads the text, so the bare "10" now counts as
    // centimetres.
    Items().SetUnits(item, 4);
    EXPECT_EQ(Text(item), "10 cm");
    Items().SetPrecision(item, 0);
    EXPECT_EQ(Items().GetPrecision(item), 0);
}

// Unit 3 is millimetres. "3 cm" overrides it and gives 85.03937 pt. A bare "2" falls back to the
// item's unit: 2 mm is 5.669291 pt.
TEST_F(ValuesTest, TypedUnitsOverrideTheItemsUnit)
{
    for (const char *type : {"ADM Text Edit Type", "ADM Text Edit Popup Type"}) {
        SCOPED_TRACE(type);
        ADMItemRef item = Add(type, 33);
        Items().SetUnits(item, 3);
        Items().SetText(item, "3 cm");
        EXPECT_NEAR(Items().GetFloatValue(item), 85.03937, 1e-4);
        Items().SetText(item, "2");
        EXPECT_NEAR(Items().GetFloatValue(item), 5.669291, 1e-5);
        Items().Destroy(item);
    }
}

// A new slider's control starts at 254. After that the wx integer range is checked. A float
// maximum of 9.5 gives a control maximum of 10, while a value of 5.7 lands on 5 and reads back as
// 5.
TEST_F(ValuesTest, SlidersAndScrollBarsRound)
{
    ADMItemRef slider = Add("ADM Slider Type", 34);
    auto *sliderControl = static_cast<wxSlider *>(ControlOf(slider));
    EXPECT_EQ(sliderControl->GetValue(), 254);
    Items().SetMinFloatValue(slider, 0);
    Items().SetMaxFloatValue(slider, 9.5f);
    EXPECT_EQ(sliderControl->GetMax(), 10);
    Items().SetFloatValue(slider, 9.5f);
    EXPECT_EQ(sliderControl->GetValue(), 10);
    Items().SetFloatValue(slider, 5.7f);
    EXPECT_EQ(sliderControl->GetValue(), 5);
    EXPECT_FLOAT_EQ(Items().GetFloatValue(slider), 5);
    Items().SetIntValue(slider, 3);
    EXPECT_EQ(Items().GetIntValue(slider), 3);

    // For the scroll bar, a fractional maximum of 10.5 gives a range of 11 with a thumb of 1,
    // where a whole maximum of 10 keeps a thumb of 0. A large increment of 4.7 becomes a page of 4
    // without changing the range.
    ADMItemRef bar = Add("ADM Scrollbar Type", 35, {0, 0, 16, 100});
    auto *barControl = static_cast<wxScrollBar *>(ControlOf(bar));
    Items().SetMaxFloatValue(bar, 10);
    EXPECT_EQ(barControl->GetRange(), 10);
    EXPECT_EQ(barControl->GetThumbSize(), 0);
    Items().SetMaxFloatValue(bar, 10.5f);
    EXPECT_EQ(barControl->GetRange(), 11);
    EXPECT_EQ(barControl->GetThumbSize(), 1);
    Items().SetLargeIncrement(bar, 4.7f);
    EXPECT_EQ(barControl->GetPageSize(), 4);
    EXPECT_EQ(barControl->GetRange(), 11);
    Items().SetMinFloatValue(bar, 0);
    Items().SetFloatValue(bar, 6.2f);
    EXPECT_EQ(barControl->GetThumbPosition(), 6);
    EXPECT_FLOAT_EQ(Items().GetFloatValue(bar), 6);
}

// The integer value drops the fraction of the value read in the item's unit, so "12.5 mm" gives
// 12. An integer set afterwards shows with no unit suffix.
TEST_F(ValuesTest, IntegerValues)
{
    ADMItemRef field = Add("ADM Text Edit Type", 36);
    Items().SetUnits(field, 3);
    Items().SetText(field, "12.5 mm");
    EXPECT_EQ(Items().GetIntValue(field), 12);
    Items().SetIntValue(field, -42);
    EXPECT_EQ(Text(field), "-42");

    // On a spin edit, setting an integer also sets the precision to 0. Both the wx control and the
    // text then show exactly 7.
    ADMItemRef spin = Add("ADM Spin Edit Type", 37);
    Items().SetUnits(spin, 3);
    Items().SetIntValue(spin, 7);
    EXPECT_EQ(Items().GetPrecision(spin), 0);
    EXPECT_DOUBLE_EQ(static_cast<SpinEdit *>(ControlOf(spin))->GetValue(), 7);
    EXPECT_EQ(Text(spin), "7");
}

// Each boolean kind is backed by its own control class. The lambda reads the control's state
// directly, which confirms that the item's value reaches the widget.
TEST_F(ValuesTest, BooleanValuesOfTheFourKinds)
{
    struct Case {
        const char *type;
        std::function<bool(wxWindow *)> state;
    };
    const std::vector<Case> cases = {
        {"ADM Text Check Box Type", [](wxWindow *w) { return static_cast<wxCheckBox *>(w)->GetValue(); }},
        {"ADM Text Radio Button Type", [](wxWindow *w) { return static_cast<GenericCheckBox *>(w)->GetValue(); }},
        {"ADM Picture Radio Button Type", [](wxWindow *w) { return static_cast<GenericCheckBox *>(w)->GetValue(); }},
        {"ADM Picture Check Box Button Type",
         [](wxWindow *w) { return static_cast<wxBitmapToggleButton *>(w)->GetValue(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        ADMItemRef item = Add(c.type, 38);
        Items().SetBooleanValue(item, 1);
        EXPECT_TRUE(c.state(ControlOf(item)));
        EXPECT_TRUE(Items().GetBooleanValue(item));
        Items().SetBooleanValue(item, 0);
        EXPECT_FALSE(Items().GetBooleanValue(item));
        Items().Destroy(item);
    }
    // A text edit keeps no boolean state, so setting true still reads back false.
    ADMItemRef other = Add("ADM Text Edit Type", 39);
    Items().SetBooleanValue(other, 1);
    EXPECT_FALSE(Items().GetBooleanValue(other));
}

// Each item uses the same rect, so the check after SetText shows that a longer or shorter label
// leaves the control's geometry alone.
TEST_F(ValuesTest, TextsByKind)
{
    struct Case {
        const char *type;
        const char *set;
        const char *read;
    };
    // A multi-line static returns only its first line. User items and sliders drop the text and
    // read back empty, with length 0.
    const std::vector<Case> cases = {
        {"ADM Text Static Type", "Width & height", "Width & height"},
        {"ADM Text Push Button Type", "OK", "OK"},
        {"ADM Text Check Box Type", "Mirror", "Mirror"},
        {"ADM Text Radio Button Type", "Left", "Left"},
        {"ADM Frame Type", "Group", "Group"},
        {"ADM Text Edit Type", "12 mm", "12 mm"},
        {"ADM Spin Edit Type", "12.5 mm", "12.5 mm"},
        {"ADM Text Edit Popup Type", "hot folder", "hot folder"},
        {"ADM Text Static Multi Line Type", "first\nsecond", "first"},
        {"ADM User Type", "ignored", ""},
        {"ADM Slider Type", "ignored", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        ADMItemRef item = Add(c.type, 40, {5, 5, 105, 45});
        const wxRect before = ControlOf(item)->GetRect();
        Items().SetText(item, c.set);
        EXPECT_EQ(Text(item), c.read);
        EXPECT_EQ(Items().GetTextLength(item), static_cast<ASInt32>(std::strlen(c.read)));
        EXPECT_EQ(ControlOf(item)->GetRect(), before); // a new label does not resize the item
        Items().Destroy(item);
    }
}

// On a popup list, SetText selects the first entry whose label matches. Text that matches no entry
// leaves the earlier selection in place.
TEST_F(ValuesTest, PopupSelectsTheEntryWithTheText)
{
    ADMItemRef item = Add("ADM Popup List Type", 41);
    auto *combo = static_cast<wxComboBox *>(ControlOf(item));
    combo->Append("Left");
    combo->Append("Right");
    Items().SetText(item, "Right");
    EXPECT_EQ(combo->GetSelection(), 1);
    EXPECT_EQ(Text(item), "Right");
    Items().SetText(item, "Middle"); // no entry: the selection stays
    EXPECT_EQ(combo->GetSelection(), 1);
}

// A copy of length 4 holds three characters and the terminator, so "Width" comes back as "Wid". A
// shorter text fills the rest of the buffer with zeros, not just one terminator.
TEST_F(ValuesTest, TextCopiesAreBoundedAndTerminated)
{
    ADMItemRef item = Add("ADM Text Edit Type", 42);
    Items().SetText(item, "Width");
    EXPECT_EQ(Text(item, 4), "Wid");
    Items().SetText(item, "Hi");
    char text[4];
    std::memset(text, 'X', sizeof text);
    Items().GetText(item, text, sizeof text);
    EXPECT_EQ(std::string(text, sizeof text), std::string("Hi\0\0", 4));
}

// The stored UTF-8 text is converted on every read with the current locale's encoding. So after
// the locale switches back, a character the first encoding lacks reads as an empty string, not as
// stale bytes.
TEST_F(ValuesTest, TextsComeOutInThePlatformEncoding)
{
    ADMItemRef item = Add("ADM Text Edit Type", 43);
    Items().SetText(item, "Gr\xC3\xB6\xC3\x9F" "e"); // "Größe" in UTF-8
    EXPECT_EQ(Text(item), "Gr\x9A\xA7" "e");           // in Mac Roman
    SetHostUILocale("ja_JP");
    Items().SetText(item, "\xE5\xB9\x85"); // a kanji, in UTF-8
    EXPECT_EQ(Text(item), "\x95\x9D");     // in Shift-JIS
    SetHostUILocale("en_US");
    EXPECT_EQ(Text(item), "");             // Mac Roman has no such character
}

// Inside a modal dialog the kept start-up locale (German) formats and reads numbers.
TEST(ValuesInADialog, FollowTheKeptLocale)
{
    std::string shown;
    float typed = 0;
    // The checks run inside the modal loop. PostStep ends the dialog afterwards, and the captured
    // results are compared only once RunModal returns.
    RunModal(16201, [&](ADMDialogRef dialog) {
        ADMItemRef item = AddItem(dialog, 30, "ADM Text Edit Type");
        Items().SetUnits(item, 3);
        Items().SetFloatValue(item, 72);
        char text[32];
        Items().GetText(item, text, sizeof text);
        shown = text;
        Items().SetText(item, "25,4");
        typed = Items().GetFloatValue(item);
        PostStep([dialog] { Dialogs().EndModal(dialog, 1, false); });
    });
    // With a decimal comma, 72 pt in millimetres shows as "25,4 mm". Typing "25,4" reads back as
    // the same 72 pt.
    EXPECT_EQ(shown, "25,4 mm");
    EXPECT_FLOAT_EQ(typed, 72);
}

} // namespace
