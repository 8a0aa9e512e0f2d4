// Parameters cut from wx/propgrid/property.h, wx/uri.h and wx/image.h: function pointers.
class wxPGProperty
{
public:
    void SortChildren(int (*fCmp)(wxPGProperty**, wxPGProperty**));

protected:
    wxString DoBuildURI(wxString (*funcDecode)(const wxString&)) const;
    void ApplyToAllPixels(void (*filter)(wxPGProperty *, unsigned char *, int), int value);
};
