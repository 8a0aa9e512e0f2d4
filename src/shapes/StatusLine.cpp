// The status-line sink of the shapes and the hold that shows only the last text of each field.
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

AX_StatusTextHold::AX_StatusTextHold()
    : m_previous(AX_SetStatusSink([this](const wxString& text, int field) { m_held[field] = text; }))
{}

AX_StatusTextHold::~AX_StatusTextHold()
{
    // The sink goes back first, so that the texts reach it (or the hold
    // around this one) and a sink that throws leaves no hold installed.
    AX_SetStatusSink(std::move(m_previous));
    for (const auto& [field, text] : m_held)
    {
        try
        {
            AX_SetStatusText(text, field);
        }
        catch (...)
        {
            // An end must not throw (it may run while an exception
            // unwinds): a text that cannot be shown is lost, as one the
            // status line could not draw would be.
        }
    }
}
