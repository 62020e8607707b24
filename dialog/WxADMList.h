// A list of entries over one of three toolkit back-ends: a list box (the MyListCtrl of a list-box
// item), a combo box (the wxComboBox of a pop-up or edit-pop-up item) or a pop-up menu (a wxMenu
// of check items made by the basic suite). Every operation branches on the kind, tested in that
// order. Entry records are created and freed through the entry suite; the list frees the ones
// still present when it goes. What is done to an entry's row (text, picture, selection, check,
// separator, rectangles, standard drawing) is done here; the entry is only the record. The list
// is told its item when it is made and uses the toolkit's controls only, so the item kinds and
// the list box's control (MyListCtrl) sit above it.
//
// Entry tracking: the mask chooses which mouse and key events of a list box's rows (or of a
// combo box) reach the track procedure. The entry a press was tracked on is the list's captured
// entry: drags and button releases go to it until a later press finds another row, and it is
// cleared when that entry goes.
//
// A pop-up menu keeps its entries in menu order and addresses menu items by position; each menu
// item has its own command number for the menu's lifetime, so inserting or removing entries does
// not change which entry a number (and so the last choice) names.
#pragma once

#include <set>
#include <vector>

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/weakref.h>

#include "hostapi/ADMTypes.h"

class WxADMDrawer;
class WxADMEntry;
class WxADMItem;
class wxComboBox;
class wxImageList;
class wxListCtrl;
class wxMenu;
class wxWindow;

// What a menu selection holds before the first display and after a display without a choice.
constexpr int kNoMenuSelection = -3;
// The mask of a new list: every action except moves without a button.
constexpr ADMActionMask kDefaultListMask = 0xFFFDFFFF;

class WxADMList : public wxEvtHandler {
public:
    // The list of an item's MyListCtrl or wxComboBox; the item is what ADM_GetItem answers
    // while the control lives (none for a control that is no item's).
    explicit WxADMList(wxWindow *control, WxADMItem *item = nullptr);
    ~WxADMList() override;

    // A pop-up-menu list over a new empty menu; DestroyPopupMenu deletes the list, then its menu.
    static WxADMList *CreatePopupMenu();
    static void DestroyPopupMenu(WxADMList *list);

    bool IsListBox() const;
    bool IsComboBox() const;
    bool IsPopupMenu() const { return menu_ != nullptr; }

    int ADM_GetCount() const;
    int ADM_GetSelectedCount() const;
    // The selected index; -1 when nothing is selected.
    int ADM_GetSelection() const;
    void ADM_SetSelection(int index);
    void ADM_ClearSelection();
    // Selects the first entry whose text equals the text; false (selection kept) when none does.
    bool ADM_SelectEntryWithText(const wxString &text);
    // The text of the selected entry; empty when none is selected.
    wxString ADM_SelectedEntryText() const;
    bool ADM_IsActive(int index) const;
    // The entry at the index; none outside 0 .. count - 1.
    WxADMEntry *ADM_GetEntry(int index) const;
    // The first position of the entry; -1 when it is not in the list.
    int ADM_IndexOf(const WxADMEntry *entry) const;
    // The last entry in index order with that number.
    WxADMEntry *ADM_FindEntry(ASInt32 entryID) const;
    wxString ADM_GetString(int index) const;
    void ADM_SetString(int index, const wxString &text);
    // Insert takes an index from 0 to the count; outside it nothing is inserted (false).
    bool ADM_Insert(const wxString &text, int index, WxADMEntry *entry);
    void ADM_Append(const wxString &text, WxADMEntry *entry);
    void ADM_Delete(int index);
    // Menus only.
    void ADM_Check(int index, bool check);
    void ADM_ChangeSeparator(int index);
    // Pops the menu up at the point of the dialog and records the choice (kNoMenuSelection for
    // none). Pop-up-menu lists only.
    void ADM_DisplayMenu(wxWindow *dialog, const ADMPoint &where);

    // What is done to an entry: its list does it to the entry's row (found by searching, so an
    // entry not in the list changes nothing).
    // UTF-8 when valid, else the toolkit's fallback encoding.
    void ADM_SetEntryText(const WxADMEntry *entry, const char *text);
    // Keeps the picture number and redraws the row.
    void ADM_SetEntryPictureID(WxADMEntry *entry, ASInt32 pictureID);
    void ADM_InvalidateEntry(const WxADMEntry *entry) const;
    bool ADM_IsEntryActive(const WxADMEntry *entry) const;
    bool ADM_IsEntrySelected(const WxADMEntry *entry) const;
    void ADM_SelectEntry(const WxADMEntry *entry, bool select);
    void ADM_CheckEntry(const WxADMEntry *entry, bool check);
    void ADM_MakeEntrySeparator(const WxADMEntry *entry);
    // List boxes only; false (rectangle untouched) for the other kinds or a row not found.
    bool ADM_GetEntryLocalRect(const WxADMEntry *entry, ADMRect &rect) const;
    bool ADM_GetEntryBoundsRect(const WxADMEntry *entry, ADMRect &rect) const;
    // List boxes only: the standard look of a row, the entry's text at the list's text rectangle.
    void ADM_DefaultDrawEntry(const WxADMEntry *entry, WxADMDrawer &drawer) const;

