// The status-line sink of the shapes.
#include "shapes/StatusLine.h"

#include <utility>

namespace
{
AX_StatusSink& Sink()
{
    static AX_StatusSink sink;
    return sink;
}
} // namespace

void AX_SetStatusText(const wxString& text, int field)
{
    if (Sink())
        Sink()(text, field);
}

AX_StatusSink AX_SetStatusSink(AX_StatusSink sink)
{
    return std::exchange(Sink(), std::move(sink));
}
