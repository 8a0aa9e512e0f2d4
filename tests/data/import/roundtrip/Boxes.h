// A class template with a full and a partial specialisation of its name.
template <class T>
class Box
{
public:
    T Get() const;
    T m_value;
};

template <>
class Box<bool>
{
public:
    bool Get() const;
    unsigned m_bits;
};

template <class T>
class Box<T*>
{
public:
    T* Get() const;
    T* m_pointer;
};
