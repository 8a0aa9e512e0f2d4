// An arrowhead of a line: what to draw, where on the line, how large, its
// offsets along and beside the line, its name and identifier.
#pragma once

#include <wx/object.h>
#include <wx/string.h>

#include <memory>

class wxDC;

// Type codes the library draws; other codes are stored and placed only.
constexpr int ARROW_HOLLOW_CIRCLE = 1;
constexpr int ARROW_FILLED_CIRCLE = 2;
constexpr int ARROW_ARROW = 3;
constexpr int ARROW_SINGLE_OBLIQUE = 4;
constexpr int ARROW_METAFILE = 20;

// Positions on the line.
constexpr int ARROW_POSITION_START = 0;
constexpr int ARROW_POSITION_END = 1;
constexpr int ARROW_POSITION_MIDDLE = 2;

// The recorded drawing of a metafile arrowhead. The pseudo-metafile provides
// it through a small adapter; coordinates are relative to the drawing's origin.
class AX_ArrowMetaFile
{
public:
    virtual ~AX_ArrowMetaFile() = default;
    virtual std::unique_ptr<AX_ArrowMetaFile> Clone() const = 0;
    virtual double GetWidth() const = 0;
    virtual void GetBounds(double* minX, double* minY, double* maxX, double* maxY) const = 0;
    virtual bool GetRotateable() const = 0;
    virtual void Rotate(double x, double y, double theta) = 0;
    virtual void Scale(double sx, double sy) = 0;
    virtual void Draw(wxDC& dc, double xOffset, double yOffset) = 0;
};

class wxArrowHead : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(wxArrowHead);

public:
    // An id of -1 takes a new identifier from the library's counter. The
    // arrowhead owns metaFile.
    wxArrowHead(int type = 0, int end = 0, double size = 0.0, double dist = 0.0, const wxString& name = wxEmptyString,
                std::unique_ptr<AX_ArrowMetaFile> metaFile = nullptr, long id = -1);
    // Copies every field and the drawing; the copy gets a new identifier.
    wxArrowHead(const wxArrowHead& toCopy);
    // Copies every field and the drawing; the copy gets the identifier id.
    wxArrowHead(const wxArrowHead& toCopy, long id);
    wxArrowHead& operator=(const wxArrowHead&) = delete;
    ~wxArrowHead() override;

    int GetType() const { return m_arrowType; }
    int GetPosition() const { return m_arrowEnd; }
    void SetPosition(int position) { m_arrowEnd = position; }
    double GetXOffset() const { return m_xOffset; }
    double GetYOffset() const { return m_yOffset; }
    double GetSpacing() const { return m_spacing; }
    double GetSize() const { return m_arrowSize; }
    const wxString& GetName() const { return m_arrowName; }
    void SetXOffset(double x) { m_xOffset = x; }
    void SetYOffset(double y) { m_yOffset = y; }
    void SetSpacing(double sp) { m_spacing = sp; }
    void SetName(const wxString& name) { m_arrowName = name; }
    void SetId(long id) { m_id = id; }
    long GetId() const { return m_id; }
    // Not owned by the caller; null for an arrowhead without a drawing.
    AX_ArrowMetaFile* GetMetaFile() const { return m_metaFile.get(); }
    // Stores the size; scales a metafile drawing to it.
    void SetSize(double size);

    short m_arrowType;
    int m_arrowEnd;
    double m_xOffset;
    double m_yOffset;
    double m_spacing;
    double m_arrowSize;
    wxString m_arrowName;
    std::unique_ptr<AX_ArrowMetaFile> m_metaFile;
    long m_id;
};

// The point at length from (x2, y2) back towards (x1, y1); a segment shorter
// than 0.01 counts as 0.01 long.
void GetPointOnLine(double x1, double y1, double x2, double y2, double length, double* x3, double* y3);
