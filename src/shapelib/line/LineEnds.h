// oglLineEnds: the shapes and attachments at a line's ends, kept while the line is off its ends' lists.
#pragma once

class wxDC;
class wxLineShape;
class wxShape;

// Taking a line off the diagram (Unlink) forgets its ends; these are kept so
// that the line can be joined again. The shapes are not owned.
struct oglLineEnds
{
    explicit oglLineEnds(const wxLineShape& line);

    // Gives the line its ends and attachments again (it is not added to
    // their line lists).
    void PutBack(wxLineShape& line) const;
    // Whether both ends are shapes.
    bool Complete() const { return from && to; }
    // Lets each end that is a shape place its lines again.
    void MoveLinks(wxDC& dc) const;

    wxShape* from;
    wxShape* to;
    int attachFrom;
    int attachTo;
};
