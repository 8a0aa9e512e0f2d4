// A fake X display for tests: it takes connections and never answers them.
#pragma once

#include <string>

// Listens on the abstract socket of the first free local display number from
// 4000 on (no file is made; libxcb tries that name first) and never accepts
// or answers what comes; stops listening when destroyed. A client's
// connection is taken by the kernel and its setup waits for ever, as with a
// display that hangs.
class FakeDisplay
{
public:
    FakeDisplay();
    ~FakeDisplay();
    FakeDisplay(const FakeDisplay&) = delete;
    FakeDisplay& operator=(const FakeDisplay&) = delete;

    // As DISPLAY names it, ":4000"; empty when no number was free.
    const std::string& Name() const { return m_name; }
    // Empty while it listens; otherwise why it does not.
    const std::string& Error() const { return m_error; }

private:
    int m_fd = -1;
    std::string m_name;
    std::string m_error;
};
