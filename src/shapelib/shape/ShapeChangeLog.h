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
        if (!m_open || m_flooded)
            return;
        if (m_changed.size() >= m_limit)
        {
            // Too many to be worth listing: the index reads every shape again.
            m_flooded = true;
            std::vector<wxShape*>().swap(m_changed);
            return;
        }
        m_changed.push_back(shape);
    }
    // The most reports kept; beyond it the log only remembers that it flooded.
    void SetLimit(size_t limit) { m_limit = limit; }
    // Whether reports were dropped since the last Take: every shape may have changed.
    bool Flooded() const { return m_flooded; }
    bool IsOpen() const { return m_open; }
    // Whether nothing was reported since the last Take.
    bool IsEmpty() const { return !m_flooded && m_changed.empty(); }
    // Stops collecting for good: the index forgot every shape it listed.
    void Close()
    {
        m_open = false;
        std::vector<wxShape*>().swap(m_changed);
    }
    // The shapes noted since the last call, possibly repeated (see Flooded,
    // which this resets).
    std::vector<wxShape*> Take()
    {
        std::vector<wxShape*> taken;
        taken.swap(m_changed);
        m_flooded = false;
        return taken;
    }

private:
    bool m_open = true;
    bool m_flooded = false;
    size_t m_limit = static_cast<size_t>(-1);
    std::vector<wxShape*> m_changed;
};
