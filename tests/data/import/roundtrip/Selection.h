// Declarator lists as the wx 3.2 headers write them (wx/html/htmlcell.h).
class wxHtmlSelection
{
private:
    const wxHtmlCell *m_fromCell, *m_toCell;
    int *m_p, m_n, *m_q;
};
