// Items of dialogs under Xvfb: the control each type becomes, geometry, pictures, tool tips and
// fonts; values, units and texts; notifications, tracking and timers, driven as a user does.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/generic/statbmpg.h>
#include <wx/image.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/scrolbar.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/weakref.h>

#include "DialogHarness.h"
#include "ItemFixture.h"
#include "DialogTestPlugin.h"
#include "dialog/GenericControls.h"
#include "dialog/WxADMItem.h"
#include "dialog/MyListCtrl.h"
#include "dialog/WxADMTracker.h"
#include "dialog/wxBitmapRadioButton.h"
#include "frame/Globals.h"
#include "PluginUnderTest.h"

using namespace dialogtest;

namespace {

// Returns a predicate that tests a window's dynamic type, so each row of the table below can carry
// its own check. dynamic_cast gives null for a null window as well, so a missing control fails the
// check instead of crashing it.
template <class T>
std::function<bool(wxWindow *)> Is()
{
    return [](wxWindow *w) { return dynamic_cast<T *>(w) != nullptr; };
}

// One row of the table: the type name given to the item suite, and what the control it becomes
// must look like.
struct TypeCase {
    const char *name;
    std::function<bool(wxWindow *)> isControl;
    const char *windowName; // empty: not checked
    // Whether the item suite must hand out a list for the item; only the two popup kinds and the
    // list box have one.
    bool hasList;
};

TEST_F(ItemsTest, EachTypeBecomesItsControl)
{
    // The layered build gives picture push buttons and multi-line static texts other control
    // classes. Those rows pick the class by kLayeredBuild and leave the window name unchecked.
    const std::vector<TypeCase> cases = {
        {"ADM Text Static Type", Is<wxStaticText>(), "staticText", false},
        {"ADM Text Edit Type", Is<wxTextCtrl>(), "text", false},
        {"ADM Text Push Button Type", Is<wxButton>(), "button", false},
        {"ADM Picture Push Button Type", kLayeredBuild ? Is<wxBitmapButton>() : Is<wxButton>(), "", false},
        {"ADM Spin Edit Type", Is<SpinEdit>(), "wxSpinCtrlDouble", false},
        {"ADM Popup List Type", Is<wxComboBox>(), "comboBox", true},
        {"ADM Text Edit Popup Type", Is<wxComboBox>(), "comboBox", true},
        {"ADM List Box Type", Is<MyListCtrl>(), "listCtrl", true},
        {"ADM Text Check Box Type", Is<wxCheckBox>(), "check", false},
        {"ADM Text Radio Button Type", Is<GenericCheckBox>(), "check", false},
        {"ADM Picture Radio Button Type", Is<wxBitmapRadioButton>(), "check", false},
        {"ADM Picture Static Type", Is<wxGenericStaticBitmap>(), "staticBitmap", false},
        {"ADM Frame Type", Is<wxStaticBox>(), "groupBox", false},
        {"ADM User Type", Is<wxGenericStaticBitmap>(), "staticBitmap", false},
        {"ADM Scrollbar Type", Is<wxScrollBar>(), "scrollBar", false},
        {"ADM Slider Type", Is<wxSlider>(), "slider", false},
        {"ADM Picture Check Box Button Type", Is<wxBitmapToggleButton>(), "check", false},
        {"ADM Text Static Multi Line Type", kLayeredBuild ? Is<wxRichTextCtrl>() : Is<wxTextCtrl>(), "", false},
    };
    // Pre-incremented, so the rows get numbers 201 to 218. They are distinct, so GetItem finds
    // each one, and they stay under 1000, so the static text row still gets the small font checked
    // at the end of the loop.
    ASInt32 id = 200;
    for (const TypeCase &c : cases) {
        // Adds the type name to any failure reported during this pass.
        SCOPED_TRACE(c.name);
        ADMItemRef item = Add(c.name, ++id);
        // A fatal assertion, because every later line in the pass uses the item's control.
        ASSERT_NE(item, nullptr);
        wxWindow *control = ControlOf(item);
        EXPECT_TRUE(c.isControl(control));
        // Only the first character is tested: an empty window name skips the check.
        if (*c.windowName) {
            EXPECT_EQ(control->GetName(), c.windowName);
        }
        EXPECT_EQ(control->GetParent(), WxADMDialog::FromRef(dialog_));
        EXPECT_EQ(Items().GetID(item), id);
        EXPECT_EQ(Dialogs().GetItem(dialog_, id), item);
        // Mapping back from the toolkit window must give the same item object that the reference
        // stands for.
        EXPECT_EQ(WxADMItem::OfControl(control), WxADMItem::FromRef(item));
        EXPECT_STREQ(Items().GetItemType(item), c.name);
        EXPECT_EQ(Items().GetList(item) != nullptr, c.hasList);
        EXPECT_EQ(Items().GetDialog(item), dialog_);
        // For every type in the table, an arbitrary child number gives the item itself.
        EXPECT_EQ(Items().GetChildItem(item, 77), item);
        // Every kind but numbered static texts gets the small font.
        EXPECT_EQ(control->GetFont().GetPointSize(), wxSMALL_FONT->GetPointSize());
    }
}

// Type names must match exactly: a different case, a trailing space, an empty name and a null name
// all give no item.
TEST_F(ItemsTest, UnknownTypeGivesNoItem)
{
    const ADMRect rect{0, 0, 10, 10};
    // Counted beforehand, so the last check shows that a failed creation leaves no control behind
    // in the dialog.
    const std::size_t children = WxADMDialog::FromRef(dialog_)->GetChildren().size();
    for (const char *name : {"ADM No Such Type", "adm text edit type", "ADM Text Edit Type ", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Items().Create(dialog_, 5, name, &rect, nullptr, nullptr), nullptr);
    }
    EXPECT_EQ(Items().Create(dialog_, 5, nullptr, &rect, nullptr, nullptr), nullptr);
    EXPECT_EQ(WxADMDialog::FromRef(dialog_)->GetChildren().size(), children);
}

// The rectangle's shape picks the control. A frame one pixel tall becomes a line, not a static
// box, sized right minus left by bottom minus top, here 190 by 1. A square scroll bar is vertical
// and a wide one is horizontal.
TEST_F(ItemsTest, ShapeChoosesFramesAndScrollBars)
{
    wxWindow *line = ControlOf(Add("ADM Frame Type", 1, {10, 10, 200, 11}));
    EXPECT_FALSE(dynamic_cast<wxStaticBox *>(line));
    EXPECT_EQ(line->GetSize(), wxSize(190, 1));
    auto *square = dynamic_cast<wxScrollBar *>(ControlOf(Add("ADM Scrollbar Type", 2, {0, 0, 16, 16})));
    ASSERT_NE(square, nullptr);
    EXPECT_TRUE(square->IsVertical());
    auto *wide = dynamic_cast<wxScrollBar *>(ControlOf(Add("ADM Scrollbar Type", 3, {0, 0, 100, 16})));
    ASSERT_NE(wide, nullptr);
    EXPECT_FALSE(wide->IsVertical());
}

TEST_F(ItemsTest, NumbersAndFonts)
{
    // Asking for kADMUniqueItemID gives a generated number; it differs from the constant and
    // equals the control's window id.
    ADMItemRef any = Add("ADM Text Edit Type", kADMUniqueItemID);
    EXPECT_NE(Items().GetID(any), kADMUniqueItemID);
    EXPECT_EQ(Items().GetID(any), ControlOf(any)->GetId());
    EXPECT_EQ(Items().GetID(nullptr), -1);

    // Numbered static texts change font at 1000: number 999 still gets the small font, and number
    // 1000 gets the normal one.
    const int small = wxSMALL_FONT->GetPointSize();
    EXPECT_EQ(ControlOf(Add("ADM Text Static Type", 999))->GetFont().GetPointSize(), small);
    EXPECT_EQ(ControlOf(Add("ADM Text Static Type", 1000))->GetFont().GetPointSize(), wxNORMAL_FONT->GetPointSize());

    ADMItemRef text = Add("ADM Text Edit Type", 5);
    // A new item reports font 0. Font 2 makes the control smaller than the small font but keeps it
    // at 7 points or more, and font 1 gives the small font back.
    EXPECT_EQ(Items().GetFont(text), 0);
    Items().SetFont(text, 2);
    EXPECT_EQ(Items().GetFont(text), 2);
    const int smaller = ControlOf(text)->GetFont().GetPointSize();
    EXPECT_LT(smaller, small);
    EXPECT_GE(smaller, 7); // still readable
    Items().SetFont(text, 1);
    EXPECT_EQ(Items().GetFont(text), 1);
    EXPECT_EQ(ControlOf(text)->GetFont().GetPointSize(), small);
}

TEST_F(ItemsTest, StaticTextAlignmentComesFromTheGlobals)
{
    // A justify value in the globals and the horizontal alignment it must produce. The value 7 is
    // out of range and falls back to left, which sets no bit.
    struct Case {
        std::int32_t justify;
        long alignment;
    };
    for (const Case c : std::vector<Case>{{0, 0}, {1, wxALIGN_CENTRE_HORIZONTAL}, {2, wxALIGN_RIGHT}, {7, 0}}) {
        SCOPED_TRACE(c.justify);
#if TSL_TEST_VARIANT_TOOLS
        // Only the tools variant reads the global. Each case is numbered 300 plus its value, so
        // each gets its own item.
        Frame().staticTextJustify = c.justify;
        const long expected = c.alignment;
#else
        const long expected = 0; // always left
#endif
        wxWindow *control = ControlOf(Add("ADM Text Static Type", 300 + c.justify));
        // Masks out every style bit except the two horizontal alignment ones, so the control's
        // other styles do not affect the check.
        EXPECT_EQ(control->GetWindowStyleFlag() & (wxALIGN_CENTRE_HORIZONTAL | wxALIGN_RIGHT), expected);
    }
#if TSL_TEST_VARIANT_TOOLS
    // Put back so that later tests build left-aligned static texts.
    Frame().staticTextJustify = 0;
#endif
}

TEST_F(ItemsTest, RectanglesRoundTrip)
{
    ADMItemRef item = Add("ADM User Type", 7, {0, 0, 100, 20});
    EXPECT_EQ(ControlOf(item)->GetSize(), wxSize(100, 20));
    ADMRect bounds{};
    // Bounds are inclusive: a 100 by 20 control at the origin reports right 99 and bottom 19.
    // Setting those bounds back gives 100 by 20 again.
    Items().GetBoundsRect(item, &bounds);
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.right, 99);
    EXPECT_EQ(bounds.bottom, 19);
    Items().SetBoundsRect(item, &bounds);
    EXPECT_EQ(ControlOf(item)->GetSize(), wxSize(100, 20));

