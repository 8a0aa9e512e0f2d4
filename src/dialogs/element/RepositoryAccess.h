// AX_RepositoryAccess: the "rep" button of the element pages, which binds a shape to an element of the repository.
#pragma once

#include <cstdint>

class AX_Diagram;
class AX_ElementShape;
class wxWindow;

namespace AX_RepositoryAccess
{
// Binds the shape that a property dialog edits to an element that the user
// picks from the diagram's element repository. Call it from the page's "rep"
// button handler with the page as parent; kind is the element kind offered
// for picking (AX_ElementKind: the shape's own kind on the element pages,
// 4 (Class) on the class page).
//
// In order, each step ending the call when it fails:
// - shape null: nothing; false.
// - shape not shared: box "Information", "Element must be shared to access
//   repository"; false.
// - diagram null: nothing; false.
// - no repository object can be made for the diagram's repository path:
//   the shape's repository-result flag is cleared, box "Problem", "Cannot
//   access element repository."; false. A missing or locked file is left to
//   the listing below, which reports it.
// - the user picks among the repository's elements of kind
//   (AX_SelectElementFromRepository); cancelled: false, shape unchanged.
// - the shape takes the picked element's id, name and location, then the
//   element's record is loaded into it (which sets the repository-result
//   flag); a failed load says "Loading from repository failed." in a
//   "Problem" box and the shape keeps the id, name and location taken.
//   Returns true in both cases.
//
// The shape changes at once, not at OK: the dialog's Cancel keeps the new
// binding in the shape it was given. On true the caller refreshes every page
// of its dialog (TransferDataToWindow) so that the controls show the shape.
// Boxes go through AX_GetPrompt().
bool BindToPickedElement(wxWindow* parent, AX_Diagram* diagram, AX_ElementShape* shape, int32_t kind);
} // namespace AX_RepositoryAccess
