// AX_RepositoryElement: what the repository needs of a shape that carries an element.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <string>

// The element data that the repository stores, as a shape holds it. Texts are
// in memory; the repository cuts the fixed ones to their byte widths.
struct AX_ElementData
{
    int32_t elementId = 0; // 0: not stored yet
    int32_t kindCode = 0;  // AX_ElementKind
    wxString stereotype;
    wxString elementName;
    wxString location;
    wxString cardinality;
    bool isAbstract = false;
    bool isActive = false;
    bool isParametrized = false;
    // The six payload texts, in stored order.
    wxString taggedValues;
    wxString attributesText;
    wxString operationsText;
    wxString extraData;
    wxString documentation;
    wxString parameters;
};

// Implemented by the element shapes, which live in a higher library; the
// repository reads and writes their element data only through this.
class AX_RepositoryElement
{
public:
    virtual ~AX_RepositoryElement() = default;

    virtual const AX_ElementData& GetElementData() const = 0;
    // Takes every field; the stereotype goes through the holder's own
    // stereotype setter, so that what depends on it follows.
    virtual void SetElementData(const AX_ElementData& data) = 0;
    // Whether the last attempt to reach the repository for this element succeeded.
    virtual void SetInRepository(bool reached) = 0;
};

// A text from stored bytes: UTF-8, or Latin-1 when the bytes are not UTF-8,
// so nothing read is lost.
wxString AX_TextFromBytes(const std::string& bytes);
