// AX_AboutDialog: the about box's controls and their layout.
#include "app/about/AboutDialog.h"

#include "app/Version.h"
#include "app/pictures/Pictures.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>

// Registers the class's run-time type with AX_Dialog as its base, pairing with the header's
// wxDECLARE_CLASS.
wxIMPLEMENT_CLASS(AX_AboutDialog, AX_Dialog);

namespace
{

wxStaticText* AboutLabel(wxWindow* parent, const wxString& text)
{
    // The parent window owns the new label and destroys it with itself.
    return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, "message");
}

} // namespace

wxString AX_AboutDialog::ProductLine()
{
    // The build part is joined to its neighbours at compile time, so TESSARON_BUILD_TEXT must be a
    // string literal; the line reads product, two spaces, version, three spaces, then the build in
    // parentheses.
    return wxString(TESSARON_PRODUCT_TEXT) + "  " + TESSARON_VERSION_TEXT + "   (build " TESSARON_BUILD_TEXT ")";
}

AX_AboutDialog::AX_AboutDialog(wxWindow* parent)
    : AX_Dialog(parent, wxID_ANY, "About", wxPoint(0, 0), wxDefaultSize, wxCAPTION | wxSYSTEM_MENU, "dialogBox")
{
    auto* logo =
        new wxStaticBitmap(this, wxID_ANY, AX_LoadPicture("makerlogo"), wxDefaultPosition, wxDefaultSize, 0, "message");
    wxStaticText* product = AboutLabel(this, ProductLine());
    wxStaticText* legal1 = AboutLabel(this, "Copyright (c) 2026 The Tessaron developers.");
    wxStaticText* legal2 = AboutLabel(this, "This program comes with no warranty of any kind.");
    wxStaticText* trademarks = AboutLabel(this, "All trademarks belong to their respective owners.");
    auto* icon = new wxStaticBitmap(this, wxID_ANY, AX_LoadBitmap("appicon", 32), wxDefaultPosition, wxDefaultSize, 0,
                                    "message");
    auto* ok = new wxButton(this, wxID_OK, "OK", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    // At least 70 by 22 pixels, or the button's own best size where that is larger.
    ok->SetMinSize(wxSize(std::max(70, ok->GetBestSize().x), std::max(22, ok->GetBestSize().y)));

    // The first notice line stands 20 pixels below the logo; the product line
    // ends just above it, in that gap when it is small enough.
    const int gap = std::max(1, 20 - product->GetBestSize().y - 1);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(logo, 0, wxLEFT | wxTOP | wxRIGHT, 5);
    column->AddSpacer(gap);
    column->Add(product, 0, wxLEFT | wxRIGHT, 10);
    column->AddSpacer(1);
    column->Add(legal1, 0, wxLEFT | wxRIGHT, 10);
    column->AddSpacer(1);
    column->Add(legal2, 0, wxLEFT | wxRIGHT, 10);
    column->AddSpacer(30);
    column->Add(trademarks, 0, wxLEFT | wxRIGHT, 10);
    column->AddSpacer(25);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(icon, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 10);
    // Pushes OK to the right edge while the icon stays at the left.
    bottom->AddStretchSpacer();
    bottom->Add(ok, 0, wxRIGHT | wxTOP | wxALIGN_CENTER_VERTICAL, 5);
    column->Add(bottom, 0, wxEXPAND | wxBOTTOM, 10);
    SetSizer(column);

    ok->SetDefault();
    SetAffirmativeId(wxID_OK);
    // Escape also answers wxID_OK, so every way of closing ends with the same result.
    SetEscapeId(wxID_OK);
    Layout();
    // Fit follows Layout so the dialog takes the sizer's minimum size before CentreOnParent uses
    // that size.
    Fit();
    CentreOnParent(wxBOTH);
}
