// The element shape's keys in diagram files.
#include "shapes/element/ElementShape.h"

#include "shapelib/shape/KeptRegionTexts.h"
#include "shapelib/shape/ShapeHelpers.h"

#include "model/clause/Expr.h"
#include "model/kinds/ElementKinds.h"

#include <optional>
#include <vector>

namespace
{

void AddTextIfAny(wxExpr& clause, const char* key, const wxString& text)
{
    if (!text.empty())
        clause.AddAttributeValueString(key, text);
}

void AddFlagIf(wxExpr& clause, const char* key, bool condition, int value)
{
    if (condition)
        clause.AddAttributeValue(key, value);
}

} // namespace

void AX_ElementShape::WriteElementKeys(wxExpr& clause) const
{
    clause.AddAttributeValue("x", GetX());
    clause.AddAttributeValue("y", GetY());
    clause.AddAttributeValue("width", m_width);
    clause.AddAttributeValue("height", m_height);
    if (m_cornerRadius != 0.0)
        clause.AddAttributeValue("corner", m_cornerRadius);
    clause.AddAttributeValue("eid", static_cast<long>(m_element.elementId));
    clause.AddAttributeValueString("name", m_element.elementName);
    clause.AddAttributeValueString("location", m_element.location);
    AddTextIfAny(clause, "stereotype", m_element.stereotype);
    AddTextIfAny(clause, "taggedval", m_element.taggedValues);
    AddTextIfAny(clause, "attributes", m_element.attributesText);
    AddTextIfAny(clause, "operations", m_element.operationsText);
    AddTextIfAny(clause, "extradata", m_element.extraData);
    AddTextIfAny(clause, "textdocum", m_element.documentation);
    AddTextIfAny(clause, "cardinality", m_element.cardinality);
    AddFlagIf(clause, "abstract", m_element.isAbstract, 1);
    AddFlagIf(clause, "leaf", m_isLeaf, 1);
    AddFlagIf(clause, "active", m_element.isActive, 1);
    AddFlagIf(clause, "parametrized", m_element.isParametrized, 1);
    AddTextIfAny(clause, "parameters", m_element.parameters);
    AddFlagIf(clause, "attrvisible", !m_showAttributes, 0);
    AddFlagIf(clause, "opervisible", !m_showOperations, 0);
    AddFlagIf(clause, "extrvisible", m_showExtras, 1);
    AddFlagIf(clause, "iconmode", m_iconMode, 1);
    AddFlagIf(clause, "autosize", !m_autoSize, 0);
    clause.AddAttributeValue("symbolcode", static_cast<long>(m_element.kindCode));
    AddTextIfAny(clause, "sourcefile", m_sourceFile);
    AddFlagIf(clause, "codelang", m_codeLanguage != 0, m_codeLanguage);
    clause.AddAttributeValue("shared", m_isShared ? 1 : 0);
}

void AX_ElementShape::WriteAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    LayOutForWriting();
    // Off a canvas a shape is written with its texts cleared and left so.
    std::optional<wxKeptRegionTexts> kept;
    if (GetCanvas())
        kept.emplace(*this);
    AX_ClearShapeTexts(*this);
    wxShape::WriteAttributes(clause);
    WriteElementKeys(*clause);
    if (kept)
        kept->PutBack();
}

void AX_ElementShape::ReadElementKeys(wxExpr& clause)
{
    clause.GetAttributeValue("width", m_width);
    clause.GetAttributeValue("height", m_height);
    clause.GetAttributeValue("corner", m_cornerRadius);
    int id = 0;
    m_element.elementId = clause.GetAttributeValue("eid", id) ? id : 0;
    clause.GetAttributeValue("name", m_element.elementName);
    clause.GetAttributeValue("location", m_element.location);
    // Keys written only when they differ from the element's defaults mean
    // those defaults when missing, whatever a subclass constructor set: a
    // state's hidden extras stay hidden, an emptied actor stereotype empty.
    m_element.stereotype.clear();
    clause.GetAttributeValue("stereotype", m_element.stereotype);
    clause.GetAttributeValue("taggedval", m_element.taggedValues);
    clause.GetAttributeValue("attributes", m_element.attributesText);
    clause.GetAttributeValue("operations", m_element.operationsText);
    clause.GetAttributeValue("extradata", m_element.extraData);
    clause.GetAttributeValue("textdocum", m_element.documentation);
    clause.GetAttributeValue("cardinality", m_element.cardinality);
    m_element.isAbstract = m_isLeaf = m_element.isActive = m_element.isParametrized = false;
    clause.GetAttributeValue("abstract", m_element.isAbstract);
    clause.GetAttributeValue("leaf", m_isLeaf);
    clause.GetAttributeValue("active", m_element.isActive);
    clause.GetAttributeValue("parametrized", m_element.isParametrized);
    clause.GetAttributeValue("parameters", m_element.parameters);
}

void AX_ElementShape::ReadDisplayKeys(wxExpr& clause)
{
    // As for the element keys: a missing one-sided key means the value the
    // writer leaves out; subclass readers force their own flags afterwards.
    m_showAttributes = m_showOperations = m_autoSize = true;
    m_showExtras = m_iconMode = false;
    clause.GetAttributeValue("attrvisible", m_showAttributes);
    clause.GetAttributeValue("opervisible", m_showOperations);
    clause.GetAttributeValue("extrvisible", m_showExtras);
    clause.GetAttributeValue("iconmode", m_iconMode);
    clause.GetAttributeValue("autosize", m_autoSize);
    int kind = 0;
    if (clause.GetAttributeValue("symbolcode", kind))
        m_element.kindCode = kind;
    m_sourceFile.clear();
    m_codeLanguage = 0;
    clause.GetAttributeValue("sourcefile", m_sourceFile);
    int language = 0;
    if (clause.GetAttributeValue("codelang", language))
        m_codeLanguage = language;
    m_isShared = m_element.kindCode == AX_KindClass;
    clause.GetAttributeValue("shared", m_isShared);
}

void AX_ElementShape::ReadRegions(wxExpr* clause)
{
    // ReadAttributes makes the eight regions anew once the keys are read:
    // what the file's region lists hold would be dropped, so it is not read
    // here; their places are read into the new regions.
    ReadRegionKeys(clause, false);
}

void AX_ElementShape::ReadAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    wxShape::ReadAttributes(clause);
    ReadElementKeys(*clause);
    ReadDisplayKeys(*clause);
    // Whatever regions the file held, the shape keeps its own eight: their
    // texts are generated, and the layout relies on all eight. Where the
    // file's layout put them stays until the shape is laid out again.
    RecreateRegions();
    ReadRegionPlaces(*clause);
}
