// Function-pointer attributes with an exception specification (as
// <bits/move_only_function.h> declares its manager).
class Sorter
{
public:
    int (*m_cmp)(const void*, const void*) noexcept;
    void (*m_done)(int count) noexcept(true);
    void Sort() noexcept;
};
