// AX_Dialog: the OK, Cancel and Help entry points and the tabbed layout.
#include "dialogs/base/Dialog.h"

#include "dialogs/base/Panel.h"

#include "model/support/Prompt.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include <algorithm>

wxIMPLEMENT_ABSTRACT_CLASS(AX_Dialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(AX_Dialog, wxDialog)
    EVT_BUTTON(wxID_OK, AX_Dialog::OnOK)
    EVT_BUTTON(wxID_CANCEL, AX_Dialog::OnCancel)
    EVT_BUTTON(wxID_HELP, AX_Dialog::OnHelp)
    EVT_INIT_DIALOG(AX_Dialog::OnInitDialog)
wxEND_EVENT_TABLE()
// clang-format on

int AX_Dialog::LastPage = 0;

AX_Dialog::AX_Dialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                     long style, const wxString& name)
    : wxDialog(parent, id, title, pos, size, style, name)
{}

void AX_Dialog::OnOK(wxCommandEvent&)
{
    if (m_notebook && m_notebook->GetSelection() != wxNOT_FOUND)
        LastPage = m_notebook->GetSelection();
    DoOK();
}

void AX_Dialog::OnCancel(wxCommandEvent&)
{
    DoCancel();
}

void AX_Dialog::OnHelp(wxCommandEvent&)
{
    DoHelp();
}

void AX_Dialog::DoOK()
{
    if (!Validate() || !TransferDataFromWindow())
        return;
    if (IsModal())
        EndModal(wxID_OK);
    else
    {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

void AX_Dialog::DoCancel()
{
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
    {
        SetReturnCode(wxID_CANCEL);
        Hide();
    }
}

void AX_Dialog::DoHelp()
{
    AX_GetPrompt().Tell(wxString(), "NO HELP", AX_Prompt::Icon::Information);
}

// A page that refuses shows itself, so that the user sees the field it named.
bool AX_Dialog::Validate()
{
    if (!wxDialog::Validate())
        return false;
    for (size_t i = 0; i < m_pages.size(); ++i)
    {
        if (m_pages[i]->CheckControls())
            continue;
        if (m_notebook)
            m_notebook->ChangeSelection(i);
        return false;
    }
    return true;
}

bool AX_Dialog::TransferDataToWindow()
{
    for (AX_Panel* page : m_pages)
        page->TransferToControls();
    return wxDialog::TransferDataToWindow();
}

bool AX_Dialog::TransferDataFromWindow()
{
    if (!wxDialog::TransferDataFromWindow())
        return false;
    for (AX_Panel* page : m_pages)
        page->TransferFromControls();
    return true;
}

// The controls were filled when the dialog was built: the library's second
// fill here would throw away what a caller set between building and showing.
void AX_Dialog::OnInitDialog(wxInitDialogEvent&)
{
    UpdateWindowUI(wxUPDATE_UI_RECURSE);
    const int shown = m_notebook ? m_notebook->GetSelection() : 0;
    if (shown >= 0 && static_cast<size_t>(shown) < m_pages.size() && m_pages[shown]->GetInitialFocus())
        m_pages[shown]->GetInitialFocus()->SetFocus();
}

wxNotebook* AX_Dialog::CreateNotebook(wxWindowID id, const wxSize& minSize)
{
    m_notebook = new wxNotebook(this, id, wxDefaultPosition, wxDefaultSize, 0, "notebook");
    m_notebookMinSize = minSize;
    return m_notebook;
}

void AX_Dialog::AddPage(AX_Panel* page, const wxString& label)
{
    m_notebook->AddPage(page, label, false);
    m_pages.push_back(page);
}

void AX_Dialog::FinishLayout(const wxSize& minSize, wxWindow* content)
{
    auto* ok = new wxButton(this, wxID_OK, "OK", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    auto* cancel =
        new wxButton(this, wxID_CANCEL, "Cancel", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    // 70 x 22 at least; a set minimum replaces the best size, so never less than that.
    for (wxButton* button : {ok, cancel})
    {
        const wxSize best = button->GetBestSize();
        button->SetMinSize(wxSize(std::max(70, best.x), std::max(22, best.y)));
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(ok, 0, wxRIGHT, 5);
    buttons->Add(cancel);
    // A minimum size set on a window replaces its best size in a sizer: the
    // notebook gets the larger of the two, so that no page is cut off.
    if (m_notebook)
    {
        const wxSize best = m_notebook->GetBestSize();
        m_notebook->SetMinSize(wxSize(std::max(best.x, m_notebookMinSize.x), std::max(best.y, m_notebookMinSize.y)));
    }
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(content ? content : m_notebook, 1, wxEXPAND | wxALL, 5);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    SetSizer(top);
    ok->SetDefault();
    SetAffirmativeId(wxID_OK);
    SetEscapeId(wxID_CANCEL);
    if (m_notebook && LastPage >= 0 && static_cast<size_t>(LastPage) < m_notebook->GetPageCount())
        m_notebook->ChangeSelection(LastPage);
    TransferDataToWindow();
    SetMinSize(minSize);
    Fit();
    CentreOnParent(wxBOTH);
}
