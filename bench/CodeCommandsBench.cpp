// Code commands at 1x, 4x and 16x: importing a header of 200 classes (each derived from the one before) onto a class
// diagram with the arrangement, Import code of 500 classes deriving one base onto a shown diagram (and of 2,000,
// 8,000 and 32,000 with the window's first paint), analyzing those 200 classes, and generating 1,000 classes of C++
// through the code manager.
#include "BenchScale.h"
#include "BenchShownDiagram.h"
#include "GuiBenchMain.h"

#include "app/code/CodeCommands.h"
#include "app/code/CodeManager.h"
#include "diagram/command/DiagramCommand.h"
#include "diagram/document/DocumentPrompt.h"
#include "model/kinds/ElementKinds.h"
#include "model/settings/ConfigHandler.h"
#include "model/support/Prompt.h"
#include "reverse/modules/AnalModule.h"
#include "shapelib/line/LineCrossings.h"
#include "shapes/PaletteSymbols.h"
#include "shapes/SymbolTable.h"
#include "shapes/nodes/ClassShape.h"
#include "shapes/shell/ShellServices.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/event.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace
{
// The class palette and a prompt that answers nothing but the file to open, for the run.
class BenchShell : public AX_ShellServices, public AX_Prompt, public AX_DocumentPrompt
{
public:
    BenchShell() : symbols(204)
    {
        AX_AddPaletteSymbols(symbols, AX_DiagramKindClass);
        AX_SetShellServices(this);
        AX_SetPrompt(this);
    }
    ~BenchShell() override
    {
        AX_SetShellServices(nullptr);
        AX_SetPrompt(nullptr);
    }
    AX_SymbolTable* GetSymbolTable() override { return &symbols; }
    bool AskYesNo(const wxString&, const wxString&) override { return true; }
    void Tell(const wxString&, const wxString&, Icon) override {}
    AX_SaveAnswer AskYesNoCancel(const wxString&, const wxString&) override { return AX_SaveAnswer::Yes; }
    wxString AskSaveFileName(const AX_SaveFileRequest&) override { return wxString(); }
    wxString AskOpenFileName(const AX_SaveFileRequest&) override { return openPath; }

    wxString openPath;

private:
    AX_SymbolTable symbols;
};

// A folder of its own with a header of count classes, each deriving from the one before.
class BenchSources
{
public:
    explicit BenchSources(int count) : folder(wxFileName::CreateTempFileName("tessaron-bench"))
    {
        wxRemoveFile(folder);
        wxFileName::Mkdir(folder);
        header = folder + "/Classes.h";
        std::ofstream out(header.ToStdString());
        for (int i = 0; i < count; ++i)
        {
            out << "class C" << i;
            if (i > 0)
                out << " : public C" << i - 1;
            out << "\n{\npublic:\n    C" << i << "();\n    int Get" << i << "(int a, double b) const;\n"
                << "    void Set(int value);\n\nprivate:\n    int m_value;\n    double m_ratio;\n};\n\n";
        }
    }
    ~BenchSources() { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }

    wxString folder;
    wxString header;
};

std::unique_ptr<BenchDocument> NewDocument()
{
    auto document = std::make_unique<BenchDocument>();
    document->SetCommandProcessor(new wxCommandProcessor);
    return document;
}

void SelectAll(AX_Diagram& diagram)
{
    for (wxShape* shape : diagram.GetShapeList())
        if (dynamic_cast<AX_ClassShape*>(shape))
            shape->Select(true);
}

void BM_ImportHeader(benchmark::State& state)
{
    BenchShell shell;
    BenchSources sources(200 * static_cast<int>(state.range(0)));
    AX_AnalModuleCpp module(".h");
    for (auto _ : state)
    {
        state.PauseTiming();
        auto document = NewDocument();
        state.ResumeTiming();
        benchmark::DoNotOptimize(module.ReverseFile(*document->GetAXDiagram(), sources.header));
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["classes"] = module.GetClassCount();
}
BENCHMARK(BM_ImportHeader)->Apply(BenchScales)->Unit(benchmark::kMillisecond);

// A header of count classes deriving one base, each with members of its own.
wxString WriteDerivedClasses(const wxString& folder, int count)
{
    const wxString header = folder + "/Derived.h";
    std::ofstream out(header.ToStdString());
    out << "class Base\n{\npublic:\n    virtual ~Base();\n};\n\n";
    for (int i = 0; i < count; ++i)
        out << "class Derived" << i << " : public Base\n{\npublic:\n    Derived" << i << "(int size);\n    double Ratio"
            << i << "() const;\n\nprivate:\n    int m_size" << i << ";\n};\n\n";
    return header;
}

// Import code of 500 classes deriving one base onto an empty shown class
// diagram: reading, the shapes and their lines, the arrangement, the command
// carried out and the diagram drawn again.
void BM_ImportDerivedClasses(benchmark::State& state)
{
    BenchShell shell;
    BenchSources sources(0);
    shell.openPath = WriteDerivedClasses(sources.folder, 500 * static_cast<int>(state.range(0)));
    AX_TheConfigHandler.geneLang = 1;
    size_t shapes = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        {
            BenchShownDiagram shown;
            state.ResumeTiming();
            AX_GetCodeCommands().ImportCode(shown.View());
            state.PauseTiming();
            shapes = shown.Diagram().GetShapeList().size();
        }
        state.ResumeTiming();
    }
    state.counters["shapes"] = static_cast<double>(shapes);
}
BENCHMARK(BM_ImportDerivedClasses)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the user waits for after Tools > Import code of count classes deriving
// one base: the command on a shown diagram as above, then the window's first
// paint (the status text forces it in the program). Every line meets the base
// in view, so that paint looks for crossings among all of them.
void BM_ImportDerivedClassesAndPaint(benchmark::State& state)
{
    BenchShell shell;
    BenchSources sources(0);
    shell.openPath = WriteDerivedClasses(sources.folder, static_cast<int>(state.range(0)));
    AX_TheConfigHandler.geneLang = 1;
    size_t crossings = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        int paints = 0, painted = 0;
        {
            BenchShownDiagram shown;
            shown.Canvas().Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
                ++paints;
                event.Skip();
            });
            // The window is mapped and painted empty: nothing waits to be painted.
            for (int tries = 0; tries < 100 && paints == 0; tries++)
            {
                wxYield();
                shown.Canvas().Update();
                if (paints == 0)
                    wxMilliSleep(10);
            }
            paints = 0;
            state.ResumeTiming();
            AX_GetCodeCommands().ImportCode(shown.View());
            shown.Canvas().Update();
            state.PauseTiming();
            painted = paints;
            crossings = shown.Diagram().GetLineCrossings().GetCrossings().size();
        }
        state.ResumeTiming();
        if (painted != 1)
        {
            state.SkipWithError(("the window was painted " + std::to_string(painted) + " times, not once").c_str());
            break;
        }
    }
    state.counters["crossings"] = static_cast<double>(crossings);
}
void ImportSizes(benchmark::internal::Benchmark* bench)
{
    bench->Arg(2000)->Arg(8000);
    if (std::getenv("TESSARON_BENCH_16X"))
        bench->Arg(32000);
}
BENCHMARK(BM_ImportDerivedClassesAndPaint)->Apply(ImportSizes)->Unit(benchmark::kMillisecond)->Iterations(1);

