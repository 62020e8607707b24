#include "WxADMItem.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/convauto.h>
#include <wx/dcclient.h>
#include <wx/generic/statbmpg.h>
#include <wx/image.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/generic/stattextg.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/timer.h>

#include "BundleResources.h"
#include "GenericControls.h"
#include "LayerVariant.h"
#include "MyListCtrl.h"
#include "PlatformText.h"
#include "UnitsText.h"
#include "WxADMDrawer.h"
#include "WxADMList.h"
#include "WxADMNotifier.h"
#include "WxADMTracker.h"
#include "wxBitmapRadioButton.h"
#include "frame/Exceptions.h"
#include "frame/Globals.h"

namespace {

// How each event object of a change is built when the layer sends it itself.
enum class EventClass { Mouse, Key, Command, SpinDouble, List, Scroll };

struct ItemTypeRow {
    const char *name;
    ItemKind kind;
    std::vector<wxEventType> changeEvents; // the events that call the notify procedure
    wxEventType sentEvent;                 // the event WxSendNotify sends
    EventClass sentClass;
};

// The item types: the exact type name, the kind of control it becomes, and its change events.
const std::vector<ItemTypeRow> &ItemTypes()
{
    static const std::vector<ItemTypeRow> rows = {
        {"ADM Text Static Type", ItemKind::StaticText, {wxEVT_LEFT_DOWN}, wxEVT_LEFT_DOWN, EventClass::Mouse},
        {"ADM Text Edit Type", ItemKind::TextEdit, {wxEVT_CHAR}, wxEVT_CHAR, EventClass::Key},
        {"ADM Text Push Button Type", ItemKind::TextPushButton, {wxEVT_BUTTON}, wxEVT_BUTTON, EventClass::Command},
        {"ADM Picture Push Button Type", ItemKind::PicturePushButton, {wxEVT_BUTTON}, wxEVT_BUTTON,
         EventClass::Command},
        {"ADM Spin Edit Type", ItemKind::SpinEdit, {wxEVT_SPINCTRLDOUBLE}, wxEVT_SPINCTRLDOUBLE,
         EventClass::SpinDouble},
        {"ADM Popup List Type", ItemKind::PopupList, {wxEVT_COMBOBOX}, wxEVT_COMBOBOX, EventClass::Command},
        {"ADM Text Edit Popup Type", ItemKind::TextEditPopup, {wxEVT_COMBOBOX, wxEVT_TEXT_ENTER}, wxEVT_COMBOBOX,
         EventClass::Command},
        {"ADM List Box Type", ItemKind::ListBox, {}, wxEVT_LIST_ITEM_SELECTED, EventClass::List},
        {"ADM Text Check Box Type", ItemKind::TextCheckBox, {wxEVT_CHECKBOX}, wxEVT_CHECKBOX, EventClass::Command},
        {"ADM Text Radio Button Type", ItemKind::TextRadioButton, {wxEVT_CHECKBOX}, wxEVT_CHECKBOX,
         EventClass::Command},
        {"ADM Picture Radio Button Type", ItemKind::PictureRadioButton, {wxEVT_CHECKBOX}, wxEVT_CHECKBOX,
         EventClass::Command},
        {"ADM Picture Static Type", ItemKind::PictureStatic, {wxEVT_LEFT_DOWN}, wxEVT_LEFT_DOWN, EventClass::Mouse},
        {"ADM Frame Type", ItemKind::Frame, {wxEVT_LEFT_DOWN}, wxEVT_LEFT_DOWN, EventClass::Mouse},
        {"ADM User Type", ItemKind::User, {wxEVT_LEFT_DOWN, wxEVT_MIDDLE_DOWN}, wxEVT_MIDDLE_DOWN, EventClass::Mouse},
        {"ADM Scrollbar Type", ItemKind::Scrollbar,
         {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,
          wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED},
         wxEVT_SCROLL_CHANGED, EventClass::Scroll},
        {"ADM Slider Type", ItemKind::Slider, {wxEVT_SCROLL_CHANGED, wxEVT_SCROLL_THUMBRELEASE}, wxEVT_SCROLL_CHANGED,
         EventClass::Scroll},
        {"ADM Picture Check Box Button Type", ItemKind::PictureCheckBox, {wxEVT_TOGGLEBUTTON}, wxEVT_TOGGLEBUTTON,
         EventClass::Command},
        {"ADM Text Static Multi Line Type", ItemKind::StaticMultiLine, {wxEVT_LEFT_DOWN}, wxEVT_LEFT_DOWN,
         EventClass::Mouse},
    };
    return rows;
}

const ItemTypeRow *FindItemType(const char *name)
{
    if (!name)
        return nullptr;
    for (const ItemTypeRow &row : ItemTypes())
        if (std::strcmp(row.name, name) == 0)
            return &row;
    return nullptr;
}

const ItemTypeRow &RowOfKind(ItemKind kind)
{
    for (const ItemTypeRow &row : ItemTypes())
        if (row.kind == kind)
            return row;
    return ItemTypes().front();
}

// Which events of the control reach the track procedure, by the action mask's bits.
struct TrackingRow {
    ADMActionMask bits;
    std::vector<wxEventType> events;
};

const std::vector<TrackingRow> &TrackingEvents()
{
    static const std::vector<TrackingRow> rows = {
        {0x4, {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK}},
        {0x40000, {wxEVT_LEFT_UP}},
        {0x10, {wxEVT_RIGHT_DOWN}},
        {0x100000, {wxEVT_RIGHT_UP}},
        {0x2 | 0x20000, {wxEVT_MOTION}},
        {0x80000000, {wxEVT_KEY_UP}},
    };
    return rows;
}

// Mouse motion without a button reaches the track procedure only with this bit.
constexpr ADMActionMask kTrackPlainMotion = 0x20000;

bool MaskSelects(ADMActionMask mask, wxEventType type)
{
    for (const TrackingRow &row : TrackingEvents())
        for (wxEventType event : row.events)
            if (event == type && (mask & row.bits))
                return true;
    return false;
}

// Static texts numbered from here on keep the toolkit's default font.
constexpr ASInt32 kFirstDefaultFontStaticText = 1000;
// Font code 2 is the small font made smaller by this much, but never below a readable size.
constexpr ADMFont kSmallerFontCode = 2;
constexpr int kSmallerFontStep = 3;
constexpr int kSmallestReadablePoints = 7;

// The text radio button's own pictures, by state.
constexpr ASInt32 kRadioCheckedPicture = 9998;
constexpr ASInt32 kRadioUncheckedPicture = 9999;
constexpr ASInt32 kRadioDisabledCheckedPicture = 9996;
constexpr ASInt32 kRadioDisabledUncheckedPicture = 9997;
constexpr int kRadioPictureTop = 3;
constexpr int kRadioLabelLeft = 16;

const wxColour kGrey(128, 128, 128);
const wxColour kLightFrame(192, 192, 192);
const wxColour kDarkTextBackground(38, 38, 38);
const wxColour kLightTextBackground(230, 230, 230);

// A scroll bar's thumb is 1 wide once its range is above this.
constexpr float kScrollBarThumbLimit = 10;
// Rounding up of a maximum so the control can reach it.
constexpr double kRoundUp = 0.9999;

// Alignment bits that justification changes; every other style bit stays.
constexpr long kAlignmentBits = wxALIGN_CENTRE_HORIZONTAL | wxALIGN_RIGHT;

long AlignmentStyle(ASInt32 code)
{
    switch (code) {
    case 1:
        return wxALIGN_CENTRE_HORIZONTAL;
    case 2:
        return wxALIGN_RIGHT;
    default:
        return wxALIGN_LEFT;
    }
}

long StaticTextAlignment()
{
    if (!kProfile.dialogs.justifiesStaticTexts)
        return wxALIGN_LEFT;
    switch (Frame().staticTextJustify) {
    case 1:
        return wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL;
    case 2:
        return wxALIGN_RIGHT;
    default:
        return wxALIGN_LEFT;
    }
}

// A transparent bitmap: the button shows no picture until one is set.
wxBitmap EmptyBitmap(const wxSize &size)
{
    wxImage image(std::max(size.x, 1), std::max(size.y, 1));
    image.InitAlpha();
    std::memset(image.GetAlpha(), 0, static_cast<std::size_t>(image.GetWidth()) * image.GetHeight());
    return wxBitmap(image);
}

wxWindow *MakeControl(ItemKind kind, wxWindow *dialog, wxWindowID id, const wxPoint &pos, const wxSize &size)
{
    switch (kind) {
    case ItemKind::StaticText:
        return new wxStaticText(dialog, id, wxEmptyString, pos, size, StaticTextAlignment(), "staticText");
    case ItemKind::TextEdit:
        return new wxTextCtrl(dialog, id, wxEmptyString, pos, size, 0, wxDefaultValidator, "text");
    case ItemKind::TextPushButton:
        return new wxButton(dialog, id, wxEmptyString, pos, size, 0, wxDefaultValidator, "button");
    case ItemKind::PicturePushButton:
        if (kProfile.dialogs.bitmapPicturePushButtons)
            return new wxBitmapButton(dialog, id, wxBitmap(), pos, size, 0);
        return new wxButton(dialog, id, wxEmptyString, pos, size, wxBORDER_NONE, wxDefaultValidator, "button");
    case ItemKind::SpinEdit:
        return new SpinEdit(dialog, id, pos, size, kProfile.dialogs.rightAlignedSpinEdits ? wxTE_RIGHT : 0);
    case ItemKind::PopupList:
        return new wxComboBox(dialog, id, wxEmptyString, pos, size, 0, nullptr, wxCB_READONLY, wxDefaultValidator,
                              "comboBox");
    case ItemKind::TextEditPopup:
        return new wxComboBox(dialog, id, wxEmptyString, pos, size, 0, nullptr, wxTE_PROCESS_ENTER,
                              wxDefaultValidator, "comboBox");
    case ItemKind::ListBox:
        return new MyListCtrl(dialog, id, pos, size);
    case ItemKind::TextCheckBox:
        return new wxCheckBox(dialog, id, wxEmptyString, pos, size, 0, wxDefaultValidator, "check");
    case ItemKind::TextRadioButton:
        return new GenericCheckBox(dialog, id, wxEmptyString, pos, size, "check");
    case ItemKind::PictureRadioButton:
        return new wxBitmapRadioButton(dialog, id, wxEmptyString, pos, size);
    case ItemKind::PictureStatic:
    case ItemKind::User:
        return new wxGenericStaticBitmap(dialog, id, wxBitmap(), pos, size, 0, "staticBitmap");
    case ItemKind::Frame:
        if (size.x > 1 && size.y > 1)
            return new wxStaticBox(dialog, id, wxEmptyString, pos, size, 0, "groupBox");
        // A line is drawn by the frame painter, which a native box never runs on GTK.
        return new wxControl(dialog, id, pos, size, wxBORDER_NONE, wxDefaultValidator, "staticBitmap");
    case ItemKind::Scrollbar:
        return new wxScrollBar(dialog, id, pos, size, size.y >= size.x ? wxSB_VERTICAL : wxSB_HORIZONTAL,
                               wxDefaultValidator, "scrollBar");
    case ItemKind::Slider: {
        auto *slider = new wxSlider(dialog, id, 254, 2, 254, pos, size, wxSL_HORIZONTAL, wxDefaultValidator, "slider");
        slider->SetPageSize(1);
        return slider;
    }
    case ItemKind::PictureCheckBox:
        return new wxBitmapToggleButton(dialog, id, EmptyBitmap(size), pos, size, 0, wxDefaultValidator, "check");
    case ItemKind::StaticMultiLine:
        if (kProfile.dialogs.richTextMultiLineStatics) {
            auto *rich = new wxRichTextCtrl(dialog, id, wxEmptyString, pos, size, wxRE_MULTILINE | wxRE_READONLY);
            rich->ShowScrollbars(wxSHOW_SB_DEFAULT, wxSHOW_SB_NEVER);
            if (rich->GetCaret())
                rich->GetCaret()->Hide();
            return rich;
        }
        return new wxTextCtrl(dialog, id, wxEmptyString, pos, size, wxTE_MULTILINE | wxTE_READONLY | wxBORDER_NONE,
                              wxDefaultValidator, "text");
    }
    return nullptr;
}

// The text-entry part of the kinds that have one.
wxTextEntryBase *TextEntryOf(wxWindow *control)
{
    return dynamic_cast<wxTextEntryBase *>(control);
}

wxString FirstLine(const wxString &text)
{
    return text.BeforeFirst('\n');
}

} // namespace

