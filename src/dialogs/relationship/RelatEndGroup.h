// AX_RelatEndGroup: the controls of one end of a relationship: multiplicity, role and visibility.
#pragma once

#include <wx/string.h>

class AX_TextCtrl;
class wxComboBox;
class wxRadioBox;
class wxSizer;
class wxWindow;

// Built on a page inside a group box titled title; the window names end in
// suffix ("multiFrom", "roleFrom", "visiFrom"). The page owns the controls.
// A stored visibility outside 0..3 is kept unless the user picks one.
class AX_RelatEndGroup
{
public:
    AX_RelatEndGroup(wxWindow* page, const wxString& title, const wxString& suffix);
    AX_RelatEndGroup(const AX_RelatEndGroup&) = delete;
    AX_RelatEndGroup& operator=(const AX_RelatEndGroup&) = delete;

    // The group box with its controls, for the page's sizer.
    wxSizer* GetSizer() const { return m_sizer; }
    AX_TextCtrl* GetRoleCtrl() const { return m_role; }

    void Show(const wxString& multiplicity, const wxString& role, int visibility);
    // The multiplicity as typed or chosen.
    wxString GetMultiplicity() const;
    wxString GetRole() const;
    // The picked visibility code; stored when nothing valid was shown or picked.
    int GetVisibility(int stored) const;

private:
    wxSizer* m_sizer;
    wxComboBox* m_multiplicity;
    AX_TextCtrl* m_role;
    wxRadioBox* m_visibility;
    // Whether the radio box stands for a valid code.
    bool m_visibilityShown = false;
};
