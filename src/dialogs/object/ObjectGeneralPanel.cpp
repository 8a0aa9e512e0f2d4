// AX_ObjectGeneralPanel: layout, transfers and the class pick of the object's General page.
#include "dialogs/object/ObjectGeneralPanel.h"

#include "dialogs/base/DocumentationField.h"
#include "dialogs/base/PageLayout.h"
#include "dialogs/base/StereotypeChoice.h"
#include "dialogs/base/TextCtrl.h"

#include "diagram/document/Diagram.h"
#include "diagram/document/DocumentPrompt.h"
#include "model/kinds/ElementKinds.h"
#include "model/kinds/ExtensionHandler.h"
#include "model/repository/ElementRepository.h"
#include "model/support/Prompt.h"
#include "shapes/element/ElementShape.h"
#include "shapes/sequence/ObjectShape.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>

#include <algorithm>
#include <map>
#include <vector>

wxIMPLEMENT_CLASS(AX_ObjectGeneralPanel, AX_Panel);

// clang-format off
wxBEGIN_EVENT_TABLE(AX_ObjectGeneralPanel, AX_Panel)
    EVT_BUTTON(6003, AX_ObjectGeneralPanel::OnNewStereotype)
    EVT_BUTTON(6005, AX_ObjectGeneralPanel::OnSelectClass)
    EVT_CHECKBOX(6018, AX_ObjectGeneralPanel::OnIndependentClicked)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// The stereotype kind whose list fills the choice and is used to create new stereotypes.
const char* const kClassKind = "Class";
// The stereotype name that, compared without regard to case, makes an independent object an actor.
const char* const kActor = "actor";

// One entry of the class pick: a class or an actor of the repository.
struct Classifier
{
    int32_t elementId;
    wxString name;
    // Either AX_KindClass or AX_KindActor; the "<empty>" pick is built with AX_KindActor and
    // element id 0.
    int32_t kind;
};

// The repository's classes and actors, sorted by name as one list (equal
// names keep classes first, each kind in the repository's order).
bool ListClassifiers(AX_ElementRepository& repository, std::vector<Classifier>& classifiers)
{
    // If either listing fails, false is returned before anything is appended, so classifiers is
    // left untouched.
    AX_ElementList classes;
    AX_ElementList actors;
    if (!repository.GetElementList(AX_KindClass, wxString(), classes) ||
        !repository.GetElementList(AX_KindActor, wxString(), actors))
        return false;
    classifiers.reserve(classes.size() + actors.size());
    for (const AX_ElementListItem& item : classes)
        classifiers.push_back({item.elementId, AX_TextFromBytes(item.name), AX_KindClass});
    for (const AX_ElementListItem& item : actors)
        classifiers.push_back({item.elementId, AX_TextFromBytes(item.name), AX_KindActor});
    // The repository sorts each list by its stored bytes; so does the merge.
    std::stable_sort(classifiers.begin(), classifiers.end(), [](const Classifier& a, const Classifier& b) {
        // Comparing UTF-8 strings compares their bytes, so the merged order matches the order each
        // list already has.
        return a.name.utf8_string() < b.name.utf8_string();
    });
    return true;
}

// The entries of the class list: the names, and where an actor and a class
// share one, the kind after it, so that the two can be told apart.
std::vector<wxString> ClassifierLabels(const std::vector<Classifier>& classifiers)
{
    // Counts how often each name occurs across both kinds.
    std::map<wxString, int> uses;
    for (const Classifier& classifier : classifiers)
        ++uses[classifier.name];
    std::vector<wxString> labels;
    labels.reserve(classifiers.size());
    for (const Classifier& classifier : classifiers)
    {
        // Example: a class "Client" and an actor "Client" become "Client (class)" and "Client
        // (actor)"; two classes of the same name both get " (class)".
        if (uses[classifier.name] < 2)
            labels.push_back(classifier.name);
        else
            labels.push_back(classifier.name + (classifier.kind == AX_KindActor ? " (actor)" : " (class)"));
    }
    return labels;
}

bool IsActorStereotype(const wxString& stereotype)
{
    // "Actor" and "ACTOR" count as well as "actor".
    return stereotype.IsSameAs(kActor, false);
}

