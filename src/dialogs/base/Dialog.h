// AX_Dialog: the base of the program's OK/Cancel dialogs, with the tabbed layout they share.
#pragma once

#include <wx/dialog.h>

#include <vector>

class AX_Panel;
class wxNotebook;

// OK validates (wxWindow validators, then every page's CheckControls),
// transfers from the controls and ends with wxID_OK; Cancel, Escape and the
// window's close button end with wxID_CANCEL without touching anything.
//
// A tabbed dialog is built on it in its constructor:
//   AX_Dialog(parent, wxID_ANY, title);
//   CreateNotebook(id, minimum size);
//   AddPage(new SomePage(GetNotebook(), object), "Label");   // in tab order
//   FinishLayout();   // OK and Cancel, last page, fill, fit, centre
// The dialog's size comes from its content; the sizes given are minimums.
// The pages do all the data work (see AX_Panel); a dialog overrides the
// transfers only for data that belongs to no page.
class AX_Dialog : public wxDialog
{
    wxDECLARE_ABSTRACT_CLASS(AX_Dialog);

public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

    AX_Dialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = kStyle, const wxString& name = "dialogBox");

    // The button entry points; the event table reaches the overrides.
    // OnOK remembers the selected page (LastPage), then DoOK.
    virtual void OnOK(wxCommandEvent& event);
    virtual void OnCancel(wxCommandEvent& event);
    virtual void OnHelp(wxCommandEvent& event);
    virtual void DoOK();
    virtual void DoCancel();
    // A box captioned "NO HELP" through the prompt.
    virtual void DoHelp();

    bool Validate() override;
    // The pages' transfers in page order, then the library's validators.
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    wxNotebook* GetNotebook() const { return m_notebook; }
    const std::vector<AX_Panel*>& GetPages() const { return m_pages; }

    // The notebook page selected at the last OK of any tabbed dialog; a
    // dialog without that page opens on its first.
    static int LastPage;

protected:
    // The notebook (window name "notebook"), at least minSize and as large as
    // its largest page.
    wxNotebook* CreateNotebook(wxWindowID id, const wxSize& minSize);
    // Appends a page (owned by the notebook) without selecting it.
    void AddPage(AX_Panel* page, const wxString& label);
    // Adds OK and Cancel below the content (the notebook, or content when
    // given), makes OK the default, selects LastPage, fills the controls,
    // fits the dialog to its content (at least minSize) and centres it.
    void FinishLayout(const wxSize& minSize = wxDefaultSize, wxWindow* content = nullptr);

private:
    // Focuses the initial control of the page shown; fills nothing.
    void OnInitDialog(wxInitDialogEvent& event);

    wxNotebook* m_notebook = nullptr;
    wxSize m_notebookMinSize;
    std::vector<AX_Panel*> m_pages;

    wxDECLARE_EVENT_TABLE();
};
