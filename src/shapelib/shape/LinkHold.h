// oglLinkHold: the lines of some shapes kept where they are while a batch of changes runs, then placed once.
#pragma once

#include <unordered_set>
#include <vector>

class wxShape;
class wxShapeCanvas;

// A command that joins many lines to one shape places every line of that
// shape again after each one joins: quadratic in the lines. Held, each shape
// places its lines once when the hold ends (on a context of the canvas).
// The shapes must outlive the hold.
class oglLinkHold
{
public:
    explicit oglLinkHold(wxShapeCanvas* canvas) : m_canvas(canvas) {}
    ~oglLinkHold();
    oglLinkHold(const oglLinkHold&) = delete;
    oglLinkHold& operator=(const oglLinkHold&) = delete;

    // Holds shape's lines (once, however often it is added).
    void Add(wxShape& shape);

private:
    wxShapeCanvas* m_canvas;
    std::vector<wxShape*> m_shapes;
    std::unordered_set<const wxShape*> m_held;
};
