// AX_StartBox: building, showing and hiding the start window.
#include "app/startbox/StartBox.h"

#include "app/pictures/Pictures.h"
#include "app/startbox/StartBoxPanel.h"

#include <wx/utils.h>

AX_StartBox::AX_StartBox(wxWindow* parent, const wxString& bitmapName, int width, int height, long style)
    : wxFrame(parent, wxID_ANY, "", wxDefaultPosition, wxSize(width, height), style, "frame")
{
    // Nothing of the box concerns the main window's handlers.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    auto bitmap = std::make_unique<wxBitmap>(AX_LoadPicture(bitmapName));
    const wxSize size = bitmap->IsOk() ? bitmap->GetSize() : wxSize(0, 0);
    m_panel = new AX_StartBoxPanel(this, std::move(bitmap));
    m_panel->SetSize(0, 0, size.x, size.y);
    SetSize(100, 100, size.x, size.y);
    SetMinSize(size);
    SetMaxSize(size);
    CentreOnParent(wxBOTH);
}

AX_StartBox::~AX_StartBox() = default;

void AX_StartBox::ShowBox(bool modal)
{
    // A box without its picture stays hidden: a window of no size upsets GTK.
    if (IsShown() || !m_panel->GetBitmap()->IsOk())
        return;
    CentreOnParent(wxBOTH);
    Show();
    // The toolkit paints only from its event loop; start-up then sleeps, so
    // the box gets its paint now.
    Update();
    wxYield();
    if (modal)
        m_disabler = std::make_unique<wxWindowDisabler>(this);
}

void AX_StartBox::HideBox()
{
    if (!IsShown())
        return;
    Hide();
    m_disabler.reset();
}
