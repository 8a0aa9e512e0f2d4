/////////////////////////////////////////////////////////////////////////////
// Name:        shapes/circle.h
// Purpose:     A circle shape of the drawing library (sample for analysis)
// Author:      ÿé Latin-1 bytes must not end the file
/////////////////////////////////////////////////////////////////////////////

#ifndef _SHAPES_CIRCLE_H_
#define _SHAPES_CIRCLE_H_

#include "shapes/defs.h"
#define SHAPE_MAGIC(a, b) \
    ((a) * (b))

class SHAPES_EXPORT Canvas;

/*
 * A shape that is drawn on a canvas.
 */
class SHAPES_EXPORT Shape
{
    DECLARE_DYNAMIC_CLASS(Shape)
public:
    Shape();
    virtual ~Shape();

    virtual void Draw(Canvas& dc) const = 0;
    virtual bool HitTest(double x, double y, double tolerance = 0.5) const;
    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }

protected:
    wxString m_name;
    static int ms_count; //= 0
};

template <class T, int N = 4>
class SHAPES_EXPORT Polygon : public Shape, private Storage<T, N>
{
public:
    explicit Polygon(const T* points = NULL);
    T& operator[](int index);
    void Draw(Canvas& dc) const; //@ inline

private:
    T m_points[N];
    double *m_cache[4];
    void (*m_callback)(Polygon* self, int event);
};

struct Point { double x, y; };

#endif // _SHAPES_CIRCLE_H_
