/*
 * Keeps the entries of a list-carrying item on one of three backings: a wxListCtrl list box, a
 * wxComboBox, or a wxMenu popup that the list owns. Each operation tells the backing apart by the
 * control's class name and works on the toolkit's rows by index. Entry operations first turn an
 * entry into its row index with ADM_IndexOf, and then act on that index. The entries are owned in
 * records_ and tied to their rows by item data, client data, or entries_ for menus. The plug-in's
 * notify, draw and track procedures are bound to toolkit events on demand and run inside Protect.
 */
#include "WxADMList.h"

#include <algorithm>

#include <wx/combobox.h>
#include <wx/convauto.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/menu.h>

#include "LayerVariant.h"
#include "WxADMDrawer.h"
#include "WxADMEntry.h"
#include "WxADMNotifier.h"
#include "WxADMTracker.h"
#include "frame/Exceptions.h"

namespace {

// The default entry text rectangle's height, and the row pictures' height in the image list.
constexpr int kEntryTextHeight = 20;
// Also the height of the image list made for list boxes; its width is the control's width.
constexpr int kRowPictureHeight = 17;
// How much smaller than the normal font a combo box's font gets when its texts do not fit.
constexpr int kComboFontShrinkPoints = 2;
// The toolkit refuses menu items without a label: an empty text is shown as one space and read
// back as empty.
const wxString kEmptyMenuLabel = " ";

// Used for every text written to a menu; ADM_GetString undoes it by reading a lone space back as
// empty.
wxString MenuLabel(const wxString &text)
{
    return text.empty() ? kEmptyMenuLabel : text;
}

// Which mask bit hands an event to an entry's track procedure. Mouse motion counts as a drag
// while a button is held and as a plain move otherwise.
struct TrackedEvent {
    wxEventType type;
    bool dragging;
    // The action mask bit that must be set for the event to reach the entry's track procedure.
    ADMActionMask bit;
};

// Left down and left double click share one bit, so one mask bit selects both. Motion appears
// twice and is told apart by whether a button is held.
const std::vector<TrackedEvent> &TrackedEvents()
{
    static const std::vector<TrackedEvent> rows = {
        {wxEVT_MOTION, true, 0x00000002},    {wxEVT_LEFT_DOWN, false, 0x00000004},
        {wxEVT_LEFT_DCLICK, false, 0x00000004}, {wxEVT_RIGHT_DOWN, false, 0x00000010},
        {wxEVT_MOTION, false, 0x00020000},   {wxEVT_LEFT_UP, false, 0x00040000},
        {wxEVT_RIGHT_UP, false, 0x00100000}, {wxEVT_KEY_UP, false, 0x80000000},
    };
    return rows;
}

// For motion, the row's dragging flag must match; for other types the flag is ignored and the
// first row of that type wins. For example, motion without a button skips the first row and yields
// 0x00020000. A type not in the table gives 0, so the mask never selects it.
ADMActionMask MaskBitOf(wxEventType type, bool dragging)
{
    for (const TrackedEvent &row : TrackedEvents())
        if (row.type == type && (type != wxEVT_MOTION || row.dragging == dragging))
            return row.bit;
    return 0;
}

// Matches the bit of the plain-motion row in TrackedEvents.
constexpr ADMActionMask kPlainMoveBit = 0x00020000;

// Compares the class name recorded in the toolkit's class info for the control; a null control
// gives false.
bool HasClassName(const wxWindow *control, const char *name)
{
    return control && control->GetClassInfo()->GetClassName() == wxString(name);
}

} // namespace

