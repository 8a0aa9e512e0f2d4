// oglLineEnds: keeping and giving back a line's ends.
#include "shapelib/line/LineEnds.h"

#include "shapelib/line/LineShape.h"

// Copies the end shapes and attachment numbers by value; the shapes are referenced, not owned.
oglLineEnds::oglLineEnds(const wxLineShape& line)
    : from(line.GetFrom()), to(line.GetTo()), attachFrom(line.GetAttachmentFrom()), attachTo(line.GetAttachmentTo())
{}

void oglLineEnds::PutBack(wxLineShape& line) const
{
    line.SetFrom(from);
    line.SetTo(to);
    // Both attachments are set in one call after the ends are in place.
    line.SetAttachments(attachFrom, attachTo);
}

void oglLineEnds::MoveLinks(wxDC& dc) const
{
    // Either end may be null on a dangling line, so each is checked alone.
    if (from)
        from->MoveLinks(dc);
    if (to)
        to->MoveLinks(dc);
}
