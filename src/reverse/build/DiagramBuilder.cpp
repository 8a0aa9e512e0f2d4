// AX_DiagramBuilder: class shapes and generalization and realization lines from parsed classes.
#include "reverse/build/DiagramBuilder.h"

#include "diagram/command/DiagramCommand.h"
#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"

#include "model/kinds/ElementKinds.h"
#include "model/repository/RepositoryElement.h"
#include "model/support/Prompt.h"
#include "shapelib/line/LineShape.h"
#include "shapes/SymbolTable.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/lines/RelationshipShape.h"
#include "shapes/nodes/ClassShape.h"
#include "shapes/shell/ShellServices.h"

#include <wx/cmdproc.h>

#include <memory>

namespace
{
wxString FromBytes(const std::string& text)
{
    return AX_TextFromBytes(text);
}

// A tab separates the class names, so from "Dog", to "Animal" and kind 2 give "Dog\tAnimal\t2".
wxString LineKey(const wxString& from, const wxString& to, int kind)
{
    return from + '\t' + to + '\t' + wxString::Format("%d", kind);
}

// Joins the lines with newlines, with none after the last; no lines give an empty text.
wxString JoinLines(const std::vector<std::string>& lines)
{
    wxString text;
    for (const std::string& line : lines)
    {
        if (!text.empty())
            text += '\n';
        text += FromBytes(line);
    }
    return text;
}

// Whether type names the class name as a member a line already shows: T,
// T*, T&, T[], T[n] or any type with "<T>" inside.
bool ShowsClass(const std::string& type, const std::string& name)
{
    // An empty name would pass the prefix test below for any non-empty type, so it matches
    // nothing.
    if (name.empty())
        return false;
    if (type == name || type.find("<" + name + ">") != std::string::npos)
        return true;
    // The name must be a prefix followed by one of "*", "&" or "[". So "Node*" matches "Node", but
    // "NodeList" and "const Node*" do not.
    if (type.compare(0, name.size(), name) != 0 || type.size() == name.size())
        return false;
    const char next = type[name.size()];
    return next == '*' || next == '&' || next == '[';
}

// Strips blanks, tabs and newlines at both ends; an all-whitespace text gives an empty string.
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}
} // namespace

AX_DiagramBuilder::AX_DiagramBuilder(AX_Diagram& diagram, AX_DiagramCommand& command)
    : m_diagram(diagram), m_command(command)
{
    // The diagram is read once here; every later lookup goes through the maps this fills.
    IndexDiagram();
}

AX_DiagramBuilder::~AX_DiagramBuilder() = default;

void AX_DiagramBuilder::IndexDiagram()
{
    for (wxShape* shape : m_diagram.GetShapeList())
    {
        // Lines are indexed before the parent test, so child shapes add their targets too.
        IndexLine(*shape);
        if (shape->GetParent())
            continue;
        if (auto* cls = dynamic_cast<AX_ClassShape*>(shape))
            m_onDiagram.emplace(cls->GetElementName(), cls);
        auto* line = dynamic_cast<AX_BaseRelationshipShape*>(shape);
        auto* from = line ? dynamic_cast<AX_ClassShape*>(line->GetFrom()) : nullptr;
        auto* to = line ? dynamic_cast<AX_ClassShape*>(line->GetTo()) : nullptr;
        // Only relationship lines with class shapes at both ends are keyed, under the kind each
        // reports.
        if (from && to)
            m_lines.insert(LineKey(from->GetElementName(), to->GetElementName(), line->GetRelationKind()));
    }
}

void AX_DiagramBuilder::IndexLine(const wxShape& shape)
{
    auto* line = dynamic_cast<const wxLineShape*>(&shape);
    // Any line shape with a start and a class shape at its end counts, not only relationship
    // lines, so association lines add their targets here.
    auto* to = line && line->GetFrom() ? dynamic_cast<const AX_ClassShape*>(line->GetTo()) : nullptr;
    if (to)
        m_lineTargets[line->GetFrom()].push_back(std::string(to->GetElementName().utf8_str()));
}

AX_ClassShape* AX_DiagramBuilder::FindClassShape(const wxString& name) const
{
    auto recorded = m_recorded.find(name);
    if (recorded != m_recorded.end())
        return recorded->second;
    auto listed = m_onDiagram.find(name);
    return listed != m_onDiagram.end() ? listed->second : nullptr;
}