WxADMItem *WxADMItem::Create(wxWindow *dialog, ASInt32 itemID, const char *typeName, const ADMRect &rect,
                             ADMUserData userData)
{
    const ItemTypeRow *row = FindItemType(typeName);
    if (!row || !dialog)
        return nullptr;
    const wxWindowID id = itemID == kADMUniqueItemID ? wxID_ANY : itemID;
    const wxPoint pos(rect.left, rect.top);
    const wxSize size(rect.right - rect.left, rect.bottom - rect.top);
    wxWindow *control = MakeControl(row->kind, dialog, id, pos, size);
    if (!control)
        return nullptr;
    if (row->kind != ItemKind::StaticText || itemID < kFirstDefaultFontStaticText)
        control->SetFont(*wxSMALL_FONT);
    return new WxADMItem(control, row->kind, row->name, userData);
}

WxADMItem::WxADMItem(wxWindow *control, ItemKind kind, const char *typeName, ADMUserData userData)
    : control_(control), kind_(kind), userData_(userData), typeName_(typeName)
{
    control_->SetClientData(this);
    switch (kind_) {
    case ItemKind::PopupList:
    case ItemKind::TextEditPopup:
        list_ = new WxADMList(control_);
        break;
    case ItemKind::ListBox:
        list_ = new WxADMList(control_);
        static_cast<MyListCtrl *>(control_)->SetWxADMList(list_);
        break;
    case ItemKind::SpinEdit: {
        auto *spin = static_cast<SpinEdit *>(control_);
        spin->SetRange(0, 100);
        spin->SetIncrement(1);
        spin->SetValue(0.0);
        if (kProfile.dialogs.spinEditsCommitOnKey)
            spin->TextField()->Bind(wxEVT_CHAR, &WxADMItem::OnSpinChar, this);
        else
            spin->TextField()->Bind(wxEVT_KEY_UP, &WxADMItem::OnSpinTyped, this);
        control_->Bind(wxEVT_SPINCTRLDOUBLE, &WxADMItem::OnSpinCommit, this);
        break;
    }
    case ItemKind::TextRadioButton:
        control_->Bind(wxEVT_CHECKBOX, &WxADMItem::OnRadioClicked, this);
        control_->Bind(wxEVT_PAINT, &WxADMItem::OnRadioPaint, this);
        break;
    case ItemKind::Frame:
        control_->Bind(wxEVT_PAINT, &WxADMItem::OnFramePaint, this);
        break;
    default:
        break;
    }
}

