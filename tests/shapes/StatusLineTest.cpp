// The status line as the shapes reach it: a hold shows only the last text of each field, once, when it ends.
#include "shapes/StatusLine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace
{
// Keeps the texts that reach the sink ("field:text") while it lives; puts
// the sink it found back at its end.
class RecordedStatus
{
public:
    RecordedStatus()
        : m_previous(AX_SetStatusSink(
              [this](const wxString& text, int field) { texts.push_back(wxString::Format("%d:%s", field, text)); }))
    {}
    ~RecordedStatus() { AX_SetStatusSink(std::move(m_previous)); }
    RecordedStatus(const RecordedStatus&) = delete;
    RecordedStatus& operator=(const RecordedStatus&) = delete;

    std::vector<wxString> texts;

private:
    AX_StatusSink m_previous;
};
} // namespace

TEST(StatusTextHold, ShowsTheLastTextOfEachFieldOnceAtItsEnd)
{
    RecordedStatus status;
    {
        AX_StatusTextHold hold;
        AX_SetStatusText("Location : Billing");
        AX_SetStatusText("Orders.tsr", 2);
        AX_SetStatusText("Location : Shipping");
        EXPECT_TRUE(status.texts.empty());
    }
    EXPECT_EQ(status.texts, (std::vector<wxString>{"0:Location : Shipping", "2:Orders.tsr"}));
    // The sink is back: texts are shown at once again, and a hold in which
    // nothing was written shows nothing.
    {
        AX_StatusTextHold idle;
    }
    AX_SetStatusText("");
    EXPECT_EQ(status.texts.back(), "0:");
    EXPECT_EQ(status.texts.size(), 3u);
}

TEST(StatusTextHold, AHoldInsideAnotherPassesItsTextsToTheOuterOne)
{
    RecordedStatus status;
    {
        AX_StatusTextHold outer;
        AX_SetStatusText("Location : Billing");
        {
            AX_StatusTextHold inner;
            AX_SetStatusText("Location : Shipping");
        }
        EXPECT_TRUE(status.texts.empty());
        AX_SetStatusText("", 0);
    }
    EXPECT_EQ(status.texts, (std::vector<wxString>{"0:"}));
}

// An exception that ends the hold shows what was written before it; a sink
// that throws loses its own text only, and nothing escapes the hold's end.
TEST(StatusTextHold, ExceptionsLeaveTheSinkInPlace)
{
    RecordedStatus status;
    EXPECT_THROW(
        {
            AX_StatusTextHold hold;
            AX_SetStatusText("Location : Billing");
            throw std::runtime_error("failed");
        },
        std::runtime_error);
    EXPECT_EQ(status.texts, (std::vector<wxString>{"0:Location : Billing"}));

    std::vector<int> fields;
    const AX_StatusSink previous = AX_SetStatusSink([&fields](const wxString&, int field) {
        fields.push_back(field);
        if (field == 0)
            throw std::runtime_error("cannot draw");
    });
    {
        AX_StatusTextHold hold;
        AX_SetStatusText("lost");
        AX_SetStatusText("Orders.tsr", 2);
    }
    EXPECT_EQ(fields, (std::vector<int>{0, 2}));
    AX_SetStatusSink(previous);
    AX_SetStatusText("after");
    EXPECT_EQ(status.texts.back(), "0:after");
}
