// AX_ImportProgress: what a long import of source code shows while it runs, and whether the user stopped it.
#pragma once

// Made by the shell for one import (see AX_ReverseShell). The import reports
// every step; the shell decides when (and whether) anything is shown, so the
// import itself never touches a window.
class AX_ImportProgress
{
public:
    virtual ~AX_ImportProgress() = default;
    // done of total steps are finished. False when the user asked to stop:
    // the import then ends without changing the diagram.
    virtual bool Update(int done, int total) = 0;
    // Told once, after the last step: what follows (arranging the new shapes
    // and adding them to the diagram) cannot be stopped. False when the user
    // asked to stop before: the import then ends as after a stopped step.
    virtual bool Finishing() { return true; }
};