WxADMItem::~WxADMItem()
{
    if (timer_) {
        timer_->Stop();
        delete timer_;
    }
    if (kind_ == ItemKind::ListBox)
        static_cast<MyListCtrl *>(control_)->SetWxADMList(nullptr);
    delete list_;
    control_->SetClientData(nullptr);
    delete control_;
}

WxADMItem *WxADMItem::OfControl(const wxWindow *control)
{
    return control ? static_cast<WxADMItem *>(control->GetClientData()) : nullptr;
}

ASInt32 WxADMItem::ADM_GetID() const
{
    return control_->GetId();
}

// Geometry.

void WxADMItem::ADM_SetLocalRect(const ADMRect &rect)
{
    control_->SetClientSize(rect.right - rect.left, rect.bottom - rect.top);
}

ADMRect WxADMItem::ADM_GetLocalRect() const
{
    const wxSize size = control_->GetClientSize();
    return {0, 0, size.x - 1, size.y - 1};
}

void WxADMItem::ADM_SetBoundsRect(const ADMRect &rect)
{
    int top = rect.top, height = rect.bottom - rect.top + 1;
    // GTK draws no slider lower than its trough and knob need: a lower slider keeps that height,
    // centred on the rectangle.
    if (kind_ == ItemKind::Slider) {
        const int needed = control_->GetBestSize().y;
        if (height < needed) {
            top -= (needed - height) / 2;
            height = needed;
        }
    }
    control_->Move(rect.left, top);
    control_->SetSize(rect.right - rect.left + 1, height);
    control_->Refresh();
}