AX_ClassShape* AX_DiagramBuilder::CreateClassShape(const AN_Class& cls)
{
    const wxString name = FromBytes(cls.GetName());
    if (AX_ClassShape* made = FindClassShape(name))
    {
        // A shape this builder already made or updated is returned unfilled, so a class read twice
        // fills its shape once. A filled shape on the diagram does not stop a new one: the code
        // goes on to make another, and the maps then point at the new one.
        if (m_recorded.count(name))
            return made;
        // The empty shape an earlier import made for a base or interface
        // becomes the class when its source is read.
        if (IsPlaceholder(*made))
        {
            UpdateClassShape(*made, cls);
            return made;
        }
    }
    AX_SymbolTable* table = AX_GetShellServices().GetSymbolTable();
    AX_Symbol* symbol = table ? table->FindByName(AX_ElementKindNames[AX_KindClass - 1]) : nullptr;
    wxShape* prototype = symbol ? symbol->GetPrototype() : nullptr;
    // Without a symbol table, class symbol or prototype, nothing is made and null is returned.
    if (!prototype)
        return nullptr;
    // The unique_ptr frees the copy on each early return; it is released to the command only once
    // fully set up.
    std::unique_ptr<wxShape> copy(prototype->CreateNewCopy(true, true));
    if (!copy->GetFont(0))
    {
        AX_GetPrompt().Tell("Font problems.", "Problem", AX_Prompt::Icon::Warning);
        return nullptr;
    }
    // The copy gets new ids, so it shares none with the prototype, and it starts at a fixed
    // position.
    copy->AssignNewIds();
    copy->SetX(100.0);
    copy->SetY(100.0);
    auto* shape = dynamic_cast<AX_ClassShape*>(copy.get());
    if (!shape)
        return nullptr;
    AX_ElementData data = shape->GetElementData();
    data.elementId = 0;
    data.elementName = name;
    m_diagram.GetPackagePath(data.location);
    shape->SetElementData(data);
    // A class read with no members also gets empty texts and no source file here, so a later
    // import treats its shape as a placeholder.
    shape->SetShared(false);
    shape->SetSourceFile(wxString());
    FillClassShape(*shape, nullptr, cls);
    m_command.AddState(new AX_CommandState(AX_StepAddShape, copy.release(), nullptr));
    // The released shape stays reachable through these raw pointers for lookups and GetNewShapes.
    m_recorded[name] = shape;
    m_newShapes.push_back(shape);
    ++m_classCount;
    return shape;
}

bool AX_DiagramBuilder::IsPlaceholder(const AX_ClassShape& shape)
{
    const AX_ElementData& data = shape.GetElementData();
    return data.attributesText.empty() && data.operationsText.empty() && shape.GetSourceFile().empty();
}

void AX_DiagramBuilder::UpdateClassShape(AX_ClassShape& shape, const AN_Class& cls)
{
    std::unique_ptr<wxShape> copy(shape.CreateNewCopy(true, true));
    auto* updated = dynamic_cast<AX_ClassShape*>(copy.get());
    if (!updated)
        return;
    FillClassShape(*updated, &shape, cls);
    // The edit step receives the filled copy and the original. FillClassShape got the original as
    // old, so association attributes are judged against the lines the original has.
    m_command.AddState(new AX_CommandState(AX_StepEditProperties, copy.release(), &shape));
    // The swap exchanges contents, so the shape on the diagram stays the one
    // lines must join.
    m_recorded[shape.GetElementName()] = &shape;
    // Updated shapes count like created ones in GetClassCount.
    ++m_classCount;
}

void AX_DiagramBuilder::FillClassShape(AX_ClassShape& shape, const AX_ClassShape* old, const AN_Class& cls) const
{
    SetClassFlags(shape, old, cls);
    AX_ElementData data = shape.GetElementData();
    data.attributesText = GetAttributesText(old, cls);
    data.operationsText = GetOperationsText(cls);
    data.isAbstract = cls.HasModifier("abstract");
    // Template parameters join with ", ", so "T" and "U" give "T, U". A class without them keeps
    // whatever parameter text the copy already held.
    data.isParametrized = !cls.GetTemplateParams().empty();
    if (data.isParametrized)
    {
        wxString params;
        for (const std::string& param : cls.GetTemplateParams())
            params += (params.empty() ? "" : ", ") + FromBytes(param);
        data.parameters = params;
    }
    // Only interfaces set a stereotype; any other class keeps the one the copy brought along.
    if (cls.GetKind() == "interface")
        data.stereotype = "interface";
    shape.SetElementData(data);
}

void AX_DiagramBuilder::SetClassFlags(AX_ClassShape& shape, const AX_ClassShape* /*old*/, const AN_Class& cls) const
{
    // Only the leaf flag is set; old is not used.
    shape.SetLeaf(cls.HasModifier("leaf"));
}

wxString AX_DiagramBuilder::GetAttributesText(const AX_ClassShape* old, const AN_Class& cls) const
{
    std::vector<std::string> lines;
    for (const auto& attribute : cls.GetAttributes())
        if (!IsAssociationAttribute(old, *attribute))
            lines.push_back(attribute->GetUmlText());
    return JoinLines(lines);
}

