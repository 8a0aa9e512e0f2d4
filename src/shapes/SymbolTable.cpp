// Palette symbols and the table that numbers them by tool id.
#include "shapes/SymbolTable.h"

#include "shapes/ElementKindTable.h"
#include "shapes/element/ElementShape.h"

wxIMPLEMENT_ABSTRACT_CLASS(AX_Symbol, wxObject);
wxIMPLEMENT_ABSTRACT_CLASS(AX_SymbolTable, wxObject);

namespace
{

// An element prototype knows its own kind: an "Interface" tool places a class
// with the stereotype "interface", whose kind is Class.
int32_t KindOf(const wxString& name, const wxObject* prototype)
{
    const auto* element = dynamic_cast<const AX_ElementShape*>(prototype);
    return element ? element->GetKindCode() : AX_GetElementKindCode(name);
}

} // namespace

AX_Symbol::AX_Symbol(const wxString& symbolName, wxObject* shape)
    : name(symbolName), prototype(shape), kindCode(KindOf(symbolName, shape)), toolId(0)
{}

AX_Symbol::~AX_Symbol()
{
    delete prototype;
}

AX_SymbolTable::AX_SymbolTable(int32_t firstToolId) : nextToolId(firstToolId) {}

AX_SymbolTable::~AX_SymbolTable() = default;

void AX_SymbolTable::AddSymbol(AX_Symbol* symbol)
{
    symbol->toolId = nextToolId++;
    symbols.emplace_back(symbol);
}

AX_Symbol* AX_SymbolTable::FindByName(const wxString& name) const
{
    for (const auto& symbol : symbols)
    {
        if (symbol->name == name)
            return symbol.get();
    }
    return nullptr;
}

AX_Symbol* AX_SymbolTable::FindById(int32_t toolId) const
{
    for (const auto& symbol : symbols)
    {
        if (symbol->toolId == toolId)
            return symbol.get();
    }
    return nullptr;
}