ADMRect WxADMItem::ADM_GetBoundsRect() const
{
    const wxRect r = control_->GetRect();
    return {r.x, r.y, r.x + r.width - 1, r.y + r.height - 1};
}

ADMPoint WxADMItem::ADM_GetBestSize() const
{
    // The toolkit counts the size a control was created with as its minimum, and so as part of
    // its best size: without it the best size is what the control's text or content needs.
    const wxSize minimum = control_->GetMinSize();
    control_->SetMinSize(wxDefaultSize);
    control_->InvalidateBestSize();
    const wxSize best = control_->GetBestSize();
    control_->SetMinSize(minimum);
    return {best.x, best.y};
}

void WxADMItem::ADM_LocalToScreen(ADMPoint &point) const
{
    const wxPoint origin = control_->GetScreenPosition();
    point.h += origin.x;
    point.v += origin.y;
}

void WxADMItem::ADM_ScreenToLocal(ADMPoint &point) const
{
    const wxPoint origin = control_->GetScreenPosition();
    point.h -= origin.x;
    point.v -= origin.y;
}

void WxADMItem::ADM_LocalToScreen(ADMRect &rect) const
{
    const wxPoint origin = control_->GetScreenPosition();
    rect = {rect.left + origin.x, rect.top + origin.y, rect.right + origin.x, rect.bottom + origin.y};
}

void WxADMItem::ADM_ScreenToLocal(ADMRect &rect) const
{
    const wxPoint origin = control_->GetScreenPosition();
    rect = {rect.left - origin.x, rect.top - origin.y, rect.right - origin.x, rect.bottom - origin.y};
}

// Cursors, pictures, tool tips and fonts.

bool WxADMItem::ADM_SetCursorID(ASInt32 cursorID)
{
    cursorID_ = cursorID;
    return control_->SetCursor(LoadBundleCursor(pluginRef_, cursorID));
}

void WxADMItem::ADM_SetPictureID(PictureKind kind, ASInt32 pictureID)
{
    if (pictureID != 0) {
        const wxBitmap picture = LoadBundlePicture(pluginRef_, pictureID);
        switch (kind_) {
        case ItemKind::PicturePushButton:
        case ItemKind::PictureCheckBox: {
            // Given even when nothing loaded: the button then shows no picture for that state.
            auto *button = static_cast<wxAnyButton *>(control_);
            if (kind == kNormalPicture)
                button->SetBitmap(picture, wxLEFT);
            else if (kind == kSelectedPicture)
                button->SetBitmapPressed(picture);
            else
                button->SetBitmapDisabled(picture);
            break;
        }
        case ItemKind::PictureRadioButton:
            if (picture.IsOk()) {
                auto *radio = static_cast<wxBitmapRadioButton *>(control_);
                if (kind == kNormalPicture)
                    radio->SetBitmap(picture);
                else if (kind == kSelectedPicture)
                    radio->SetBitmapSelected(picture);
                else
                    radio->SetBitmapDisabled(picture);
            }
            break;
        case ItemKind::PictureStatic:
            if (picture.IsOk())
                static_cast<wxGenericStaticBitmap *>(control_)->SetBitmap(picture);
            break;
        default:
            break;
        }
    }
    pictureIDs_[kind] = pictureID;
}

void WxADMItem::ADM_SetTipString(const char *tip)
{
    control_->SetToolTip(wxString(tip ? tip : "", wxConvLibc));
}

void WxADMItem::ADM_GetTipString(char *tip, ASInt32 length) const
{
    if (length <= 0)
        return;
    const wxCharBuffer text = control_->GetToolTipText().mb_str(wxConvLibc);
    CopyBounded(text.data() ? std::string(text.data()) : std::string(), tip, static_cast<std::size_t>(length));
}

void WxADMItem::ADM_SetFont(ADMFont font)
{
    wxFont small = *wxSMALL_FONT;
    if (font == kSmallerFontCode)
        small.SetPointSize(std::max(small.GetPointSize() - kSmallerFontStep, kSmallestReadablePoints));
    control_->SetFont(small);
    fontCode_ = font;
}

// Texts.

