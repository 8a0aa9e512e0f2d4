// AX_Hook: what a lower library asks of a higher one, installed by the higher one, with the default it falls back on.
#pragma once

#include <utility>

// Holds an installed T (a pointer to an interface, or a function object)
// beside its fallback. A T that converts to false counts as not installed.
// Nothing is owned.
template <class T>
class AX_Hook
{
public:
    constexpr AX_Hook() = default;
    constexpr explicit AX_Hook(T fallback) : m_fallback(std::move(fallback)) {}

    // The installed one, else the fallback.
    const T& Get() const { return m_installed ? m_installed : m_fallback; }
    // Installs hook (an empty one restores the fallback); returns the one
    // installed before, for the caller to put back.
    T Install(T hook) { return std::exchange(m_installed, std::move(hook)); }

private:
    T m_installed{};
    T m_fallback{};
};
