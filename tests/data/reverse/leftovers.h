// Shaped like library headers: a macro the macro list does not name stands
// before an access label, and deprecated members are wrapped in an ignored
// macro whose argument list holds parentheses of its own.
class WXDLLIMPEXP_CORE wxFontPicker : public wxPickerBase
{
public:
    wxFontPicker();
    BUTTON_OVERRIDES
protected:
    Dialog *m_dialog;
    int m_flags;

public:
    wxDEPRECATED( void SetSpacer(int w, int h) );
    wxDEPRECATED( static void Insert(Art *p) );
    wxDEPRECATED_MSG("use Find()") bool Lookup(const wxString& name) const;
    void SetSize(int w, int h);

    DECLARE_DYNAMIC_CLASS(wxFontPicker)
private:
    bool m_ready;
};