void WxADMItem::ADM_SetText(const char *text)
{
    const wxString value(text ? text : "", wxConvAuto());
    // A new label does not resize the item.
    const wxRect rect = control_->GetRect();
    switch (kind_) {
    case ItemKind::StaticText:
    case ItemKind::TextPushButton:
    case ItemKind::TextCheckBox:
    case ItemKind::TextRadioButton:
    case ItemKind::Frame:
    case ItemKind::Slider:
        static_cast<wxControl *>(control_)->SetLabelText(value);
        control_->Refresh();
        break;
    case ItemKind::TextEdit:
        static_cast<wxTextCtrl *>(control_)->ChangeValue(value);
        break;
    case ItemKind::SpinEdit:
        static_cast<SpinEdit *>(control_)->SetValue(value);
        break;
    case ItemKind::PopupList:
        list_->ADM_SelectEntryWithText(value);
        break;
    case ItemKind::TextEditPopup:
        static_cast<wxComboBox *>(control_)->SetValue(value);
        break;
    case ItemKind::StaticMultiLine: {
        const bool dark = DarkAppearanceInEffect();
        const wxColour &background = dark ? kDarkTextBackground : kLightTextBackground;
        control_->Disable();
        if (kProfile.dialogs.colouredMultiLineStatics)
            static_cast<wxTextCtrl *>(control_)->SetDefaultStyle(
                wxTextAttr(dark ? *wxWHITE : *wxBLACK, background));
        control_->SetBackgroundColour(background);
        TextEntryOf(control_)->SetValue(value);
        break;
    }
    default:
        break;
    }
    control_->SetSize(rect);
}

void WxADMItem::ADM_GetText(char *text, ASInt32 length) const
{
    if (length <= 0)
        return;
    wxString value;
    switch (kind_) {
    case ItemKind::StaticText:
    case ItemKind::TextPushButton:
    case ItemKind::TextCheckBox:
    case ItemKind::TextRadioButton:
    case ItemKind::Frame:
        value = static_cast<wxControl *>(control_)->GetLabelText();
        break;
    case ItemKind::TextEdit:
    case ItemKind::StaticMultiLine:
        value = FirstLine(TextEntryOf(control_)->GetValue());
        break;
    case ItemKind::SpinEdit:
        value = FirstLine(static_cast<SpinEdit *>(control_)->GetText());
        break;
    case ItemKind::PopupList:
        value = list_->ADM_SelectedEntryText();
        break;
    case ItemKind::TextEditPopup:
        value = static_cast<wxComboBox *>(control_)->GetValue();
        break;
    default:
        break;
    }
    CopyBounded(ToPlatformText(value), text, static_cast<std::size_t>(length));
}

ASInt32 WxADMItem::ADM_GetTextLength() const
{
    char text[256];
    ADM_GetText(text, sizeof text);
    return static_cast<ASInt32>(std::strlen(text));
}

void WxADMItem::ADM_SetJustify(ADMJustify justify)
{
    wxWindow *target = kind_ == ItemKind::SpinEdit ? static_cast<SpinEdit *>(control_)->TextField() : control_;
    target->SetWindowStyleFlag((target->GetWindowStyleFlag() & ~kAlignmentBits) | AlignmentStyle(justify));
    target->Refresh();
    justify_ = justify;
}

// Values.

void WxADMItem::ApplyRange()
{
    switch (kind_) {
    case ItemKind::SpinEdit:
        static_cast<SpinEdit *>(control_)->SetRange(PointsToUnit(minimum_, units_), PointsToUnit(maximum_, units_));
        break;
    case ItemKind::Slider:
        static_cast<wxSlider *>(control_)->SetRange(static_cast<int>(PointsToUnit(minimum_, units_)),
                                                   static_cast<int>(PointsToUnit(maximum_, units_) + kRoundUp));
        break;
    default:
        break;
    }
}

void WxADMItem::SetScrollBarValues(int range, int thumbSize, int pageSize)
{
    auto *bar = static_cast<wxScrollBar *>(control_);
    bar->SetScrollbar(bar->GetThumbPosition(), thumbSize, range, pageSize);
}

void WxADMItem::ADM_SetUnits(ADMUnits units)
{
    units_ = units;
    if (units != 0)
        ADM_SetFloatValue(ADM_GetFloatValue());
    ApplyRange();
}

void WxADMItem::ADM_SetPrecision(ASInt32 precision)
{
    precision_ = precision;
    ADM_SetFloatValue(ADM_GetFloatValue());
}

void WxADMItem::ADM_SetFloatValue(ADMFloat value)
{
    float v = std::min(maximum_, std::max(minimum_, value));
    switch (kind_) {
    case ItemKind::SpinEdit: {
        auto *spin = static_cast<SpinEdit *>(control_);
        spin->SetDigits(static_cast<unsigned>(std::max(precision_, 0)));
        spin->SetValue(static_cast<double>(static_cast<float>(PointsToUnit(v, units_))));
        break;
    }
    case ItemKind::Scrollbar:
    case ItemKind::Slider: {
        if (v == minimum_)
            v = std::trunc(v);
        if (v == maximum_)
            v = static_cast<float>(std::trunc(static_cast<double>(v) + kRoundUp));
        const int position = static_cast<int>(std::trunc(v));
        if (kind_ == ItemKind::Slider)
            static_cast<wxSlider *>(control_)->SetValue(position);
        else
            static_cast<wxScrollBar *>(control_)->SetThumbPosition(position);
        break;
    }
    default:
        break;
    }
    char text[kUnitsTextSize];
    FloatToUnitsText(v, units_, precision_, text, sizeof text);
    ADM_SetText(text);
}

ADMFloat WxADMItem::ADM_GetFloatValue() const
{
    if (kind_ == ItemKind::Scrollbar)
        return static_cast<float>(static_cast<wxScrollBar *>(control_)->GetThumbPosition());
    if (kind_ == ItemKind::Slider)
        return static_cast<float>(static_cast<wxSlider *>(control_)->GetValue());
    char text[kUnitsTextSize];
    ADM_GetText(text, sizeof text);
    return UnitsTextToFloat(text, units_);
}

