// Whether an X display answers a new client, asked without the toolkit and with a deadline.
#pragma once

#include <chrono>
#include <string>

// Connects to the X display named display (as DISPLAY names it:
// [host]:number[.screen]; a local one through its socket, abstract first as
// libxcb does, another host over TCP), sends the connection setup and waits
// for the first byte of the server's answer. The toolkit's own start waits
// for that answer without a limit, so a display that accepts a connection
// and never answers would hold a test before its first step; this gives up
// once limit has passed (a host name's lookup is not bounded). Empty when the
// display answers, even to refuse the client; otherwise why it does not.
std::string ProbeDisplay(const std::string& display, std::chrono::milliseconds limit);
