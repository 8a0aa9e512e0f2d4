// A class template whose members give the class itself: by value, by
// pointer, by reference and inside a type; beside it names that only look
// like it.
template <class T>
class Matrix
{
public:
    Matrix add(const Matrix& other) const;
    Matrix* self();
    const Matrix& same() const;
    std::vector<Matrix> split(int parts) const;
    Matrix<T> copy() const;
    MatrixView view() const;
    other::Matrix foreign() const;
    static Matrix s_unit;
    T m_cell;
};
