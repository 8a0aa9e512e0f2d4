// Giving freed memory back to the system.
#include "model/support/Memory.h"

#include "model/clause/Expr.h"

#include <malloc.h>

void AX_GiveBackFreeMemory()
{
    // The expression pools first: what they hold is freed to the allocator,
    // which can then return it.
    AX_GiveBackExprMemory();
    ::malloc_trim(0);
}
