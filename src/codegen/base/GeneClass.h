// AX_GeneClass: the read-only view of one class and its relationship lines that the generators work from.
#pragma once

#include "model/members/Attribute.h"
#include "model/members/Operation.h"
#include "model/members/TemplateParam.h"

#include <wx/string.h>

#include <vector>

// One end of a relationship line.
struct AX_GeneLineEnd
{
    long shapeId = 0;      // identity of the end shape (0: none); equal ids are the same shape
    wxString name;         // the element's name; "__noName" when the end is no element shape
    wxString multiplicity; // multifrom / multito
    wxString role;         // rolefrom / roleto
    int visibility = 0;    // AX_Visibility; 0 is read as private for members
};

// One relationship line attached to the class, as drawn.
struct AX_GeneRelation
{
    int kind = 0;        // AX_RelationKind
    wxString stereotype; // for generalizations: the base access word
    // For generalizations and realizations: the base as the class head writes
    // it when that is more than the to end's name ("ns::Base",
    // "AbstractMap<K, V>"); empty otherwise.
    wxString baseText;
    bool navigable = false;
    AX_GeneLineEnd from;
    AX_GeneLineEnd to;
};

// A class template of the class's diagram with its parameters.
struct AX_GeneTemplate
{
    wxString name;
    std::vector<AX_TemplateParam> parameters;
};

// Whether the parameter takes a template: its type begins with the word
// "template" ("template <class> class", as Import code writes it).
bool AX_TakesTemplate(const AX_TemplateParam& parameter);
// Adds the class template named name to templates when one of the
// parameters of its parameters text takes a template.
void AX_AddTemplateTaker(std::vector<AX_GeneTemplate>& templates, const wxString& name, const wxString& parameterText);

// A class shape's data as code generation reads it. Filled from a class shape
// by the shape adapter, or directly by tests.
struct AX_GeneClass
{
    long shapeId = 0;
    wxString name;
    wxString location; // package location, "/" separators
    wxString stereotype;
    wxString documentation;
    wxString sourceFile; // file chosen by the user; empty for the default place
    bool isAbstract = false;
    bool isLeaf = false;
    bool isParametrized = false;
    std::vector<AX_GeneRelation> relations; // in the shape's line order
    std::vector<AX_Attribute> attributes;
    std::vector<AX_Operation> operations;
    std::vector<AX_TemplateParam> parameters;
    // The class templates of the diagram (this one among them) that take a
    // template (AX_AddTemplateTaker): where a member's type hands one of them
    // a class template by its bare name, that name is no type of its own.
    std::vector<AX_GeneTemplate> templateTakers;

    // Parses the member texts as the class shape's list operations do: one
    // attribute or operation per line, parameters as AX_SplitTemplateParams splits them; the
    // stereotype "utility" makes every member static. Set name and
    // stereotype first.
    void SetMemberTexts(const wxString& attributeText, const wxString& operationText, const wxString& parameterText);
    // The template parameters of a text that separates them with line ends
    // or commas outside brackets and type arguments (AX_SplitTemplateParams).
    void SetParameterText(const wxString& parameterText);
    bool IsInterface() const { return stereotype == "interface"; }
};
