// AX_LineGeneralPanel: the General page shared by the line dialogs: text rows, stereotype and documentation.
#pragma once

#include "dialogs/base/Panel.h"

class AX_BaseRelationshipShape;
class AX_TextCtrl;
class wxChoice;
class wxCommandEvent;
class wxFlexGridSizer;

// A page made of labelled one-line fields that a subclass adds first (in tab
// order), then the stereotype choice with its "new" button and the
// documentation, which this class fills and reads. A stereotype the list
// lacks is shown and kept as it is.
class AX_LineGeneralPanel : public AX_Panel
{
    wxDECLARE_ABSTRACT_CLASS(AX_LineGeneralPanel);

public:
    // Stereotype and documentation only; a subclass does its own fields
    // first and then calls these. Nothing without a line.
    void TransferToControls() override;
    void TransferFromControls() override;

    // "new": a name the user gives is registered under the page's list,
    // added to the choice and selected.
    void OnNewStereotype(wxCommandEvent& event);

protected:
    // listName: the stereotype list the choice offers and "new" adds to.
    AX_LineGeneralPanel(wxWindow* notebook, AX_BaseRelationshipShape* line, const wxString& listName);

    // A label and a one-line field beside it, window name name.
    AX_TextCtrl* AddTextRow(const wxString& label, const wxString& name);
    // Adds the stereotype row and the documentation below the text rows;
    // focus gets the keyboard focus when the page opens.
    void FinishPage(wxWindow* focus);

private:
    AX_BaseRelationshipShape* m_line;
    wxString m_listName;
    wxFlexGridSizer* m_rows;
    wxChoice* m_stereotype = nullptr;
    AX_TextCtrl* m_documentation = nullptr;
};
