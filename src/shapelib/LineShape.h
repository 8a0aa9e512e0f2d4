// The line between two shapes. For now only the ends, attachments, points and
// alignment that the shape core asks of a line; drawing, arrowheads, labels,
// handles and the file keys of lines are completed with the diagram container.
#pragma once

#include "shapelib/Shape.h"

#include <vector>

// Alignment type bit of a line end: place the end in line with the next handle.
constexpr int LINE_ALIGNMENT_HORIZ = 1;
constexpr int LINE_ALIGNMENT_TO_NEXT_HANDLE = 2;

class wxLineShape : public wxShape
{
    wxDECLARE_DYNAMIC_CLASS(wxLineShape);

public:
    wxLineShape();
    ~wxLineShape() override;

    virtual void GetEnds(double* x1, double* y1, double* x2, double* y2);
    virtual wxShape* GetFrom() const { return m_from; }
    virtual wxShape* GetTo() const { return m_to; }
    virtual int GetAttachmentFrom() const { return m_attachmentFrom; }
    virtual int GetAttachmentTo() const { return m_attachmentTo; }
    virtual void SetFrom(wxShape* shape) { m_from = shape; }
    virtual void SetTo(wxShape* shape) { m_to = shape; }
    virtual void MakeLineControlPoints(int n);

    void SetAttachments(int from, int to)
    {
        m_attachmentFrom = from;
        m_attachmentTo = to;
    }
    void SetAttachmentFrom(int attachment) { m_attachmentFrom = attachment; }
    void SetAttachmentTo(int attachment) { m_attachmentTo = attachment; }
    // The bit LINE_ALIGNMENT_TO_NEXT_HANDLE of that end (0 or 2).
    int GetAlignmentType(bool isEnd) const;
    void SetAlignmentType(bool isEnd, int type);
    // The point after the end at shape (the second-last point for the to
    // shape); null for a line of fewer than two points.
    wxRealPoint* GetNextControlPoint(wxShape* shape);
    std::vector<wxRealPoint>& GetLineControlPoints() { return m_lineControlPoints; }

    void GetBoundingBoxMin(double* w, double* h) override;
    bool Draggable() const override { return false; }

protected:
    std::vector<wxRealPoint> m_lineControlPoints;
    wxShape* m_to;
    wxShape* m_from;
    int m_attachmentTo;
    int m_attachmentFrom;
    int m_alignmentStart;
    int m_alignmentEnd;
};
