// A shown diagram with two boxes joined by one line, for the line dialog tests.
#pragma once

#include "DialogFixture.h"

#include <string>

class wxDialog;
class wxLineShape;

// The line is added through an undoable command and carries the shape event
// handler, so that a double click opens its dialog as in the program.
class LineFixture : public DialogFixture
{
public:
    LineFixture();

    // Joins the boxes with line (placed, given an id and a handler); returns it.
    template <class Line>
    Line* Join(Line* line)
    {
        JoinLine(*line);
        return line;
    }

    // What the diagram file holds now.
    std::string Saved();
    // The line's arrowheads by end and type, start first ("S22 E21"; "" for none).
    static std::string Arrows(wxLineShape& line);
    // Number of commands done so far.
    size_t Commands() const;
    // A picture of the whole diagram under artefacts/.
    void SaveDiagramPicture(const std::string& name);

    wxShape* from = nullptr;
    wxShape* to = nullptr;

private:
    void JoinLine(wxLineShape& line);
};

// Picks the radio button index of the radio box named name, as a click does.
void PickRadio(wxWindow& root, const wxString& name, int index);