    const ADMRect moved{15, 25, 64, 34};
    // The same corners come back after the move. The local rectangle is therefore 64 minus 15 plus
    // one, which is 50 wide, and 10 high, reported as right 49 and bottom 9.
    Items().SetBoundsRect(item, &moved);
    Items().GetBoundsRect(item, &bounds);
    EXPECT_EQ(bounds.left, 15);
    EXPECT_EQ(bounds.top, 25);
    EXPECT_EQ(bounds.right, 64);
    EXPECT_EQ(bounds.bottom, 34);

    ADMRect local{};
    Items().GetLocalRect(item, &local);
    EXPECT_EQ(local.left, 0);
    EXPECT_EQ(local.right, 49);
    EXPECT_EQ(local.bottom, 9);
    const ADMRect resized{0, 0, 40, 30};
    // Setting the local rectangle sets the client size to right minus left by bottom minus top.
    // Size, by contrast, sets the whole window size.
    Items().SetLocalRect(item, &resized);
    EXPECT_EQ(ControlOf(item)->GetClientSize(), wxSize(40, 30));
    Items().Size(item, 33, 22);
    EXPECT_EQ(ControlOf(item)->GetSize(), wxSize(33, 22));

    ADMPoint point{3, 4};
    // A local point becomes a screen point by adding the control's screen position and comes back
    // by subtracting it. The rectangle conversions shift every corner in the same way.
    Items().LocalToScreenPoint(item, &point);
    const wxPoint origin = ControlOf(item)->GetScreenPosition();
    EXPECT_EQ(point.h, 3 + origin.x);
    EXPECT_EQ(point.v, 4 + origin.y);
    Items().ScreenToLocalPoint(item, &point);
    EXPECT_EQ(point.h, 3);
    EXPECT_EQ(point.v, 4);
    ADMRect rect{1, 2, 3, 4};
    Items().LocalToScreenRect(item, &rect);
    EXPECT_EQ(rect.right, 3 + origin.x);
    Items().ScreenToLocalRect(item, &rect);
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(rect.bottom, 4);

