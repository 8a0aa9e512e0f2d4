// AX_DiagramView: the code commands (generate, analyze, import) and the external editor.
#include "diagram/view/DiagramView.h"

#include "diagram/document/Diagram.h"
#include "diagram/document/DocumentPrompt.h"
#include "diagram/shell/DiagramShell.h"

#include "model/settings/ConfigHandler.h"
#include "model/support/FileHelpers.h"
#include "model/support/Prompt.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapes/element/ElementShape.h"

#include <wx/filename.h>

namespace
{
const char kGenerateQuestion[] =
    "Ready to generate code from diagram.\nAll classes of diagram will be generated if none "
    "is selected.\nUser blocks for removed or renamed methods are not preserved.\n"
    "Generate code?";
const char kAnalyzeQuestion[] = "Ready to analyze code to diagram.\nAll classes of diagram will be analyzed if none is "
                                "selected.\nAnalyze code?";

// The import dialog's filter, the default language's sources first.
wxString ImportFilter(int32_t language)
{
    switch (language)
    {
    case 2:
        return "Java source (*.java)|*.java|C/C++ source (*.h)|*.h|C source (*.c)|*.c|C# source (*.cs)|*.cs|All "
               "(*.*)|*.*";
    case 3:
        return "C# source (*.cs)|*.cs|C/C++ source (*.h)|*.h|C source (*.c)|*.c|Java source (*.java)|*.java|All "
               "(*.*)|*.*";
    default:
        return "C/C++ source (*.h)|*.h|C source (*.c)|*.c|Java source (*.java)|*.java|C# source (*.cs)|*.cs|All "
               "(*.*)|*.*";
    }
}

// The language of an imported file by its extension (compared exactly);
// -1 when the C or C++ question was cancelled.
int32_t ImportLanguage(const wxString& extension, int32_t language)
{
    if (extension == "java")
        return 2;
    if (extension == "cs")
        return 3;
    if (extension == "hh")
        return 1;
    if (extension == "c")
        return 4;
    if (extension != "h")
        return language;
    if (!AX_TheConfigHandler.suppCImp)
        return 1;
    switch (AX_AskYesNoCancel("Analyze C++? (Click 'No' for legacy C)", "Confirm"))
    {
    case AX_SaveAnswer::Yes: return 1;
    case AX_SaveAnswer::No: return 4;
    default: return -1;
    }
}

wxString WithoutTrailingSeparator(wxString folder)
{
    if (!folder.empty() && (folder.Last() == '/' || folder.Last() == '\\'))
        folder.RemoveLast();
    return folder;
}

void TellEditorProblem(const wxString& message, const wxString& caption)
{
    AX_GetPrompt().Tell(message, caption, AX_Prompt::Icon::Warning);
}
} // namespace

AX_Diagram* AX_DiagramView::PrepareCodeSelection()
{
    auto* diagram = m_canvas ? dynamic_cast<AX_Diagram*>(m_canvas->GetDiagram()) : nullptr;
    if (!diagram)
        return nullptr;
    bool anySelected = false;
    for (const wxShape* shape : diagram->GetShapeList())
        anySelected = anySelected || shape->Selected();
    if (!anySelected)
        SelectAll(true);
    // Shown deselected, but left in the view's selection list.
    for (wxShape* shape : diagram->GetShapeList())
        if (shape->Selected() && !dynamic_cast<AX_ElementShape*>(shape))
            shape->Select(false);
    m_canvas->Refresh();
    return diagram;
}

void AX_DiagramView::OnGenerateCode(wxCommandEvent& /*event*/)
{
    AX_Diagram* diagram = PrepareCodeSelection();
    if (diagram && AX_GetPrompt().AskYesNo(kGenerateQuestion, "Code Generation"))
        AX_GetDiagramShell().GenerateCode(*diagram, AX_TheConfigHandler.geneLang);
}

void AX_DiagramView::OnAnalyzeCode(wxCommandEvent& /*event*/)
{
    AX_Diagram* diagram = PrepareCodeSelection();
    if (diagram && AX_GetPrompt().AskYesNo(kAnalyzeQuestion, "Reverse engineer code"))
        AX_GetDiagramShell().AnalyzeCode(*diagram, AX_TheConfigHandler.geneLang);
}

void AX_DiagramView::OnImportCode(wxCommandEvent& /*event*/)
{
    auto* diagram = m_canvas ? dynamic_cast<AX_Diagram*>(m_canvas->GetDiagram()) : nullptr;
    if (!diagram)
        return;
    AX_SaveFileRequest request;
    request.title = "Import code";
    request.folder = WithoutTrailingSeparator(AX_TheConfigHandler.exportDir);
    request.filter = ImportFilter(AX_TheConfigHandler.geneLang);
    const wxString path = AX_AskOpenFileName(request);
    if (path.empty())
        return;
    wxString extension;
    wxFileName::SplitPath(path, nullptr, nullptr, &extension);
    const int32_t language = ImportLanguage(extension, AX_TheConfigHandler.geneLang);
    if (language >= 0)
        AX_GetDiagramShell().ReverseEngineer(*diagram, path, language);
}

void AX_DiagramView::OnEditCode(wxCommandEvent& /*event*/)
{
    auto* element = m_canvas && !m_selected.empty() ? dynamic_cast<AX_ElementShape*>(GetSelection().front()) : nullptr;
    if (!element)
        return;
    const int32_t language = element->GetCodeLanguage() ? element->GetCodeLanguage() : AX_TheConfigHandler.geneLang;
    wxString path = element->GetSourceFile();
    if (path.empty())
        path = WithoutTrailingSeparator(AX_TheConfigHandler.GetSourceFolder(element->GetLocation())) + "/" +
               element->GetElementName() + AX_GetDiagramShell().GetFileExtension(language);
    wxString folder, name, extension;
    wxFileName::SplitPath(path, &folder, &name, &extension, wxPATH_UNIX);
    if (extension == "h" &&
        !AX_GetPrompt().AskYesNo("Edit C++ header file? Choose 'No' for implementation file.", "Select"))
    {
        // Plain C has no C++ body file: its implementation is the ".c" file.
        extension = language == 4 ? wxString("c") : AX_TheConfigHandler.cppExt;
        if (extension.StartsWith("."))
            extension.Remove(0, 1);
    }
    StartEditor((folder.empty() ? wxString() : folder + "/") + name + "." + extension);
}

void AX_DiagramView::StartEditor(const wxString& path)
{
    const wxString& editor = AX_TheConfigHandler.editor;
    if (editor.empty())
    {
        TellEditorProblem("No editor defined.", "Problem");
        return;
    }
    if (path.empty() || !wxFileName::FileExists(path))
    {
        TellEditorProblem("File: " + path, "Cannot open");
        return;
    }
    // Absolute, so that a name starting with "-" or "+" never reads as an option.
    wxFileName file(path);
    file.MakeAbsolute();
    if (!AX_SpawnProgram(editor, file.GetFullPath()))
        TellEditorProblem("Editor: " + editor, "Cannot start editor");
}
