// Giving freed memory back to the system after a large temporary structure is gone.
#pragma once

// Returns free memory to the system, so that a large structure just freed
// (the clauses of a loaded file) does not stay resident: this thread's
// expression pools give back theirs when none is in use, and the general
// allocator its free memory when that is more than a few tens of megabytes.
void AX_GiveBackFreeMemory();

// Calls AX_GiveBackFreeMemory when it goes out of scope: declared before a
// large local structure, it runs after that structure is destroyed.
class AX_GiveBackOnExit
{
public:
    AX_GiveBackOnExit() = default;
    ~AX_GiveBackOnExit() { AX_GiveBackFreeMemory(); }
    AX_GiveBackOnExit(const AX_GiveBackOnExit&) = delete;
    AX_GiveBackOnExit& operator=(const AX_GiveBackOnExit&) = delete;
};
