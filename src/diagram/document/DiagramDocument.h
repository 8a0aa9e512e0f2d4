// AX_DiagramDocument: the document of one diagram file: new, open, save, save as, close and rename.
#pragma once

#include <wx/docview.h>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>

class AX_Diagram;
class AX_DiagramView;
class wxDiagram;

// Owns its diagram. The diagram holds a lock on the document's file while it
// is open. Every edit is a command of the document's command processor,
// which keeps the last 100 for undo and redo; opening and closing forget them.
class AX_DiagramDocument : public wxDocument
{
    wxDECLARE_DYNAMIC_CLASS(AX_DiagramDocument);

public:
    AX_DiagramDocument();
    ~AX_DiagramDocument() override;

    // Asks for a name (the template's extension appended when it has none) and
    // saves there. False, with the old name and title, when cancelled, refused
    // (the file is open elsewhere) or the save fails.
    bool SaveAs() override;
    // The diagram reads and writes its own file: the streams stay untouched.
    std::ostream& SaveObject(std::ostream& stream) override { return stream; }
    std::istream& LoadObject(std::istream& stream) override { return stream; }
    // Writes the diagram to path. False ("Cannot save file.", the path and
    // the reason) with the file, the document's name and its modified flag
    // as they were.
    bool OnSaveDocument(const wxString& path) override;
    // Reads the diagram from path. False ("Cannot open file.", the path and
    // the reason: the system's, or the line and clause where reading
    // stopped) when the file is open in another document or cannot be locked
    // or read; the file is left as it is.
    bool OnOpenDocument(const wxString& path) override;
    // A new document is modified from the start, so that it is written at
    // the next save.
    bool OnNewDocument() override;
    // Deletes the diagram's shapes (and the commands that refer to them);
    // false without a diagram. May run twice for one close.
    bool OnCloseDocument() override;
    // Asks "Do you want to save changes to diagram ...?" when modified.
    bool OnSaveModified() override;
    // An AX_CommandProcessor, which clears the modified mark whenever undo
    // or redo brings the diagram back to the state of its last save, unless
    // something changed outside the history since.
    wxCommandProcessor* OnCreateCommandProcessor() override;
    // Modify(false): the diagram is as saved, which becomes the history's
    // saved point. Modify(true): changed outside the command history (a save
    // forced, a new document, diagram properties, autosize, a new look by
    // ChangeOutsideHistory); only a save or a No to the save question clears
    // that mark, whatever the history does.
    void Modify(bool modified) override;
    // Runs change, which may alter what the diagram's file would hold outside
    // the command history and answers whether it did (the caller knows what
    // it changed: a new look compares what the file keeps of the shapes'
    // looks, AX_KeptLooks, instead of writing the diagram twice). When it
    // did, the document is marked changed outside the history (as
    // Modify(true)), so that an undo back to the saved point does not clear
    // the mark; when it did not, the mark stays as it was.
    void ChangeOutsideHistory(const std::function<bool()>& change);
    // Marks the document modified by a command done, undone or redone; the
    // history clears the mark again when that step brings it back to the
    // saved point.
    void MarkCommandChange();

    wxDiagram* GetDiagram() const;
    AX_Diagram* GetAXDiagram() const { return diagram.get(); }
    uint8_t GetKindCode() const { return kindCode; }
    // The first view, when it is a diagram view; null otherwise.
    AX_DiagramView* GetDiagramView() const;

    // Moves the document's file to newPath, which must not exist, keeping it
    // locked. False when the move fails or newPath cannot be locked (the old
    // file stays locked). The document's own file name is left to the caller.
    bool RenameFile(const wxString& newPath);
    // Moves the file as RenameFile does; once it is moved the document takes
    // the new path and title.
    bool RenameDiagram(const wxString& newPath);

protected:
    // For the kind documents: the diagram they make, and their kind.
    void SetDiagram(std::unique_ptr<AX_Diagram> newDiagram);
    void SetKindCode(uint8_t code) { kindCode = code; }

private:
    // Whether another document of the manager has path open (compared by
    // canonical path), or another process holds its lock.
    bool IsOpenElsewhere(const wxString& path) const;
    // The caption of the save and open error boxes.
    static wxString ErrorCaption();
    // Names the document path with title, tells its views, and when that
    // moves the diagram into another package takes the elements that are
    // not shared along, as opening it there would.
    void TakeName(const wxString& path, const wxString& title);
    // Clears the modified mark when the history stands at its saved point
    // and nothing changed outside it.
    void FollowHistory();

    std::unique_ptr<AX_Diagram> diagram;
    uint8_t kindCode = 0;
    bool m_changedOutsideHistory = false;
};

// The open document whose file is path under any spelling; null when none.
wxDocument* AX_FindDocumentByPath(const wxDocManager& manager, const wxString& path);
