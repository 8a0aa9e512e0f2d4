// Copying a shape, identifiers, region names, and the base shape's attribute
// and region keys in clauses.
#include "shapelib/shape/Shape.h"

#include "shapelib/line/LineShape.h"
#include "shapelib/shape/OglColours.h"
#include "shapelib/shape/OglFonts.h"
#include "shapelib/shape/OglIds.h"
#include "shapelib/shape/ShapeKeys.h"

#include "model/clause/Expr.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <unordered_map>

namespace
{
// The name the files use for a colour: its database name, or "#" and six
// hexadecimal digits when it has none. Names are kept once found: the
// database is searched name by name, and every shape written asks for two.
const wxString& ColourText(const wxColour& colour)
{
    // The cache is keyed by RGBA. Its node-based map keeps returned references valid as entries
    // are added. An invalid colour is not cached: its text goes into one shared string,
    // overwritten by the next such call.
    static std::unordered_map<wxUint32, wxString> known;
    static wxString unknown;
    const auto find = [&colour] {
        const wxString name = wxTheColourDatabase->FindName(colour);
        return name.empty() ? "#" + oglColourToHex(colour) : name;
    };
    if (!colour.IsOk())
        return unknown = find();
    const auto found = known.find(colour.GetRGBA());
    // On a miss the text is computed once and stored.
    return found != known.end() ? found->second : known.emplace(colour.GetRGBA(), find()).first->second;
}

wxColour ColourFromText(const wxString& text)
{
    // A leading "#" means hexadecimal digits. Any other text is looked up by name in the colour
    // database.
    if (!text.empty() && text[0] == L'#')
        return oglHexToColour(text.Mid(1));
    return wxTheColourDatabase->Find(text);
}

void WritePenAndBrush(wxExpr& clause, const wxPen* pen, const wxBrush* brush)
{
    // Only values that differ from the defaults ReadAttributes assumes are written: width 1, solid
    // styles, BLACK pen and WHITE brush.
    if (pen && pen->IsOk())
    {
        if (pen->GetWidth() != 1)
            clause.AddAttributeValue("pen_width", pen->GetWidth());
        if (pen->GetStyle() != wxPENSTYLE_SOLID)
            clause.AddAttributeValue("pen_style", static_cast<int>(pen->GetStyle()));
        const wxString& name = ColourText(pen->GetColour());
        if (name != L"BLACK")
            clause.AddAttributeValueString("pen_colour", name);
    }
    if (brush)
    {
        // A brush without data has style 0 and no colour to write.
        const int style = brush->IsOk() ? static_cast<int>(brush->GetStyle()) : 0;
        static const wxString white(L"WHITE");
        const wxString& name = brush->IsOk() ? ColourText(brush->GetColour()) : white;
        if (name != L"WHITE")
            clause.AddAttributeValueString("brush_colour", name);
        if (style != wxBRUSHSTYLE_SOLID)
            clause.AddAttributeValue("brush_style", style);
    }
}

// Each point is written as a list of id, x and y, the form ReadAttachmentPoints expects.
std::unique_ptr<wxExpr> AttachmentPointsExpr(const wxExpr& clause, const std::vector<wxAttachmentPoint>& points)
{
    auto list = clause.NewList();
    for (const wxAttachmentPoint& point : points)
    {
        auto item = list->NewList();
        item->AppendInteger(point.m_id);
        item->AppendReal(point.m_x);
        item->AppendReal(point.m_y);
        list->Append(std::move(item));
    }
    return list;
}

// The pen or brush for colour text (a database name or "#RRGGBB"); the stock
// black pen or white brush when the colour is unknown. Without a text the
// colour is the database's black or white, which the stock colours equal.
const wxPen* PenFor(const wxString& colourText, int width, int style)
{
    // An empty text means black. Text that gives no valid colour, or a list that returns no pen,
    // falls back to the stock black pen.
    const wxColour colour = colourText.empty() ? *wxBLACK : ColourFromText(colourText);
    const wxPen* pen =
        colour.IsOk() ? wxThePenList->FindOrCreatePen(colour, width, static_cast<wxPenStyle>(style)) : nullptr;
    return pen ? pen : wxBLACK_PEN;
}

const wxBrush* BrushFor(const wxString& colourText, int style)
{
    // This follows the same rules as PenFor, with white and the stock white brush.
    const wxColour colour = colourText.empty() ? *wxWHITE : ColourFromText(colourText);
    const wxBrush* brush =
        colour.IsOk() ? wxTheBrushList->FindOrCreateBrush(colour, static_cast<wxBrushStyle>(style)) : nullptr;
    return brush ? brush : wxWHITE_BRUSH;
}
} // namespace

