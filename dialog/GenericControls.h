// Controls the dialog layer draws itself. GTK's native controls get no paint events, so the item
// kinds that paint (text and picture radio buttons, thin frames) are generic windows with the
// events and values of the native kind they stand for; and the spin edit is a text field beside
// spin buttons, because GTK's own spin control accepts no unit text.
#pragma once

#include <wx/control.h>

class wxTextCtrl;
class wxTimer;
class wxTimerEvent;
class wxMouseCaptureLostEvent;
class wxSpinEvent;
class wxMouseEvent;
class wxPaintEvent;
class wxFocusEvent;
class wxKeyEvent;
class wxCommandEvent;

// A check box on a generic window: a click toggles its value and then sends the check-box event
// (wxEVT_CHECKBOX, value in the event's int), as a native check box does. Paints nothing itself.
class GenericCheckBox : public wxControl {
public:
    GenericCheckBox(wxWindow *parent, wxWindowID id, const wxString &label, const wxPoint &pos, const wxSize &size,
                    const wxString &name);

    bool GetValue() const { return value_; }
    // Sets the value without an event, as the native SetValue does.
    void SetValue(bool value);

protected:
    // The value a click leaves: the other one for a check box.
    virtual bool ValueAfterClick() const { return !value_; }

private:
    void OnLeftDown(wxMouseEvent &event);
    void OnLeftUp(wxMouseEvent &event);

    bool value_ = false;
    bool pressed_ = false;
};

// Two step buttons, one above the other, drawn by the layer at any size: a press on the upper one
// sends wxEVT_SPIN_UP, on the lower one wxEVT_SPIN_DOWN, and again and again while it is held.
// GTK's own spin buttons need 34 pixels of height and are cut off in a field of 20.
class StepButtons : public wxControl {
public:
    StepButtons(wxWindow *parent, wxWindowID id, const wxPoint &pos, const wxSize &size);
    ~StepButtons() override;

    // The width of the buttons beside a field of that height.
    static int WidthFor(int height);

protected:
    wxSize DoGetBestSize() const override;

private:
    enum class Half { none, up, down };
    Half HalfAt(const wxPoint &point) const;
    void OnPaint(wxPaintEvent &event);
    void OnLeftDown(wxMouseEvent &event);
    void OnLeftUp(wxMouseEvent &event);
    void OnCaptureLost(wxMouseCaptureLostEvent &event);
    void OnRepeat(wxTimerEvent &event);
    void Send(Half half);
    void Release();

    Half pressed_ = Half::none;
    wxTimer *repeat_;
};

// A numeric field: a text field that shows any text (the value with its unit) and step buttons
// beside it. The buttons step the value by the increment within the range; Return or leaving a
// field the user typed into commits the field. Each change sends wxEVT_SPINCTRLDOUBLE from this
// control. The value is a plain number; the item gives it its unit. The field's padding and the
// buttons fit the control's height, so the text of a field of the layouts' sizes shows whole.
class SpinEdit : public wxControl {
public:
    SpinEdit(wxWindow *parent, wxWindowID id, const wxPoint &pos, const wxSize &size, long textStyle);
    // The field may lose the focus while it is deleted: that is no commit.
    ~SpinEdit() override;

    wxTextCtrl *TextField() const { return text_; }
    StepButtons *SpinButtons() const { return buttons_; }
    // The pixels between the field's edge and its text, on each side.
    static int TextInset();

    double GetValue() const { return value_; }
    // Shows the number with the spin's decimals.
    void SetValue(double value);
    // Shows the text unchanged; a text that starts with a number also sets the value.
    void SetValue(const wxString &text);
    wxString GetText() const;
    void SetRange(double minimum, double maximum);
    void SetIncrement(double increment) { increment_ = increment; }
    void SetDigits(unsigned digits) { digits_ = digits; }

    bool SetFont(const wxFont &font) override;

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;
    wxSize DoGetBestSize() const override;

private:
    void ArrangeChildren(int width, int height);
    void OnTyped(wxCommandEvent &event);
    void OnEnter(wxCommandEvent &event);
    void OnKillFocus(wxFocusEvent &event);
    void OnStep(wxSpinEvent &event);
    void OnArrowKey(wxKeyEvent &event);
    void Step(int direction);
    // Takes the field's leading number as the value and sends the change, when the user typed.
    void CommitTyped();
    void SendChange();

    wxTextCtrl *text_;
    StepButtons *buttons_;
    double value_ = 0;
    double minimum_ = 0;
    double maximum_ = 100;
    double increment_ = 1;
    unsigned digits_ = 0;
    bool typed_ = false;
};