wxString AX_DiagramBuilder::GetOperationsText(const AN_Class& cls)
{
    std::vector<std::string> lines;
    for (const auto& operation : cls.GetOperations())
        lines.push_back(operation->GetUmlText());
    return JoinLines(lines);
}

bool AX_DiagramBuilder::IsAssociationAttribute(const AX_ClassShape* old, const AN_Variable& attribute) const
{
    // Only lines indexed at construction count, so lines made during this run never hide an
    // attribute.
    auto targets = old ? m_lineTargets.find(old) : m_lineTargets.end();
    if (targets == m_lineTargets.end())
        return false;
    // The type is trimmed first, so " Node* " matches as "Node*".
    const std::string type = Trimmed(attribute.GetType());
    for (const std::string& name : targets->second)
        if (ShowsClass(type, name))
            return true;
    return false;
}

bool AX_DiagramBuilder::CreateRelationships(const AN_Class& cls)
{
    // The bases of an interface ("interface X extends A, B") are interfaces
    // too: realizations, as any base that is an interface, whose missing
    // classes are made interfaces.
    const int baseKind = cls.GetKind() == "interface" ? AX_RelationRealization : AX_RelationGeneralization;
    for (const AN_BaseClass& base : cls.GetBaseClasses())
        CreateRelationship(cls.GetName(), base.name, base.access, baseKind);
    for (const std::string& name : cls.GetInterfaces())
        CreateRelationship(cls.GetName(), name, std::string(), AX_RelationRealization);
    return true;
}

void AX_DiagramBuilder::CreateRelationship(const std::string& sourceName, const std::string& targetText,
                                           const std::string& access, int kind)
{
    const std::string targetName = AN_BaseClassName(targetText);
    AX_ClassShape* source = FindClassShape(FromBytes(sourceName));
    AX_ClassShape* target = FindClassShape(FromBytes(targetName));
    // A generalization whose target is stereotyped "interface" becomes a realization.
    if (kind == AX_RelationGeneralization && target && target->GetStereotype() == "interface")
        kind = AX_RelationRealization;
    // A missing target gets a public class or interface without members, which is a placeholder
    // that a later read of its source fills. An empty target name makes no shape and no line.
    if (!target && !targetName.empty())
    {
        AN_Class missing;
        missing.AddModifier("public");
        missing.SetKind(kind == AX_RelationRealization ? "interface" : "class");
        missing.SetName(targetName);
        target = CreateClassShape(missing);
    }
    // Without a source shape no line is made, though a missing target has already been created.
    // HasLine covers lines on the diagram and lines this run made.
    if (!source || !target || HasLine(*source, *target, kind))
        return;
    auto line = std::make_unique<AX_RelationshipShape>();
    line->AssignNewIds();
    AX_AttachEvtHandler(*line);
    // A line from a class to itself gets four points, any other line two.
    std::vector<wxRealPoint> points(source == target ? 4 : 2, wxRealPoint(-999.0, -999.0));
    line->SetLinePoints(points);
    if (kind == AX_RelationRealization)
        line->SetRealization();
    else
        line->SetGeneralization();
    // "virtual" is tested first, so "private virtual" gives the stereotype "virtual".
    if (access.find("virtual") != std::string::npos)
        line->SetStereotype("virtual");
    else if (access.find("private") != std::string::npos)
        line->SetStereotype("private");
    // "ns::Base" names the line "ns::Base", but a plain "Base" gives no name.
    if (targetText != targetName)
        line->SetLineName(FromBytes(targetText));
    line->SetFrom(source);
    line->SetTo(target);
    line->SetAttachments(0, 0);
    // The key is recorded at once, so a second base naming the same target in this run adds no
    // second line.
    m_lines.insert(LineKey(source->GetElementName(), target->GetElementName(), kind));
    m_command.AddState(new AX_CommandState(AX_StepAddLine, line.release(), nullptr));
}

void AX_DiagramBuilder::Submit(std::unique_ptr<AX_DiagramCommand> command)
{
    AX_DiagramDocument* document = m_diagram.GetDocument();
    // The command is handed over only if it is this builder's command and has steps; otherwise the
    // unique_ptr destroys it on return.
    if (!command || command.get() != &m_command || command->GetStateCount() == 0 || !document ||
        !document->GetCommandProcessor())
        return;
    // wxCommandProcessor::Submit with storeIt true executes the command and keeps it for undo.
    document->GetCommandProcessor()->Submit(command.release(), true);
}

bool AX_DiagramBuilder::HasLine(const AX_ClassShape& from, const AX_ClassShape& to, int kind) const
{
    // Lines are matched by class names and kind, so two shapes of the same name share one key.
    return m_lines.count(LineKey(from.GetElementName(), to.GetElementName(), kind)) != 0;
}
