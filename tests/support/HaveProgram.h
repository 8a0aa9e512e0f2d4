// Whether a program is installed, for tests that hand generated code to a compiler.
#pragma once

#include <cstdlib>
#include <string>

// True when name is found on the PATH.
inline bool HaveProgram(const char* name)
{
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}
