// AX_HelpController: the help frame is one of ours, sized, placed and laid out before it first shows.
#include "app/help/HelpController.h"

#include "app/help/HelpFrame.h"

AX_HelpController::AX_HelpController() : wxHtmlHelpController(wxHF_DEFAULT_STYLE, nullptr) {}

wxHtmlHelpFrame* AX_HelpController::CreateHelpFrame(wxHtmlHelpData* data)
{
    // The library's own steps, with a frame of ours; the library shows it
    // once this returns.
    auto* frame = new AX_HelpFrame(data);
    frame->SetController(this);
    frame->SetTitleFormat(m_titleFormat);
    frame->Create(m_parentWindow, wxID_ANY, wxEmptyString, m_FrameStyle, m_Config, m_ConfigRoot);
    frame->SetShouldPreventAppExit(m_shouldPreventAppExit);
    m_helpFrame = frame;
    frame->PrepareToShow();
    return frame;
}
