// A class template whose parameters are a template, a type, a value with a
// default and a pack.
template <template <class, class> class Holder, class T, std::size_t Size = sizeof(T) * 4, class... Rest>
class Pool
{
public:
    Holder<T, std::allocator<T>> Take(int n);
};
