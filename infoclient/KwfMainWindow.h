// The client's main window on wxWidgets: the item table (columns "checked", "date", "title"),
// the contents text and the link. It is the controller's table view and text fields, and hands
// the window's close to the application delegate.
#pragma once

#include <functional>

#include <wx/dataview.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/generic/hyperlink.h>
#include <wx/textctrl.h>

#include "KwfController.h"
#include "KwfOnlineInfoAppDelegate.h"

class KwfTableModel;

class KwfContentsField : public KwfTextField {
public:
    explicit KwfContentsField(wxTextCtrl *text) : text_(text) {}
    void setStringValue(const std::string &text) override;

private:
    wxTextCtrl *text_;
};

class KwfHyperlinkField : public KwfLinkField {
public:
    explicit KwfHyperlinkField(wxGenericHyperlinkCtrl *link) : link_(link) {}
    void setStringValue(const std::string &text) override;
    void setAttributedStringValue(const AttributedText &text) override;
    AttributedText attributedStringValue() const override { return value_; }

private:
    wxGenericHyperlinkCtrl *link_;
    AttributedText value_;
};

class KwfMainWindow : public wxFrame, public KwfWindow, public KwfTableView {
public:
    // `quit` ends the application without closing the window (the menu's Quit).
    KwfMainWindow(KwfController &controller, KwfOnlineInfoAppDelegate &delegate, const LocalizedStrings &strings,
        std::function<void()> quit);
    ~KwfMainWindow() override;

    void makeKeyAndOrderFront() override;
    void reloadData() override;
    void setDoubleAction(std::function<void()> action) override { doubleAction_ = std::move(action); }

    wxDataViewCtrl *table() const { return table_; }
    wxTextCtrl *contentsText() const { return contentsText_; }
    wxGenericHyperlinkCtrl *link() const { return link_; }
    KwfContentsField &contentsField() { return contentsField_; }
    KwfHyperlinkField &linkField() { return linkField_; }

private:
    void onClose(wxCloseEvent &event);
    void onSelectionChanged(wxDataViewEvent &event);

    KwfController &controller_;
    KwfOnlineInfoAppDelegate &delegate_;
    std::function<void()> quit_;
    std::function<void()> doubleAction_;
    wxDataViewCtrl *table_ = nullptr;
    KwfTableModel *model_ = nullptr;
    wxTextCtrl *contentsText_ = nullptr;
    wxGenericHyperlinkCtrl *link_ = nullptr;
    KwfContentsField contentsField_{nullptr};
    KwfHyperlinkField linkField_{nullptr};
};
