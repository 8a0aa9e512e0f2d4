// Parameters without names whose types hold type arguments, as in the
// standard library's constructors: each stays a parameter of its own.
class Filler
{
public:
    Filler(std::vector<int>, int);
    Filler(std::map<int, long>, std::vector<int>*);
    void Fill(std::vector<int>, int);
    int Copy(std::vector<int>, int count) const;
    void Pass(const std::map<int, std::vector<long>>&, std::function<void(int)>, char);
};
