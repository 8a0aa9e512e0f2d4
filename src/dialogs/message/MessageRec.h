// AX_MessageRec: what the message dialog edits of a sequence-diagram message.
#pragma once

#include <wx/string.h>

#include <cstdint>

// The message's label (the line's name), its documentation and its type.
struct AX_MessageRec
{
    static constexpr int8_t kCall = 1;
    static constexpr int8_t kSend = 2;

    wxString name;
    wxString documentation;
    int8_t type = kCall;
};
