// The prompt the running program uses: modal wx message boxes.
#pragma once

#include "model/support/Prompt.h"

class AX_MessageBoxPrompt : public AX_Prompt
{
public:
    bool AskYesNo(const wxString& message, const wxString& caption) override;
    void Tell(const wxString& message, const wxString& caption, Icon icon) override;
};
