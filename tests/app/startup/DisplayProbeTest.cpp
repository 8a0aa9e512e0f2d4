// The window tests ask a display whether it answers before the toolkit waits on it without a limit.
#include "support/DisplayProbe.h"
#include "support/FakeDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

TEST(DisplayProbeTest, TellsADisplayThatAnswersFromOneThatDoesNot)
{
    const char* shared = std::getenv("DISPLAY");
    ASSERT_NE(shared, nullptr) << "run under xvfb-run -a";
    // The display these tests run on answers (even when it asks for a key
    // the probe does not offer).
    EXPECT_EQ(ProbeDisplay(shared, std::chrono::seconds(10)), "");

    auto silent = std::make_unique<FakeDisplay>();
    ASSERT_EQ(silent->Error(), "");
    const std::string name = silent->Name();
    EXPECT_EQ(ProbeDisplay(name, std::chrono::milliseconds(300)),
              "display " + name + " took the connection but did not answer within 300 ms");

    // Once it is gone nobody listens there ("unix:" keeps the probe off TCP,
    // where some other program might listen on the port).
    silent.reset();
    const std::string local = "unix" + name;
    EXPECT_EQ(ProbeDisplay(local, std::chrono::seconds(10)).rfind("display " + local + " cannot be reached: ", 0), 0U);

    EXPECT_EQ(ProbeDisplay("nowhere", std::chrono::seconds(1)), "\"nowhere\" names no X display");
}
