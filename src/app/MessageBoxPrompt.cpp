// The prompt the running program uses: modal wx message boxes and file dialogs over the main frame.
#include "app/MessageBoxPrompt.h"

#include "app/ChoiceDialog.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/string.h>
#include <wx/textdlg.h>

#include <glib-object.h>
#include <pango/pango.h>

#include <cstring>

// The toolkit's own calls that reach the labels of its message boxes (its
// headers are not needed for anything else).
extern "C"
{
    GType gtk_widget_get_type();
    GType gtk_message_dialog_get_type();
    GType gtk_label_get_type();
    GtkWidget* gtk_message_dialog_get_message_area(GtkWidget* dialog);
    GList* gtk_container_get_children(GtkWidget* container);
    const char* gtk_label_get_text(GtkWidget* label);
    PangoAttrList* gtk_label_get_attributes(GtkWidget* label);
    void gtk_label_set_attributes(GtkWidget* label, PangoAttrList* attributes);
}

namespace
{

wxWindow* Parent()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

// The toolkit breaks a long line of a box after any "/", so a name with its
// package ("DesignView/Billing/Domain.tsc") was cut at a slash. The label
// keeps the prompt's text as it is, so that what the user selects and copies
// is that text; it is only told not to break a line right after a slash
// that more of the word follows, which leaves the spaces as the places to
// break a name's line.
void KeepNamesWhole(GtkWidget* label)
{
    const char* text = gtk_label_get_text(label);
    PangoAttrList* own = gtk_label_get_attributes(label);
    PangoAttrList* attributes = own ? pango_attr_list_copy(own) : pango_attr_list_new();
    for (const char* slash = std::strchr(text, '/'); slash; slash = std::strchr(slash + 1, '/'))
    {
        const char* next = slash + 1;
        if (!*next || g_unichar_isspace(g_utf8_get_char(next)))
            continue;
        PangoAttribute* noBreak = pango_attr_allow_breaks_new(FALSE);
        noBreak->start_index = static_cast<guint>(slash - text);
        noBreak->end_index = static_cast<guint>(g_utf8_next_char(next) - text);
        pango_attr_list_insert(attributes, noBreak);
    }
    gtk_label_set_attributes(label, attributes);
    pango_attr_list_unref(attributes);
}

// While it lives, each message box the toolkit shows has its labels' names
// kept whole, before the box is laid out: the toolkit makes the box inside
// the message box call, and the box's showing is the first moment after.
class NamesKeptWhole
{
public:
    NamesKeptWhole()
        : m_signal(g_signal_lookup("show", gtk_widget_get_type())),
          m_hook(g_signal_add_emission_hook(m_signal, 0, &NamesKeptWhole::OnShow, nullptr, nullptr))
    {}
    ~NamesKeptWhole() { g_signal_remove_emission_hook(m_signal, m_hook); }
    NamesKeptWhole(const NamesKeptWhole&) = delete;
    NamesKeptWhole& operator=(const NamesKeptWhole&) = delete;

private:
    static gboolean OnShow(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
    {
        auto* box = count > 0 ? static_cast<GtkWidget*>(g_value_get_object(&values[0])) : nullptr;
        if (!box || !G_TYPE_CHECK_INSTANCE_TYPE(box, gtk_message_dialog_get_type()))
            return TRUE;
        GList* children = gtk_container_get_children(gtk_message_dialog_get_message_area(box));
        for (GList* at = children; at; at = at->next)
            if (G_TYPE_CHECK_INSTANCE_TYPE(at->data, gtk_label_get_type()))
                KeepNamesWhole(static_cast<GtkWidget*>(at->data));
        g_list_free(children);
        return TRUE;
    }

    guint m_signal;
    gulong m_hook;
};

int ShowBox(const wxString& message, const wxString& caption, long style)
{
    const NamesKeptWhole kept;
    return wxMessageBox(message, caption, style, Parent());
}

} // namespace

bool AX_MessageBoxPrompt::AskYesNo(const wxString& message, const wxString& caption)
{
    return ShowBox(message, caption, wxYES_NO | wxICON_QUESTION) == wxYES;
}

void AX_MessageBoxPrompt::Tell(const wxString& message, const wxString& caption, Icon icon)
{
    long style = wxOK | wxCENTRE;
    switch (icon)
    {
    case Icon::Information: style |= wxICON_INFORMATION; break;
    case Icon::Warning: style |= wxICON_WARNING; break;
    case Icon::Error: style |= wxICON_ERROR; break;
    case Icon::Question: style |= wxICON_QUESTION; break;
    }
    ShowBox(message, caption, style);
}

bool AX_MessageBoxPrompt::AskText(const wxString& message, const wxString& caption, wxString& answer)
{
    wxTextEntryDialog dialog(Parent(), message, caption, answer);
    dialog.Centre(wxBOTH);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    answer = dialog.GetValue();
    return true;
}

AX_SaveAnswer AX_MessageBoxPrompt::AskYesNoCancel(const wxString& message, const wxString& caption)
{
    switch (ShowBox(message, caption, wxYES_NO | wxCANCEL | wxICON_QUESTION))
    {
    case wxYES: return AX_SaveAnswer::Yes;
    case wxNO: return AX_SaveAnswer::No;
    default: return AX_SaveAnswer::Cancel;
    }
}

wxString AX_MessageBoxPrompt::AskSaveFileName(const AX_SaveFileRequest& request)
{
    return wxFileSelector(request.title, request.folder, request.proposedName, request.extension, request.filter,
                          wxFD_SAVE | wxFD_OVERWRITE_PROMPT, Parent());
}

int AX_MessageBoxPrompt::AskSingleChoice(const wxString& message, const wxString& caption, const wxArrayString& choices)
{
    AX_ChoiceDialog dialog(Parent(), message, caption, choices);
    return dialog.ShowModal() == wxID_OK ? dialog.GetSelection() : -1;
}

wxString AX_MessageBoxPrompt::AskOpenFileName(const AX_SaveFileRequest& request)
{
    return wxFileSelector(request.title, request.folder, wxString(), request.extension, request.filter,
                          wxFD_OPEN | wxFD_FILE_MUST_EXIST, Parent());
}