    // The best size is what the control's content needs, not the size the item was made with.
    ADMPoint best{};
    Items().GetBestSize(item, &best);
    wxWindow *control = ControlOf(item);
    const wxSize made = control->GetSize();
    // Clearing the minimum size and the cached best size makes the toolkit compute the best size
    // from the content again. Otherwise it would come from the size given at creation or by Size.
    control->SetMinSize(wxDefaultSize);
    control->InvalidateBestSize();
    EXPECT_EQ(best.h, control->GetBestSize().x);
    // The user type's content needs less than the 33 pixels the item was sized to.
    EXPECT_LT(best.h, made.x);
}

TEST_F(ItemsTest, ShowEnableAndStoredData)
{
    ADMItemRef item = Add("ADM Text Edit Type", 8);
    Items().Show(item, 0);
    EXPECT_FALSE(Items().IsVisible(item));
    Items().Show(item, 1);
    EXPECT_TRUE(Items().IsVisible(item));
    Items().Enable(item, 0);
    EXPECT_FALSE(Items().IsEnabled(item));
    Items().Enable(item, 1);
    EXPECT_TRUE(Items().IsEnabled(item));
    // With the dialog disabled, the item reports disabled even though its own flag is on. The
    // dialog is enabled again so the rest of the test and the fixture work with a usable dialog.
    WxADMDialog::FromRef(dialog_)->Disable();
    EXPECT_FALSE(Items().IsEnabled(item)); // the parent counts
    WxADMDialog::FromRef(dialog_)->Enable();

    int data = 0;
    // The user data pointer and the item style are stored and given back unchanged.
    Items().SetUserData(item, &data);
    EXPECT_EQ(Items().GetUserData(item), &data);
    Items().SetItemStyle(item, 0x55);
    EXPECT_EQ(Items().GetItemStyle(item), 0x55);

    // None is accepted by the none-safe operations.
    Items().Show(nullptr, 1);
    Items().Enable(nullptr, 1);
    Items().Destroy(nullptr);
    Items().Update(nullptr);
    Items().SetNotifyProc(nullptr, nullptr);
    Items().SendNotify(nullptr, nullptr);
    // Queries on a null item answer false or null.
    EXPECT_FALSE(Items().IsVisible(nullptr));
    EXPECT_FALSE(Items().IsEnabled(nullptr));
    EXPECT_EQ(Items().GetDialog(nullptr), nullptr);
    EXPECT_EQ(Items().GetPluginRef(nullptr), nullptr);
    EXPECT_EQ(Items().GetList(nullptr), nullptr);
}