    void ADM_SetDrawProc(ADMEntryDrawProc drawProc);
    ADMEntryDrawProc ADM_GetDrawProc() const { return drawProc_; }
    // Stored for every kind; a combo box then sends its selection, a menu its commands, to
    // NotifyCallBack (connected once).
    void ADM_SetNotifyProc(ADMEntryNotifyProc notifyProc);
    ADMEntryNotifyProc ADM_GetNotifyProc() const { return notifyProc_; }
    // Stored for a list with a control (ignored for a menu); a combo box then sends the events
    // the mask chooses to the tracking handlers.
    void ADM_SetTrackProc(ADMEntryTrackProc trackProc);
    ADMEntryTrackProc ADM_GetTrackProc() const { return trackProc_; }
    // With a track procedure set, a combo box connects the events of the new mask too.
    void ADM_SetMask(ADMActionMask mask);
    ADMActionMask ADM_GetMask() const { return mask_; }
    // Whether the mask hands this mouse event (or a key up) to the track procedure.
    bool MaskSelects(const wxMouseEvent &event) const;
    bool MaskSelectsKeyUp() const;
    void ADM_SetEntryTextRect(const ADMRect &rect);
    ADMRect ADM_GetEntryTextRect() const;
    wxPoint EntryTextOrigin() const { return textRect_.GetTopLeft(); }
    // The item whose control carries the list; none for a menu.
    WxADMItem *ADM_GetItem() const;
    wxWindow *ADM_GetWindowRef() const { return control_.get(); }
    wxMenu *ADM_GetMenuRef() const { return menu_; }

    // List boxes: the rectangle of a row in the control; an empty one for no row.
    wxRect RowRect(int index) const;
    void RefreshRow(int index) const;
    // Entry records of the list: made here, freed here (the list frees those still present
    // when it goes).
    WxADMEntry *NewEntry();
    void FreeEntry(WxADMEntry *entry);

    // The entry tracked last; none before the first tracked press and after it went.
    WxADMEntry *CapturedEntry() const { return captured_; }

    // A paint of the list box's rows: renders each row's picture with the draw procedure.
    void DrawCallBack();
    // A change of the selection: the selected entry's notify procedure call; the event goes on.
    void NotifyCallBack(wxEvent &event);
    // A mouse event the mask chose: to the track procedure with the entry under the mouse (or
    // the captured one); passed on to the control when the procedure returns true.
    void MouseTrackCallBack(wxMouseEvent &event);
    // A key up the mask chose: passed on, then to the track procedure with the entry under the
    // mouse (its result does not count).
    void KeyTrackCallBack(wxKeyEvent &event);

    static WxADMList *FromRef(ADMListRef ref) { return reinterpret_cast<WxADMList *>(ref); }
    ADMListRef ToRef() { return reinterpret_cast<ADMListRef>(this); }

private:
    explicit WxADMList(wxMenu *menu);
    wxListCtrl *ListBox() const;
    wxComboBox *Combo() const;
    void ShrinkComboFontToFit() const;
    void InsertMenuItem(int position, const wxString &text, WxADMEntry *entry);
    void ConnectComboTracking();
    // The entry whose row holds the point (a combo box: its selected entry); none when no row does.
    WxADMEntry *EntryAt(const wxPoint &point) const;

    wxWeakRef<wxWindow> control_;
    WxADMItem *item_ = nullptr;
    wxMenu *menu_ = nullptr;
    ADMActionMask mask_ = kDefaultListMask;
    wxRect textRect_;
    std::vector<WxADMEntry *> records_;
    std::vector<WxADMEntry *> entries_;
    int menuSelection_ = kNoMenuSelection;
    int nextMenuCommand_ = 1;
    wxImageList *images_ = nullptr;
    ADMEntryDrawProc drawProc_ = nullptr;
    ADMEntryNotifyProc notifyProc_ = nullptr;
    ADMEntryTrackProc trackProc_ = nullptr;
    bool notifyConnected_ = false;
    std::set<wxEventType> trackingConnected_;
    WxADMEntry *captured_ = nullptr;
};
