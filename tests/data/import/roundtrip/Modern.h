// Members of C++ written since 2011: exception specifications, attributes
// whose type holds a parameter list, friend functions defined in the class,
// variadic parameters, shifts and comparisons in default values, constexpr
// constructors.
#include <functional>

class Modern
{
public:
    explicit Modern(int level) noexcept : m_level(level) {}
    Modern(const Modern& other) noexcept(true);
    ~Modern() noexcept;
    friend bool operator==(const Modern& a, const Modern& b) { return a.m_level == b.m_level; }
    explicit Modern(double scale);
    void Log(const char* format, ...);
    int Shift(int a = 1 << 3, int b = 2) const noexcept;
    int Compare(bool a = 2 > 1, int b = 16 >> 2, bool c = 1 < 2, int d = 4);
    void Swap(Modern& other) noexcept(noexcept(other.m_level = 0));
    std::function<void(int)> Handler() const;
    std::function<void(int)> m_cb;

private:
    int m_level;
};

class Later
{
public:
    explicit constexpr Later(int n) : m_count(n) {}
    constexpr explicit Later(double scale) noexcept : m_count(static_cast<int>(scale)) {}
    friend void Dump(const Later& later)
    {
        if (later.m_count > 0) { return; }
    }
    virtual int Count() const noexcept = 0;
    int m_count;
};
