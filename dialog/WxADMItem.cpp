/*
 * Wraps one toolkit control as a plug-in item. The item owns the control, the optional list and
 * the timer, and stores itself as the control's client data so that OfControl can map a window
 * back to its item. Values live only as the control's shown text: the float and int setters format
 * a string and pass it through ADM_SetText, and the getters parse ADM_GetText. Hooks for each kind
 * of item, such as ShowFloat and ApplyRange, run along the way. Plug-in procedures are reached
 * through toolkit bindings made on demand and remembered in flags, and ReplaceControl makes them
 * again on a new control.
 */
#include "WxADMItem.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <wx/app.h>
#include <wx/control.h>
#include <wx/convauto.h>
#include <wx/dcclient.h>
#include <wx/timer.h>

#include "BundleResources.h"
#include "PlatformText.h"
#include "UnitsText.h"
#include "WxADMDrawer.h"
#include "WxADMList.h"
#include "WxADMNotifier.h"
#include "WxADMTracker.h"
#include "frame/Exceptions.h"
#include "frame/Globals.h"

namespace {

// Which events of the control reach the track procedure, by the action mask's bits.
struct TrackingRow {
    // A row matches when any of its bits is in the mask, so a mask with either 0x2 or 0x20000
    // selects motion.
    ADMActionMask bits;
    std::vector<wxEventType> events;
};

const std::vector<TrackingRow> &TrackingEvents()
{
    // Built once on first use. Key-up is the only keyboard row and is bound to OnKeyTrack; every
    // other row is bound to OnMouseTrack.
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

// An event type that appears in no row, such as a right double-click, is never selected.
bool MaskSelects(ADMActionMask mask, wxEventType type)
{
    for (const TrackingRow &row : TrackingEvents())
        for (wxEventType event : row.events)
            if (event == type && (mask & row.bits))
                return true;
    return false;
}

// Font code 2 is the small font made smaller by this much, but never below a readable size.
constexpr ADMFont kSmallerFontCode = 2;
constexpr int kSmallerFontStep = 3;
// With a 9-point small font, code 2 gives 7 points rather than 6; with a 12-point font it gives 9.
constexpr int kSmallestReadablePoints = 7;

// Alignment bits that justification changes; every other style bit stays.
constexpr long kAlignmentBits = wxALIGN_CENTRE_HORIZONTAL | wxALIGN_RIGHT;

long AlignmentStyle(ASInt32 code)
{
    // Code 1 centres, code 2 right-aligns, and any other value left-aligns. wxALIGN_LEFT is zero,
    // so left alignment simply clears kAlignmentBits.
    switch (code) {
    case 1:
        return wxALIGN_CENTRE_HORIZONTAL;
    case 2:
        return wxALIGN_RIGHT;
    default:
        return wxALIGN_LEFT;
    }
}

} // namespace

WxADMItem::WxADMItem(wxWindow *control, const ItemType &type, ADMUserData userData, bool smallFont)
    : control_(control), type_(type), userData_(userData)
{
    if (smallFont)
        control_->SetFont(*wxSMALL_FONT);
    // The link back to this item is cleared before a control is deleted, both here and in
    // ReplaceControl.
    control_->SetClientData(this);
}

WxADMItem::~WxADMItem()
{
    // The timer is stopped and deleted here without calling the abort procedure, unlike
    // ADM_AbortTimer.
    if (timer_) {
        timer_->Stop();
        delete timer_;
    }
    delete list_;
    control_->SetClientData(nullptr);
    delete control_;
}

WxADMItem *WxADMItem::OfControl(const wxWindow *control)
{
    return control ? static_cast<WxADMItem *>(control->GetClientData()) : nullptr;
}

ItemKind WxADMItem::Kind() const
{
    return type_.kind;
}

const char *WxADMItem::ADM_GetItemType() const
{
    return type_.name;
}

wxEventType WxADMItem::SentEvent() const
{
    return type_.sentEvent;
}

ASInt32 WxADMItem::ADM_GetID() const
{
    return control_->GetId();
}

// Geometry.

void WxADMItem::ADM_SetLocalRect(const ADMRect &rect)
{
    // A local rect of {0, 0, 100, 50} gives a 100 by 50 client area, which ADM_GetLocalRect then
    // reports as {0, 0, 99, 49}.
    control_->SetClientSize(rect.right - rect.left, rect.bottom - rect.top);
}

ADMRect WxADMItem::ADM_GetLocalRect() const
{
    const wxSize size = control_->GetClientSize();
    return {0, 0, size.x - 1, size.y - 1};
}

void WxADMItem::ADM_SetBoundsRect(const ADMRect &rect)
{
    // Bounds are inclusive: {10, 20, 109, 39} asks for a 100 by 20 control at (10, 20). FitBounds
    // can then change the top and the height.
    int top = rect.top, height = rect.bottom - rect.top + 1;
    FitBounds(top, height);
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
    // The minimum is put back so that layout still honours it after the query.
    control_->SetMinSize(minimum);
    return {best.x, best.y};
}

void WxADMItem::ADM_LocalToScreen(ADMPoint &point) const
{
    const wxPoint origin = control_->GetScreenPosition();
    // For a control at screen (300, 200), local (5, 5) becomes (305, 205).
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
    // The id is stored even when setting the cursor fails; the return value is SetCursor's result.
    cursorID_ = cursorID;
    return control_->SetCursor(LoadBundleCursor(pluginRef_, cursorID));
}

void WxADMItem::ADM_SetPictureID(PictureKind kind, ASInt32 pictureID)
{
    // A picture id of 0 leaves the shown picture unchanged but is still recorded.
    if (pictureID != 0)
        ShowPicture(kind, LoadBundlePicture(pluginRef_, pictureID));
    pictureIDs_[kind] = pictureID;
}

// A tip is taken and given back as an item's text is: UTF-8 in, the platform encoding out, not in
// the encoding of the process locale (the dialogs run in the host's start-up locale, "C" for many).
void WxADMItem::ADM_SetTipString(const char *tip)
{
    control_->SetToolTip(wxString(tip ? tip : "", wxConvAuto()));
}

void WxADMItem::ADM_GetTipString(char *tip, ASInt32 length) const
{
    // A length of zero or less writes nothing, not even a terminator.
    if (length <= 0)
        return;
    CopyBounded(ToPlatformText(control_->GetToolTipText()), tip, static_cast<std::size_t>(length));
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
    ShowText(value);
    // Putting the saved rectangle back undoes any size change made by ShowText.
    control_->SetSize(rect);
}

void WxADMItem::ADM_GetText(char *text, ASInt32 length) const
{
    if (length <= 0)
        return;
    CopyBounded(ToPlatformText(ShownText()), text, static_cast<std::size_t>(length));
}

void WxADMItem::ShowLabel(const wxString &text)
{
    // The static cast expects a wxControl. SetLabelText takes the text literally, so an ampersand
    // is shown rather than read as a mnemonic.
    static_cast<wxControl *>(control_)->SetLabelText(text);
    control_->Refresh();
}

wxString WxADMItem::ShownLabel() const
{
    return static_cast<wxControl *>(control_)->GetLabelText();
}

ASInt32 WxADMItem::ADM_GetTextLength() const
{
    // The length is measured on a copy into a 256-byte buffer, so it is limited by what
    // ADM_GetText writes there.
    char text[256];
    ADM_GetText(text, sizeof text);
    return static_cast<ASInt32>(std::strlen(text));
}

void WxADMItem::ADM_SetJustify(ADMJustify justify)
{
    wxWindow *target = JustifiedWindow();
    // Both alignment bits are cleared before the new one is added, so going from right to centre
    // leaves no right bit. JustifiedWindow chooses which window carries the style.
    target->SetWindowStyleFlag((target->GetWindowStyleFlag() & ~kAlignmentBits) | AlignmentStyle(justify));
    target->Refresh();
    justify_ = justify;
}

// Values.

void WxADMItem::ADM_SetUnits(ADMUnits units)
{
    units_ = units;
    // Units 0 skips reformatting. Any other units reparse the shown text with the new units_ and
    // format it again before the range is applied.
    if (units != 0)
        ADM_SetFloatValue(ADM_GetFloatValue());
    ApplyRange();
}

void WxADMItem::ADM_SetPrecision(ASInt32 precision)
{
    precision_ = precision;
    // The value is parsed with the current units, then formatted with the new precision.
    ADM_SetFloatValue(ADM_GetFloatValue());
}

void WxADMItem::ADM_SetFloatValue(ADMFloat value)
{
    // The value is clamped first: with range 0 to 100, 150 shows as 100. If the minimum exceeds
    // the maximum, the maximum wins because min is applied last.
    float v = std::min(maximum_, std::max(minimum_, value));
    ShowFloat(v);
    char text[kUnitsTextSize];
    FloatToUnitsText(v, units_, precision_, text, sizeof text);
    ADM_SetText(text);
}

ADMFloat WxADMItem::ADM_GetFloatValue() const
{
    return ShownFloat();
}

ADMFloat WxADMItem::ShownFloat() const
{
    char text[kUnitsTextSize];
    ADM_GetText(text, sizeof text);
    return UnitsTextToFloat(text, units_);
}

void WxADMItem::ADM_SetIntValue(ASInt32 value)
{
    // Unlike floats, integers are not clamped to the minimum and maximum.
    ShowInt(value);
}

void WxADMItem::ShowInt(ASInt32 value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    ADM_SetText(text);
}

ASInt32 WxADMItem::ADM_GetIntValue() const
{
    return ShownInt();
}

ASInt32 WxADMItem::ShownInt() const
{
    char text[kUnitsTextSize];
    ADM_GetText(text, sizeof text);
    // strtol stops at the first character that is not part of the number, so "42 pt" gives 42 and
    // text with no number gives 0.
    return static_cast<ASInt32>(std::strtol(text, nullptr, 10));
}

void WxADMItem::ADM_SetBooleanValue(bool value)
{
    ShowBoolean(value);
}

bool WxADMItem::ADM_GetBooleanValue() const
{
    return ShownBoolean();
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
    // Only the maximum has a change hook, and it runs after the range is applied.
    MaximumChanged();
}

void WxADMItem::ADM_SetSmallIncrement(ADMFloat increment)
{
    smallIncrement_ = increment;
    SmallIncrementChanged();
}

void WxADMItem::ADM_SetLargeIncrement(ADMFloat increment)
{
    largeIncrement_ = increment;
    LargeIncrementChanged();
}

// Notifications.

void WxADMItem::ADM_SetNotifyProc(ADMItemNotifyProc notifyProc)
{
    notifyProc_ = notifyProc;
    const std::vector<wxEventType> &events = type_.changeEvents;
    // The handler is bound once for all of the type's change events. A null procedure unbinds
    // them, and a second non-null procedure only replaces the pointer.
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
    // BeforeNotify runs even when no procedure is set.
    BeforeNotify();
    if (notifyProc_) {
        WxADMNotifier notifier{this};
        // A toolkit entry: a raise inside the procedure ends here.
        Protect([&] { notifyProc_(ToRef(), notifier.ToRef()); });
    }
    // Skipping lets the control's own handling of the event go on after the procedure.
    event.Skip();
}

void WxADMItem::ADM_SendNotify()
{
    SendChange();
}

void WxADMItem::SendMouseChange()
{
    wxMouseEvent event(type_.sentEvent);
    event.SetId(control_->GetId());
    event.SetEventObject(this);
    // The event goes straight to the control's handlers, including OnNotify when it is bound.
    control_->HandleWindowEvent(event);
    // No button is really down, so no release will come for a capture the press began.
    if (control_->HasCapture())
        control_->ReleaseMouse();
}

void WxADMItem::SendCommandChange()
{
    wxCommandEvent event(type_.sentEvent, control_->GetId());
    event.SetEventObject(this);
    // The event's integer carries the boolean value as 1 or 0.
    event.SetInt(ADM_GetBooleanValue() ? 1 : 0);
    control_->HandleWindowEvent(event);
}

// Drawing.

void WxADMItem::ADM_SetDrawProc(ADMItemDrawProc drawProc)
{
    drawProc_ = drawProc;
    // The paint handler stays bound after the procedure is cleared; OnItemPaint then returns
    // without drawing.
    if (drawProc)
        PrepareForDrawing();
    if (!paintBound_) {
        control_->Bind(wxEVT_PAINT, &WxADMItem::OnItemPaint, this);
        paintBound_ = true;
    }
}

void WxADMItem::ReplaceControl(wxWindow *control)
{
    // The old control is unlinked and deleted. Each binding flag is reset and the binding is made
    // again on the new control.
    control_->SetClientData(nullptr);
    delete control_;
    control_ = control;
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
    // The paint context is created before the null check, since the toolkit expects one in every
    // paint handler. Without a procedure, the event is not skipped.
    wxPaintDC dc(control_);
    if (!drawProc_)
        return;
    WxADMDrawer drawer(dc);
    Protect([&] { drawProc_(ToRef(), drawer.ToRef()); });
}

// Tracking.

void WxADMItem::ADM_SetTrackProc(ADMItemTrackProc trackProc)
{
    trackProc_ = trackProc;
    ConnectTrackProc();
}

void WxADMItem::ADM_SetMask(ADMActionMask mask)
{
    mask_ = mask;
    // Mask bits are connected only while a track procedure exists.
    if (trackProc_)
        ConnectMaskedTracking();
}

void WxADMItem::ConnectTracking()
{
    for (const TrackingRow &row : TrackingEvents()) {
        if (!(mask_ & row.bits))
            continue;
        for (wxEventType type : row.events) {
            // The set records the bound types, so a type listed in two rows, or selected again by
            // a later mask, is bound only once.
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
    // Motion while dragging passes with either motion bit; motion with no button held also needs
    // kTrackPlainMotion.
    if (!MaskSelects(mask_, event.GetEventType()) || (plainMotion && !(mask_ & kTrackPlainMotion))) {
        event.Skip();
        return;
    }
    bool passOn = true;
    if (trackProc_) {
        WxADMTracker tracker(this, event);
        // A zero return consumes the event, and non-zero lets the control handle it too. If the
        // procedure raises, passOn stays true.
        Protect([&] { passOn = trackProc_(ToRef(), tracker.ToRef()) != 0; });
    }
    if (passOn)
        event.Skip();
}

void WxADMItem::OnKeyTrack(wxKeyEvent &event)
{
    // Key-up is always passed on, whatever the procedure returns.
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
    // The timer repeats until it is aborted, and its events are delivered to the control.
    timer_ = new wxTimer(control_);
    control_->Bind(wxEVT_TIMER, &WxADMItem::OnTimer, this, timer_->GetId());
    timer_->Start(static_cast<int>(milliseconds), wxTIMER_CONTINUOUS);
    return reinterpret_cast<ADMTimerRef>(timer_);
}

void WxADMItem::ADM_AbortTimer(ADMTimerRef timer)
{
    // Any other ref or a stale ref is ignored, so aborting twice calls the abort procedure only
    // once.
    if (!timer || reinterpret_cast<wxTimer *>(timer) != timer_)
        return;
    wxTimer *stopped = timer_;
    stopped->Stop();
    // timer_ is cleared before the abort procedure runs, so a timer created inside that procedure
    // becomes the item's timer and is left running.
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
    // The id check drops events from an aborted timer or any other timer.
    if (timerProc_ && timer_ && event.GetId() == timer_->GetId()) {
        inTimerProc_ = true;
        // The ref is taken before the call, because the procedure may abort the timer and clear
        // timer_.
        const ADMTimerRef timer = reinterpret_cast<ADMTimerRef>(timer_);
        Protect([&] { timerProc_(ToRef(), timer); });
        inTimerProc_ = false;
    }
    event.Skip();
}