void wxShape::Copy(wxShape& copy)
{
    // Children, parent and canvas are not copied.
    copy.m_id = m_id;
    // A copy put back (an undone cut) is the shape it was.
    copy.m_layoutOrigin = m_layoutOrigin;
    // Pen, shadow and branches are copied as fields: what the copy draws may change.
    copy.NoteGeometryChange();
    // The position is set only after the geometry change is noted.
    copy.SetPosition(GetX(), GetY());
    copy.m_pen = m_pen;
    copy.m_brush = m_brush;
    copy.m_textColour = m_textColour;
    copy.m_centreResize = m_centreResize;
    copy.m_maintainAspectRatio = m_maintainAspectRatio;
    copy.m_attachmentMode = m_attachmentMode;
    copy.m_spaceAttachments = m_spaceAttachments;
    copy.m_highlighted = m_highlighted;
    copy.m_rotation = m_rotation;
    copy.m_textColourName = m_textColourName;
    copy.m_regionName = m_regionName;
    copy.m_sensitivity = m_sensitivity;
    copy.m_draggable = m_draggable;
    copy.m_fixedWidth = m_fixedWidth;
    copy.m_fixedHeight = m_fixedHeight;
    copy.m_formatMode = m_formatMode;
    copy.m_drawHandles = m_drawHandles;
    copy.m_visible = m_visible;
    copy.m_shadowMode = m_shadowMode;
    copy.m_shadowOffsetX = m_shadowOffsetX;
    copy.m_shadowOffsetY = m_shadowOffsetY;
    copy.m_shadowBrush = m_shadowBrush;
    copy.m_branchNeckLength = m_branchNeckLength;
    copy.m_branchStemLength = m_branchStemLength;
    copy.m_branchSpacing = m_branchSpacing;
    copy.m_branchStyle = m_branchStyle;
    copy.ClearRegions();
    // Regions are deep copied after clearing the copy's own, so the two shapes never share region
    // objects.
    for (const auto& region : m_regions)
        copy.m_regions.push_back(std::make_unique<wxShapeRegion>(*region));
    copy.m_attachmentPoints = m_attachmentPoints;
    // The copy lists the same line objects. Those lines still name the original shape as their
    // ends.
    copy.m_lines = m_lines;
    copy.OnLinesReordered();
}

// Maps a long key to an object for the copy in progress. Only CreateNewCopy with resetMapping
// clears it.
std::map<long, wxObject*> oglObjectCopyMapping;

wxShape* wxShape::CreateNewCopy(bool resetMapping, bool recompute)
{
    // A copy carries the layout as it stands: it must be the current one.
    EnsureLaidOut();
    if (resetMapping)
        oglObjectCopyMapping.clear();
    // The copy is built from the class information, so its class must be creatable that way. An
    // object that is not a shape is deleted and nullptr is returned.
    wxObject* object = GetClassInfo()->CreateObject();
    wxShape* newShape = dynamic_cast<wxShape*>(object);
    if (!newShape)
    {
        delete object;
        return nullptr;
    }
    Copy(*newShape);
    if (GetEventHandler() != this)
    {
        // A separate handler is cloned and chained behind the new shape. The shape has no previous
        // handler, and the handler points back to it as both previous handler and shape.
        if (wxShapeEvtHandler* newHandler = GetEventHandler()->CreateNewCopy())
        {
            newShape->SetPreviousHandler(nullptr);
            newShape->SetEventHandler(newHandler);
            newHandler->SetPreviousHandler(newShape);
            newHandler->SetShape(newShape);
        }
    }
    // Recompute runs on the finished copy only when asked for.
    if (recompute)
        newShape->Recompute();
    return newShape;
}