// The entry text rectangle starts as wide as the control and kEntryTextHeight high. A list box
// gets an image list of its width (at least 1, so a zero-width control still gets a valid size) by
// 17. SetImageList does not hand it over, so the list keeps ownership.
WxADMList::WxADMList(wxWindow *control, WxADMItem *item) : control_(control), item_(item)
{
    const int width = control->GetSize().x;
    textRect_ = wxRect(0, 0, width, kEntryTextHeight);
    if (IsListBox()) {
        images_ = new wxImageList(std::max(width, 1), kRowPictureHeight, false, 1);
        ListBox()->SetImageList(images_, wxIMAGE_LIST_SMALL);
    }
}

// A menu list has no control, so it is neither a list box nor a combo box, and it has no item.
WxADMList::WxADMList(wxMenu *menu) : menu_(menu)
{
}

// The image list is detached from the control before it is deleted. Every entry in records_ is
// deleted; the rows are left to the control.
WxADMList::~WxADMList()
{
    if (wxListCtrl *listBox = ListBox())
        listBox->SetImageList(nullptr, wxIMAGE_LIST_SMALL);
    delete images_;
    for (WxADMEntry *entry : records_)
        delete entry;
}

WxADMList *WxADMList::CreatePopupMenu()
{
    return new WxADMList(new wxMenu);
}

// The menu pointer is read before the list is deleted, and the menu outlives the list by one step.
void WxADMList::DestroyPopupMenu(WxADMList *list)
{
    wxMenu *menu = list->menu_;
    delete list;
    delete menu;
}

bool WxADMList::IsListBox() const
{
    return HasClassName(control_.get(), "wxListCtrl");
}

bool WxADMList::IsComboBox() const
{
    return HasClassName(control_.get(), "wxComboBox");
}

wxListCtrl *WxADMList::ListBox() const
{
    return IsListBox() ? static_cast<wxListCtrl *>(control_.get()) : nullptr;
}

wxComboBox *WxADMList::Combo() const
{
    return IsComboBox() ? static_cast<wxComboBox *>(control_.get()) : nullptr;
}

// The list owns the entry, but no row is made for it; ADM_Insert or ADM_Append shows it.
WxADMEntry *WxADMList::NewEntry()
{
    records_.push_back(new WxADMEntry(this));
    return records_.back();
}

// The captured entry is cleared so that a later drag or button-up does not reach a deleted entry.
// The row, if any, is not removed.
void WxADMList::FreeEntry(WxADMEntry *entry)
{
    if (captured_ == entry)
        captured_ = nullptr;
    records_.erase(std::remove(records_.begin(), records_.end(), entry), records_.end());
    delete entry;
}

int WxADMList::ADM_GetCount() const
{
    if (wxListCtrl *listBox = ListBox())
        return listBox->GetItemCount();
    if (wxComboBox *combo = Combo())
        return int(combo->GetCount());
    if (menu_)
        return int(menu_->GetMenuItemCount());
    return 0;
}

int WxADMList::ADM_GetSelectedCount() const
{
    if (wxListCtrl *listBox = ListBox())
        return listBox->GetSelectedItemCount();
    if (wxComboBox *combo = Combo())
        return int(combo->GetCount());
    return 0;
}