wxCheckBox* NewCheck(wxWindow* page, wxWindowID id, const wxString& label)
{
    return new wxCheckBox(page, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
}

wxButton* NewSmallButton(wxWindow* page, wxWindowID id, const wxString& label)
{
    auto* button =
        new wxButton(page, id, label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT, wxDefaultValidator, "button");
    // The button is at least 32 by 22 and grows only when its label needs more.
    button->SetMinSize(wxSize(std::max(32, button->GetBestSize().x), std::max(22, button->GetBestSize().y)));
    return button;
}
} // namespace

AX_ObjectGeneralPanel::AX_ObjectGeneralPanel(wxWindow* notebook, AX_Diagram* diagram, AX_ObjectShape* shape)
    : AX_Panel(notebook), m_diagram(diagram), m_shape(shape)
{
    AX_PageLayout layout(this);
    wxStaticText* nameLabel = layout.MakeLabel("Name");
    m_name = new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(300, -1), 0, wxDefaultValidator,
                             "objeName");
    wxStaticText* classLabel = layout.MakeLabel("Class");
    m_className = new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(300, -1), 0, wxDefaultValidator,
                                  "className");
    // Ids 6005, 6003 and 6018 must match the event table entries for the rep, new and Independent
    // controls.
    m_pickClass = NewSmallButton(this, 6005, "rep");
    wxStaticText* stereotypeLabel = layout.MakeLabel("Stereotype");
    m_stereotype =
        new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(160, -1), 0, nullptr, 0, wxDefaultValidator, "choice");
    m_newStereotype = NewSmallButton(this, 6003, "new");
    m_iconMode = NewCheck(this, wxID_ANY, "Icon mode");
    m_independent = NewCheck(this, 6018, "Independent");
    // Labels of one width keep the fields in one column.
    int labelWidth = 0;
    // The first pass finds the widest label and the second gives all three that width.
    for (wxStaticText* label : {nameLabel, classLabel, stereotypeLabel})
        labelWidth = std::max(labelWidth, label->GetBestSize().x);
    for (wxStaticText* label : {nameLabel, classLabel, stereotypeLabel})
        label->SetMinSize(wxSize(labelWidth, -1));
    layout.Row({nameLabel, m_name});
    layout.Gap(5);
    layout.Row({classLabel, m_className, m_pickClass});
    layout.Row({stereotypeLabel, m_stereotype, m_newStereotype});
    layout.Gap(5);
    layout.Row({m_iconMode, m_independent});
    layout.Gap(5);
    layout.Label("Documentation");
    m_documentation = AX_NewDocumentationField(this);
    layout.Add(m_documentation, true, 1);
    layout.Finish(m_name);
    // Filled in the constructor, so the choice already has its entries when TransferToControls
    // selects the shape's stereotype.
    FillStereotypes();
}

// "actor" is offered among the Class stereotypes of this choice only: it is
// taken out of the Class list again, unless the list held it before.
void AX_ObjectGeneralPanel::FillStereotypes()
{
    // AddStereotype may find "actor" already listed; comparing counts tells the two cases apart.
    // Example: 3 before and 4 after means it was added now and is removed after the fill; 3 and 3
    // means it was there before and stays.
    const int before = AX_TheExtensionHandler.GetStereotypeCount(kClassKind);
    AX_TheExtensionHandler.AddStereotype(kClassKind, kActor);
    const bool added = AX_TheExtensionHandler.GetStereotypeCount(kClassKind) > before;
    AX_StereotypeChoice::Fill(*m_stereotype, kClassKind);
    if (added)
        AX_TheExtensionHandler.RemoveStereotype(kClassKind, kActor);
}

void AX_ObjectGeneralPanel::EnableFor(bool independent)
{
    // A bound object gets its class and stereotype from the repository, so only the pick button is
    // active; an independent one has the opposite.
    m_pickClass->Enable(!independent);
    m_stereotype->Enable(independent);
    m_newStereotype->Enable(independent);
    m_className->SetEditable(independent);
}

void AX_ObjectGeneralPanel::TransferToControls()
{
    if (!m_shape)
        return;
    m_name->ChangeValue(m_shape->GetElementName());
    m_className->ChangeValue(m_shape->GetClassName());
    AX_StereotypeChoice::Select(*m_stereotype, m_shape->GetStereotype());
    m_iconMode->SetValue(m_shape->IsIconMode());
    // Element id 0 means the object is not bound to any classifier.
    const bool independent = m_shape->GetClassElementId() == 0;
    m_independent->SetValue(independent);
    if (independent)
        m_shape->SetBaseType(IsActorStereotype(m_shape->GetStereotype()) ? AX_KindActor : AX_KindClass);
    EnableFor(independent);
    m_documentation->ChangeValue(m_shape->Element().documentation);
}