void wxShape::CopyWithHandler(wxShape& copy)
{
    Copy(copy);
    wxShapeEvtHandler* handler = GetEventHandler();
    wxShapeEvtHandler* target = copy.GetEventHandler();
    // A handler copies into one of its own class; the copy may have none yet.
    if (handler != this && target && target->GetClassInfo() == handler->GetClassInfo())
        handler->CopyData(*target);
}

void wxShape::AssignNewIds()
{
    m_id = oglNewId();
    // Children are renumbered recursively; lines are renumbered only if they are children.
    for (wxShape* child : m_children)
        child->AssignNewIds();
}

void wxShape::WriteAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    // The class name is written first, followed by the id.
    clause->AddAttributeValueString("type", GetClassInfo()->GetClassName());
    clause->AddAttributeValue("id", m_id);
    WritePenAndBrush(*clause, m_pen, m_brush);
    if (!m_lines.empty())
    {
        auto arcs = clause->NewList();
        for (wxLineShape* line : m_lines)
            arcs->AppendInteger(line->GetId());
        clause->AddAttributeValue("arcs", std::move(arcs));
    }
    if (m_attachmentMode != 0)
        clause->AddAttributeValue("use_attachments", m_attachmentMode);
    // Always written: lines and divisions start from other values than the
    // base shape, so a left-out key would read back as their start value.
    clause->AddAttributeValue("sensitivity", m_sensitivity);
    if (!m_spaceAttachments)
        clause->AddAttributeValue("space_attachments", 0);
    if (m_fixedWidth)
        clause->AddAttributeValue("fixed_width", 1);
    if (m_fixedHeight)
        clause->AddAttributeValue("fixed_height", 1);
    if (m_shadowMode != 0)
        clause->AddAttributeValue("shadow_mode", m_shadowMode);
    // Both resize flags are always written, as 0 or 1.
    clause->AddAttributeValue("centre_resize", m_centreResize ? 1 : 0);
    clause->AddAttributeValue("maintain_aspect_ratio", m_maintainAspectRatio ? 1 : 0);
    if (m_highlighted)
        clause->AddAttributeValue("hilite", 1);
    if (m_parent)
        clause->AddAttributeValue("parent", m_parent->GetId());
    if (m_rotation != 0.0)
        clause->AddAttributeValue("rotation", m_rotation);
    // Branch settings are written only for shapes that are not lines.
    if (!IsKindOf(CLASSINFO(wxLineShape)))
    {
        clause->AddAttributeValue("neck_length", m_branchNeckLength);
        clause->AddAttributeValue("stem_length", m_branchStemLength);
        clause->AddAttributeValue("branch_spacing", m_branchSpacing);
        clause->AddAttributeValue("branch_style", m_branchStyle);
    }
    if (!m_attachmentPoints.empty())
        clause->AddAttributeValue("user_attachments", AttachmentPointsExpr(*clause, m_attachmentPoints));
    WriteRegions(clause);
}

namespace
{
void ReadTextList(const wxExpr* list, wxShapeTextLineList& lines, bool* formatted)
{
    for (const auto& element : list->Elements())
    {
        // A single plain line clears the formatted flag that ReadAttributes set beforehand.
        bool plain = false;
        lines.push_back(oglReadTextLine(element.get(), &plain));
        if (plain)
            *formatted = false;
    }
}

void ReadAttachmentPoints(const wxExpr* list, std::vector<wxAttachmentPoint>& points)
{
    for (const auto& element : list->Elements())
    {
        // Elements that are not lists, or that have fewer than three items, are skipped. Extra
        // items are ignored, and points are appended to those already held.
        if (element->Type() != wxExprList || element->Number() < 3)
            continue;
        points.emplace_back(static_cast<int>(oglIntegerOf(element->Nth(0))), oglNumberOf(element->Nth(1)),
                            oglNumberOf(element->Nth(2)));
    }
}
} // namespace

