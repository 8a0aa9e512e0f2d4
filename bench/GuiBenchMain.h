// The main of benchmarks that need the GUI toolkit and the shape library.
#pragma once

#include "shapelib/OglStartup.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/init.h>

// Starts the toolkit (a display is needed: run under xvfb-run) and the shape
// library, runs the registered benchmarks and cleans up; 2 when the toolkit
// cannot start.
inline int AX_RunGuiBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    wxOGLInitialize();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxOGLCleanUp();
    wxEntryCleanup();
    return 0;
}
