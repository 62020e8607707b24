// The kinds that hold a position within limits: scroll bars and sliders. A scroll event is their
// change.
#include <cmath>

#include <wx/scrolbar.h>
#include <wx/slider.h>

#include "ItemKinds.h"
#include "UnitsText.h"

namespace {

// A scroll bar's thumb is 1 wide once its range is above this.
constexpr float kScrollBarThumbLimit = 10;
// Rounding up of a maximum so the control can reach it.
constexpr double kRoundUp = 0.9999;

// What the two share: a value is a whole position, the limits rounded outwards.
class RangeItem : public WxADMItem {
protected:
    RangeItem(wxWindow *control, const ItemType &type, ADMUserData userData)
        : WxADMItem(control, type, userData, true)
    {
    }

    virtual int Position() const = 0;
    virtual void SetPosition(int position) = 0;
    virtual int Orientation() const = 0;

    void ShowFloat(float &value) override
    {
        if (value == minimum_)
            value = std::trunc(value);
        if (value == maximum_)
            value = static_cast<float>(std::trunc(static_cast<double>(value) + kRoundUp));
        SetPosition(static_cast<int>(std::trunc(value)));
    }
    ADMFloat ShownFloat() const override { return static_cast<float>(Position()); }

    void SendChange() override
    {
        wxScrollEvent event(SentEvent(), control_->GetId(), Position(), Orientation());
        event.SetEventObject(this);
        control_->HandleWindowEvent(event);
    }
};

class ScrollbarItem : public RangeItem {
public:
    ScrollbarItem(const ItemPlace &p, const ItemType &type, ADMUserData userData)
        : RangeItem(new wxScrollBar(p.dialog, p.id, p.pos, p.size,
                                    p.size.y >= p.size.x ? wxSB_VERTICAL : wxSB_HORIZONTAL, wxDefaultValidator,
                                    "scrollBar"),
                    type, userData)
    {
    }

protected:
    int Position() const override { return Bar()->GetThumbPosition(); }
    void SetPosition(int position) override { Bar()->SetThumbPosition(position); }
    int Orientation() const override { return Bar()->IsVertical() ? wxVERTICAL : wxHORIZONTAL; }

    void MaximumChanged() override
    {
        SetScrollBarValues(static_cast<int>(maximum_ + kRoundUp), maximum_ > kScrollBarThumbLimit ? 1 : 0,
                           Bar()->GetPageSize());
    }
    void LargeIncrementChanged() override
    {
        SetScrollBarValues(Bar()->GetRange(), Bar()->GetThumbSize(), static_cast<int>(largeIncrement_));
    }

private:
    wxScrollBar *Bar() const { return static_cast<wxScrollBar *>(control_); }
    void SetScrollBarValues(int range, int thumbSize, int pageSize)
    {
        Bar()->SetScrollbar(Bar()->GetThumbPosition(), thumbSize, range, pageSize);
    }
};

wxSlider *MakeSlider(const ItemPlace &p)
{
    auto *slider = new wxSlider(p.dialog, p.id, 254, 2, 254, p.pos, p.size, wxSL_HORIZONTAL, wxDefaultValidator,
                                "slider");
    slider->SetPageSize(1);
    return slider;
}

// A slider takes a text as its label (it shows none back) and whole numbers as positions; a
// track procedure also hears its drags and page steps as changes.
class SliderItem : public RangeItem {
public:
    SliderItem(const ItemPlace &p, const ItemType &type, ADMUserData userData)
        : RangeItem(MakeSlider(p), type, userData)
    {
    }

protected:
    int Position() const override { return Slider()->GetValue(); }
    void SetPosition(int position) override { Slider()->SetValue(position); }
    int Orientation() const override { return wxHORIZONTAL; }

    void ShowText(const wxString &text) override { ShowLabel(text); }
    void ShowInt(ASInt32 value) override { Slider()->SetValue(value); }
    ASInt32 ShownInt() const override { return Slider()->GetValue(); }

    void ApplyRange() override
    {
        Slider()->SetRange(static_cast<int>(PointsToUnit(minimum_, units_)),
                           static_cast<int>(PointsToUnit(maximum_, units_) + kRoundUp));
    }

    // GTK draws no slider lower than its trough and knob need: a lower slider keeps that height,
    // centred on the rectangle.
    void FitBounds(int &top, int &height) const override
    {
        const int needed = control_->GetBestSize().y;
        if (height < needed) {
            top -= (needed - height) / 2;
            height = needed;
        }
    }

    void ConnectTrackProc() override
    {
        ConnectTracking();
        if (!scrollBound_) {
            for (wxEventType type : {wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN})
                control_->Bind(wxEventTypeTag<wxEvent>(type), &SliderItem::OnNotify, this);
            scrollBound_ = true;
        }
    }

private:
    wxSlider *Slider() const { return static_cast<wxSlider *>(control_); }

    bool scrollBound_ = false;
};

} // namespace

WxADMItem *MakeScrollbarItem(const ItemPlace &place, const ItemType &type, ADMUserData userData)
{
    return new ScrollbarItem(place, type, userData);
}

WxADMItem *MakeSliderItem(const ItemPlace &place, const ItemType &type, ADMUserData userData)
{
    return new SliderItem(place, type, userData);
}
