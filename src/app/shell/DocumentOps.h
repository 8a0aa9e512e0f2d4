// AX_DocumentOps: what the shell asks of the document manager and the project handler.
#pragma once

#include <wx/string.h>

class AX_ProjectTree;
class wxDocManager;

// One object of the running program answers these; the frame and the
// project tree reach the documents and the project only through it, so tests
// can drive them on a bare document manager. Paths are full paths.
class AX_DocumentOps
{
public:
    explicit AX_DocumentOps(wxDocManager& manager) : m_manager(manager) {}
    virtual ~AX_DocumentOps() = default;

    wxDocManager& GetManager() const { return m_manager; }
    // The project tree that RefreshAll reloads (not owned; may be null).
    void SetProjectTree(AX_ProjectTree* tree) { m_tree = tree; }
    AX_ProjectTree* GetProjectTree() const { return m_tree; }

    // Whether a document has the file open (paths compared after resolving links).
    virtual bool IsOpen(const wxString& path) const;
    virtual bool HasOpenDocuments() const;
    // Opens the diagram file, or brings its open document to the front.
    virtual void OpenDiagram(const wxString& path);
    // Closes the document of the file, if any; false when it stays open
    // (the user cancelled its save question).
    virtual bool CloseDiagram(const wxString& path);
    // Renames a closed diagram file on disk; never replaces an existing file.
    virtual bool RenameDiagram(const wxString& oldPath, const wxString& newPath);
    // Moves the package's elements in the repository to the new location.
    virtual void RelocatePackage(const wxString& /*oldPath*/, const wxString& /*newPath*/) {}
    // Asks for a kind and creates a new diagram in the selected package.
    virtual void NewDiagram() {}
    // Saves every open document; true when all succeeded.
    virtual bool SaveAll();
    // Every open diagram re-reads its elements and is redrawn.
    virtual void RefreshDiagrams();
    // Reloads the project tree, then RefreshDiagrams.
    virtual void RefreshAll();
    // Status field 2: the repository file name of the current diagram.
    virtual void ShowRepositoryName() {}

    // The project handler's commands; false when no project handler is present.
    virtual bool CanHandleProjects() const { return false; }
    virtual void NewProject() {}
    virtual bool OpenProject(const wxString& /*path*/) { return false; }
    virtual void SaveProject() {}

private:
    wxDocManager& m_manager;
    AX_ProjectTree* m_tree = nullptr;
};
