// AX_CodeCommands: Generate, Analyze, Import and Edit code on the active diagram, handed to the code manager.
#pragma once

#include <wx/event.h>

class AX_CodeManager;
class AX_DiagramView;

// The four code commands. Each works on a diagram view (the active diagram
// frame's when it comes as a command event) and does nothing without one;
// outcomes and failures are told by the code manager or in a box.
class AX_CodeCommands : public wxEvtHandler
{
public:
    // manager is not owned and outlives the commands.
    explicit AX_CodeCommands(AX_CodeManager& manager) : m_manager(manager) {}

    // Binds the four command ids on handler, where the diagram frames'
    // menus, keys and popups pass their commands on (the main frame).
    void BindTo(wxEvtHandler& handler);

    // Generation and analysis of the class shapes (the selected ones, all
    // when none is), after a question.
    void GenerateCode(AX_DiagramView& view);
    void AnalyzeCode(AX_DiagramView& view);
    // A source file chosen in a dialog, read in the language of its extension.
    void ImportCode(AX_DiagramView& view);
    // The selected element's source file in the "editor" setting: the file
    // that generation writes for it (for C and C++, the header or, after a
    // question, the body with the "cppExt" extension).
    void EditCode(AX_DiagramView& view);
    // Runs the "editor" setting on the file at path (made absolute, one
    // argument, no shell); each failure is told in a box.
    static void StartEditor(const wxString& path);

private:
    void OnCommand(wxCommandEvent& event);

    AX_CodeManager& m_manager;
};

// The code commands of the run, on the run's code manager.
AX_CodeCommands& AX_GetCodeCommands();
