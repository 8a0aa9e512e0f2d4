// The shapes whose drawn extent changed since a spatial index last looked.
#pragma once

#include <vector>

class wxShape;

// Shared by an index and the shapes it lists (they hold it, so a shape that
// outlives the index reports into a closed log, which drops the report).
// The shapes noted are only keys: the index looks each up among the shapes
// it lists before touching it, since one may have been deleted meanwhile.
class wxShapeChangeLog
{
public:
    void Note(wxShape* shape)
    {
        if (m_open)
            m_changed.push_back(shape);
    }
    bool IsOpen() const { return m_open; }
    // Stops collecting for good: the index forgot every shape it listed.
    void Close()
    {
        m_open = false;
        std::vector<wxShape*>().swap(m_changed);
    }
    bool Empty() const { return m_changed.empty(); }
    // The shapes noted since the last call, possibly repeated.
    std::vector<wxShape*> Take()
    {
        std::vector<wxShape*> taken;
        taken.swap(m_changed);
        return taken;
    }

private:
    bool m_open = true;
    std::vector<wxShape*> m_changed;
};