// A list box gives its first selected row. A combo box gives its own selection, -1 when none. A
// menu gives the position of the item whose command id is the one kept by ADM_DisplayMenu.
int WxADMList::ADM_GetSelection() const
{
    if (wxListCtrl *listBox = ListBox()) {
        for (int i = 0; i < listBox->GetItemCount(); ++i)
            if (listBox->GetItemState(i, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED)
                return i;
        return -1;
    }
    if (wxComboBox *combo = Combo())
        return combo->GetSelection();
    if (menu_ && menuSelection_ != kNoMenuSelection) {
        const wxMenuItemList &items = menu_->GetMenuItems();
        int position = 0;
        for (const wxMenuItem *item : items) {
            if (item->GetId() == menuSelection_)
                return position;
            ++position;
        }
    }
    return -1;
}

// In a list box the row is added to the selection and other rows stay selected. A combo box
// accepts -1, which clears its selection. Indices out of range are ignored, and a menu is never
// changed here.
void WxADMList::ADM_SetSelection(int index)
{
    if (wxListCtrl *listBox = ListBox()) {
        if (index >= 0 && index < listBox->GetItemCount())
            listBox->SetItemState(index, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    } else if (wxComboBox *combo = Combo()) {
        if (index >= -1 && index < int(combo->GetCount()))
            combo->SetSelection(index);
    }
}

void WxADMList::ADM_ClearSelection()
{
    if (wxListCtrl *listBox = ListBox()) {
        for (int i = 0; i < listBox->GetItemCount(); ++i)
            listBox->SetItemState(i, 0, wxLIST_STATE_SELECTED);
    } else if (wxComboBox *combo = Combo()) {
        combo->SetSelection(wxNOT_FOUND);
    }
}

// Selects the first row whose text matches exactly; menus always give false.
bool WxADMList::ADM_SelectEntryWithText(const wxString &text)
{
    if (IsPopupMenu())
        return false;
    const int count = ADM_GetCount();
    for (int i = 0; i < count; ++i)
        if (ADM_GetString(i) == text) {
            ADM_SetSelection(i);
            return true;
        }
    return false;
}

wxString WxADMList::ADM_SelectedEntryText() const
{
    return ADM_GetString(ADM_GetSelection());
}

bool WxADMList::ADM_IsActive(int index) const
{
    if (index < 0)
        return false;
    if (wxListCtrl *listBox = ListBox())
        return index < listBox->GetItemCount() &&
               (listBox->GetItemState(index, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED);
    if (wxComboBox *combo = Combo())
        return combo->GetSelection() == index;
    return menu_ && ADM_GetSelection() == index;
}

// Every backing is bounds-checked by ADM_GetCount first; menu entries_ runs parallel to the menu's
// positions.
WxADMEntry *WxADMList::ADM_GetEntry(int index) const
{
    if (index < 0 || index >= ADM_GetCount())
        return nullptr;
    if (wxListCtrl *listBox = ListBox())
        return reinterpret_cast<WxADMEntry *>(listBox->GetItemData(index));
    if (wxComboBox *combo = Combo())
        return static_cast<WxADMEntry *>(combo->GetClientData(index));
    if (menu_)
        return entries_[std::size_t(index)];
    return nullptr;
}

int WxADMList::ADM_IndexOf(const WxADMEntry *entry) const
{
    const int count = ADM_GetCount();
    for (int i = 0; i < count; ++i)
        if (ADM_GetEntry(i) == entry)
            return i;
    return -1;
}

// The loop does not stop at a match, so with duplicate ids the last row's entry is returned.
WxADMEntry *WxADMList::ADM_FindEntry(ASInt32 entryID) const
{
    WxADMEntry *found = nullptr;
    const int count = ADM_GetCount();
    for (int i = 0; i < count; ++i)
        if (WxADMEntry *entry = ADM_GetEntry(i); entry && entry->ADM_GetID() == entryID)
            found = entry;
    return found;
}

// A menu label that is a single space, whether from an empty text or a real space, reads back as
// empty.
wxString WxADMList::ADM_GetString(int index) const
{
    if (index < 0 || index >= ADM_GetCount())
        return {};
    if (wxListCtrl *listBox = ListBox())
        return listBox->GetItemText(index, 0);
    if (wxComboBox *combo = Combo())
        return combo->GetString(index);
    if (menu_) {
        const wxString label = menu_->FindItemByPosition(std::size_t(index))->GetItemLabel();
        return label == kEmptyMenuLabel ? wxString() : label;
    }
    return {};
}

// A menu separator keeps no label, so setting its text is skipped.
void WxADMList::ADM_SetString(int index, const wxString &text)
{
    if (index < 0 || index >= ADM_GetCount())
        return;
    if (wxListCtrl *listBox = ListBox())
        listBox->SetItemText(index, text);
    else if (wxComboBox *combo = Combo())
        combo->SetString(index, text);
    else if (menu_)
        if (wxMenuItem *item = menu_->FindItemByPosition(std::size_t(index)); !item->IsSeparator())
            item->SetItemLabel(MenuLabel(text));
}

// Only in layer variants where combo boxes shrink their font. The best size is recomputed after
// the insert. If the control is narrower than that, it gets the normal font minus 2 points, at
// least 1; for example, 9 points becomes 7. Because the font is always taken from the normal font,
// repeated inserts never shrink it further.
void WxADMList::ShrinkComboFontToFit() const
{
    wxComboBox *combo = Combo();
    if (!CombosShrinkTheirFont())
        return;
    combo->InvalidateBestSize();
    if (combo->GetSize().x < combo->GetBestSize().x) {
        wxFont smaller = *wxNORMAL_FONT;
        smaller.SetPointSize(std::max(1, smaller.GetPointSize() - kComboFontShrinkPoints));
        combo->SetFont(smaller);
    }
}

// Every menu item is a check item with a fresh command id, so ids are not reused after deletions.
// The entry goes into entries_ at the same position as the item.
void WxADMList::InsertMenuItem(int position, const wxString &text, WxADMEntry *entry)
{
    menu_->InsertCheckItem(std::size_t(position), nextMenuCommand_++, MenuLabel(text), wxEmptyString);
    entries_.insert(entries_.begin() + position, entry);
}

// The index may equal the count, which appends. A list box row gets its text in column 0, the
// entry pointer as item data, and column 1 cleared with image -1 until DrawCallBack sets a
// picture.
bool WxADMList::ADM_Insert(const wxString &text, int index, WxADMEntry *entry)
{
    if (index < 0 || index > ADM_GetCount())
        return false;
    if (wxListCtrl *listBox = ListBox()) {
        listBox->InsertItem(index, text);
        listBox->SetItemPtrData(index, reinterpret_cast<wxUIntPtr>(entry));
        listBox->SetItem(index, 1, wxEmptyString, -1);
    } else if (wxComboBox *combo = Combo()) {
        combo->Insert(text, unsigned(index), entry);
        ShrinkComboFontToFit();
    } else if (menu_) {
        InsertMenuItem(index, text, entry);
    } else {
        return false;
    }
    return true;
}

void WxADMList::ADM_Append(const wxString &text, WxADMEntry *entry)
{
    ADM_Insert(text, ADM_GetCount(), entry);
}

// Only the row goes; the entry stays owned in records_ until FreeEntry.
void WxADMList::ADM_Delete(int index)
{
    if (index < 0 || index >= ADM_GetCount())
        return;
    if (wxListCtrl *listBox = ListBox()) {
        listBox->DeleteItem(index);
    } else if (wxComboBox *combo = Combo()) {
        combo->Delete(unsigned(index));
    } else if (menu_) {
        menu_->Destroy(menu_->FindItemByPosition(std::size_t(index)));
        entries_.erase(entries_.begin() + index);
    }
}

// Only menus have checkmarks, and separators are not checkable, so they are skipped.
void WxADMList::ADM_Check(int index, bool check)
{
    if (menu_ && index >= 0 && index < ADM_GetCount()) {
        wxMenuItem *item = menu_->FindItemByPosition(std::size_t(index));
        if (item->IsCheckable())
            item->Check(check);
    }
}

// The item is replaced by a separator at the same position. entries_ is untouched, so the entry
// still answers for that index.
void WxADMList::ADM_ChangeSeparator(int index)
{
    if (!menu_ || index < 0 || index >= ADM_GetCount())
        return;
    wxMenuItem *item = menu_->FindItemByPosition(std::size_t(index));
    if (item->IsSeparator())
        return;
    menu_->Destroy(item);
    menu_->InsertSeparator(std::size_t(index));
}

// Blocks until the user picks or dismisses the menu; the returned command id is kept for
// ADM_GetSelection.
void WxADMList::ADM_DisplayMenu(wxWindow *dialog, const ADMPoint &where)
{
    if (menu_)
        menuSelection_ = dialog->GetPopupMenuSelectionFromUser(*menu_, wxPoint(where.h, where.v));
}

// Draw procedures are kept only for list boxes, whose rows DrawCallBack paints.
void WxADMList::ADM_SetDrawProc(ADMEntryDrawProc drawProc)
{
    if (IsListBox())
        drawProc_ = drawProc;
}

// The event is bound only once; later calls just swap the procedure. List boxes are not bound
// here.
void WxADMList::ADM_SetNotifyProc(ADMEntryNotifyProc notifyProc)
{
    notifyProc_ = notifyProc;
    if (notifyConnected_)
        return;
    if (wxComboBox *combo = Combo()) {
        combo->Bind(wxEVT_COMBOBOX, &WxADMList::NotifyCallBack, this);
        notifyConnected_ = true;
    } else if (menu_) {
        menu_->Bind(wxEVT_MENU, &WxADMList::NotifyCallBack, this);
        notifyConnected_ = true;
    }
}

// A menu list has no control and ignores track procedures. Only combo boxes are connected from
// here.
void WxADMList::ADM_SetTrackProc(ADMEntryTrackProc trackProc)
{
    if (!control_)
        return;
    trackProc_ = trackProc;
    if (trackProc_ && IsComboBox())
        ConnectComboTracking();
}

// Setting the track procedure again connects the event kinds whose bits the new mask adds.
void WxADMList::ADM_SetMask(ADMActionMask mask)
{
    mask_ = mask;
    if (trackProc_)
        ADM_SetTrackProc(trackProc_);
}

bool WxADMList::MaskSelects(const wxMouseEvent &event) const
{
    return (mask_ & MaskBitOf(event.GetEventType(), event.Dragging())) != 0;
}

bool WxADMList::MaskSelectsKeyUp() const
{
    return (mask_ & MaskBitOf(wxEVT_KEY_UP, false)) != 0;
}

// Each event kind is connected once; a kind whose bit the mask later drops stays connected and
// is then passed on untracked.
void WxADMList::ConnectComboTracking()
{
    wxComboBox *combo = Combo();
    for (const TrackedEvent &row : TrackedEvents()) {
        // The insert fails for a kind that is already connected, which keeps handlers from being
        // bound twice.
        if (!(mask_ & row.bit) || !trackingConnected_.insert(row.type).second)
            continue;
        if (row.type == wxEVT_KEY_UP)
            combo->Bind(wxEVT_KEY_UP, &WxADMList::KeyTrackCallBack, this);
        else
            combo->Bind(wxEventTypeTag<wxMouseEvent>(row.type), &WxADMList::MouseTrackCallBack, this);
    }
}

// Stored with exclusive right and bottom, so the getter returns what was set. For example, {2, 3,
// 50, 23} is held as width 48 and read back as right 50.
void WxADMList::ADM_SetEntryTextRect(const ADMRect &rect)
{
    textRect_ = wxRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

ADMRect WxADMList::ADM_GetEntryTextRect() const
{
    return {textRect_.x, textRect_.y, textRect_.x + textRect_.width, textRect_.y + textRect_.height};
}

// Popup menus and lists without a control report no item.
WxADMItem *WxADMList::ADM_GetItem() const
{
    return menu_ || !control_ ? nullptr : item_;
}

// Rows have geometry only in list boxes; otherwise, or out of range, the rectangle is empty.
wxRect WxADMList::RowRect(int index) const
{
    wxRect rect;
    if (wxListCtrl *listBox = ListBox(); listBox && index >= 0 && index < listBox->GetItemCount())
        listBox->GetItemRect(index, rect);
    return rect;
}

void WxADMList::RefreshRow(int index) const
{
    if (wxListCtrl *listBox = ListBox(); listBox && index >= 0 && index < listBox->GetItemCount())
        listBox->RefreshItem(index);
}

// Entries: what is done to an entry is done to its row.

void WxADMList::ADM_SetEntryText(const WxADMEntry *entry, const char *text)
{
    // A null text is taken as empty, and the bytes are decoded with wxConvAuto. An entry that has
    // no row gives index -1, which ADM_SetString ignores.
    ADM_SetString(ADM_IndexOf(entry), wxString(text ? text : "", wxConvAuto()));
}

void WxADMList::ADM_SetEntryPictureID(WxADMEntry *entry, ASInt32 pictureID)
{
    entry->SetPictureID(pictureID);
    ADM_InvalidateEntry(entry);
}

void WxADMList::ADM_InvalidateEntry(const WxADMEntry *entry) const
{
    RefreshRow(ADM_IndexOf(entry));
}

bool WxADMList::ADM_IsEntryActive(const WxADMEntry *entry) const
{
    return ADM_IsActive(ADM_IndexOf(entry));
}

// Only the first selected row counts, so in a list box with several rows selected, the others read
// as unselected.
bool WxADMList::ADM_IsEntrySelected(const WxADMEntry *entry) const
{
    const int index = ADM_IndexOf(entry);
    return index >= 0 && ADM_GetSelection() == index;
}

// Deselecting clears the whole selection, not only this entry's row.
void WxADMList::ADM_SelectEntry(const WxADMEntry *entry, bool select)
{
    if (select)
        ADM_SetSelection(ADM_IndexOf(entry));
    else
        ADM_ClearSelection();
}

void WxADMList::ADM_CheckEntry(const WxADMEntry *entry, bool check)
{
    ADM_Check(ADM_IndexOf(entry), check);
}

void WxADMList::ADM_MakeEntrySeparator(const WxADMEntry *entry)
{
    ADM_ChangeSeparator(ADM_IndexOf(entry));
}

bool WxADMList::ADM_GetEntryLocalRect(const WxADMEntry *entry, ADMRect &rect) const
{
    const wxRect row = RowRect(ADM_IndexOf(entry));
    if (!IsListBox() || row.IsEmpty())
        return false;
    rect = {0, 0, row.width, row.height};
    return true;
}

bool WxADMList::ADM_GetEntryBoundsRect(const WxADMEntry *entry, ADMRect &rect) const
{
    const wxRect row = RowRect(ADM_IndexOf(entry));
    if (!IsListBox() || row.IsEmpty())
        return false;
    // Bounds are inclusive: a row at x 10 with width 100 has right 109.
    rect = {row.x, row.y, row.x + row.width - 1, row.y + row.height - 1};
    return true;
}

// In dark appearance the whole drawing area is filled black and the text drawn white. The text
// goes at the entry text origin.
void WxADMList::ADM_DefaultDrawEntry(const WxADMEntry *entry, WxADMDrawer &drawer) const
{
    if (!IsListBox())
        return;
    wxDC &dc = drawer.DC();
    const bool dark = DarkAppearanceInEffect();
    if (dark) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxBLACK_BRUSH);
        dc.DrawRectangle(wxPoint(0, 0), dc.GetSize());
        dc.SetTextForeground(*wxWHITE);
    }
    const wxPoint origin = EntryTextOrigin();
    dc.DrawText(ADM_GetString(ADM_IndexOf(entry)), origin.x, origin.y);
}

// Each row's picture is rendered into a bitmap of the image list's size by the draw procedure
// and shown in column 1; a row already showing its picture is not set again, so the rendering
// asks for no further paint.
void WxADMList::DrawCallBack()
{
    wxListCtrl *listBox = ListBox();
    if (!listBox || !drawProc_)
        return;
    // All images are rebuilt in row order, so image i is row i's picture and the index set on the
    // row is i.
    images_->RemoveAll();
    const wxSize size = images_->GetSize();
    for (int i = 0; i < listBox->GetItemCount(); ++i) {
        WxADMEntry *entry = ADM_GetEntry(i);
        wxBitmap picture(size.x, size.y, wxBITMAP_SCREEN_DEPTH);
        {
            wxMemoryDC dc(picture);
            dc.SetBackground(wxBrush(listBox->GetBackgroundColour()));
            dc.Clear();
            dc.SetFont(*wxSMALL_FONT);
            WxADMDrawer drawer(dc);
            // A toolkit entry: a raise inside the procedure ends here.
            Protect([&] { drawProc_(entry->ToRef(), drawer.ToRef()); });
        }
        images_->Add(picture);
        wxListItem shown;
        shown.SetId(i);
        shown.SetColumn(1);
        shown.SetMask(wxLIST_MASK_IMAGE);
        // The image is set only when it differs, so this paint does not cause another.
        if (!listBox->GetItem(shown) || shown.GetImage() != i)
            listBox->SetItemColumnImage(i, 1, i);
    }
}

void WxADMList::NotifyCallBack(wxEvent &event)
{
    const int index = IsPopupMenu() ? -1 : ADM_GetSelection();
    WxADMEntry *entry = ADM_GetEntry(index);
    if (entry && notifyProc_) {
        WxADMNotifier notifier{this};
        // A toolkit entry: a raise inside the procedure ends here.
        Protect([&] { notifyProc_(entry->ToRef(), notifier.ToRef()); });
    }
    // Skipped so that other handlers and the toolkit still see the selection event.
    event.Skip();
}

WxADMEntry *WxADMList::EntryAt(const wxPoint &point) const
{
    // A combo box has no row geometry, so its selected entry stands for any point.
    if (IsComboBox())
        return ADM_GetEntry(ADM_GetSelection());
    const int count = ADM_GetCount();
    for (int i = 0; i < count; ++i)
        if (RowRect(i).Contains(point))
            return ADM_GetEntry(i);
    return nullptr;
}

void WxADMList::MouseTrackCallBack(wxMouseEvent &event)
{
    const bool plainMove = event.GetEventType() == wxEVT_MOTION && !event.Dragging();
    if (!trackProc_ || !MaskSelects(event) || (plainMove && !(mask_ & kPlainMoveBit))) {
        event.Skip();
        return;
    }
    // A drag or button-up goes to the entry captured at the last press, with that row's top.
    // Otherwise the entry under the pointer is tracked and becomes the captured one, with rowTop
    // left at 0.
    const bool followsCapture = event.Dragging() || event.LeftUp() || event.RightUp();
    WxADMEntry *entry = followsCapture ? captured_ : nullptr;
    int rowTop = 0;
    if (entry) {
        rowTop = RowRect(ADM_IndexOf(entry)).y;
    } else {
        entry = EntryAt(event.GetPosition());
        if (!entry) {
            // Outside every row nothing is tracked; a combo box without a selection still opens.
            if (IsComboBox())
                event.Skip();
            return;
        }
        captured_ = entry;
    }
    WxADMTracker tracker(this, event, rowTop);
    bool passOn = true;
    // A nonzero result from the track procedure lets the event go on to the control.
    Protect([&] { passOn = trackProc_(entry->ToRef(), tracker.ToRef()) != 0; });
    if (passOn)
        event.Skip();
}

void WxADMList::KeyTrackCallBack(wxKeyEvent &event)
{
    // Key events always go on to the control; the procedure's result is ignored.
    event.Skip();
    if (!trackProc_ || !MaskSelectsKeyUp())
        return;
    WxADMEntry *entry = EntryAt(event.GetPosition());
    if (!entry)
        return;
    WxADMTracker tracker(this, event);
    Protect([&] { trackProc_(entry->ToRef(), tracker.ToRef()); });
}
