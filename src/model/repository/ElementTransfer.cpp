// The repository's element operations: storing, reading and deleting the element data of a shape.
#include "model/repository/ElementRepository.h"
#include "model/support/FileHelpers.h"
#include "model/support/Prompt.h"

#include "model/settings/ConfigHandler.h"

namespace L = AX_RepositoryLayout;

namespace
{

// Every text that goes into a record passes through here as UTF-8 bytes, and TellCutTexts compares
// the same bytes, so a text that fit exactly compares equal.
std::string Bytes(const wxString& text)
{
    return text.utf8_string();
}

// Tells the user which of the element's texts the repository's fixed fields
// stored cut short (at a character boundary), so that no cut goes unseen.
void TellCutTexts(const AX_ElementData& data, const AX_MetaElement& record)
{
    // The width is the field width minus its NUL, the most bytes a field keeps. The references
    // bind to the caller's data and record, so the table lives only for this call.
    const struct
    {
        const char* what;
        const wxString& full;
        const std::string& stored;
        size_t width;
    } fields[] = {
        {"name", data.elementName, record.name, L::kNameWidth - 1},
        {"stereotype", data.stereotype, record.stereotype, L::kStereotypeWidth - 1},
        {"location", data.location, record.location, L::kLocationWidth - 1},
        {"multiplicity", data.cardinality, record.cardinality, L::kCardinalityWidth - 1},
    };
    wxString message;
    for (const auto& field : fields)
    {
        // Any cut makes the stored bytes differ from the full ones. For example, a 70-byte ASCII
        // name is stored as its first 60 bytes and is reported, while an empty name stays empty
        // and is not.
        if (Bytes(field.full) != field.stored)
            message += wxString::Format("\nThe %s keeps its first %zu bytes: \"%s\".", field.what, field.width,
                                        AX_TextFromFileBytes(field.stored.data(), field.stored.size()));
    }
    // All cut fields are gathered into one message, and nothing is shown when none were cut.
    if (!message.empty())
        AX_GetPrompt().Tell("The repository stored a text cut short." + message, "Repository",
                            AX_Prompt::Icon::Information);
}

// kNoName is shown for an empty name; kNoPayload fills every text of a record read without its
// payload.
const wxString kNoName = "NoName";
const wxString kNoPayload = "NULL";

} // namespace

// The stored bytes are passed with their explicit length rather than as a NUL-terminated string.
wxString AX_TextFromBytes(const std::string& bytes)
{
    return AX_TextFromFileBytes(bytes.data(), bytes.size());
}

void AX_ElementRepository::CopyToShape(const AX_MetaElement& record, AX_RepositoryElement& element)
{
    // The copy starts from the element's current data, so members that the record does not carry
    // keep their values.
    AX_ElementData data = element.GetElementData();
    data.elementId = record.elementId;
    data.kindCode = record.kindCode;
    data.stereotype = AX_TextFromBytes(record.stereotype);
    data.elementName = AX_TextFromBytes(record.name);
    data.location = AX_TextFromBytes(record.location);
    data.cardinality = AX_TextFromBytes(record.cardinality);
    data.isAbstract = record.isAbstract;
    data.isActive = record.isActive;
    data.isParametrized = record.isParametrized;
    wxString* const texts[] = {&data.taggedValues, &data.attributesText, &data.operationsText,
                               &data.extraData,    &data.documentation,  &data.parameters};
    // A record whose payload was never read (as DecodeRecord leaves it) gives "NULL" for all six
    // texts. A payload that is present but inconsistent makes Text return empty strings instead.
    const bool hasPayload = record.payload.has_value();
    for (size_t i = 0; i < AX_MetaElement::kTextCount; ++i)
        *texts[i] = hasPayload ? AX_TextFromBytes(record.Text(i)) : kNoPayload;
    element.SetElementData(data);
}

