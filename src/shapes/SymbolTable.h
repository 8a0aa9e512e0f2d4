// AX_Symbol and AX_SymbolTable: the palette's prototype shapes of one diagram kind, keyed by tool id.
#pragma once

#include <wx/object.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

class wxShape;

// One palette symbol: a kind name and the prototype shape that placing the
// tool copies. The symbol owns the prototype.
class AX_Symbol : public wxObject
{
public:
    // Takes ownership of prototype (a shape, or null). The kind code is the
    // prototype's when it is an element shape, else the name's (0 for names
    // without one, such as line kinds).
    AX_Symbol(const wxString& name, wxObject* prototype);
    ~AX_Symbol() override;
    AX_Symbol(const AX_Symbol&) = delete;
    AX_Symbol& operator=(const AX_Symbol&) = delete;

    const wxString& GetName() const { return name; }
    // The prototype, still owned by the symbol. Shape is wxShape unless the
    // caller names another class; it is a static cast.
    template <class Shape = wxShape>
    Shape* GetPrototype() const
    {
        return static_cast<Shape*>(prototype);
    }
    int32_t GetKindCode() const { return kindCode; }
    // 0 until the symbol is added to a table.
    int32_t GetToolId() const { return toolId; }

private:
    friend class AX_SymbolTable;

    wxString name;
    wxObject* prototype;
    int32_t kindCode;
    int32_t toolId;

    wxDECLARE_ABSTRACT_CLASS(AX_Symbol);
};

class AX_SymbolTable : public wxObject
{
public:
    // The first added symbol gets firstToolId (the application passes 204).
    explicit AX_SymbolTable(int32_t firstToolId);
    ~AX_SymbolTable() override;
    AX_SymbolTable(const AX_SymbolTable&) = delete;
    AX_SymbolTable& operator=(const AX_SymbolTable&) = delete;

    // Takes ownership of symbol, gives it the next tool id and appends it.
    void AddSymbol(AX_Symbol* symbol);
    // The first symbol in insertion order with that name or tool id; null when none.
    AX_Symbol* FindByName(const wxString& name) const;
    AX_Symbol* FindById(int32_t toolId) const;

    int32_t GetNextToolId() const { return nextToolId; }
    size_t GetCount() const { return symbols.size(); }

private:
    std::vector<std::unique_ptr<AX_Symbol>> symbols;
    int32_t nextToolId;

    wxDECLARE_ABSTRACT_CLASS(AX_SymbolTable);
};