void AX_ObjectGeneralPanel::TransferFromControls()
{
    if (!m_shape)
        return;
    // The stereotype is stored before it is read back below to choose the icon kind.
    m_shape->SetElementName(m_name->GetValue());
    m_shape->SetClassName(m_className->GetValue());
    m_shape->SetStereotype(AX_StereotypeChoice::Selected(*m_stereotype));
    // Shrunk, so that the next layout fits the shape to its new texts.
    m_shape->SetSize(10, 10, true);
    const wxString& stereotype = m_shape->GetStereotype();
    const wxString iconKind = IsActorStereotype(stereotype) ? "Actor" : kClassKind;
    // Icon mode is kept only if the extension handler has an icon label for the kind and
    // stereotype; for example, "actor" is looked up under "Actor", not "Class".
    if (m_iconMode->GetValue() && AX_TheExtensionHandler.HasIconLabel(iconKind, stereotype))
        m_shape->SetIconMode(true);
    else
        m_shape->SetIconMode(false);
    // When the box is unchecked the id is left as it is, so a binding made by the class pick
    // survives.
    if (m_independent->GetValue())
        m_shape->SetClassElementId(0);
    m_shape->Element().documentation = m_documentation->GetValue();
}

void AX_ObjectGeneralPanel::OnNewStereotype(wxCommandEvent&)
{
    // A new stereotype is asked for under the Class kind and added to this choice.
    if (m_shape)
        AX_StereotypeChoice::AskNew(*m_stereotype, kClassKind);
}

void AX_ObjectGeneralPanel::OnIndependentClicked(wxCommandEvent&)
{
    if (!m_shape)
        return;
    m_stereotype->SetSelection(0);
    m_className->ChangeValue(wxString());
    m_shape->SetClassElementId(0);
    m_shape->SetBaseType(AX_KindClass);
    EnableFor(m_independent->GetValue());
}

void AX_ObjectGeneralPanel::OnSelectClass(wxCommandEvent&)
{
    if (!m_shape || !m_diagram)
        return;
    // A missing or locked repository is the listing's to report.
    std::unique_ptr<AX_ElementRepository> repository = AX_NewElementRepository(m_diagram->GetRepositoryPath());
    // AX_NewElementRepository returning null means the repository could not be opened.
    if (!repository)
    {
        AX_TellProblem("Cannot access element repository.");
        return;
    }
    std::vector<Classifier> classifiers;
    if (!ListClassifiers(*repository, classifiers))
    {
        AX_TellProblem("Accessing repository failed.");
        return;
    }
    // The page's current values go into the shape before the pick changes it; if "Independent" is
    // checked this also sets the id to 0 first.
    TransferFromControls();
    wxArrayString names;
    names.reserve(classifiers.size() + 1);
    // "<empty>" takes index 0, so choice k > 0 maps to classifiers[k - 1]; the labels come in the
    // same order as classifiers.
    names.push_back("<empty>");
    for (const wxString& label : ClassifierLabels(classifiers))
        names.push_back(label);
    const int chosen = AX_AskSingleChoice("Select element", "Element repository", names);
    // A negative or out-of-range answer, such as a cancelled prompt, leaves the shape as the
    // transfer above left it.
    if (chosen < 0 || static_cast<size_t>(chosen) >= names.size())
        return;
    // "<empty>" binds id 0 with an empty class name, which leaves the object independent.
    const Classifier picked = chosen == 0 ? Classifier{0, wxString(), AX_KindActor} : classifiers[chosen - 1];
    m_className->ChangeValue(picked.name);
    m_shape->SetClassElementId(picked.elementId);
    m_shape->SetBaseType(picked.kind);
    // The same open repository supplies the stereotype of the picked element.
    SelectStereotypeOf(*repository, picked.elementId);
}

void AX_ObjectGeneralPanel::SelectStereotypeOf(AX_ElementRepository& repository, int32_t elementId)
{
    AX_ElementShape element;
    // The id tells LoadElement which element to read into this temporary shape.
    element.Element().elementId = elementId;
    if (elementId != 0 && repository.LoadElement(&element))
        AX_StereotypeChoice::Select(*m_stereotype, element.GetStereotype());
    else
        m_stereotype->SetSelection(0);
}
