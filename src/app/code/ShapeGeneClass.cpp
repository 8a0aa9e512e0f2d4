// The generators' view of a class diagram, built from its class shapes and relationship lines.
#include "app/code/ShapeGeneClass.h"

#include "shapes/lines/RelationshipShape.h"
#include "shapes/nodes/ClassShape.h"

#include "model/kinds/ElementKinds.h"
#include "model/members/MemberText.h"
#include "reverse/analysis/Class.h"
#include "shapelib/canvas/Diagram.h"

#include <cstdint>

namespace
{

// Shapes are told apart by their addresses, which no two living shapes share.
long IdentityOf(const wxShape* shape)
{
    // The same living shape always gives the same id, which is how a relation's end is matched to
    // the class that AX_MakeGeneClass builds for that shape.
    return static_cast<long>(reinterpret_cast<std::intptr_t>(shape));
}

AX_GeneLineEnd MakeEnd(const wxShape* shape, const wxString& multiplicity, const wxString& role, int visibility)
{
    AX_GeneLineEnd end;
    end.shapeId = IdentityOf(shape);
    // A shape that is no element shape, a null one included, still gets the id of its address but
    // takes the name AX_NoName.
    const auto* element = dynamic_cast<const AX_ElementShape*>(shape);
    end.name = element ? element->GetElementName() : wxString(AX_NoName);
    end.multiplicity = multiplicity;
    end.role = role;
    end.visibility = visibility;
    return end;
}

// A generalization or realization named like the base it leads to, as a
// class head writes it (with a qualifier or type arguments), gives that base
// text; another name (or one that no longer fits a renamed base) gives none.
wxString BaseTextOf(const AX_RelationshipShape& line, const wxString& baseName)
{
    const int kind = line.GetRelationKind();
    const wxString& text = line.GetLineName();
    // Only generalization and realization lines can carry base text; a label equal to the bare
    // base name gives none, as it would add nothing to it.
    if ((kind != AX_RelationGeneralization && kind != AX_RelationRealization) || text == baseName)
        return wxString();
    // The label's base name is taken with AN_BaseClassName and compared to the target's name: when
    // they agree the whole label is kept, qualifier and type arguments with it; after the base is
    // renamed they no longer agree and the text is dropped.
    const bool names = wxString::FromUTF8(AN_BaseClassName(text.utf8_string())) == baseName;
    return names ? text : wxString();
}

AX_GeneRelation MakeRelation(const AX_RelationshipShape& line)
{
    AX_GeneRelation relation;
    relation.kind = line.GetRelationKind();
    relation.stereotype = line.GetStereotype();
    relation.navigable = line.IsNavigable();
    relation.from = MakeEnd(line.GetFrom(), line.GetMultiFrom(), line.GetRoleFrom(), line.GetVisiFrom());
    relation.to = MakeEnd(line.GetTo(), line.GetMultiTo(), line.GetRoleTo(), line.GetVisiTo());
    // This comes after relation.to is filled, since the name the label is checked against is the
    // target end's name.
    relation.baseText = BaseTextOf(line, relation.to.name);
    return relation;
}

} // namespace

AX_GeneClass AX_MakeGeneClass(const AX_ClassShape& shape, const std::vector<AX_GeneTemplate>& templateTakers)
{
    const AX_ElementData& element = shape.Element();
    AX_GeneClass cls;
    cls.shapeId = IdentityOf(&shape);
    cls.name = element.elementName;
    cls.location = element.location;
    cls.stereotype = element.stereotype;
    cls.documentation = element.documentation;
    cls.sourceFile = shape.GetSourceFile();
    cls.isAbstract = element.isAbstract;
    cls.isLeaf = shape.IsLeaf();
    cls.isParametrized = element.isParametrized;
    // The lines are not filtered by direction: each relation's from and to ends tell which side
    // this class stands on.
    for (const wxLineShape* line : shape.GetLines())
    {
        if (const auto* relationship = dynamic_cast<const AX_RelationshipShape*>(line))
            cls.relations.push_back(MakeRelation(*relationship));
    }
    shape.GetAttributeList(cls.attributes);
    shape.GetOperationList(cls.operations);
    // The parameters are handed over as one text; SetParameterText is what splits them.
    cls.SetParameterText(element.parameters);
    // The same takers list is copied into every class, so a caller builds it once per diagram with
    // AX_GetTemplateTakers and passes it to each call.
    cls.templateTakers = templateTakers;
    return cls;
}

std::vector<AX_GeneTemplate> AX_GetTemplateTakers(const wxDiagram& diagram)
{
    std::vector<AX_GeneTemplate> takers;
    for (const wxShape* shape : diagram.GetShapeList())
    {
        const auto* cls = dynamic_cast<const AX_ClassShape*>(shape);
        // Only parametrized classes are handed on; AX_AddTemplateTaker works out from their
        // parameters whether one takes a template.
        if (cls && cls->Element().isParametrized)
            AX_AddTemplateTaker(takers, cls->Element().elementName, cls->Element().parameters);
    }
    return takers;
}

std::vector<AX_ClassShape*> AX_GetGenerationShapes(const wxDiagram& diagram)
{
    std::vector<AX_ClassShape*> all, selected;
    for (wxShape* shape : diagram.GetShapeList())
    {
        auto* cls = dynamic_cast<AX_ClassShape*>(shape);
        if (!cls)
            continue;
        all.push_back(cls);
        if (cls->Selected())
            selected.push_back(cls);
    }
    // With three classes and one of them selected, only that one is returned; with none selected,
    // all three are. An empty result therefore means the diagram has no class shapes.
    return selected.empty() ? all : selected;
}
