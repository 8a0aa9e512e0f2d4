// Giving freed memory back to the system.
#include "model/support/Memory.h"

#include <malloc.h>

void AX_GiveBackFreeMemory()
{
    ::malloc_trim(0);
}
