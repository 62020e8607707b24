/*
 * Turns one copied mouse or key event into the dialog manager's point, action and modifiers; the
 * constructor used sets isMouse_, and each getter reads only that copy, the other being a
 * default-constructed event.
 */
#include "WxADMTracker.h"

WxADMTracker::WxADMTracker(wxObject *source, const wxMouseEvent &mouse, int yOffset)
    : source_(source), mouse_(mouse), isMouse_(true), yOffset_(yOffset)
{
}

WxADMTracker::WxADMTracker(wxObject *source, const wxKeyEvent &key, int yOffset)
    : source_(source), key_(key), isMouse_(false), yOffset_(yOffset)
{
}

ADMPoint WxADMTracker::ADM_GetPoint() const
{
    const wxPoint position = isMouse_ ? mouse_.GetPosition() : key_.GetPosition();
    // Shifted up by the offset: with yOffset 20, an event at (5, 30) gives (5, 10).
    return {position.x, position.y - yOffset_};
}

ADMAction WxADMTracker::ADM_GetAction() const
{
    if (!isMouse_)
        return kADMDummyAction;
    // Order matters: a drag or move is reported before any button test, and an event matching
    // none, such as a middle press, gives the dummy action.
    if (mouse_.Dragging())
        return kADMMouseDragAction;
    if (mouse_.Moving())
        return kADMMouseMovedAction;
    if (mouse_.LeftDown())
        return kADMButtonDownAction;
    if (mouse_.RightDown())
        return kADMRightButtonDownAction;
    if (mouse_.LeftUp())
        return kADMButtonUpAction;
    if (mouse_.RightUp())
        return kADMRightButtonUpAction;
    return kADMDummyAction;
}

ADMModifiers WxADMTracker::ADM_GetModifiers() const
{
    if (!isMouse_)
        return 0;
    ADMModifiers modifiers = 0;
    if (mouse_.AltDown())
        modifiers |= kADMOptionKeyModifier;
    if (mouse_.CmdDown())
        modifiers |= kADMCommandKeyModifier;
    if (mouse_.ShiftDown())
        modifiers |= kADMShiftKeyModifier;
    if (mouse_.ButtonDClick())
        modifiers |= kADMDoubleClickModifier;
    if (mouse_.LeftDown())
        modifiers |= kADMLeftButtonModifier;
    if (mouse_.MiddleDown())
        modifiers |= kADMMiddleButtonModifier;
    if (mouse_.RightDown())
        modifiers |= kADMRightButtonModifier;
    return modifiers;
}