// Generation writes Ci.h and Ci.cpp; analysis then reads each class's header.
void GenerateAll(AX_Diagram& diagram)
{
    SelectAll(diagram);
    AX_GetCodeManager().GenerateCode(diagram, 1);
}

// count classes imported onto a diagram, with the source folder beside their header.
class ImportedClasses
{
public:
    explicit ImportedClasses(int count) : sources(count), document(NewDocument())
    {
        AX_TheConfigHandler.sourceDir = sources.folder;
        AX_AnalModuleCpp module(".h");
        module.ReverseFile(Diagram(), sources.header);
    }
    AX_Diagram& Diagram() { return *document->GetAXDiagram(); }

private:
    BenchShell shell;
    BenchSources sources;
    std::unique_ptr<BenchDocument> document;
};

void BM_AnalyzeClasses(benchmark::State& state)
{
    ImportedClasses classes(200 * static_cast<int>(state.range(0)));
    GenerateAll(classes.Diagram());
    for (auto _ : state)
    {
        SelectAll(classes.Diagram());
        benchmark::DoNotOptimize(AX_GetCodeManager().AnalyzeCode(classes.Diagram(), 1));
    }
}
BENCHMARK(BM_AnalyzeClasses)->Apply(BenchScales)->Unit(benchmark::kMillisecond);

void BM_GenerateClasses(benchmark::State& state)
{
    ImportedClasses classes(1000 * static_cast<int>(state.range(0)));
    for (auto _ : state)
        GenerateAll(classes.Diagram());
}
BENCHMARK(BM_GenerateClasses)->Apply(BenchScales)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return AX_RunGuiBenchmarks(argc, argv);
}
