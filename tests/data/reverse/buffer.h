// A header whose class body holds an initializer, which the analysis rejects.
#include <vector>

class Buffer
{
public:
    Buffer();
    int Size() const;

private:
    std::vector<char> m_data;
    static const int Capacity = 4096;
};
