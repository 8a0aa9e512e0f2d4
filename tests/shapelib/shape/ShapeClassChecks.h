// Checks run over every shape class a program registers: a copy writes what its original writes, and coordinates
// damaged to huge values load, draw and save.
#pragma once

#include <wx/string.h>

#include <map>
#include <string>
#include <vector>

class wxClassInfo;
class wxShape;

// The shape classes files can create by name (dynamic, derived from wxShape)
// whose names start with prefix.
std::vector<const wxClassInfo*> CreatableShapeClasses(const wxString& prefix);

// The shape's clause attributes as "key" -> value text, as a file holds them.
std::map<wxString, wxString> ClauseAttributes(wxShape& shape);

// Non-default values for what every shape holds, so that a forgotten field shows.
void SetCommonFields(wxShape& shape);

// Copies original and expects the copy's clause to equal the original's, key
// by key, and the copy to be of the original's class; name tells failures apart.
void ExpectCopyWritesTheSame(wxShape& original, const wxString& name);

// The whole file as text.
std::string ReadFileText(const std::string& path);

// Every real of a diagram file's text replaced, in turn, by 1e+300 and -1e+300.
std::string WithHugeReals(const std::string& text);
