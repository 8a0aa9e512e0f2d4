// The library's identifier counter.
#include "shapelib/shape/OglIds.h"

namespace
{
long s_lastId = 0;
} // namespace

long oglNewId()
{
    return ++s_lastId;
}

void oglRegisterId(long id)
{
    if (id > s_lastId)
        s_lastId = id;
}
