// The element repository: the store of every model element of a project, kept in
// an index file (base path + ".inx") and a data file (base path + ".rep").
#pragma once

#include "model/repository/MetaElement.h"
#include "model/repository/RepositoryElement.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using AX_ElementList = std::vector<AX_ElementListItem>;

// Every operation opens the files, holds the index file's lock for its own
// length only and closes both before it returns; nothing is kept in between,
// since other processes may share the repository (a ReadRun is one read
// operation made of several loads). Reads lock the index
// against writers, changes against everybody; a locked index is retried
// through the user's answer to "Repository locked or unaccessible". The base
// path "?" is no repository: everything on it fails without touching a file.
// No operation shows a message; all report success as a boolean.
class AX_ElementRepository
{
public:
    explicit AX_ElementRepository(const wxString& basePath) : m_basePath(basePath) {}
    virtual ~AX_ElementRepository() = default;

    // Stores the element's data: id 0 makes a new element whose id the
    // element receives; then the element takes the data back as stored (fixed
    // texts cut to their widths). The element's reach flag gets the result;
    // an element left without a name is called "NoName" while the record
    // keeps the empty name. False for null.
    virtual bool SaveElement(AX_RepositoryElement* element);
    // Reads the record of the element's id into it (an empty name shown as
    // "NoName", as after a save); on failure the element keeps its data. The
    // reach flag gets the result. False for null.
    virtual bool LoadElement(AX_RepositoryElement* element);
    // Frees the record of the element's id; the element keeps its id. The
    // reach flag gets the result. True for null.
    virtual bool DeleteElement(AX_RepositoryElement* element);

    // The elements of one kind, with an empty filter in every location, else
    // in exactly that location, sorted by name in byte order (equal names keep
    // their index order). The list is sorted also when reading failed part way.
    virtual bool GetElementList(int32_t kindCode, const wxString& locationFilter, AX_ElementList& list);
    static void DeleteElementList(AX_ElementList& list) { list.clear(); }
    // Moves the elements of one package folder (and below) to another; both
    // are full folder paths, made project-relative by the settings.
    virtual bool RelocateElements(const wxString& oldFolder, const wxString& newFolder);
    // True when the index file exists as a regular file.
    virtual bool Exists() const;
    // Creates both files empty, replacing existing ones.
    virtual bool Create();

    // The record into the element: id, kind, fixed texts, flags and the six
    // texts, all six "NULL" when the record has no payload.
    virtual void CopyToShape(const AX_MetaElement& record, AX_RepositoryElement& element);
    // The element into the record: fixed texts cut at a character boundary
    // to 60, 60, 180 and 10 bytes, and a new payload of the six texts.
    virtual void CopyFromShape(const AX_RepositoryElement& element, AX_MetaElement& record);

    const wxString& BasePath() const { return m_basePath; }

    // A run of element loads that is one read operation: the index file is
    // opened and locked against writers at the run's first load, the data
    // file is opened once, and both are closed (the lock given up) when the
    // run ends. Every load of the run sees the repository as it stood when
    // the lock was taken; while the run lasts, changes of other processes and
    // of this one wait for the lock, so a run is for a loop that only loads.
    // When the files cannot be opened (the user gave up on a locked index),
    // every load of the run fails without asking again.
    class ReadRun
    {
    public:
        explicit ReadRun(AX_ElementRepository& repository);
        ~ReadRun();
        ReadRun(const ReadRun&) = delete;
        ReadRun& operator=(const ReadRun&) = delete;

        // As AX_ElementRepository::LoadElement.
        bool LoadElement(AX_RepositoryElement* element);

    private:
        struct Files;
        AX_ElementRepository& m_repository;
        std::unique_ptr<Files> m_files; // made at the first load
    };

    // Payload capacity of a new slot for a payload of total bytes: 40 below
    // 40 bytes, else the next multiple of 250 above the total; -1 when out of range.
    static int32_t PayloadCapacity(int32_t total);

    // Creates or truncates both files: the index holds the header only, the
    // data file the root record and its payload area.
    static bool CreateFiles(const wxString& basePath);
    // Offset and capacity of the element's slot; false (offset 0) when the id
    // is 0, not in the index or the index cannot be read.
    static bool FindIndexEntry(int indexHandle, int32_t elementId, int32_t& offset, int32_t& capacity);
    // Marks the element's entry free and gives its slot offset; false
    // (offset 0) when not found or not written. The slot itself stays.
    static bool FreeIndexEntry(int indexHandle, int32_t elementId, int32_t& offset);
    // A blank slot of at least capacity bytes for the record, which gets a new
    // id when its id is 0; false (offset 0) on failure.
    static bool AllocateSlot(int indexHandle, int dataHandle, int32_t capacity, AX_MetaElement& record,
                             int32_t& offset);

    // Reads the record with record.elementId and its payload. Every stored
    // length and the total are checked; on failure the record is unchanged.
    static bool ReadMetaElement(const wxString& basePath, AX_MetaElement& record);
    // Stores the record (which needs a consistent payload): id 0 makes a new
    // element and sets its id; an element that outgrows its slot moves to a
    // larger one under its id. A failed move leaves the element where it was.
    static bool WriteMetaElement(const wxString& basePath, AX_MetaElement& record);
    // Frees the index entry of record.elementId; the data file is not opened.
    static bool RemoveMetaElement(const wxString& basePath, const AX_MetaElement& record);

    // Appends the elements of the kind whose location equals the filter (any
    // location when it is empty) in index order; items appended before a
    // failure stay in the list.
    static bool ReadElementList(const wxString& basePath, int32_t kindCode, const std::string& locationFilter,
                                AX_ElementList& list);
    static bool ScanElements(int indexHandle, int dataHandle, int32_t kindCode, const std::string& locationFilter,
                             AX_ElementList& list);

    // Moves every element in the location oldLocation or below it to the same
    // place under newLocation (cut to 180 bytes). Stops at the first failing
    // record; records already moved stay moved.
    static bool RelocateInFiles(const wxString& basePath, const std::string& oldLocation,
                                const std::string& newLocation);
    static bool RelocateRecords(int indexHandle, int dataHandle, const std::string& oldLocation,
                                const std::string& newLocation);

private:
    // The element into a record, the file operation on it, and on success the
    // record back into the element; the element's reach flag gets the result.
    bool TransferElement(AX_RepositoryElement& element, const std::function<bool(AX_MetaElement&)>& fileOperation);
    // The record of the element's id read by read (which replaces the whole
    // record on success) into the element; the reach flag gets the result.
    bool LoadInto(AX_RepositoryElement& element, const std::function<bool(AX_MetaElement&)>& read);
    // An element without a name is shown as "NoName".
    static void NameIfUnnamed(AX_RepositoryElement& element);

    wxString m_basePath;
};

// A repository object for one operation on the base path; null when it cannot be made.
std::unique_ptr<AX_ElementRepository> AX_NewElementRepository(const wxString& basePath);