void WxADMItem::ADM_SetIntValue(ASInt32 value)
{
    if (kind_ == ItemKind::Slider) {
        static_cast<wxSlider *>(control_)->SetValue(value);
    } else if (kind_ == ItemKind::SpinEdit) {
        precision_ = 0;
        auto *spin = static_cast<SpinEdit *>(control_);
        spin->SetDigits(0);
        spin->SetValue(static_cast<double>(value));
    } else {
        char text[16];
        std::snprintf(text, sizeof text, "%d", value);
        ADM_SetText(text);
    }
}

ASInt32 WxADMItem::ADM_GetIntValue() const
{
    if (kind_ == ItemKind::Slider)
        return static_cast<wxSlider *>(control_)->GetValue();
    char text[kUnitsTextSize];
    ADM_GetText(text, sizeof text);
    return static_cast<ASInt32>(std::strtol(text, nullptr, 10));
}

void WxADMItem::ADM_SetBooleanValue(bool value)
{
    switch (kind_) {
    case ItemKind::TextCheckBox:
        static_cast<wxCheckBox *>(control_)->SetValue(value);
        break;
    case ItemKind::TextRadioButton:
    case ItemKind::PictureRadioButton:
        static_cast<GenericCheckBox *>(control_)->SetValue(value);
        break;
    case ItemKind::PictureCheckBox:
        static_cast<wxBitmapToggleButton *>(control_)->SetValue(value);
        break;
    default:
        break;
    }
}

bool WxADMItem::ADM_GetBooleanValue() const
{
    switch (kind_) {
    case ItemKind::TextCheckBox:
        return static_cast<wxCheckBox *>(control_)->GetValue();
    case ItemKind::TextRadioButton:
    case ItemKind::PictureRadioButton:
        return static_cast<GenericCheckBox *>(control_)->GetValue();
    case ItemKind::PictureCheckBox:
        return static_cast<wxBitmapToggleButton *>(control_)->GetValue();
    default:
        return false;
    }
}

void WxADMItem::ADM_SetMinFloatValue(ADMFloat minimum)
{
    minimum_ = minimum;
    ApplyRange();
}

void WxADMItem::ADM_SetMaxFloatValue(ADMFloat maximum)
{
    maximum_ = maximum;
    ApplyRange();
    if (kind_ == ItemKind::Scrollbar) {
        auto *bar = static_cast<wxScrollBar *>(control_);
        SetScrollBarValues(static_cast<int>(maximum + kRoundUp), maximum > kScrollBarThumbLimit ? 1 : 0,
                           bar->GetPageSize());
    }
}

void WxADMItem::ADM_SetSmallIncrement(ADMFloat increment)
{
    smallIncrement_ = increment;
    if (kind_ == ItemKind::SpinEdit)
        static_cast<SpinEdit *>(control_)->SetIncrement(PointsToUnit(increment, units_));
}

void WxADMItem::ADM_SetLargeIncrement(ADMFloat increment)
{
    largeIncrement_ = increment;
    if (kind_ == ItemKind::Scrollbar) {
        auto *bar = static_cast<wxScrollBar *>(control_);
        SetScrollBarValues(bar->GetRange(), bar->GetThumbSize(), static_cast<int>(increment));
    }
}

// Spin fields: typed text is committed in the item's unit, or in the unit the user typed.

void WxADMItem::OnSpinTyped(wxKeyEvent &event)
{
    spinText_ = static_cast<SpinEdit *>(control_)->GetText().utf8_string();
    spinTextPending_ = true;
    event.Skip();
}

void WxADMItem::OnSpinChar(wxKeyEvent &event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_TAB || key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
        ADM_SetFloatValue(UnitsTextToFloat(
            ToPlatformText(static_cast<SpinEdit *>(control_)->GetText()).c_str(), units_));
    event.Skip();
}

void WxADMItem::OnSpinCommit(wxSpinDoubleEvent &event)
{
    if (!spinTextPending_) {
        ADM_SetFloatValue(ADM_GetFloatValue());
        event.Skip();
        return;
    }
    spinTextPending_ = false;
    ADM_SetFloatValue(UnitsTextToFloat(ToPlatformText(wxString::FromUTF8(spinText_)).c_str(), units_));
    event.Skip();
    auto *spin = static_cast<SpinEdit *>(control_);
    wxSpinDoubleEvent committed(wxEVT_SPINCTRLDOUBLE, spin->GetId(), spin->GetValue());
    committed.SetEventObject(this);
    control_->HandleWindowEvent(committed);
}

// Notifications.

void WxADMItem::ADM_SetNotifyProc(ADMItemNotifyProc notifyProc)
{
    notifyProc_ = notifyProc;
    const std::vector<wxEventType> &events = RowOfKind(kind_).changeEvents;
    if (notifyProc && !notifyBound_) {
        for (wxEventType type : events)
            control_->Bind(wxEventTypeTag<wxEvent>(type), &WxADMItem::OnNotify, this);
        notifyBound_ = true;
    } else if (!notifyProc && notifyBound_) {
        for (wxEventType type : events)
            control_->Unbind(wxEventTypeTag<wxEvent>(type), &WxADMItem::OnNotify, this);
        notifyBound_ = false;
    }
}

