// Classes that refer to each other before and after their declarations.
#ifndef SHAPES_H
#define SHAPES_H

// Circle names Shape and Drawable as bases before either class is defined below, and Drawable is a
// virtual base.
class Circle : public Shape, public virtual Drawable
{
public:
    Circle(double r);
    double Area() const;

private:
    double m_radius;
};

class Shape
{
public:
    virtual ~Shape();
    virtual double Area() const = 0;

protected:
    int m_x;
    int m_y;
};

#ifdef USE_SQUARE_V2
// USE_SQUARE_V2 chooses which Square is seen; only the other branch declares Side().
class Square : public Shape
{
public:
    double Area() const;
};
#else
class Square : public Shape
{
public:
    double Area() const;
    int Side() const;
};
#endif

class Drawable
{
public:
    virtual void Draw() = 0;
};

#endif
