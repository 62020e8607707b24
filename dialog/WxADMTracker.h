// What a track procedure is handed: a copy of the mouse or key event of an item (or a list) and
// what it means in the dialog manager's terms. Made for one call and discarded after it.
#pragma once

#include <wx/event.h>

#include "hostapi/ADMTracker.h"

// Action codes.
constexpr ADMAction kADMMouseDragAction = 1;
constexpr ADMAction kADMMouseMovedAction = -1;
constexpr ADMAction kADMButtonDownAction = 2;
constexpr ADMAction kADMRightButtonDownAction = 4;
constexpr ADMAction kADMButtonUpAction = -2;
constexpr ADMAction kADMRightButtonUpAction = -4;
constexpr ADMAction kADMDummyAction = 0x7FFFFFFF; // any other event, every key event, an abort

// Modifier bits of mouse trackers. The Ctrl key is the command modifier on this platform, so the
// separate control-key bit (0x100) of the original platform never occurs.
constexpr ADMModifiers kADMOptionKeyModifier = 0x80;
constexpr ADMModifiers kADMCommandKeyModifier = 0x40;
constexpr ADMModifiers kADMShiftKeyModifier = 0x20;
constexpr ADMModifiers kADMDoubleClickModifier = 0x800;
constexpr ADMModifiers kADMLeftButtonModifier = 0x4;
constexpr ADMModifiers kADMMiddleButtonModifier = 0x8;
constexpr ADMModifiers kADMRightButtonModifier = 0x10;

class WxADMTracker {
public:
    WxADMTracker(wxObject *source, const wxMouseEvent &mouse, int yOffset = 0);
    WxADMTracker(wxObject *source, const wxKeyEvent &key, int yOffset = 0);


    // The item (or list) whose event it is.
    wxObject *Source() const { return source_; }

    ADMPoint ADM_GetPoint() const;
    ADMAction ADM_GetAction() const;
    ADMModifiers ADM_GetModifiers() const;
    bool ADM_TestModifier(ADMModifiers modifiers) const { return (ADM_GetModifiers() & modifiers) != 0; }
    // Whether the mouse is dragging (moving with a button down); false for a key tracker.
    bool ADM_GetMouseState() const { return isMouse_ && mouse_.Dragging(); }

    static WxADMTracker *FromRef(ADMTrackerRef ref) { return reinterpret_cast<WxADMTracker *>(ref); }
    ADMTrackerRef ToRef() { return reinterpret_cast<ADMTrackerRef>(this); }

private:
    wxObject *source_;
    wxMouseEvent mouse_;
    wxKeyEvent key_;
    bool isMouse_;
    int yOffset_;
};