TEST_F(ItemsTest, PluginReferenceComesAfterTheInitProcedure)
{
    // A recognisable non-null value; it is only compared, never dereferenced.
    auto *marker = reinterpret_cast<SPPluginRef>(0x1234);
    WxADMDialog::FromRef(dialog_)->ADM_SetPluginRef(marker);
    // Static because the init procedure below is a captureless lambda passed as a function
    // pointer. It is preset to the marker, so the null the procedure writes shows that the
    // procedure ran.
    static SPPluginRef duringInit;
    duringInit = marker;
    const ADMRect rect{0, 0, 10, 10};
    ADMItemRef item = Items().Create(
        dialog_, 9, "ADM Text Edit Type", &rect,
        [](ADMItemRef created) {
            duringInit = Items().GetPluginRef(created);
            return kNoErr;
        },
        nullptr);
    // During the init procedure the item has no plug-in reference yet; it carries the dialog's by
    // the time Create returns.
    EXPECT_EQ(duringInit, nullptr);
    EXPECT_EQ(Items().GetPluginRef(item), marker);
}

TEST_F(ItemsTest, DestroyDeletesTheControlAtOnce)
{
    ADMItemRef item = Add("ADM Spin Edit Type", 10);
    wxWeakRef<wxWindow> control = ControlOf(item);
    // The item has a running timer when it is destroyed.
    Items().CreateTimer(item, 50, 0, [](ADMItemRef, ADMTimerRef) -> ASBoolean { return true; }, nullptr);
    Items().Destroy(item);
    // The weak reference is cleared without a flush of pending deletes, and the number no longer
    // finds an item.
    EXPECT_FALSE(control);
    EXPECT_EQ(Dialogs().GetItem(dialog_, 10), nullptr);
}

