// A class template that passes its own name to another class template's
// template template parameter, beside members that give its own type.
template <template <typename> class C>
class Wrapper
{
public:
    C<int> m_held;
};

template <typename T>
class Box
{
public:
    Wrapper<Box> wrap() const;
    std::vector<Wrapper<Box>> wraps() const;
    Box* self();
    std::vector<Box> split(int parts) const;
    T m_value;
};
