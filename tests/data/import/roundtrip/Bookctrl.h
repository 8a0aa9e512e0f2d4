// Heads cut from wx/containr.h, wx/choicebk.h, wx/dlist.h and wx/stdstream.h:
// bases with type arguments and with a namespace.
class WXDLLIMPEXP_CORE wxBookCtrlBase
{
public:
    int GetPageCount() const;
};

template <class W>
class wxNavigationEnabled : public W
{
public:
    wxNavigationEnabled();
};

class WXDLLIMPEXP_CORE wxChoicebook : public wxNavigationEnabled<wxBookCtrlBase>
{
public:
    wxChoicebook();
};

template<typename T>
class wxDList: public std::list<T*>
{
public:
    bool DeleteObject(T* object);
};

class WXDLLIMPEXP_BASE wxStdInputStream : public std::istream
{
public:
    wxStdInputStream();
};
