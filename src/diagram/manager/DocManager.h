// AX_DocManager: the document manager of the diagrams: File commands, new diagrams in the project tree, rename, export
// and refresh.
#pragma once

#include <wx/docview.h>
#include <wx/string.h>
#include <wx/treebase.h>

#include <cstdint>
#include <functional>
#include <vector>

class AX_Diagram;
class AX_DiagramDocument;
class AX_ElementShape;
class AX_ProjectTreeAccess;

// The diagram file extension of a diagram kind, with its dot (".tsc" for a
// class diagram); empty for an unknown kind.
wxString AX_GetDiagramFileExt(int32_t kind);

// Exports a diagram into the file at path, in the format its extension names.
using AX_DiagramExporter = std::function<bool(AX_Diagram& diagram, const wxString& path)>;

// One instance lives for the whole run. Its file history holds project files
// only (a click on one opens the project); opened and saved diagrams never
// enter it. Paths of diagrams are compared after resolving links, so one file
// is never open in two documents. Every question goes through the prompt.
class AX_DocManager : public wxDocManager
{
    wxDECLARE_DYNAMIC_CLASS(AX_DocManager);

public:
    AX_DocManager();

    // The project tree (not owned); null until the shell sets it.
    void SetProjectTree(AX_ProjectTreeAccess* tree) { m_projectTree = tree; }
    AX_ProjectTreeAccess* GetProjectTree() const { return m_projectTree; }
    // What ExportAll writes with; without one every export fails.
    void SetExporter(AX_DiagramExporter exporter) { m_exporter = std::move(exporter); }

    // wxDOC_NEW makes a new document of a chosen kind; wxDOC_SILENT opens
    // path with the template of its extension; otherwise the path is asked
    // for. Null when cancelled, refused or the file cannot be read.
    wxDocument* CreateDocument(const wxString& path, long flags = 0) override;
    // Visible templates only: null for none, the one without asking, else
    // the user's choice of their descriptions (null when cancelled).
    wxDocTemplate* SelectDocumentType(wxDocTemplate** templates, int noTemplates, bool sort = false) override;
    // Five entries.
    wxFileHistory* OnCreateFileHistory() override;
    // Does nothing: diagrams never enter the history.
    void AddFileToHistory(const wxString& file) override;
    // Adds a project file to the history.
    virtual void AddToHistory(const wxString& file);

    // The File commands.
    virtual void OnNewDiagram(wxCommandEvent& event);
    virtual void OnCloseDiagram(wxCommandEvent& event);
    virtual void OnOpenDiagram(wxCommandEvent& event);
    virtual void OnSaveDiagram(wxCommandEvent& event);
    virtual void OnSaveDiagramAs(wxCommandEvent& event);
    virtual void OnPrintDiagram(wxCommandEvent& event);
    // Print preview and page setup through the shell, with its print data.
    virtual void OnPreviewDiagram(wxCommandEvent& event);
    virtual void OnPageSetup(wxCommandEvent& event);
    // A click on a recent project opens it as a project; an entry that
    // fails to open (file gone or unreadable) leaves the list after the message.
    virtual void OnRecentProject(wxCommandEvent& event);

    // Creates a diagram of a chosen kind in the package selected in the tree
    // (a diagram's own package when a diagram is selected; the root without a
    // selection) under the first free numbered name, saves it at once and
    // adds it to the tree. Null when cancelled or refused.
    AX_DiagramDocument* NewDiagram();
    // Opens the diagram file, or brings its open document to the front.
    void OpenDiagram(const wxString& path);
    // The open document of the file at path (any spelling); null when none.
    wxDocument* FindDocument(const wxString& path) const;
    void ActivateDocument(wxDocument* document);
    // The document's title, and its frame's, become its file path.
    void UpdateDocumentTitle(wxDocument* document);
    // Moves a diagram file to newPath, which must not exist; an open
    // document follows it. False when nothing was moved.
    bool RenameDiagram(const wxString& oldPath, const wxString& newPath);
    // Gives the tree's diagram item of oldPath the new path and name.
    void UpdateTreeItemPath(const wxString& oldPath, const wxString& newPath);
    // Moves the elements of a package folder (and below) to another in the
    // settings' repository; failures are told.
    void RelocatePackage(const wxString& oldPath, const wxString& newPath);
    // Closes the open document of path, if any; false when it stays open.
    bool CloseDiagram(const wxString& path);
    // Closes every document that agrees; false when any stayed open.
    bool CloseAll();
    // True when every open document was saved.
    bool SaveAll();
    // Exports every open diagram to its export path; true when all succeeded.
    // A path that is an open diagram's file, or that an earlier diagram of
    // the same run was exported to, is refused. The run ends in one box: the
    // files written, or every diagram not exported with the reasons told.
    bool ExportAll();
    // Re-reads shape (null: every element shape) in every open diagram from
    // the repository and lays the diagrams out again.
    void RefreshDiagrams(AX_ElementShape* shape);
    // Reloads the project tree, then refreshes every diagram.
    void RefreshAll();
    // The current diagram's repository file name in status field 2.
    void ShowRepositoryName();

private:
    // The tree's package item for a new diagram; invalid without a tree.
    wxTreeItemId NewDiagramPackage() const;
    // The first free file name "Diagram", "Diagram1" ... "Diagram999" with
    // the kind's extension, free both among the item's children and in the
    // folder; empty when every one is taken.
    wxString FreeDiagramName(const wxTreeItemId& package, const wxString& folder, int32_t kind) const;
    wxDocument* NewDocumentOfChosenKind(const wxString& path, long flags);
    wxDocument* OpenDocumentFile(wxString path, long flags);
    // The template's document for path, new or read as flags say; null when
    // that fails (the document is gone again).
    wxDocument* MakeDocument(wxDocTemplate* docTemplate, const wxString& path, long flags);
    // Brings previous forward again when it is still open: a document that
    // was made and then dropped takes its tab away, and the toolkit then
    // shows the last tab instead of the one that was active.
    void Reactivate(wxDocument* previous);
    // Makes room under the base class's limit on open documents.
    bool CloseOldestIfFull();
    // The visible templates.
    std::vector<wxDocTemplate*> VisibleTemplates();
    bool ExportDocument(AX_DiagramDocument& document, wxArrayString& written);

    AX_ProjectTreeAccess* m_projectTree = nullptr;
    AX_DiagramExporter m_exporter;

    wxDECLARE_EVENT_TABLE();
};