void WxADMItem::OnNotify(wxEvent &event)
{
    if (kind_ == ItemKind::TextRadioButton)
        static_cast<GenericCheckBox *>(control_)->SetValue(true);
    if (notifyProc_) {
        WxADMNotifier notifier{this};
        // A toolkit entry: a raise inside the procedure ends here.
        Protect([&] { notifyProc_(ToRef(), notifier.ToRef()); });
    }
    event.Skip();
}

void WxADMItem::OnRadioClicked(wxCommandEvent &event)
{
    static_cast<GenericCheckBox *>(control_)->SetValue(true);
    event.Skip();
}

void WxADMItem::ADM_SendNotify()
{
    const ItemTypeRow &row = RowOfKind(kind_);
    const wxWindowID id = control_->GetId();
    switch (row.sentClass) {
    case EventClass::Mouse: {
        wxMouseEvent event(row.sentEvent);
        event.SetId(id);
        event.SetEventObject(this);
        control_->HandleWindowEvent(event);
        // No button is really down, so no release will come for a capture the press began.
        if (control_->HasCapture())
            control_->ReleaseMouse();
        break;
    }
    case EventClass::Key: {
        wxKeyEvent event(row.sentEvent);
        event.SetId(id);
        event.SetEventObject(this);
        control_->HandleWindowEvent(event);
        break;
    }
    case EventClass::Command: {
        wxCommandEvent event(row.sentEvent, id);
        event.SetEventObject(this);
        event.SetInt(ADM_GetBooleanValue() ? 1 : 0);
        control_->HandleWindowEvent(event);
        break;
    }
    case EventClass::SpinDouble: {
        wxSpinDoubleEvent event(row.sentEvent, id, static_cast<SpinEdit *>(control_)->GetValue());
        event.SetEventObject(this);
        control_->HandleWindowEvent(event);
        break;
    }
    case EventClass::List: {
        wxListEvent event(row.sentEvent, id);
        event.SetEventObject(this);
        control_->HandleWindowEvent(event);
        break;
    }
    case EventClass::Scroll: {
        const bool slider = kind_ == ItemKind::Slider;
        const int position = slider ? static_cast<wxSlider *>(control_)->GetValue()
                                    : static_cast<wxScrollBar *>(control_)->GetThumbPosition();
        const int orientation = !slider && static_cast<wxScrollBar *>(control_)->IsVertical() ? wxVERTICAL
                                                                                               : wxHORIZONTAL;
        wxScrollEvent event(row.sentEvent, id, position, orientation);
        event.SetEventObject(this);
        control_->HandleWindowEvent(event);
        break;
    }
    }
}

// Drawing.

void WxADMItem::ADM_SetDrawProc(ADMItemDrawProc drawProc)
{
    drawProc_ = drawProc;
    if (drawProc && kind_ == ItemKind::StaticText)
        MakeStaticTextPaintable();
    if (!paintBound_) {
        control_->Bind(wxEVT_PAINT, &WxADMItem::OnItemPaint, this);
        paintBound_ = true;
    }
}

// GTK's native static text gets no paint events, so a static text given a draw procedure becomes
// a generic static text in its place (same number, rectangle, text, font, alignment and state),
// which is painted as the other self-drawing kinds are; what was bound on the native one is bound
// again on it.
void WxADMItem::MakeStaticTextPaintable()
{
    auto *native = dynamic_cast<wxStaticText *>(control_);
    if (!native)
        return;
    constexpr long kAlignment = wxALIGN_LEFT | wxALIGN_CENTRE_HORIZONTAL | wxALIGN_RIGHT | wxST_NO_AUTORESIZE;
    auto *generic = new wxGenericStaticText(native->GetParent(), native->GetId(), native->GetLabel(),
                                            native->GetPosition(), native->GetSize(),
                                            native->GetWindowStyleFlag() & kAlignment, native->GetName());
    generic->SetFont(native->GetFont());
    generic->SetToolTip(native->GetToolTipText());
    generic->Enable(native->IsEnabled());
    generic->Show(native->IsShown());
    generic->MoveAfterInTabOrder(native);
    native->SetClientData(nullptr);
    delete native;
    control_ = generic;
    control_->SetClientData(this);
    paintBound_ = false;
    if (notifyBound_) {
        notifyBound_ = false;
        ADM_SetNotifyProc(notifyProc_);
    }
    if (!trackingBound_.empty()) {
        trackingBound_.clear();
        ConnectTracking();
    }
    if (timer_)
        control_->Bind(wxEVT_TIMER, &WxADMItem::OnTimer, this, timer_->GetId());
}

void WxADMItem::OnItemPaint(wxPaintEvent &)
{
    wxPaintDC dc(control_);
    if (!drawProc_)
        return;
    WxADMDrawer drawer(dc);
    Protect([&] { drawProc_(ToRef(), drawer.ToRef()); });
}

void WxADMItem::OnRadioPaint(wxPaintEvent &)
{
    wxPaintDC dc(control_);
    dc.Clear();
    const auto *radio = static_cast<GenericCheckBox *>(control_);
    const bool enabled = control_->IsEnabled();
    const bool checked = radio->GetValue();
    const ASInt32 picture = enabled ? (checked ? kRadioCheckedPicture : kRadioUncheckedPicture)
                                    : (checked ? kRadioDisabledCheckedPicture : kRadioDisabledUncheckedPicture);
    const wxBitmap bitmap = LoadBundleAppearancePicture(pluginRef_, picture);
    if (bitmap.IsOk())
        dc.DrawBitmap(bitmap, 0, kRadioPictureTop, false);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetFont(control_->GetFont());
    dc.SetTextForeground(enabled ? wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT) : kGrey);
    dc.DrawText(static_cast<wxControl *>(control_)->GetLabelText(), static_cast<int>(kRadioLabelLeft * DialogScale()), 0);
}

