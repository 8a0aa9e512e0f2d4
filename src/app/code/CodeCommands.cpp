// AX_CodeCommands: the code commands' questions, the import's language, the edited file, and the external editor.
#include "app/code/CodeCommands.h"

#include "app/code/CodeManager.h"
#include "app/code/PaintNow.h"
#include "app/menus/CommandIds.h"
#include "app/menus/EnableRules.h"
#include "diagram/document/Diagram.h"
#include "diagram/document/DocumentPrompt.h"
#include "diagram/view/DiagramView.h"
#include "model/settings/ConfigHandler.h"
#include "model/support/FileHelpers.h"
#include "model/support/Prompt.h"
#include "shapes/element/ElementShape.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <sys/stat.h>

#include <cerrno>

namespace
{
// Why path names no file to edit, in the system's words.
wxString WhyNoFile(const wxString& path)
{
    // The struct is zero-initialised so that it holds no indeterminate values when stat fails and
    // leaves it untouched.
    struct stat info
    {};
    // An empty path is reported as "no such file" without calling stat.
    if (path.empty())
        return AX_FileErrorText(ENOENT);
    if (::stat(path.utf8_str(), &info) != 0)
        return AX_FileErrorText(errno);
    // stat succeeded, so the path exists but is not a regular file: a folder gives the "is a
    // directory" text, and anything else gives "invalid argument".
    return AX_FileErrorText(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
}

const char kGenerateQuestion[] =
    "Ready to generate code from diagram.\nAll classes of diagram will be generated if none "
    "is selected.\nUser blocks for removed or renamed methods are not preserved.\n"
    "Generate code?";
const char kAnalyzeQuestion[] = "Ready to analyze code to diagram.\nAll classes of diagram will be analyzed if none is "
                                "selected.\nAnalyze code?";

// The import dialog's filter, the default language's sources first.
wxString ImportFilter(int32_t language)
{
    // Each filter is a series of description|pattern pairs, and the first pair is the dialog's
    // initial choice. Code 2 puts Java first and 3 puts C# first; any other code, including 0, 1
    // and 4, puts the C/C++ headers first.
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
    // The match is case-sensitive, so "JAVA" or "H" falls through to the default language. An
    // extension such as "hpp" also takes the default.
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
    // With C import support off, every ".h" file is read as C++ without asking.
    if (!AX_TheConfigHandler.suppCImp)
        return 1;
    // Yes gives C++ (1) and No gives plain C (4). Cancel, or closing the box, gives -1, which
    // ImportCode treats as an abort.
    switch (AX_AskYesNoCancel("Analyze C++? (Click 'No' for legacy C)", "Confirm"))
    {
    case AX_SaveAnswer::Yes: return 1;
    case AX_SaveAnswer::No: return 4;
    default: return -1;
    }
}

// The folder arrives as a copy, so the configured value itself keeps its trailing backslash.
wxString WithoutTrailingSeparator(wxString folder)
{
    AX_StripTrailingBackslash(folder);
    return folder;
}

// The boxes that asked for the work have closed over the main window: the
// window is drawn again before the work keeps the program busy, for seconds
// at times, so that the screen does not go on showing the last box.
void DrawMainWindow()
{
    // Nothing is drawn when there is no application object or no top window.
    if (wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr)
        AX_PaintNow(*main);
}

void TellEditorProblem(const wxString& message, const wxString& caption)
{
    AX_GetPrompt().Tell(message, caption, AX_Prompt::Icon::Warning);
}
} // namespace

void AX_CodeCommands::BindTo(wxEvtHandler& handler)
{
    // The bindings point at this object, which AX_GetCodeCommands keeps for the whole run.
    for (int id : {AX_ID_GENERATE_CODE, AX_ID_ANALYZE_CODE, AX_ID_IMPORT_CODE, AX_ID_EDIT_CODE})
        handler.Bind(wxEVT_MENU, &AX_CodeCommands::OnCommand, this, id);
}

void AX_CodeCommands::OnCommand(wxCommandEvent& event)
{
    // A command that arrives while no diagram view is active is ignored.
    AX_DiagramView* view = AX_ActiveDiagramView();
    if (!view)
        return;
    switch (event.GetId())
    {
    case AX_ID_GENERATE_CODE: GenerateCode(*view); break;
    case AX_ID_ANALYZE_CODE: AnalyzeCode(*view); break;
    case AX_ID_IMPORT_CODE: ImportCode(*view); break;
    // AX_ID_EDIT_CODE is the only other id bound, so it lands here.
    default: EditCode(*view); break;
    }
}

void AX_CodeCommands::GenerateCode(AX_DiagramView& view)
{
    // A null diagram ends the command before any question is asked.
    AX_Diagram* diagram = view.PrepareCodeSelection();
    if (diagram && AX_GetPrompt().AskYesNo(kGenerateQuestion, "Code Generation"))
    {
        // The busy cursor lasts until the function returns. The redraw comes after the question
        // box has closed.
        wxBusyCursor busy;
        DrawMainWindow();
        m_manager.GenerateCode(*diagram, AX_TheConfigHandler.geneLang);
    }
}

void AX_CodeCommands::AnalyzeCode(AX_DiagramView& view)
{
    AX_Diagram* diagram = view.PrepareCodeSelection();
    if (diagram && AX_GetPrompt().AskYesNo(kAnalyzeQuestion, "Reverse engineer code"))
    {
        wxBusyCursor busy;
        DrawMainWindow();
        m_manager.AnalyzeCode(*diagram, AX_TheConfigHandler.geneLang);
    }
}

void AX_CodeCommands::ImportCode(AX_DiagramView& view)
{
    // Import works on the canvas's diagram whatever is selected. The diagram is not prepared for a
    // selection, unlike generation and analysis.
    AX_Diagram* diagram = view.GetCanvasDiagram();
    if (!diagram)
        return;
    AX_SaveFileRequest request;
    request.title = "Import code";
    request.folder = WithoutTrailingSeparator(AX_TheConfigHandler.exportDir);
    request.filter = ImportFilter(AX_TheConfigHandler.geneLang);
    // An empty result means the dialog was cancelled.
    const wxString path = AX_AskOpenFileName(request);
    if (path.empty())
        return;
    wxString extension;
    // The extension comes without its dot, so "/src/a.java" gives "java".
    wxFileName::SplitPath(path, nullptr, nullptr, &extension);
    const int32_t language = ImportLanguage(extension, AX_TheConfigHandler.geneLang);
    if (language < 0)
        return;
    wxBusyCursor busy;
    DrawMainWindow();
    m_manager.ReverseEngineer(*diagram, path, language);
}

void AX_CodeCommands::EditCode(AX_DiagramView& view)
{
    const oglShapeList& selection = view.GetSelection();
    // Only the first selected shape counts. There is no action without a canvas, with an empty
    // selection, or when that shape is not an element shape.
    auto* element =
        view.GetCanvas() && !selection.empty() ? dynamic_cast<AX_ElementShape*>(selection.front()) : nullptr;
    if (!element)
        return;
    // An element whose language is 0 follows the "geneLang" setting.
    const int32_t language = element->GetCodeLanguage() ? element->GetCodeLanguage() : AX_TheConfigHandler.geneLang;
    wxString path = element->GetSourceFile();
    // When no source file is recorded, the path is built from the location's source folder. For
    // example, folder "src\", name "Foo" and language 2 give "src/Foo.java".
    if (path.empty())
        path = WithoutTrailingSeparator(AX_TheConfigHandler.GetSourceFolder(element->GetLocation())) + "/" +
               element->GetElementName() + AX_CodeManager::GetFileExtension(language);
    wxString folder, name, extension;
    // wxPATH_UNIX splits on "/" only, the separator used when the path is built above.
    wxFileName::SplitPath(path, &folder, &name, &extension, wxPATH_UNIX);
    // Only an extension that is exactly "h" raises the question; answering Yes keeps the header.
    if (extension == "h" &&
        !AX_GetPrompt().AskYesNo("Edit C++ header file? Choose 'No' for implementation file.", "Select"))
    {
        // The body that generation writes, for C++ and plain C alike.
        wxString body = AX_TheConfigHandler.cppExt;
        AX_NormalizeExtension(body, ".cpp");
        // Mid(1) drops the leading dot, since the path below adds its own "." before the
        // extension.
        extension = body.Mid(1);
    }
    // With no folder, the bare file name is used, relative to the current working directory.
    StartEditor((folder.empty() ? wxString() : folder + "/") + name + "." + extension);
}

void AX_CodeCommands::StartEditor(const wxString& path)
{
    const wxString& editor = AX_TheConfigHandler.editor;
    if (editor.empty())
    {
        TellEditorProblem("No editor defined.", "Problem");
        return;
    }
    // This check also fails for a folder, and WhyNoFile then explains the cause.
    if (path.empty() || !wxFileName::FileExists(path))
    {
        TellEditorProblem("File: " + path + "\n" + WhyNoFile(path), "Cannot open");
        return;
    }
    // Absolute, so that a name starting with "-" or "+" never reads as an option.
    wxFileName file(path);
    // MakeAbsolute resolves the path against the current working directory.
    file.MakeAbsolute();
    if (!AX_SpawnProgram(editor, file.GetFullPath()))
        TellEditorProblem("Editor: " + editor, "Cannot start editor");
}

AX_CodeCommands& AX_GetCodeCommands()
{
    // The commands are made on the first call, bound to the run's single code manager, and live
    // until the program ends.
    static AX_CodeCommands commands(AX_GetCodeManager());
    return commands;
}
