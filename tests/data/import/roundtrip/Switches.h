// A class template whose parameters are values as well as types.
template <bool Switch, int N, typename Tag = void>
class Switches
{
public:
    int Count() const;
    static int s_made;
};