void WxADMItem::OnFramePaint(wxPaintEvent &event)
{
    if (!control_->GetLabel().empty()) {
        event.Skip();
        return;
    }
    wxPaintDC dc(control_);
    dc.Clear();
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const wxSize size = control_->GetClientSize();
    if (DarkAppearanceInEffect()) {
        dc.SetPen(wxPen(kGrey, 1, wxPENSTYLE_SOLID));
        if (size.x <= 1)
            dc.DrawLine(0, 0, 0, size.y);
        else if (size.y >= 2)
            dc.DrawRectangle(0, 0, size.x, size.y);
        else
            dc.DrawLine(0, 0, size.x, 0);
        return;
    }
    dc.SetPen(wxPen(kLightFrame, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(0, 0, size.x, size.y);
}

// Tracking.

void WxADMItem::ADM_SetTrackProc(ADMItemTrackProc trackProc)
{
    trackProc_ = trackProc;
    if (kind_ == ItemKind::ListBox)
        return;
    ConnectTracking();
    if (kind_ == ItemKind::Slider && !sliderScrollBound_) {
        for (wxEventType type : {wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN})
            control_->Bind(wxEventTypeTag<wxEvent>(type), &WxADMItem::OnNotify, this);
        sliderScrollBound_ = true;
    }
}

void WxADMItem::ADM_SetMask(ADMActionMask mask)
{
    mask_ = mask;
    if (trackProc_ && kind_ != ItemKind::ListBox)
        ConnectTracking();
}

void WxADMItem::ConnectTracking()
{
    for (const TrackingRow &row : TrackingEvents()) {
        if (!(mask_ & row.bits))
            continue;
        for (wxEventType type : row.events) {
            if (!trackingBound_.insert(type).second)
                continue;
            if (type == wxEVT_KEY_UP)
                control_->Bind(wxEVT_KEY_UP, &WxADMItem::OnKeyTrack, this);
            else
                control_->Bind(wxEventTypeTag<wxMouseEvent>(type), &WxADMItem::OnMouseTrack, this);
        }
    }
}

void WxADMItem::OnMouseTrack(wxMouseEvent &event)
{
    // A connection stays when the mask drops its bits; the event then passes untouched.
    const bool plainMotion = event.GetEventType() == wxEVT_MOTION && !event.Dragging();
    if (!MaskSelects(mask_, event.GetEventType()) || (plainMotion && !(mask_ & kTrackPlainMotion))) {
        event.Skip();
        return;
    }
    bool passOn = true;
    if (trackProc_) {
        WxADMTracker tracker(this, event);
        Protect([&] { passOn = trackProc_(ToRef(), tracker.ToRef()) != 0; });
    }
    if (passOn)
        event.Skip();
}

void WxADMItem::OnKeyTrack(wxKeyEvent &event)
{
    event.Skip();
    if (!trackProc_ || !MaskSelects(mask_, wxEVT_KEY_UP))
        return;
    WxADMTracker tracker(this, event);
    Protect([&] { trackProc_(ToRef(), tracker.ToRef()); });
}

// Timers.

ADMTimerRef WxADMItem::ADM_CreateTimer(std::uint32_t milliseconds, ADMItemTimerProc timerProc,
                                       ADMItemTimerAbortProc abortProc)
{
    // An item has one timer: a running one is aborted first, so none is left behind.
    if (timer_)
        ADM_AbortTimer(reinterpret_cast<ADMTimerRef>(timer_));
    timerProc_ = timerProc;
    abortProc_ = abortProc;
    timer_ = new wxTimer(control_);
    control_->Bind(wxEVT_TIMER, &WxADMItem::OnTimer, this, timer_->GetId());
    timer_->Start(static_cast<int>(milliseconds), wxTIMER_CONTINUOUS);
    return reinterpret_cast<ADMTimerRef>(timer_);
}

void WxADMItem::ADM_AbortTimer(ADMTimerRef timer)
{
    if (!timer || reinterpret_cast<wxTimer *>(timer) != timer_)
        return;
    wxTimer *stopped = timer_;
    stopped->Stop();
    timer_ = nullptr;
    if (abortProc_)
        Protect([&] { abortProc_(ToRef(), timer, kADMDummyAction); });
    control_->Unbind(wxEVT_TIMER, &WxADMItem::OnTimer, this, stopped->GetId());
    // A timer stopped from its own procedure is deleted once its event is done.
    if (inTimerProc_)
        wxTheApp->CallAfter([stopped] { delete stopped; });
    else
        delete stopped;
}

void WxADMItem::OnTimer(wxTimerEvent &event)
{
    if (timerProc_ && timer_ && event.GetId() == timer_->GetId()) {
        inTimerProc_ = true;
        const ADMTimerRef timer = reinterpret_cast<ADMTimerRef>(timer_);
        Protect([&] { timerProc_(ToRef(), timer); });
        inTimerProc_ = false;
    }
    event.Skip();
}