TEST_F(ItemsTest, ToolTipsAreCopiedBoundedAndTerminated)
{
    ADMItemRef item = Add("ADM Text Push Button Type", 11);
    Items().SetTipString(item, "Width");
    char tip[8];
    // Filled with X, so a missing terminator would show up as trailing characters in the
    // comparison.
    std::memset(tip, 'X', sizeof tip);
    Items().GetTipString(item, tip, sizeof tip);
    EXPECT_STREQ(tip, "Width");
    // A buffer of 4 receives the first 3 characters and the terminator.
    Items().GetTipString(item, tip, 4);
    EXPECT_STREQ(tip, "Wid");
}

// A tool tip takes UTF-8 as an item's text does, whatever the process locale (the dialogs run in
// the locale the host started in, "C" for many), and gives back the platform encoding's text.
TEST_F(ItemsTest, ToolTipsTakeUTF8InEveryProcessLocale)
{
    ADMItemRef item = Add("ADM Text Push Button Type", 11);
    // Copied into a string, because the pointer that setlocale returns may be overwritten by the
    // next call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    Items().SetTipString(item, "Gr\xc3\xb6\xc3\x9f" "e");
    // The control holds the UTF-8 text unchanged even under the "C" locale.
    EXPECT_EQ(ControlOf(item)->GetToolTipText().utf8_string(), "Gr\xc3\xb6\xc3\x9f" "e");
    char tip[16] = {};
    Items().GetTipString(item, tip, sizeof tip);
    EXPECT_STREQ(tip, "Gr\x9a\xa7" "e"); // Mac Roman
    // Restores the locale the fixture ran in, for the tests after this one.
    std::setlocale(LC_ALL, previous.c_str());
}

TEST_F(ItemsTest, JustificationChangesOnlyTheAlignment)
{
    ADMItemRef item = Add("ADM Text Static Multi Line Type", 12, {0, 0, 200, 60});
    wxWindow *control = ControlOf(item);
    // The style before justification, to show that justification changes only the alignment bit.
    const long before = control->GetWindowStyleFlag();
    Items().SetJustify(item, 2);
    EXPECT_EQ(Items().GetJustify(item), 2);
    EXPECT_EQ(control->GetWindowStyleFlag() & wxALIGN_RIGHT, wxALIGN_RIGHT);
    EXPECT_EQ(control->GetWindowStyleFlag() & ~long(wxALIGN_RIGHT), before & ~long(wxALIGN_RIGHT));
    // The control still takes texts of several lines.
    Items().SetText(item, "one\ntwo");
    EXPECT_EQ(Text(item), "one");
    Items().SetJustify(item, 0);
    // Justify 0 clears both horizontal alignment bits, so the text is left-aligned again.
    EXPECT_EQ(control->GetWindowStyleFlag() & (wxALIGN_RIGHT | wxALIGN_CENTRE_HORIZONTAL), 0);
}

// Pictures and cursors from a bundle folder written for the test.
class PicturesTest : public ItemsTest {
protected:
    void SetUp() override
    {
        ItemsTest::SetUp();
        // Named with the process id, so test processes running at the same time write to separate
        // folders.
        bundle_ = std::filesystem::temp_directory_path() / ("items-bundle-" + std::to_string(::getpid()));
        // The tests below load picture 17 from 17.png and cursor 16009 from c16009.png in this
        // Resources folder.
        const auto resources = bundle_ / "Contents" / "Resources";
        std::filesystem::create_directories(resources);
        // The sizes differ, so each check can tell which file a bitmap came from: 20 by 13 for 17
        // and 10 by 10 for 18.
        WritePNG(resources / "17.png", 20, 13, *wxRED);
        WritePNG(resources / "18.png", 10, 10, *wxBLUE);
        WritePNG(resources / "c16009.png", 16, 16, *wxBLACK);
        SetBundlePath(bundle_.string());
    }
    void TearDown() override
    {
        // The base teardown runs first, then the folder is removed.
        ItemsTest::TearDown();
        std::filesystem::remove_all(bundle_);
    }
    static void WritePNG(const std::filesystem::path &file, int width, int height, const wxColour &colour)
    {
        wxImage image(width, height);
        // Fills the whole image with one colour; later checks look only at its size.
        image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
        ASSERT_TRUE(image.SaveFile(file.string(), wxBITMAP_TYPE_PNG));
    }

    std::filesystem::path bundle_;
};

