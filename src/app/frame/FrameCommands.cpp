// The main frame's commands: projects, save all, help, refresh, history, settings, styles and printing.
#include "app/frame/Frame.h"

#include "app/App.h"
#include "app/help/HelpBook.h"
#include "app/print/PreviewFrame.h"
#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/document/KeptLooks.h"
#include "diagram/manager/DocManager.h"
#include "diagram/project/ProjectHandler.h"
#include "model/settings/ConfigHandler.h"
#include "model/support/Prompt.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/shape/OglStock.h"
#include "shapes/element/ElementShape.h"
#include "shapes/lines/BaseRelationshipShape.h"
#include "shapes/nodes/NoteShape.h"
#include "shapes/nodes/TextShape.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/log.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <vector>

AX_DocManager* AX_Frame::Manager() const
{
    return dynamic_cast<AX_DocManager*>(GetDocumentManager());
}

void AX_Frame::OnNewProject(wxCommandEvent&)
{
    AX_TheProjectHandler.NewProject();
}

void AX_Frame::OnSetProject(wxCommandEvent&)
{
    AX_TheProjectHandler.OpenProject(wxString());
}

void AX_Frame::OnSaveAll(wxCommandEvent&)
{
    const bool saved = Manager() && Manager()->SaveAll();
    SetStatusText(saved ? "All diagrams saved." : "Failed to save all diagrams!", 0);
}

// The book is read once per run; later requests show the contents again.
void AX_Frame::OnHelpContents(wxCommandEvent&)
{
    wxHtmlHelpController* help = wxGetApp().GetHelpController();
    const wxString book = AX_FindHelpBook(AX_TheConfigHandler.instDir);
    if (!help || book.empty())
    {
        AX_GetPrompt().Tell(AX_MissingHelpBookText(), "Problem", AX_Prompt::Icon::Warning);
        return;
    }
    if (m_helpBook != book)
    {
        wxLogNull quiet; // a damaged book is told below, not in a log box
        if (!help->AddBook(wxFileName(book)))
        {
            AX_GetPrompt().Tell("The help book " + book + " cannot be read.", "Problem", AX_Prompt::Icon::Warning);
            return;
        }
        m_helpBook = book;
    }
    help->DisplayContents();
}

void AX_Frame::OnRefresh(wxCommandEvent&)
{
    if (Manager())
        Manager()->RefreshDiagrams(nullptr);
    UpdateMousePosition();
}

void AX_Frame::OnReload(wxCommandEvent&)
{
    if (Manager())
        Manager()->RefreshAll();
}

// GTK's tabs stop at the last one: after the last diagram comes the first.
void AX_Frame::OnNextDiagram(wxCommandEvent&)
{
    std::vector<wxMDIChildFrame*> frames;
    for (wxWindow* window : GetClientWindow()->GetChildren())
        if (auto* frame = dynamic_cast<wxMDIChildFrame*>(window))
            frames.push_back(frame);
    if (!frames.empty() && frames.back() == GetActiveChild())
        frames.front()->Activate();
    else
        ActivateNext();
}

// A moved, deleted or unmounted project is not brought back: the project
// file is written only when it still exists.
void AX_Frame::ApplySettings()
{
    const wxColour background = AX_TheConfigHandler.GetBackgroundColour();
    if (background.IsOk() && g_oglWhiteBackgroundPen && g_oglWhiteBackgroundBrush)
    {
        delete g_oglWhiteBackgroundPen;
        g_oglWhiteBackgroundPen = new wxPen(background, 1, wxPENSTYLE_SOLID);
        delete g_oglWhiteBackgroundBrush;
        g_oglWhiteBackgroundBrush = new wxBrush(background, wxBRUSHSTYLE_SOLID);
    }
    wxGetApp().UpdateStyles();
    RestyleOpenDiagrams();
    if (!AX_TheConfigHandler.projFile.empty() && wxFileName::FileExists(AX_TheConfigHandler.projFile))
        AX_TheProjectHandler.SaveProject();
    if (GetStatusBar())
        SetStatusText(wxFileName(AX_TheConfigHandler.repository).GetFullName(), 2);
}

