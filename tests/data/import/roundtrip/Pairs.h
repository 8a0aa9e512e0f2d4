// Default values whose type arguments hold a comma, and braces.
#include <utility>
#include <vector>

class Pairs
{
public:
    void Put(std::pair<int, long> p = std::pair<int, long>(1, 2), int n = 0);
    void Fill(std::vector<int> v = {1, 2}, bool less = 1 < 2, int n = 3);
};
