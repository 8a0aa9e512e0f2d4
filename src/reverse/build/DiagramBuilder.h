// AX_DiagramBuilder: turns parsed classes into class shapes and relationship lines, as steps of one diagram command.
#pragma once

#include "reverse/analysis/Class.h"

#include <wx/string.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class AX_ClassShape;
class AX_Diagram;
class AX_DiagramCommand;
class wxShape;

// Lives for one import or one analysis run over many classes. Never changes
// the diagram: every shape, line and update becomes a step of the command,
// and the diagram changes when the command is submitted. Name and line
// lookups go through maps built once per builder, so a run stays linear in
// the diagram's shapes; one builder serves the whole run, so that classes
// made or updated for one class are found by the next.
class AX_DiagramBuilder
{
public:
    AX_DiagramBuilder(AX_Diagram& diagram, AX_DiagramCommand& command);
    virtual ~AX_DiagramBuilder();
    AX_DiagramBuilder(const AX_DiagramBuilder&) = delete;
    AX_DiagramBuilder& operator=(const AX_DiagramBuilder&) = delete;

    // A new class shape for cls, recorded as an add step. A class named like
    // one made earlier by this builder gets no second shape, and one named
    // like an empty shape on the diagram (a base or interface an earlier
    // import stood in for) fills that shape instead. Null when there is no
    // class prototype or it has no font ("Font problems." is shown).
    AX_ClassShape* CreateClassShape(const AN_Class& cls);
    // Records an updated copy of shape in place of shape. Lines made later
    // by this builder for that class start at the copy.
    void UpdateClassShape(AX_ClassShape& shape, const AN_Class& cls);
    // The generalization and realization lines of cls; always true. The
    // bases of an interface are realized interfaces.
    bool CreateRelationships(const AN_Class& cls);
    // A line from the class source to the class the base text target names
    // (see AN_BaseClassName), made when missing. A target written with a
    // qualifier or type arguments gives the line that text as its name, for
    // the class head that code generation writes.
    void CreateRelationship(const std::string& source, const std::string& target, const std::string& access, int kind);
    // The class shape of that name made or updated by this builder, else
    // the first top-level one on the diagram; null when none.
    AX_ClassShape* FindClassShape(const wxString& name) const;

    // The classes whose shapes it filled.
    int GetClassCount() const { return m_classCount; }
    // The shapes it created, in order.
    const std::vector<wxShape*>& GetNewShapes() const { return m_newShapes; }
    // Carries out its command (the one given at construction, which the
    // document's processor then owns) when it has steps.
    void Submit(std::unique_ptr<AX_DiagramCommand> command);

private:
    // A shape without members or source file: what CreateRelationship makes
    // for a class it has not read.
    static bool IsPlaceholder(const AX_ClassShape& shape);
    void FillClassShape(AX_ClassShape& shape, const AX_ClassShape* old, const AN_Class& cls) const;
    void SetClassFlags(AX_ClassShape& shape, const AX_ClassShape* old, const AN_Class& cls) const;
    wxString GetAttributesText(const AX_ClassShape* old, const AN_Class& cls) const;
    static wxString GetOperationsText(const AN_Class& cls);
    bool IsAssociationAttribute(const AX_ClassShape* old, const AN_Variable& attribute) const;
    bool HasLine(const AX_ClassShape& from, const AX_ClassShape& to, int kind) const;
    void IndexDiagram();
    void IndexLine(const wxShape& shape);

    AX_Diagram& m_diagram;
    AX_DiagramCommand& m_command;
    std::unordered_map<wxString, AX_ClassShape*> m_onDiagram;
    std::unordered_map<wxString, AX_ClassShape*> m_recorded;
    // Lines of the diagram as "from\ttarget\tkind" of their class names.
    std::unordered_set<wxString> m_lines;
    // The class names each shape's lines lead to, for the association test.
    std::unordered_map<const wxShape*, std::vector<std::string>> m_lineTargets;
    std::vector<wxShape*> m_newShapes;
    int m_classCount = 0;
};
