// AX_CodeManager: generation through one replace batch, import and analysis through the language modules, and their
// reports.
#include "app/code/CodeManager.h"

#include "app/code/ShapeGeneClass.h"
#include "codegen/cpp/GeneModuleCpp.h"
#include "codegen/csharp/GeneModuleCSharp.h"
#include "codegen/java/GeneModuleJava.h"
#include "reverse/build/DiagramBuilder.h"
#include "reverse/modules/AnalModule.h"
#include "reverse/shell/ImportProgress.h"
#include "reverse/shell/ReverseShell.h"

#include "diagram/command/DiagramCommand.h"
#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/project/ProjectHandler.h"
#include "model/repository/RepositoryElement.h"
#include "model/settings/ConfigHandler.h"
#include "model/settings/SourceLanguage.h"
#include "model/support/AtomicFile.h"
#include "model/support/FileHelpers.h"
#include "model/support/Prompt.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapes/StatusLine.h"
#include "shapes/nodes/ClassShape.h"

#include <wx/arrstr.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Puts an outcome into the status line, which shows one line on GTK: a
// line break becomes a blank.
void ShowStatus(const wxString& status)
{
    wxString line = status;
    line.Replace("\n", " ");
    AX_SetStatusText(line, 0);
}

// Tells an outcome in a box.
void TellOutcome(const wxString& box, bool failed)
{
    AX_GetPrompt().Tell(box, failed ? "Problem" : "Information", AX_Prompt::Icon::Information);
}

// Shows an outcome: status is the status line's text, box the box's.
void Report(const wxString& status, const wxString& box, bool failed)
{
    ShowStatus(status);
    TellOutcome(box, failed);
}

// An outcome whose box repeats the status text.
void ReportDone(const wxString& text)
{
    Report(text, text, false);
}

// The first few items, a line each, and how many more there are.
wxString FirstItems(const wxArrayString& items)
{
    constexpr size_t kNamed = 5;
    wxString text;
    for (size_t i = 0; i < items.size() && i < kNamed; ++i)
        text += "\n" + items[i];
    if (items.size() > kNamed)
        text += wxString::Format("\nand %zu more.", items.size() - kNamed);
    return text;
}

// What an analysis that found nothing looked for: the first source files it
// did not find, so that the user sees where it expects them.
wxString MissingSources(const wxArrayString& paths)
{
    if (paths.empty())
        return wxString();
    return (paths.size() == 1 ? "\nThe source file was not found:" : "\nThe source files were not found:") +
           FirstItems(paths);
}

// What an import read and did not show: specialisations of a class it shows.
wxString LeftOutClasses(const std::vector<std::string>& classes)
{
    if (classes.empty())
        return wxString();
    wxArrayString items;
    for (const std::string& cls : classes)
        items.push_back(AX_TextFromBytes(cls));
    return "\n\nTemplate specialisations left out (the class of their name is shown):" + FirstItems(items);
}

const char kCheckSource[] = "\n\n%s\n\nCheck that the source file can be read\nand its syntax is correct.";

// The selected class shapes of the diagram, in its order.
std::vector<AX_ClassShape*> SelectedClassShapes(const AX_Diagram& diagram)
{
    std::vector<AX_ClassShape*> shapes;
    for (wxShape* shape : diagram.GetShapeList())
        if (auto* cls = shape->Selected() ? dynamic_cast<AX_ClassShape*>(shape) : nullptr)
            shapes.push_back(cls);
    return shapes;
}

void Redraw(AX_Diagram& diagram)
{
    diagram.RefreshAllShapes();
    if (diagram.GetCanvas())
        diagram.GetCanvas()->Refresh();
}

int32_t LanguageOf(const AX_ClassShape& shape, int32_t defaultLanguage)
{
    return shape.GetCodeLanguage() != 0 ? shape.GetCodeLanguage() : defaultLanguage;
}

// While one lives, the progress an import starts through the shell in use
// outlives the import: the module is handed a stand-in, and the progress
// itself (a box that says the last step cannot be stopped) stays up until
// Release, so that it covers the drawing that ends the import too.
class HeldImportProgress : public AX_ReverseShell
{
public:
    HeldImportProgress() : m_shell(AX_GetReverseShell()), m_installed(AX_SetReverseShell(this)) {}
    ~HeldImportProgress() override { AX_SetReverseShell(m_installed); }
    HeldImportProgress(const HeldImportProgress&) = delete;
    HeldImportProgress& operator=(const HeldImportProgress&) = delete;