void AX_Frame::RestyleOpenDiagrams()
{
    if (!GetDocumentManager())
        return;
    for (wxDocument* doc : GetDocumentManager()->GetDocumentsVector())
    {
        auto* document = dynamic_cast<AX_DiagramDocument*>(doc);
        AX_Diagram* diagram = document ? document->GetAXDiagram() : nullptr;
        if (!diagram)
            continue;
        if (wxShapeCanvas* canvas = diagram->GetCanvas())
            canvas->SetBackgroundColour(AX_TheConfigHandler.GetBackgroundColour());
        // A new look changes the diagram's file only where the file keeps it
        // (the shapes' pens, brushes and fonts: the grid is not written, and
        // the fonts a layout measures with do not change here); where it
        // does, the change is outside the history, so that undoing the edits
        // made before it leaves the diagram marked.
        document->ChangeOutsideHistory([this, diagram] {
            const AX_KeptLooks before(*diagram);
            UpdateDiagramStyles(diagram);
            diagram->ApplyGridSettings();
            diagram->RefreshAllShapes();
            return !before.Match(*diagram);
        });
        if (wxShapeCanvas* canvas = diagram->GetCanvas())
            canvas->Refresh();
    }
}

void AX_Frame::UpdateDiagramStyles(wxDiagram* diagram)
{
    if (!diagram)
        return;
    for (wxShape* shape : diagram->GetShapeList())
    {
        if (auto* element = dynamic_cast<AX_ElementShape*>(shape))
            element->ApplyStyle(element->GetStyle());
        else if (auto* line = dynamic_cast<AX_BaseRelationshipShape*>(shape))
            line->ApplyStyle(AX_BaseRelationshipShape::GetStyle());
        else if (auto* note = dynamic_cast<AX_NoteShape*>(shape))
            note->ApplyStyle(AX_NoteShape::GetStyle());
        else if (auto* text = dynamic_cast<AX_TextShape*>(shape))
            text->ApplyStyle(AX_TextShape::GetStyle());
    }
}

bool AX_Frame::PreviewDiagram(std::unique_ptr<wxPrintout> printout, std::unique_ptr<wxPrintout> forPrinting)
{
    if (!printout)
        return false;
    wxPrintDialogData dialogData(*wxGetApp().printData);
    // The preview owns its printouts, and the preview window the preview.
    auto* preview = new wxPrintPreview(printout.release(), forPrinting.release(), &dialogData);
    if (!preview->IsOk())
    {
        delete preview;
        AX_GetPrompt().Tell("There was a problem previewing.\nPerhaps your current printer is not set correctly?",
                            "Previewing", AX_Prompt::Icon::Information);
        return false;
    }
    auto* window = new AX_PreviewFrame(preview, this);
    window->Initialize();
    window->Show();
    return true;
}

void AX_Frame::PageSetup()
{
    wxPageSetupDialogData setup(*wxGetApp().printData);
    wxPageSetupDialog dialog(this, &setup);
    if (dialog.ShowModal() == wxID_OK)
        *wxGetApp().printData = dialog.GetPageSetupData().GetPrintData();
}

bool AX_Frame::PrintDiagram(wxPrintout* printout)
{
    if (!printout)
        return false;
    wxPrintData& data = *wxGetApp().printData;
    wxPrintDialogData dialogData(data);
    wxPrinter printer(&dialogData);
    if (!printer.Print(this, printout, true))
    {
        if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
            AX_GetPrompt().Tell("A printing problem occurred.\nCheck the status and settings of the printer", "Print",
                                AX_Prompt::Icon::Information);
        else
            AX_GetPrompt().Tell("Printing has been canceled", "Print", AX_Prompt::Icon::Information);
        return false;
    }
    data = printer.GetPrintDialogData().GetPrintData();
    return true;
}
