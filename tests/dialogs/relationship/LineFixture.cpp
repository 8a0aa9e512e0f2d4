// A shown diagram with two boxes joined by one line.
#include "relationship/LineFixture.h"

#include "DialogTestSupport.h"

#include "diagram/canvas/Canvas.h"
#include "shapelib/canvas/CanvasDC.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/OglIds.h"
#include "shapes/handler/EvtHandler.h"

#include <gtest/gtest.h>

#include <wx/cmdproc.h>
#include <wx/dcmemory.h>
#include <wx/radiobox.h>

#include <algorithm>
#include <vector>

// Two 80 by 50 boxes, added at 90,200 and 390,200. from is made first, as the members are
// declared.
LineFixture::LineFixture() : from(Add(NewBox(0, 0, 80, 50), 90, 200)), to(Add(NewBox(0, 0, 80, 50), 390, 200)) {}

void LineFixture::JoinLine(wxLineShape& line)
{
    // Two control points: a straight line from one box to the other.
    line.MakeLineControlPoints(2);
    line.SetId(oglNewId());
    from->AddLine(&line, to);
    AX_AttachEvtHandler(line);
    // Submitted through the command processor, so it is already counted when a test takes its
    // command baseline.
    Submit(*document, new AX_DiagramCommand("Line", document, new AX_CommandState(AX_StepAddLine, &line, nullptr)));
    // Labels laid out as the first painting does, so that saving twice writes the same.
    oglCanvasDC canvasDC(canvas);
    line.UpdateTexts(canvasDC.Get());
}

std::string LineFixture::Saved()
{
    // Each call overwrites the same file and returns its bytes.
    return SavedBytes(*document, documents.dir.File("Saved.tsc"));
}

std::string LineFixture::Arrows(wxLineShape& line)
{
    std::vector<std::string> heads;
    for (const auto& arrow : line.GetArrows())
        heads.push_back((arrow->GetPosition() == ARROW_POSITION_START ? "S" : "E") + std::to_string(arrow->GetType()));
    // Descending order puts S before E. A start head 22 and an end head 21 give "S22 E21".
    std::sort(heads.begin(), heads.end(), [](const std::string& a, const std::string& b) { return a > b; });
    std::string text;
    for (const std::string& head : heads)
        text += (text.empty() ? "" : " ") + head;
    return text;
}

size_t LineFixture::Commands() const
{
    return document->GetCommandProcessor()->GetCommands().GetCount();
}

void LineFixture::SaveDiagramPicture(const std::string& name)
{
    wxBitmap bitmap(500, 300);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        document->GetAXDiagram()->Redraw(dc);
    }
    EXPECT_TRUE(bitmap.SaveFile(ArtefactPath(name + ".png"), wxBITMAP_TYPE_PNG));
}

void PickRadio(wxWindow& root, const wxString& name, int index)
{
    auto* radio = dynamic_cast<wxRadioBox*>(NamedChild(&root, name));
    ASSERT_NE(radio, nullptr) << name;
    radio->SetSelection(index);
    // SetSelection sends no event, so a radio box event carrying the index is sent as a click
    // would send it.
    wxCommandEvent picked(wxEVT_RADIOBOX, radio->GetId());
    picked.SetInt(index);
    radio->GetEventHandler()->ProcessEvent(picked);
}
