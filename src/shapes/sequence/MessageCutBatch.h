// AX_MessageCutBatch: the objects whose bars the message cuts of one command found in order, as the cuts go on.
#pragma once

#include "shapes/sequence/MessageShape.h"

#include <cstddef>
#include <unordered_map>

class AX_BarHistory;
class AX_ObjectShape;
class AX_SequenceContext;
class wxShapeCanvas;

// A cut message rebuilds the bars of its sender and receiver. While one of
// these lives (a command cutting its shapes), an object found in order (its
// rebuild would change nothing) is noted, and the next cut at it needs to
// look only at what that cut touched to know whether a rebuild would change
// anything. Nothing but the cuts may change bars or message ends meanwhile;
// an object whose bars went on in another history than the one noted, or
// whose number of lines differs from the one noted, is looked at whole again.
// It also holds the record of the cut under way. The command that cuts owns
// it and lends it to the diagram's context; a cut outside such a command
// makes one of its own. They do not nest: an inner one is lent nowhere.
class AX_MessageCutBatch
{
public:
    // An object as noted: the history of its bars and the number the next
    // change of its bars gets there, if it follows at once.
    struct Noted
    {
        size_t lines;
        const AX_BarHistory* history;
        size_t next;
    };

    // Lent to context (may be null) unless it holds one already.
    explicit AX_MessageCutBatch(AX_SequenceContext* context);
    ~AX_MessageCutBatch();
    AX_MessageCutBatch(const AX_MessageCutBatch&) = delete;
    AX_MessageCutBatch& operator=(const AX_MessageCutBatch&) = delete;

    // The batch lent to the diagram of the canvas; null when none.
    static AX_MessageCutBatch* Of(wxShapeCanvas* canvas);

    // The record of the cut under way; null while none is.
    AX_MessageShape::Bookkeeping* GetRecording() const { return m_recording; }
    void SetRecording(AX_MessageShape::Bookkeeping* recording) { m_recording = recording; }

    // Forgets object when its number of lines is no longer as noted.
    void Check(const AX_ObjectShape& object);
    // Null when object is not noted.
    const Noted* Find(const AX_ObjectShape& object) const;
    void Forget(const AX_ObjectShape& object) { m_noted.erase(&object); }
    // Notes object as in order, with its lines as they are once `leaving`
    // has left.
    void Note(const AX_ObjectShape& object, const AX_MessageShape* leaving, const AX_BarHistory* history, size_t next);

private:
    AX_SequenceContext* m_lentTo = nullptr;
    AX_MessageShape::Bookkeeping* m_recording = nullptr;
    std::unordered_map<const AX_ObjectShape*, Noted> m_noted;
};
