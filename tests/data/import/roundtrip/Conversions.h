// Members that begin with constexpr and explicit, in either order, beside
// static (as <optional> and <coroutine> write them).
class Flag
{
public:
    constexpr explicit operator bool() const noexcept { return m_on; }
    explicit constexpr operator int() const { return m_on ? 1 : 0; }
    constexpr bool* get() const { return nullptr; }
    static constexpr Flag Off() noexcept { return Flag(); }
    constexpr static int Count() { return 2; }
    bool m_on;
};
