// AX_StartBox: the borderless window that shows the start picture while the program starts.
#pragma once

#include <wx/frame.h>

#include <memory>

class AX_StartBoxPanel;
class wxWindowDisabler;

// Always the size of its picture; 0 x 0, and never shown, when the picture
// is missing. A top-level window: make it with new; end it with Destroy(),
// or delete it when none of its own handlers is running.
class AX_StartBox : public wxFrame
{
public:
    AX_StartBox(wxWindow* parent, const wxString& bitmapName, int width, int height, long style);
    ~AX_StartBox() override;

    // Centres and shows the box and lets it paint before the caller goes on
    // (start-up then waits without handling events); modal disables the
    // program's other windows until HideBox. Nothing when already shown.
    void ShowBox(bool modal);
    // Hides the box and ends its modal state; nothing when hidden.
    void HideBox();

    AX_StartBoxPanel* GetPanel() const { return m_panel; }
    bool IsModalBox() const { return m_disabler != nullptr; }

private:
    AX_StartBoxPanel* m_panel = nullptr;
    std::unique_ptr<wxWindowDisabler> m_disabler;
};
