// The field kinds the user types in: text edits, and spin edits, which take a number in a unit
// and show it in the item's unit.
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "GenericControls.h"
#include "ItemKinds.h"
#include "PlatformText.h"
#include "UnitsText.h"
#include "frame/Globals.h"

namespace {

// Gives the text before the first line feed, or all of it when there is none, so a field reports
// only its first line.
wxString FirstLine(const wxString &text)
{
    return text.BeforeFirst('\n');
}

// A text edit: a key typed is its change.
class TextEditItem : public WxADMItem {
public:
    TextEditItem(const ItemPlace &p, const ItemType &type, ADMUserData userData)
        : WxADMItem(new wxTextCtrl(p.dialog, p.id, wxEmptyString, p.pos, p.size, 0, wxDefaultValidator, "text"),
                    type, userData, true)
    {
    }

protected:
    // ChangeValue, unlike SetValue, emits no wxEVT_TEXT, so a value shown from code is not heard
    // as the user's edit.
    void ShowText(const wxString &text) override { static_cast<wxTextCtrl *>(control_)->ChangeValue(text); }
    wxString ShownText() const override { return FirstLine(static_cast<wxTextCtrl *>(control_)->GetValue()); }

    // Builds a key event of the type SentEvent gives, stamped with the control's id and with this
    // item as its object, and runs it through the control's own handlers.
    void SendChange() override
    {
        wxKeyEvent event(SentEvent());
        event.SetId(control_->GetId());
        event.SetEventObject(this);
        control_->HandleWindowEvent(event);
    }
};

// A spin edit: typed text is committed in the item's unit, or in the unit the user typed.
class SpinEditItem : public WxADMItem {
public:
    SpinEditItem(const ItemPlace &p, const ItemType &type, ADMUserData userData)
        : WxADMItem(new SpinEdit(p.dialog, p.id, p.pos, p.size, kProfile.dialogs.rightAlignedSpinEdits ? wxTE_RIGHT : 0),
                    type, userData, true)
    {
        SpinEdit *spin = Spin();
        // Starting limits 0 to 100, step 1 and value 0 hold until ApplyRange,
        // SmallIncrementChanged or a shown value replace them.
        spin->SetRange(0, 100);
        spin->SetIncrement(1);
        spin->SetValue(0.0);
        // With commit on key, Tab, Return or keypad Enter parse the text at once; otherwise each
        // key release only records the text, and the next spin event commits it.
        if (kProfile.dialogs.spinEditsCommitOnKey)
            spin->TextField()->Bind(wxEVT_CHAR, &SpinEditItem::OnSpinChar, this);
        else
            spin->TextField()->Bind(wxEVT_KEY_UP, &SpinEditItem::OnSpinTyped, this);
        control_->Bind(wxEVT_SPINCTRLDOUBLE, &SpinEditItem::OnSpinCommit, this);
    }

protected:
    void ShowText(const wxString &text) override { Spin()->SetValue(text); }
    wxString ShownText() const override { return FirstLine(Spin()->GetText()); }

    void ShowFloat(float &value) override
    {
        // A negative precision_ gives 0 digits; the value, held in points, is shown in units_
        // after a pass through float, so the shown number has float precision.
        Spin()->SetDigits(static_cast<unsigned>(std::max(precision_, 0)));
        Spin()->SetValue(static_cast<double>(static_cast<float>(PointsToUnit(value, units_))));
    }

    void ShowInt(ASInt32 value) override
    {
        // Resets precision_ as well, so later ShowFloat calls also show no decimals until the
        // precision is set again.
        precision_ = 0;
        Spin()->SetDigits(0);
        Spin()->SetValue(static_cast<double>(value));
    }

    // Limits are kept in points and converted into the item's unit for the control.
    void ApplyRange() override { Spin()->SetRange(PointsToUnit(minimum_, units_), PointsToUnit(maximum_, units_)); }
    void SmallIncrementChanged() override { Spin()->SetIncrement(PointsToUnit(smallIncrement_, units_)); }
    wxWindow *JustifiedWindow() const override { return Spin()->TextField(); }

    void SendChange() override
    {
        wxSpinDoubleEvent event(SentEvent(), control_->GetId(), Spin()->GetValue());
        event.SetEventObject(this);
        control_->HandleWindowEvent(event);
    }

private:
    SpinEdit *Spin() const { return static_cast<SpinEdit *>(control_); }

    void OnSpinTyped(wxKeyEvent &event)
    {
        // The text is stored as UTF-8, and the event is skipped so the control still handles the
        // key.
        spinText_ = Spin()->GetText().utf8_string();
        spinTextPending_ = true;
        event.Skip();
    }

    void OnSpinChar(wxKeyEvent &event)
    {
        const int key = event.GetKeyCode();
        if (key == WXK_TAB || key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
            ADM_SetFloatValue(UnitsTextToFloat(ToPlatformText(Spin()->GetText()).c_str(), units_));
        event.Skip();
    }

    void OnSpinCommit(wxSpinDoubleEvent &event)
    {
        // With nothing typed since the last commit, the current value is only set again through
        // ADM_SetFloatValue.
        if (!spinTextPending_) {
            ADM_SetFloatValue(ADM_GetFloatValue());
            event.Skip();
            return;
        }
        // Cleared before the re-sent event below: that event reaches this same handler, and with
        // the flag down it takes the branch above instead of parsing again without end.
        spinTextPending_ = false;
        ADM_SetFloatValue(UnitsTextToFloat(ToPlatformText(wxString::FromUTF8(spinText_)).c_str(), units_));
        event.Skip();
        wxSpinDoubleEvent committed(wxEVT_SPINCTRLDOUBLE, Spin()->GetId(), Spin()->GetValue());
        committed.SetEventObject(this);
        control_->HandleWindowEvent(committed);
    }

    std::string spinText_;
    bool spinTextPending_ = false;
};

} // namespace

WxADMItem *MakeTextEditItem(const ItemPlace &place, const ItemType &type, ADMUserData userData)
{
    return new TextEditItem(place, type, userData);
}

WxADMItem *MakeSpinEditItem(const ItemPlace &place, const ItemType &type, ADMUserData userData)
{
    return new SpinEditItem(place, type, userData);
}
