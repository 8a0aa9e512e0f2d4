// AX_MessageCutBatch: noting and checking the objects whose bars a command's message cuts found in order.
#include "shapes/sequence/MessageCutBatch.h"

#include "shapes/sequence/MessageShape.h"
#include "shapes/sequence/ObjectShape.h"
#include "shapes/sequence/SequenceContext.h"

#include <algorithm>

AX_MessageCutBatch::AX_MessageCutBatch(AX_SequenceContext* context)
{
    // Only the first batch is lent to the context. An inner batch finds the slot already taken and
    // stays unlent.
    if (context && !context->m_messageCuts)
    {
        m_lentTo = context;
        context->m_messageCuts = this;
    }
}

AX_MessageCutBatch::~AX_MessageCutBatch()
{
    // Only a batch that was lent clears the slot, so an inner batch never removes the outer one.
    if (m_lentTo)
        m_lentTo->m_messageCuts = nullptr;
}

AX_MessageCutBatch* AX_MessageCutBatch::Of(wxShapeCanvas* canvas)
{
    const AX_SequenceContext* context = AX_GetSequenceContext(canvas);
    return context ? context->GetMessageCuts() : nullptr;
}

void AX_MessageCutBatch::Check(const AX_ObjectShape& object)
{
    auto it = m_noted.find(&object);
    // An object whose number of lines differs from the noted count is forgotten, and the next cut
    // checks it whole again.
    if (it != m_noted.end() && it->second.lines != object.GetLines().size())
        m_noted.erase(it);
}

const AX_MessageCutBatch::Noted* AX_MessageCutBatch::Find(const AX_ObjectShape& object) const
{
    auto it = m_noted.find(&object);
    return it == m_noted.end() ? nullptr : &it->second;
}

void AX_MessageCutBatch::Note(const AX_ObjectShape& object, const AX_MessageShape* leaving,
                              const AX_BarHistory* history, size_t next)
{
    const auto& lines = object.GetLines();
    // The lines are counted without leaving. For example, an object with 5 lines, one of them
    // being cut, is noted with 4, and that count still matches once the cut line is gone.
    const auto staying = static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [leaving](const auto* line) { return line != leaving; }));
    // A second note for the same object replaces the first.
    m_noted[&object] = {staying, history, next};
}
