// The shape library's two window helpers: a font-size question and a list-box refill.
#pragma once

class wxArrayString;
class wxListBox;
class wxWindow;

// Asks for a point size; 0 when cancelled, empty or invalid (invalid answers
// are reported through the prompt).
int FontSizeDialog(wxWindow* parent, int oldSize);

// Clears the list box and appends the strings (a null list only clears).
void UpdateListBox(wxListBox* item, const wxArrayString* list);
