// The command table's enable rules, judged on the active diagram view, and the frames' answer to update events.
#pragma once

#include "app/menus/CommandTable.h"

class AX_DiagramView;
class wxEvent;

// Whether rule holds with view as the active diagram frame's view (null:
// no diagram frame is active). Always holds; Library is the document
// manager's and holds here.
bool AX_RuleHolds(AX_EnableRule rule, const AX_DiagramView* view);

// The view of the main frame's active diagram frame; null without one.
AX_DiagramView* AX_ActiveDiagramView();

// Answers, before anyone else, the update events of the table's commands
// whose rule the frames judge (all but Always and Library) and the update
// and command events of commands not built yet. True when answered.
bool AX_AnswerCommandEvent(wxEvent& event);
