// At a text scale of 1.25 every control of the dialogs shows whole: at least its own best size, inside its page.
#include "DialogTestSupport.h"

#include "dialogs/diagram/DiagramDialog.h"
#include "dialogs/message/MessageDialog.h"
#include "dialogs/message/MessageRec.h"
#include "dialogs/options/OptionsDialog.h"
#include "dialogs/text/NoteDialog.h"
#include "dialogs/text/TextDialog.h"

#include "diagram/document/DiagramRec.h"
#include "model/settings/ConfigHandler.h"
#include "shapes/nodes/NoteShape.h"
#include "shapes/nodes/TextShape.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>

// The three calls of GTK and GLib that set the toolkit's font resolution (the
// machine has GTK's libraries but not its headers).
extern "C"
{
    struct _GtkSettings;
    _GtkSettings* gtk_settings_get_default();
    void g_object_get(void* object, const char* firstProperty, ...);
    void g_object_set(void* object, const char* firstProperty, ...);
}

namespace
{
// GTK's own text scale: the font resolution every new widget measures with,
// as a desktop's "large text" setting gives it. The checks compare each
// control with its own measured size, so they hold whatever fonts are there.
class ScaledText
{
public:
    explicit ScaledText(double factor)
    {
        g_object_get(gtk_settings_get_default(), "gtk-xft-dpi", &m_saved, nullptr);
        const double base = m_saved > 0 ? m_saved / 1024.0 : 96.0;
        g_object_set(gtk_settings_get_default(), "gtk-xft-dpi", static_cast<int>(base * factor * 1024), nullptr);
    }
    ~ScaledText() { g_object_set(gtk_settings_get_default(), "gtk-xft-dpi", m_saved, nullptr); }

private:
    int m_saved = -1;
};

// The height a label of text takes on a fresh window.
int LabelHeight(const wxString& text)
{
    wxFrame frame(nullptr, wxID_ANY, "measure");
    return (new wxStaticText(&frame, wxID_ANY, text))->GetBestSize().y;
}

bool ShowsText(wxWindow* window)
{
    return dynamic_cast<wxStaticText*>(window) || dynamic_cast<wxButton*>(window) ||
           dynamic_cast<wxCheckBox*>(window) || dynamic_cast<wxChoice*>(window) || dynamic_cast<wxRadioBox*>(window);
}

// Every control shown: not smaller than it needs (one-line fields: not lower),
// and inside its parent's client area.
void ExpectNothingCutOff(wxWindow& dialog, const std::string& what)
{
    for (wxWindow* window : Descendants(&dialog))
    {
        if (!window->IsShownOnScreen() || !dynamic_cast<wxControl*>(window) || dynamic_cast<wxNotebook*>(window))
            continue;
        const wxSize size = window->GetSize();
        const wxSize best = window->GetBestSize();
        const wxString name = what + ": " + window->GetClassInfo()->GetClassName() + " " + window->GetLabel();
        if (ShowsText(window))
        {
            EXPECT_GE(size.x, best.x) << name;
        }
        if (ShowsText(window) || (dynamic_cast<wxTextCtrl*>(window) && !window->HasFlag(wxTE_MULTILINE)))
        {
            EXPECT_GE(size.y, best.y) << name;
        }
        const wxRect inside(window->GetParent()->GetClientSize());
        EXPECT_TRUE(inside.Contains(window->GetRect())) << name;
    }
}

// Shows the dialog, checks each of its pages (or itself) and keeps a picture of each.
void CheckEveryPage(wxDialog& dialog, const std::string& name)
{
    dialog.Show();
    Settle();
    auto* notebook = NthChild<wxNotebook>(&dialog, 0);
    const size_t pages = notebook ? notebook->GetPageCount() : 1;
    for (size_t page = 0; page < pages; ++page)
    {
        if (notebook)
            notebook->ChangeSelection(page);
        Settle();
        const std::string what = name + "-" + std::to_string(page);
        ExpectNothingCutOff(dialog, what);
        SaveDialogPicture(dialog, "scale125-" + what);
    }
    dialog.Hide();
}

TEST(TextScaleTest, NothingIsCutOffAtOneAndAQuarter)
{
    const int plain = LabelHeight("Diagram name");
    ScaledText scaled(1.25);
    // Proof that the scale took effect for windows made from now on.
    ASSERT_GE(LabelHeight("Diagram name"), plain * 1.15) << plain;

    auto note = std::make_unique<AX_NoteShape>();
    note->SetText("A note");
    auto text = std::make_unique<AX_TextShape>();
    text->SetText("{ordered}");
    AX_DiagramRec record;
    record.name = "Orders";
    AX_ConfigRec settings;
    AX_TheConfigHandler.GetConfigRec(settings);
    AX_MessageRec message{"deliver(order)", "Sent when paid.", AX_MessageRec::kSend};

    const std::pair<const char*, std::function<std::unique_ptr<wxDialog>()>> dialogs[] = {
        {"note", [&] { return std::make_unique<AX_NoteDialog>(nullptr, note.get()); }},
        {"constraint", [&] { return std::make_unique<AX_TextDialog>(nullptr, text.get()); }},
        {"diagram", [&] { return std::make_unique<AX_DiagramDialog>(nullptr, "Class Diagram", nullptr, record); }},
        {"message", [&] { return std::make_unique<AX_MessageDialog>(nullptr, message); }},
        {"options", [&] { return std::make_unique<AX_OptionsDialog>(nullptr, settings); }},
    };
    for (const auto& [name, make] : dialogs)
    {
        std::unique_ptr<wxDialog> dialog = make();
        CheckEveryPage(*dialog, name);
    }
}
} // namespace
