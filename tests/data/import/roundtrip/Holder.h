// A class template with a parameter of every kind: a type, a value, a default
// with a comma in its type arguments, a template and a pack.
#include <map>

template <class T, int N = 4, class M = std::map<int, long>, template <class, class> class H = std::map, class... Ts>
class Holder
{
public:
    void Set(T value);

private:
    T m_value;
};