void wxShape::ReadFlags(wxExpr& clause)
{
    // use_attachments is written only when nonzero, so ReadAttributes sets the mode to none before
    // this call.
    clause.GetAttributeValue("use_attachments", m_attachmentMode);
    clause.GetAttributeValue("sensitivity", m_sensitivity);
    clause.GetAttributeValue("space_attachments", m_spaceAttachments);
    clause.GetAttributeValue("fixed_width", m_fixedWidth);
    clause.GetAttributeValue("fixed_height", m_fixedHeight);
    clause.GetAttributeValue("format_mode", m_formatMode);
    clause.GetAttributeValue("shadow_mode", m_shadowMode);
    clause.GetAttributeValue("neck_length", m_branchNeckLength);
    clause.GetAttributeValue("stem_length", m_branchStemLength);
    clause.GetAttributeValue("branch_spacing", m_branchSpacing);
    clause.GetAttributeValue("branch_style", m_branchStyle);
    clause.GetAttributeValue("centre_resize", m_centreResize);
    clause.GetAttributeValue("maintain_aspect_ratio", m_maintainAspectRatio);
    clause.GetAttributeValue("hilite", m_highlighted);
    clause.GetAttributeValue("rotation", m_rotation);
}

void wxShape::ReadAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    // Pen, shadow and branches are read as fields: what the shape draws may change.
    NoteGeometryChange();
    clause->GetAttributeValue("id", m_id);
    // The id is read and passed to oglRegisterId before anything else uses it.
    oglRegisterId(m_id);
    clause->GetAttributeValue("x", m_xpos);
    clause->GetAttributeValue("y", m_ypos);
    // Old text is cleared before reading, so a clause without text leaves region 0 empty.
    ClearText(0);
    const wxExpr* text = clause->AttributeValue("text");
    if (text && text->Type() == wxExprList)
    {
        m_formatted = true;
        ReadTextList(text, m_text, &m_formatted);
    }
    wxString penColour, brushColour;
    // These defaults match what WritePenAndBrush leaves out, so an omitted key reads back as its
    // written value.
    int penWidth = 1, penStyle = wxPENSTYLE_SOLID, brushStyle = wxBRUSHSTYLE_SOLID;
    m_attachmentMode = ATTACHMENT_MODE_NONE;
    clause->GetAttributeValue("pen_colour", penColour);
    clause->GetAttributeValue("text_colour", m_textColourName);
    // The text colour is applied to region 0 by its name.
    SetTextColour(m_textColourName, 0);
    clause->GetAttributeValue("region_name", m_regionName);
    clause->GetAttributeValue("brush_colour", brushColour);
    clause->GetAttributeValue("pen_width", penWidth);
    clause->GetAttributeValue("pen_style", penStyle);
    clause->GetAttributeValue("brush_style", brushStyle);
    ReadFlags(*clause);

    // Pen and brush are built only after every key has been read.
    m_pen = PenFor(penColour, penWidth, penStyle);
    m_brush = BrushFor(brushColour, brushStyle);

    int pointSize = 10;
    clause->GetAttributeValue("point_size", pointSize);
    // The font is matched by point size, 10 unless the clause gives one, and applied to region 0.
    SetFont(oglMatchFont(pointSize), 0);

    const wxExpr* attachments = clause->AttributeValue("user_attachments");
    if (attachments && attachments->Type() == wxExprList)
        ReadAttachmentPoints(attachments, m_attachmentPoints);
    ReadRegions(clause);
}

void wxShape::WriteBoxAttributes(wxExpr& clause, double width, double height)
{
    clause.AddAttributeValue("x", m_xpos);
    clause.AddAttributeValue("y", m_ypos);
    clause.AddAttributeValue("width", width);
    clause.AddAttributeValue("height", height);
}

void wxShape::ReadBoxAttributes(wxExpr& clause, double* width, double* height)
{
    clause.GetAttributeValue("width", *width);
    clause.GetAttributeValue("height", *height);
    // Only a shape with exactly one region has that region resized to the box, so its text area
    // matches the shape.
    if (m_regions.size() == 1)
        m_regions.front()->SetSize(*width, *height);
}
