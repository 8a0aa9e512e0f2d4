// Operators as wx/gdicmn.h, wx/geometry.h, wx/cmdargs.h, wx/atomic.h and
// wx/animate.h declare them: every overloadable one, conversions, and members
// that are defaulted or deleted.
class Vec
{
public:
    // There are ten compound assignments, one for each arithmetic, bitwise and shift operator, and
    // each returns Vec& to the object it changed.
    Vec& operator/=(int i);
    Vec& operator+=(const Vec& v);
    Vec& operator-=(const Vec& v);
    Vec& operator*=(int i);
    Vec& operator%=(int i);
    Vec& operator^=(int i);
    Vec& operator&=(int i);
    Vec& operator|=(int i);
    Vec& operator<<=(int i);
    Vec& operator>>=(int i);
    Vec operator+(const Vec& v) const;
    // As a member, unary minus takes no parameter.
    Vec operator-() const;
    Vec operator*(int i) const;
    Vec operator/(int i) const;
    Vec operator%(int i) const;
    Vec operator^(int i) const;
    Vec operator&(int i) const;
    Vec operator|(int i) const;
    Vec operator~() const;
    bool operator!() const;
    Vec operator<<(int i) const;
    Vec operator>>(int i) const;
    bool operator==(const Vec& v) const;
    bool operator!=(const Vec& v) const;
    bool operator<(const Vec& v) const;
    bool operator>(const Vec& v) const;
    bool operator<=(const Vec& v) const;
    bool operator>=(const Vec& v) const;
    // The three-way comparison is declared beside the six relational operators, and here it
    // returns int.
    int operator<=>(const Vec& v) const;
    bool operator&&(const Vec& v) const;
    bool operator||(const Vec& v) const;
    Vec& operator++();
    // The unnamed int parameter marks the postfix form, which returns by value; the prefix form
    // above returns a reference.
    Vec operator++(int);
    Vec& operator--();
    Vec operator--(int);
    Vec& operator,(Vec& v);
    int& operator->*(int i) const;
    Vec* operator->();
    int operator()(int a, int b) const;
    int& operator[](int i);
    // Class-specific allocation and deallocation functions are static members even without the
    // static keyword.
    void* operator new(size_t size);
    void* operator new[](size_t size);
    void operator delete(void* p);
    void operator delete[](void* p);
    // Conversion operators declare no return type; only the int conversion is explicit, so the
    // others can apply implicitly.
    operator bool() const;
    operator char**() const;
    operator const char *() const;
    explicit operator int() const;
    operator std::string() const;
};

class Locked
{
public:
    Locked() = default;
    // A deleted copy constructor still counts as user-declared, so no move constructor is
    // generated implicitly.
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    ~Locked() = default;
    // The move assignment is defaulted while both copy operations are deleted.
    Locked& operator=(Locked&& other) = default;
};