void AX_ElementRepository::CopyFromShape(const AX_RepositoryElement& element, AX_MetaElement& record)
{
    const AX_ElementData& data = element.GetElementData();
    record.elementId = data.elementId;
    record.kindCode = data.kindCode;
    // Each field is cut to width - 1 here, the same cut EncodeRecord makes, so the record holds
    // what will be stored and TellCutTexts can see any loss.
    record.stereotype = AX_CutUtf8(Bytes(data.stereotype), L::kStereotypeWidth - 1);
    record.name = AX_CutUtf8(Bytes(data.elementName), L::kNameWidth - 1);
    record.location = AX_CutUtf8(Bytes(data.location), L::kLocationWidth - 1);
    record.cardinality = AX_CutUtf8(Bytes(data.cardinality), L::kCardinalityWidth - 1);
    record.isAbstract = data.isAbstract;
    record.isActive = data.isActive;
    record.isParametrized = data.isParametrized;
    // SetTexts sets lengths, total and payload together, giving WriteMetaElement the consistent
    // payload it needs.
    record.SetTexts({Bytes(data.taggedValues), Bytes(data.attributesText), Bytes(data.operationsText),
                     Bytes(data.extraData), Bytes(data.documentation), Bytes(data.parameters)});
}

bool AX_ElementRepository::TransferElement(AX_RepositoryElement& element,
                                           const std::function<bool(AX_MetaElement&)>& fileOperation)
{
    AX_MetaElement record;
    CopyFromShape(element, record);
    const bool done = fileOperation(record);
    if (done)
    {
        // TellCutTexts must run before CopyToShape, because it compares the element's uncut texts
        // with the record; afterwards both hold the cut texts.
        TellCutTexts(element.GetElementData(), record);
        CopyToShape(record, element);
    }
    element.SetInRepository(done);
    return done;
}

void AX_ElementRepository::NameIfUnnamed(AX_RepositoryElement& element)
{
    if (!element.GetElementData().elementName.empty())
        return;
    AX_ElementData data = element.GetElementData();
    data.elementName = kNoName;
    element.SetElementData(data);
}

bool AX_ElementRepository::LoadInto(AX_RepositoryElement& element, const std::function<bool(AX_MetaElement&)>& read)
{
    // Only the id is read from the record before the load replaces it.
    AX_MetaElement record;
    // The id is the only input to the read; every other member of the record is replaced when the
    // read succeeds.
    record.elementId = element.GetElementData().elementId;
    const bool done = read(record);
    if (done)
    {
        CopyToShape(record, element);
        // A shape reloaded after a save shows (and its diagram file keeps)
        // the name the save gave it.
        NameIfUnnamed(element);
    }
    element.SetInRepository(done);
    return done;
}

bool AX_ElementRepository::SaveElement(AX_RepositoryElement* element)
{
    if (!element)
        return false;
    const bool saved =
        TransferElement(*element, [this](AX_MetaElement& record) { return WriteMetaElement(m_basePath, record); });
    // This runs whether or not the save succeeded, so an unnamed element always ends up called
    // "NoName", while a successful save stored the empty name.
    NameIfUnnamed(*element);
    return saved;
}

bool AX_ElementRepository::LoadElement(AX_RepositoryElement* element)
{
    return element &&
           LoadInto(*element, [this](AX_MetaElement& record) { return ReadMetaElement(m_basePath, record); });
}

bool AX_ElementRepository::DeleteElement(AX_RepositoryElement* element)
{
    if (!element)
        return true;
    AX_MetaElement record;
    record.elementId = element->GetElementData().elementId;
    const bool removed = RemoveMetaElement(m_basePath, record);
    element->SetInRepository(removed);
    return removed;
}

bool AX_ElementRepository::RelocateElements(const wxString& oldFolder, const wxString& newFolder)
{
    // Both folders are converted the same way, so the old location matches the stored locations
    // and the new one is stored in the same project-relative form.
    const wxString oldLocation = AX_TheConfigHandler.MakeProjectRelative(oldFolder);
    const wxString newLocation = AX_TheConfigHandler.MakeProjectRelative(newFolder);
    return RelocateInFiles(m_basePath, Bytes(oldLocation), Bytes(newLocation));
}
