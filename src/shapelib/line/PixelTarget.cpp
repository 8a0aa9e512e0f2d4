// Reaching the image surface behind a dc, with its clip in pixels.
#include "shapelib/line/PixelTarget.h"

#include <wx/dc.h>
#include <wx/graphics.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace
{
// True only for an integral value under 1e7 in magnitude, so the int casts that follow cannot
// overflow; NaN fails the floor comparison and infinity fails the bound (3.0 passes, 3.5 and 2e7
// fail).
bool Whole(double value)
{
    return value == std::floor(value) && std::fabs(value) < 1e7;
}

// The context's transform when it is a move by whole pixels.
bool WholeMove(cairo_t* cr, cairo_surface_t* surface, int* x, int* y)
{
    // The context matrix maps user space to the surface; the surface's own device offset is added
    // to it below, so the move returned is the full one from logical units to pixel columns.
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    double deviceX = 0, deviceY = 0, scaleX = 1, scaleY = 1;
    cairo_surface_get_device_offset(surface, &deviceX, &deviceY);
    cairo_surface_get_device_scale(surface, &scaleX, &scaleY);
    // Any scale, rotation, shear or fractional move refuses the target: a matrix move of 10.0 plus
    // a device offset of 2.0 gives x = 12, while 10.5 fails.
    if (m.xx != 1.0 || m.yy != 1.0 || m.xy != 0.0 || m.yx != 0.0 || scaleX != 1.0 || scaleY != 1.0 ||
        !Whole(m.x0 + deviceX) || !Whole(m.y0 + deviceY))
        return false;
    *x = static_cast<int>(m.x0 + deviceX);
    *y = static_cast<int>(m.y0 + deviceY);
    return true;
}

// The clip in pixels, cut to the surface; false when it is not made of
// whole-pixel rectangles.
bool ClipBoxes(cairo_t* cr, int offsetX, int offsetY, int width, int height, std::vector<wxPixelTarget::Box>* boxes)
{
    // The rectangles are in user space, so each one is moved by the offset to reach pixels.
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    if (list->status == CAIRO_STATUS_CLIP_NOT_REPRESENTABLE)
    {
        // No clip at all reads as one that cannot be listed: it reaches
        // beyond the surface on every side.
        cairo_rectangle_list_destroy(list);
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
        // An unlistable clip is taken as no clip only when its extents, once moved, reach every
        // edge of the surface; anything smaller cannot be written as boxes.
        if (x1 + offsetX > 0 || y1 + offsetY > 0 || x2 + offsetX < width || y2 + offsetY < height)
            return false;
        boxes->push_back({0, 0, width, height});
        return true;
    }
    // Any status other than success, such as a failed allocation, counts as not whole.
    bool whole = list->status == CAIRO_STATUS_SUCCESS;
    for (int i = 0; whole && i < list->num_rectangles; i++)
    {
        const cairo_rectangle_t& r = list->rectangles[i];
        // One fractional rectangle ends the loop and makes the result false.
        whole = Whole(r.x) && Whole(r.y) && Whole(r.width) && Whole(r.height);
        // Each rectangle is cut to the surface: x = -5, width 20 and offset 3 on a 640-wide
        // surface give left max(0, -2) = 0 and right min(640, 18) = 18.
        const wxPixelTarget::Box box{std::max(0, static_cast<int>(r.x) + offsetX),
                                     std::max(0, static_cast<int>(r.y) + offsetY),
                                     std::min(width, static_cast<int>(r.x + r.width) + offsetX),
                                     std::min(height, static_cast<int>(r.y + r.height) + offsetY)};
        // Boxes left empty by the cut, lying wholly off the surface, are dropped, which keeps
        // empty boxes out of GetClip.
        if (whole && box.left < box.right && box.top < box.bottom)
            boxes->push_back(box);
    }
    cairo_rectangle_list_destroy(list);
    return whole;
}
} // namespace

wxPixelTarget::wxPixelTarget(wxDC& dc)
{
    // Only the cairo renderer gives a cairo_t as its native context; with any other, m_data stays
    // null and IsOk is false.
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (!gc || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer())
        return;
    cairo_t* cr = static_cast<cairo_t*>(gc->GetNativeContext());
    // The pixels are blended over directly, which gives the same result as drawing only under the
    // over operator.
    if (!cr || cairo_status(cr) != CAIRO_STATUS_SUCCESS || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER)
        return;
    cairo_surface_t* surface = cairo_get_target(cr);
    // Only an image surface keeps its pixels in memory.
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return;
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    // WholeMove fills m_offsetX and m_offsetY before ClipBoxes reads them, so the order of these
    // tests matters.
    if ((format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) ||
        !WholeMove(cr, surface, &m_offsetX, &m_offsetY) ||
        !ClipBoxes(cr, m_offsetX, m_offsetY, cairo_image_surface_get_width(surface),
                   cairo_image_surface_get_height(surface), &m_clip))
        return;
    // Flushing finishes cairo's pending drawing, so the pixels read here are current.
    cairo_surface_flush(surface);
    m_data = cairo_image_surface_get_data(surface);
    if (!m_data)
        return;
    // The context and surface are stored only on success, so the destructor marks a surface dirty
    // only when m_data was set.
    m_cr = cr;
    m_surface = surface;
    m_stride = cairo_image_surface_get_stride(surface);
}

wxPixelTarget::~wxPixelTarget()
{
    // Marking dirty tells cairo that its pixels changed outside it, so it rereads them before
    // drawing again.
    if (m_data)
        cairo_surface_mark_dirty(m_surface);
}

void wxPixelTarget::Hand() const
{
    // Call after writing rows and before drawing through the context.
    cairo_surface_mark_dirty(m_surface);
}

void wxPixelTarget::Take() const
{
    // Call after drawing through the context and before using Row again.
    cairo_surface_flush(m_surface);
}
