// A class template whose head, base list and members go on after a
// backslash at the end of a line; the macro above them too.
#define SPLICED_PICK(a, b) \
    ((a) < (b) ? (a) : (b))

template <typename T1, \
          typename T2>
class Spliced : public \
    Counted
{
public:
    T2 convert(T1 from, \
               int flags) const;
    T1 m_first; \
    T2 m_second;
};
