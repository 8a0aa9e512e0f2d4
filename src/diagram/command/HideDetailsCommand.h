// AX_HideDetailsCommand: hiding or showing the details of a diagram's element shapes, as an undoable edit.
#pragma once

#include <wx/cmdproc.h>

class AX_DiagramDocument;

// The flag is written to the diagram's file, so setting it is an edit like
// any other: it marks the document and Undo sets the flag back. Do and Undo
// also check the diagram popup's "Hide details" item as the flag now stands,
// since that item holds the state last chosen.
class AX_HideDetailsCommand : public wxCommand
{
public:
    // hide: the flag Do sets; Undo sets the opposite. The document is not owned.
    AX_HideDetailsCommand(AX_DiagramDocument* document, bool hide);

    bool Do() override;
    bool Undo() override;

private:
    void SetHidden(bool hide);

    AX_DiagramDocument* m_document;
    bool m_hide;
};
