package demo.shapes;

// An interface with an abstract method and default methods (methods with a
// body that implementing classes may override), in types C++ and C# share.
public interface Measured {
    double area();

    default double scaled(double factor) {
        return area() * factor;
    }

    default void reset() {
    }
}
