// AX_ClassDialog: the "Class" dialog of class and interface shapes.
#pragma once

#include "dialogs/base/Dialog.h"

class AX_ClassCodePanel;
class AX_ClassDetailsPanel;
class AX_ClassGeneralPanel;
class AX_ClassShape;
class AX_Diagram;
class AX_Panel;

// Edits the shape it is given (the caller's working copy) on OK. A shared
// shape whose element the caller could not read from the repository gets
// the Repository page alone, so that its class data are neither shown nor
// changed. diagram may be null (no repository then); the shape must outlive
// the dialog.
class AX_ClassDialog : public AX_Dialog
{
    wxDECLARE_CLASS(AX_ClassDialog);

public:
    AX_ClassDialog(wxWindow* parent, AX_Diagram* diagram, AX_ClassShape* shape);

    // The pages, null where not built.
    AX_ClassGeneralPanel* GetGeneralPage() const { return m_general; }
    AX_ClassDetailsPanel* GetDetailsPage() const { return m_details; }
    AX_ClassCodePanel* GetCodePage() const { return m_code; }

private:
    void AddClassPages();
    int TabsWidth() const;

    AX_Diagram* m_diagram;
    AX_ClassShape* m_shape;
    AX_ClassGeneralPanel* m_general = nullptr;
    AX_ClassDetailsPanel* m_details = nullptr;
    AX_ClassCodePanel* m_code = nullptr;
};
