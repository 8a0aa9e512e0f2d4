// AX_Diagram's file: the header clause, the shape clauses, the read passes and the locked save and load.
#include "diagram/document/Diagram.h"

#include "model/clause/Expr.h"
#include "model/clause/ExprDatabase.h"
#include "model/settings/ConfigHandler.h"
#include "model/support/AtomicFile.h"
#include "model/support/FileHelpers.h"
#include "model/support/Memory.h"
#include "model/support/Prompt.h"
#include "shapelib/line/LineShape.h"
#include "shapes/element/ElementShape.h"

#include <wx/utils.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>

namespace
{
const wxString kApplication(L"Tessaron");

// The read pass of a clause: its "readlast" when that is 1 or 2 (2 only for
// shapes), else 0 (read with the ordinary shapes or lines). Unknown values
// count as absent, so that no clause is left unread and lost at the next save.
int ReadPassOf(const wxExpr& clause, bool isLine)
{
    long pass = 0;
    clause.GetAttributeValue("readlast", pass);
    if (pass == 1 || (pass == 2 && !isLine))
        return static_cast<int>(pass);
    return 0;
}

// A width or height outside 1..10000 gives the default (it sizes the scroll area).
int32_t CheckedExtent(long value, int32_t fallback)
{
    return value >= 1 && value <= 10000 ? static_cast<int32_t>(value) : fallback;
}

// The system's reason for a failure with error number error; empty when the
// failure set none.
wxString ReasonOf(int error)
{
    return error == 0 ? wxString() : AX_FileErrorText(error);
}

// A busy cursor only when the diagram is on screen.
std::optional<wxBusyCursor> BusyCursorFor(const wxShapeCanvas* canvas)
{
    std::optional<wxBusyCursor> busy;
    if (canvas)
        busy.emplace();
    return busy;
}
} // namespace

bool AX_Diagram::OnHeaderSave(wxExprDatabase&, wxExpr& header)
{
    SaveHeaderKeys(header);
    return true;
}

void AX_Diagram::SaveHeaderKeys(wxExpr& header) const
{
    header.AddAttributeValueString("application", kApplication);
    header.AddAttributeValueString("version", "2.0");
    header.AddAttributeValueString("type", title);
    header.AddAttributeValueString("repository",
                                   headerData.useDefaultRepository ? wxString("?") : headerData.repositoryPath);
    header.AddAttributeValueString("exportFile", headerData.useDefaultExport ? wxString("?") : headerData.exportPath);
    header.AddAttributeValueString("importFile", headerData.useDefaultImport ? wxString("?") : headerData.importPath);
    if (headerData.hideDetails)
        header.AddAttributeValue("hidedetails", 1L);
    header.AddAttributeValue("inZoom", static_cast<long>(headerData.inZoom));
    header.AddAttributeValue("outZoom", static_cast<long>(headerData.outZoom));
    header.AddAttributeValue("width", static_cast<long>(headerData.width));
    header.AddAttributeValue("height", static_cast<long>(headerData.height));
    header.AddAttributeValueString("textdocum", headerData.documentation);
}

bool AX_Diagram::OnHeaderLoad(wxExprDatabase&, wxExpr& header)
{
    headerData.repositoryPath = headerData.exportPath = headerData.importPath = "?";
    wxString application, version;
    header.GetAttributeValue("application", application);
    header.GetAttributeValue("version", version);
    header.GetAttributeValue("repository", headerData.repositoryPath);
    header.GetAttributeValue("exportFile", headerData.exportPath);
    header.GetAttributeValue("importFile", headerData.importPath);
    header.GetAttributeValue("inZoom", headerData.inZoom);
    header.GetAttributeValue("outZoom", headerData.outZoom);
    long extent = headerData.width;
    if (header.GetAttributeValue("width", extent))
        headerData.width = CheckedExtent(extent, 800);
    extent = headerData.height;
    if (header.GetAttributeValue("height", extent))
        headerData.height = CheckedExtent(extent, 1100);
    header.GetAttributeValue("textdocum", headerData.documentation);
    if (header.AttributeValue("hidedetails"))
        headerData.hideDetails = true;
    // Repository paths of the first versions are not used.
    if (version == "1.0" || version == "1.1")
        headerData.repositoryPath = "?";
    headerData.useDefaultRepository = headerData.repositoryPath == "?";
    headerData.useDefaultExport = headerData.exportPath == "?";
    headerData.useDefaultImport = headerData.importPath == "?";
    if (headerData.useDefaultRepository)
        headerData.repositoryPath = AX_TheConfigHandler.repository;
    SetExportFile(headerData.exportPath);
    SetImportFile(headerData.importPath);
    if (application != kApplication)
        AX_GetPrompt().Tell("Diagram file corrupted or created by another program.", "Problem",
                            AX_Prompt::Icon::Warning);
    return true;
}