    std::unique_ptr<AX_ImportProgress> StartImportProgress(const wxString& path) override
    {
        m_progress = m_shell.StartImportProgress(path);
        return m_progress ? std::make_unique<StandIn>(*m_progress) : nullptr;
    }
    // Ends the progress (its box closes).
    void Release() { m_progress.reset(); }

private:
    class StandIn : public AX_ImportProgress
    {
    public:
        explicit StandIn(AX_ImportProgress& held) : m_held(held) {}
        bool Update(int done, int total) override { return m_held.Update(done, total); }
        bool Finishing() override { return m_held.Finishing(); }

    private:
        AX_ImportProgress& m_held;
    };

    // The shell that makes the progress, and the one installed before.
    AX_ReverseShell& m_shell;
    AX_ReverseShell* m_installed;
    std::unique_ptr<AX_ImportProgress> m_progress;
};
} // namespace

AX_CodeManager::AX_CodeManager()
    : m_cpp(std::make_unique<AX_GeneModuleCpp>(AX_TheConfigHandler)),
      m_java(std::make_unique<AX_GeneModuleJava>(AX_TheConfigHandler)),
      m_csharp(std::make_unique<AX_GeneModuleCSharp>(AX_TheConfigHandler)),
      m_analCpp(std::make_unique<AX_AnalModuleCpp>(".h")), m_analJava(std::make_unique<AX_AnalModuleJava>(".java")),
      m_analCSharp(std::make_unique<AX_AnalModuleCSharp>(".cs")),
      m_analLegacyC(std::make_unique<AX_AnalModuleLegacyC>(".h"))
{}

AX_CodeManager::~AX_CodeManager() = default;

wxString AX_CodeManager::GetFileExtension(int32_t language)
{
    return AX_SourceFileExtension(language == 0 ? AX_TheConfigHandler.geneLang : language);
}

wxString AX_CodeManager::GetLanguageName(int32_t language)
{
    switch (language)
    {
    case 1: return "C++";
    case 2: return "Java";
    case 3: return "C#";
    case 4: return "C";
    default: return "NONE";
    }
}

bool AX_CodeManager::GenerateClasses(AX_Diagram& diagram, int32_t defaultLanguage, int& count, wxString& failure)
{
    // Which of the diagram's class templates take a template, for the C++
    // body files of class templates; their parameters are parsed once here.
    const std::vector<AX_GeneTemplate> templateTakers = AX_GetTemplateTakers(diagram);
    for (AX_ClassShape* shape : SelectedClassShapes(diagram))
    {
        const int32_t language = LanguageOf(*shape, defaultLanguage);
        if (language < 1 || language > 4)
        {
            AX_TellProblem("Unknown generation language.");
            return false;
        }
        const AX_GeneClass cls = AX_MakeGeneClass(*shape, templateTakers);
        bool ok = false;
        AX_GeneModuleBase* generator = nullptr;
        if (language == 1 || language == 4)
        {
            m_cpp->SetFullMarkers(AX_TheConfigHandler.geneMark);
            ok = m_cpp->WriteHeader(cls) && m_cpp->WriteSource(cls);
            generator = m_cpp.get();
        }
        else
        {
            AX_GeneModuleManaged& managed = language == 2 ? static_cast<AX_GeneModuleManaged&>(*m_java) : *m_csharp;
            managed.SetFullMarkers(AX_TheConfigHandler.geneMark);
            ok = managed.WriteSource(cls);
            generator = &managed;
        }
        ++count;
        if (!ok)
        {
            failure = generator->GetFailureMessage();
            return false;
        }
    }
    return true;
}

void AX_CodeManager::SetBatch(AX_ReplaceBatch* batch)
{
    for (AX_GeneModuleBase* generator :
         std::initializer_list<AX_GeneModuleBase*>{m_cpp.get(), m_java.get(), m_csharp.get()})
    {
        generator->SetIndent(3);
        generator->SetBatch(batch);
    }
}