TEST_F(PicturesTest, PictureStaticShowsLoadedPicturesOnly)
{
    ADMItemRef item = Add("ADM Picture Static Type", 20);
    auto *bitmap = static_cast<wxGenericStaticBitmap *>(ControlOf(item));
    // Picture 17 loads the 20 by 13 file.
    Items().SetPictureID(item, 17);
    EXPECT_EQ(Items().GetPictureID(item), 17);
    EXPECT_EQ(bitmap->GetBitmap().GetSize(), wxSize(20, 13));
    Items().SetPictureID(item, 0); // no picture: the bitmap stays
    EXPECT_EQ(Items().GetPictureID(item), 0);
    EXPECT_EQ(bitmap->GetBitmap().GetSize(), wxSize(20, 13));
    Items().SetPictureID(item, 99); // no such file: nothing said, the bitmap stays
    // In every case the number is stored as given, even when no bitmap loads.
    EXPECT_EQ(Items().GetPictureID(item), 99);
    EXPECT_EQ(bitmap->GetBitmap().GetSize(), wxSize(20, 13));
}

TEST_F(PicturesTest, PicturesAreScaledByTheDialogScale)
{
    // At a scale of 1.5 the 20 by 13 picture becomes 30 by 19: 13 times 1.5 is 19.5, which comes
    // out as 19.
    Frame().dialogScale = 1.5;
    ADMItemRef item = Add("ADM Picture Static Type", 21);
    Items().SetPictureID(item, 17);
    EXPECT_EQ(static_cast<wxGenericStaticBitmap *>(ControlOf(item))->GetBitmap().GetSize(), wxSize(30, 19));
}

TEST_F(PicturesTest, PictureRadioButtonGetsEachState)
{
    ADMItemRef item = Add("ADM Picture Radio Button Type", 22, {0, 0, 31, 31});
    auto *radio = static_cast<wxBitmapRadioButton *>(ControlOf(item));
    Items().SetPictureID(item, 17);
    Items().SetSelectedPictureID(item, 18);
    // Picture 99 has no file, so the disabled bitmap stays unset while the number is still
    // reported.
    Items().SetDisabledPictureID(item, 99);
    EXPECT_EQ(radio->GetBitmapNormal().GetSize(), wxSize(20, 13));
    EXPECT_EQ(radio->GetBitmapSelected().GetSize(), wxSize(10, 10));
    EXPECT_FALSE(radio->GetBitmapDisabled().IsOk());
    EXPECT_EQ(Items().GetSelectedPictureID(item), 18);
    EXPECT_EQ(Items().GetDisabledPictureID(item), 99);
}

TEST_F(PicturesTest, PictureButtonsTakeTheirBitmaps)
{
    // Both picture button types use number 23. Each item is destroyed at the end of its pass, so
    // the next pass starts without it.
    for (const char *type : {"ADM Picture Push Button Type", "ADM Picture Check Box Button Type"}) {
        SCOPED_TRACE(type);
        ADMItemRef item = Add(type, 23, {0, 0, 40, 40});
        Items().SetPictureID(item, 17);
        Items().SetSelectedPictureID(item, 18);
        Items().SetDisabledPictureID(item, 99); // given although nothing loaded
        auto *button = static_cast<wxAnyButton *>(ControlOf(item));
        EXPECT_EQ(button->GetBitmap().GetSize(), wxSize(20, 13));
        // The selected picture becomes the button's pressed bitmap.
        EXPECT_EQ(button->GetBitmapPressed().GetSize(), wxSize(10, 10));
        Items().Destroy(item);
    }
}

TEST_F(PicturesTest, CursorsComeFromTheBundle)
{
    ADMItemRef item = Add("ADM User Type", 24);
    // Returns true because the cursor file loads.
    EXPECT_TRUE(Items().SetCursorID(item, nullptr, 16009));
    EXPECT_TRUE(ControlOf(item)->GetCursor().IsOk());
    // Preset to a marked value, to show that GetCursorID leaves the plug-in reference as it was.
    SPPluginRef untouched = reinterpret_cast<SPPluginRef>(0x99);
    ASInt32 cursorID = 0;
    Items().GetCursorID(item, &untouched, &cursorID);
    EXPECT_EQ(cursorID, 16009);
    EXPECT_EQ(untouched, reinterpret_cast<SPPluginRef>(0x99));
    Items().SetCursorID(item, nullptr, 16003); // no file: nothing said
    Items().GetCursorID(item, &untouched, &cursorID);
    // The number of a cursor that has no file is still stored.
    EXPECT_EQ(cursorID, 16003);
}

} // namespace
