// AX_AnalModuleBase: reads a source file of one language and brings its classes onto a class diagram.
#pragma once

#include "reverse/analysis/Class.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AX_ClassShape;
class AX_Diagram;
class AX_DiagramBuilder;
class AX_IgnoredMacros;
class AX_LexScan;

// The error text and class count describe the last call only; both are
// cleared at the start of every call.
class AX_AnalModuleBase
{
public:
    // extension: the source-file extension AnalyzeClass reads (".h" ...).
    explicit AX_AnalModuleBase(const wxString& extension);
    virtual ~AX_AnalModuleBase();
    AX_AnalModuleBase(const AX_AnalModuleBase&) = delete;
    AX_AnalModuleBase& operator=(const AX_AnalModuleBase&) = delete;

    // Adds the classes of the file at path to diagram as one undoable
    // "Analyze code" command: every class shape first, then the lines; only
    // the new shapes are arranged, before the command is carried out. The
    // shell's import progress (see AX_ReverseShell) hears of every class;
    // when the user stops the import there, the result is false, the
    // diagram is left as it was and WasCancelled says so.
    bool ReverseFile(AX_Diagram& diagram, const wxString& path);
    // Updates shape from its source file, adding the steps to the builder's
    // command (which the caller submits). One builder serves every class of
    // a run. True, doing nothing, when the file does not exist; the path
    // looked for is then GetMissingPath.
    bool AnalyzeClass(AX_DiagramBuilder& builder, AX_ClassShape& shape);

    // The shape's source-file name, or its package's source folder, "/",
    // the shape's name and extension.
    static wxString GetSourcePath(const AX_ClassShape& shape, const wxString& extension);
    // "<EOF>" for the scanner's end token, else the token.
    static std::string GetTokenText(const std::string& token);
    // The ignored macro names of the "macros" setting: every piece ended by
    // a newline as it stands (a trailing CR dropped), the last piece trimmed
    // and only when not empty.
    static std::shared_ptr<const AX_IgnoredMacros> MakeIgnoredMacros(const wxString& setting);
    // The set of the current "macros" setting: one set for every file of a
    // run, built again only when the setting has changed.
    static std::shared_ptr<const AX_IgnoredMacros> CurrentIgnoredMacros();
    // Gives scanner the ignored names of the current setting.
    static void SetupScanner(AX_LexScan& scanner);

    const wxString& GetErrorText() const { return m_errorText; }
    int GetClassCount() const { return m_classCount; }
    int GetErrorLine() const { return m_errorLine; }
    bool WasCancelled() const { return m_cancelled; }
    // The source file the last AnalyzeClass looked for and did not find;
    // empty when it found one.
    const wxString& GetMissingPath() const { return m_missingPath; }
    const wxString& GetExtension() const { return m_extension; }
    // The classes the last call read and left out, as specialisations of a
    // class it kept ("Box<bool> (line 12)"): told, not silently merged.
    const std::vector<std::string>& GetLeftOut() const { return m_leftOut; }

    // Files larger than this are refused as unreadable.
    static constexpr long long MaxFileSize = 32ll * 1024 * 1024;

protected:
    using ClassUse = std::function<bool(const AN_ClassList&)>;
    // Scans and parses the file at path with the language's scanner and
    // parser and hands the classes to use; false with the error text set
    // when the file cannot be read or parsed.
    virtual bool ParseFile(const wxString& path, const ClassUse& use) = 0;
    bool ReadSource(AX_LexScan& scanner, const wxString& path);
    bool ParseFailed(AX_LexScan& scanner, const wxString& path);

    std::vector<std::string> m_leftOut;

private:
    bool BuildDiagram(AX_Diagram& diagram, const AN_ClassList& classes, const wxString& path);
    bool UpdateClass(AX_DiagramBuilder& builder, AX_ClassShape& shape, const AN_ClassList& classes);
    void Reset();

    int m_errorLine = 0;
    std::string m_errorToken;
    wxString m_errorText;
    int m_classCount = 0;
    bool m_cancelled = false;
    wxString m_missingPath;
    wxString m_extension;
};
