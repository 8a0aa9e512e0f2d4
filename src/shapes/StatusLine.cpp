// The status-line sink of the shapes.
#include "shapes/StatusLine.h"

#include "model/support/Hook.h"

#include <utility>

namespace
{
AX_Hook<AX_StatusSink>& Sink()
{
    static AX_Hook<AX_StatusSink> sink;
    return sink;
}
} // namespace

void AX_SetStatusText(const wxString& text, int field)
{
    if (const AX_StatusSink& sink = Sink().Get())
        sink(text, field);
}

AX_StatusSink AX_SetStatusSink(AX_StatusSink sink)
{
    return Sink().Install(std::move(sink));
}