bool AX_Diagram::OnShapeSave(wxExprDatabase& database, wxShape& shape, wxExpr& clause)
{
    // Companions inside a composite are dropped here as well.
    if (!AX_IsStoredShape(&shape))
        return true;
    auto* element = m_savingUnshared ? dynamic_cast<AX_ElementShape*>(&shape) : nullptr;
    if (!element || !element->IsShared())
        return wxDiagram::OnShapeSave(database, shape, clause);
    // A copy of the diagram stands alone: its elements carry all their data.
    element->SetShared(false);
    const bool saved = wxDiagram::OnShapeSave(database, shape, clause);
    element->SetShared(true);
    return saved;
}

bool AX_Diagram::OnShapeLoad(wxExprDatabase& database, wxShape& shape, wxExpr& clause)
{
    return wxDiagram::OnShapeLoad(database, shape, clause);
}

bool AX_Diagram::SaveFile(const wxString& path)
{
    const auto busy = BusyCursorFor(m_diagramCanvas);
    AX_DiagramRec scratch;
    GetDiagramRec(scratch);
    // The lock of the file is taken before anything is written, so that of
    // two saves to one path only one writes; the lock sits beside the file
    // and outlives its replacement. A lock held on another file stays until
    // the save went through.
    m_fileError.clear();
    errno = 0;
    AX_ReplacedFileLock lock;
    const bool ownFile = HoldsLockOn(path);
    if ((!ownFile && !Lock(lock, path)) || !WriteDatabase(path))
    {
        m_fileError = ReasonOf(errno);
        return false;
    }
    if (!ownFile)
        m_lock = std::move(lock);
    return true;
}

std::string AX_Diagram::FileBytes()
{
    AX_DiagramRec scratch;
    GetDiagramRec(scratch);
    char* buffer = nullptr;
    size_t size = 0;
    FILE* stream = ::open_memstream(&buffer, &size);
    if (!stream)
        return std::string();
    const bool written = WriteClauses(stream);
    std::fclose(stream);
    std::string bytes = written && buffer ? std::string(buffer, size) : std::string();
    std::free(buffer);
    return bytes;
}

bool AX_Diagram::IsSavedShape(const wxShape& shape) const
{
    return AX_IsStoredShape(&shape);
}

bool AX_Diagram::WriteDatabase(const wxString& path)
{
    // Written beside the file and renamed over it only once complete: a
    // failure or a crash leaves the old file whole.
    return AX_ReplaceFile(path, [this](FILE* file) { return WriteClauses(file); });
}

bool AX_Diagram::LoadFile(const wxString& path)
{
    const auto busy = BusyCursorFor(m_diagramCanvas);
    // The lock is taken before reading and kept; this diagram's own lock on
    // the same file serves as it is.
    m_fileError.clear();
    errno = 0;
    const bool ownFile = HoldsLockOn(path);
    AX_ReplacedFileLock lock;
    if (!ownFile && !Lock(lock, path))
    {
        m_fileError = ReasonOf(errno);
        return false;
    }
    // The clauses are freed before this gives their memory back.
    const AX_GiveBackOnExit giveBack;
    // The clauses keep only what the read passes ask of every clause; the
    // rest is read from the file's bytes clause by clause.
    wxExprDatabase database(wxExprInteger, "id", 500);
    if (!database.ReadCompactly(path, {"readlast"}))
    {
        const AX_ClauseErrorPlace place = database.GetFirstErrorPlace();
        m_fileError = database.GetErrorCount() == 0
                          ? ReasonOf(errno)
                          : wxString::Format("Reading stopped at line %d (clause %d).", place.line, place.clause);
        return false;
    }
    if (!ownFile)
        m_lock = std::move(lock);
    ReadDatabase(database);
    return true;
}

void AX_Diagram::ReadNodes(wxExprDatabase& database)
{
    ReadShapesOfPass(database, 2);
    ReadShapesOfPass(database, 0);
}

void AX_Diagram::ReadShapesOfPass(wxExprDatabase& database, int pass)
{
    for (const auto& clause : database)
    {
        if (IsShapeClause(*clause) && ReadPassOf(*clause, false) == pass)
            ReadShapeClause(database, *clause);
    }
}

void AX_Diagram::ReadLinesOfPass(wxExprDatabase& database, int pass)
{
    for (const auto& clause : database)
    {
        if (IsLineClause(*clause) && ReadPassOf(*clause, true) == pass)
            ReadLineClause(database, *clause);
    }
}

void AX_Diagram::ReadLines(wxExprDatabase& database)
{
    ReadLinesOfPass(database, 0);
    ReadShapesAndLinesOfPass(database, 1);
}

void AX_Diagram::ReadShapesAndLinesOfPass(wxExprDatabase& database, int pass)
{
    ReadShapesOfPass(database, pass);
    ReadLinesOfPass(database, pass);
}

wxShape* AX_Diagram::FindLineEnd(const wxExprDatabase& database, long id) const
{
    if (id < 0)
        return nullptr;
    if (wxShape* shape = wxDiagram::FindLineEnd(database, id))
        return shape;
    const wxExpr* clause = database.HashFind("line", id);
    return clause ? static_cast<wxShape*>(clause->GetClientData()) : nullptr;
}
