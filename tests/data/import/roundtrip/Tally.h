// Static members without an initial value, of built-in, pointer, library,
// own-class and template-parameter types.
class Money
{
public:
    static Money zero;
    long m_cents;
};

class Tally
{
public:
    static int count;
    static unsigned long total;
    static double* last;
    static const int limit;
    static const std::size_t capacity;
    static std::string title;
    static std::vector<int> history;
};

template <typename T>
class Slot
{
public:
    static T s_value;
};
