// A shown class diagram with the property dialogs installed, for the dialog tests.
#pragma once

#include "DiagramTestSupport.h"

#include "dialogs/choice/PropertyDialogSet.h"

#include "model/repository/RepositoryElement.h"

#include <string>

class AX_Canvas;
class wxFrame;
class wxShape;

// The diagram of a new document on the view's canvas (an AX_Canvas, so that
// edits become the document's commands) in a frame of its own, the dialogs
// behind AX_PropertyEditor and the document fixture's scripted prompt.
class DialogFixture
{
public:
    DialogFixture();
    ~DialogFixture();
    DialogFixture(const DialogFixture&) = delete;
    DialogFixture& operator=(const DialogFixture&) = delete;

    // Adds shape (given an event handler) at (x, y) through an undoable command.
    wxShape* Add(wxShape* shape, double x = 100, double y = 100);
    // Undoes or redoes the last command; false when there was none.
    bool Undo();
    bool Redo();
    // Creates an empty element repository in the fixture's folder, points the
    // diagram at it and gives its base path.
    wxString UseNewRepository();
    // Element data of kind with a name and location, the rest empty.
    static AX_ElementData ElementData(int32_t kind, const wxString& name, const wxString& location = wxString());
    // Stores data as a new element in the repository of base; the id it got (0 on failure).
    static int32_t StoreElement(const wxString& base, const AX_ElementData& data);
    // The bytes of the index and data files of the repository of base, for
    // checking that nothing was written.
    static std::string RepositoryBytes(const wxString& base);

    DocumentFixture documents;
    AX_DiagramDocument* document = nullptr;
    wxFrame* frame = nullptr;
    AX_Canvas* canvas = nullptr;
    AX_PropertyDialogSet dialogs;

private:
    AX_PropertyDialogs* m_previous;
};