bool AX_CodeManager::GenerateCode(AX_Diagram& diagram, int32_t defaultLanguage)
{
    // A run that crashed between its renames is finished before this one
    // writes there (and before its leftovers could be taken for garbage).
    AX_ProjectHandler::FinishInterruptedGeneration();
    AX_ReplaceBatch batch;
    batch.SetRecordFolder(std::string(AX_ProjectHandler::GenerationFolder().utf8_str()));
    SetBatch(&batch);
    int count = 0;
    wxString failure = AX_GenerationFailedMessage;
    // Files of one run replace their old ones only when every class was
    // written; otherwise the batch discards them all.
    bool ok = GenerateClasses(diagram, defaultLanguage, count, failure);
    if (ok && !batch.Commit())
    {
        ok = false;
        failure << "\n\nThe file " << batch.GetFailedPaths().front() << " could not replace its old one.";
        if (batch.GetFailedError() != 0)
            failure << "\n" << AX_FileErrorText(batch.GetFailedError());
    }
    SetBatch(nullptr);
    if (!ok)
        Report("Code generation failed!", failure, true);
    else if (count <= 0)
        ReportDone("No classes to generate.");
    else
        ReportDone(wxString::Format("Code generated successfully.\nClasses: %d", count));
    return ok;
}

AX_AnalModuleBase* AX_CodeManager::GetModule(int32_t language) const
{
    switch (language)
    {
    case 1: return m_analCpp.get();
    case 2: return m_analJava.get();
    case 3: return m_analCSharp.get();
    case 4: return m_analLegacyC.get();
    default: AX_TellProblem("Unknown analyze language."); return nullptr;
    }
}

bool AX_CodeManager::ReverseEngineer(AX_Diagram& diagram, const wxString& path, int32_t language)
{
    wxString errorText;
    int count = 0;
    bool ok = false;
    bool cancelled = false;
    wxString leftOut;
    HeldImportProgress progress;
    if (AX_AnalModuleBase* module = GetModule(language))
    {
        ok = module->ReverseFile(diagram, path);
        if (!ok)
            errorText = module->GetErrorText();
        count = module->GetClassCount();
        cancelled = module->WasCancelled();
        leftOut = LeftOutClasses(module->GetLeftOut());
    }
    Redraw(diagram);
    // The user stopped it: the diagram is as it was, and nothing is asked.
    if (cancelled)
    {
        AX_SetStatusText("Code reverse engineering cancelled.", 0);
        return ok;
    }
    wxString status, box;
    if (!ok)
    {
        status = "Code reverse engineering failed!";
        box = wxString::Format(wxString("Code reverse engineering failed!\nLanguage: %s") + kCheckSource,
                               GetLanguageName(language), errorText);
    }
    else if (count <= 0)
        status = box = "No classes to reverse engineer.";
    else
        status = box = wxString::Format("Code reverse engineered successfully.\nClasses: %d", count);
    if (ok)
        box += leftOut;
    // The status line makes the window draw the new shapes: the last step
    // ends there, and the progress box makes way for the outcome.
    ShowStatus(status);
    progress.Release();
    TellOutcome(box, !ok);
    return ok;
}

bool AX_CodeManager::AnalyzeCode(AX_Diagram& diagram, int32_t defaultLanguage)
{
    AX_DiagramDocument* document = diagram.GetDocument();
    if (!document)
        return false;
    auto command = std::make_unique<AX_DiagramCommand>("Analyze code", document);
    // One builder for the run: the diagram is indexed once, and a class one
    // source adds is found by the next.
    AX_DiagramBuilder builder(diagram, *command);
    wxString errorText;
    int32_t language = 0;
    int count = 0;
    bool ok = true;
    wxArrayString missing;
    for (AX_ClassShape* shape : SelectedClassShapes(diagram))
    {
        language = LanguageOf(*shape, defaultLanguage);
        AX_AnalModuleBase* module = GetModule(language);
        ok = module && module->AnalyzeClass(builder, *shape);
        if (!module)
            break;
        count += module->GetClassCount();
        if (!module->GetMissingPath().empty())
            missing.push_back(module->GetMissingPath());
        if (!ok)
        {
            errorText = module->GetErrorText();
            break;
        }
    }
    builder.Submit(std::move(command));
    Redraw(diagram);
    if (!ok)
        Report("Code analyze failed!",
               wxString::Format(wxString("Code analyze failed!\nLanguage: %s") + kCheckSource,
                                GetLanguageName(language), errorText),
               true);
    else if (count < 1)
        Report("No classes to analyze.", "No classes to analyze." + MissingSources(missing), false);
    else
        ReportDone(wxString::Format("Code analyzed successfully.\nClasses: %d", count));
    return ok;
}

AX_CodeManager& AX_GetCodeManager()
{
    static AX_CodeManager manager;
    return manager;
}
