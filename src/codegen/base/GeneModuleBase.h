// AX_GeneModuleBase: what the C++, Java and C# generators share: output files, banners, comments, derived members.
#pragma once

#include "codegen/base/GeneClass.h"

#include <wx/string.h>

#include <ctime>
#include <string>
#include <vector>

class AX_ConfigHandler;
class AX_ReplaceBatch;
class AX_SourceData;

// The message shown when a class cannot be generated.
extern const char AX_GenerationFailedMessage[];

// A member that a relationship line gives a class.
struct AX_GeneRelationMember
{
    std::string type;     // the element type name
    std::string name;     // "m_" + role, or "m_the" + type (+ "List")
    long count = 1;       // AX_GeneMany for "*"; 0 for an unknown bound
    int visibility = 3;   // AX_Visibility, never 0
    bool byValue = false; // a composition owned by this class
};
inline constexpr long AX_GeneMany = -1;

// All texts built here are UTF-8 bytes with LF line ends.
class AX_GeneModuleBase
{
public:
    // config gives the source folder, the user and company names and the
    // body extension; it must outlive the generator.
    explicit AX_GeneModuleBase(const AX_ConfigHandler& config);
    virtual ~AX_GeneModuleBase();

    void SetIndent(int width);
    // Full or minimum markers, set before each class.
    void SetFullMarkers(bool full) { m_fullMarkers = full; }
    // The time written into banners; 0 (the default) is the current time.
    void SetGenerationTime(std::time_t when) { m_time = when; }
    // With a batch, the files go into it and replace their targets when it
    // commits (a write then only says the new content is ready); without
    // (null, the default) each file is replaced when written. The batch must
    // outlive its use here.
    void SetBatch(AX_ReplaceBatch* batch) { m_batch = batch; }

    // Inserts prefix after every line feed the text had (not before the first line).
    virtual void PrefixLines(std::string& text, const std::string& prefix) const;
    virtual std::string GetAttributeType(const wxString& type) const;
    virtual std::string GetReturnType(const wxString& type) const;

    // Why the last write failed; empty after a success.
    const wxString& GetErrorText() const { return m_errorText; }
    // The failure message with the reason after it.
    wxString GetFailureMessage() const;

    // The output path of a class's file with the given extension (".h" ...).
    // False, with the reason in the error text, for a class or location that
    // would put the file outside its source folder (a class name with a path
    // separator, ":", white space or another character no file name takes,
    // when the file is named after the class; a ".." location component) or
    // a drive-letter source file.
    bool MakeOutputPath(const AX_GeneClass& cls, const wxString& extension, wxString& path);

    // The members that the class's association, aggregation and composition
    // lines give it, in line order; visibility 0 asks for every visibility.
    std::vector<AX_GeneRelationMember> GetRelationMembers(const AX_GeneClass& cls, int visibility) const;
    // The names of the other ends of the class's lines of the given kinds
    // (first to last kind, inclusive), in line order; with unique, each once.
    static std::vector<std::string> GetLineTargets(const AX_GeneClass& cls, int firstKind, int lastKind, bool unique);
    // How the class head names the base a line leads to: its base text, or
    // else the name of its to end.
    static std::string GetBaseReference(const AX_GeneRelation& line);
    // The class's constructors (or destructors) in list order; when it
    // declares none and is no interface, the one parsed from addedText
    // (nothing for an empty text).
    static std::vector<AX_Operation> GetStructors(const AX_GeneClass& cls, bool destructors, const wxString& addedText);
    // The name a constructor of the class takes: its name without the type
    // parameters a generic class's name carries ("Box" for "Box<T>").
    static wxString GetStructorName(const AX_GeneClass& cls);

protected:
    // The arguments joined with ", ", each as type, blank and name, with
    // " = " and its default value when asked; with numberUnnamed an argument
    // without a name is called "_n" and its position (see DeclareArgument).
    std::string GetArgumentList(const AX_Operation& operation, bool withDefaults, bool numberUnnamed) const;
    // The banner of a file whose path is given.
    std::string GetBanner(const wxString& path) const;
    // The content of a file's first block: the old one, or for a new file the
    // history comment (full markers) or nothing.
    std::string GetFirstBlock(const AX_SourceData& store, const char* name, bool existed,
                              const std::string& description) const;
    // The class comment section; writeEmptyDescription also writes the
    // description lines of an empty documentation.
    std::string GetClassComment(const AX_GeneClass& cls, const AX_SourceData& store, bool writeEmptyDescription) const;
    // A plain block with its markers.
    static std::string GetPlainBlock(const std::string& name, const std::string& content);
    static std::string GetShortRule();

    // Reads the old file at path into store when a regular file is there, or
    // the content this run's batch holds for path; read is the store's
    // reader for the file kind and marker mode. A file without any marker is
    // first copied to "<path>.bak". False, with the error text, when
    // anything fails.
    template <typename Store, typename Reader>
    bool ReadOldFile(const wxString& path, Store& store, Reader read, bool& existed)
    {
        const wxString waiting = PendingFile(path);
        existed = !waiting.empty() || FileExists(path);
        if (existed && !(store.*read)(waiting.empty() ? path : waiting))
            return SetError("The user blocks of " + path + " cannot be kept: " + store.GetErrorText());
        // What this run wrote is no hand-written file.
        return !existed || !waiting.empty() || store.HadMarkers() || KeepBackup(path);
    }
    // Replaces the file at path with text atomically: on any failure the old
    // file stays whole. Creates the missing folders first.
    bool WriteFile(const wxString& path, const std::string& text);
    bool SetError(const wxString& text);

    int m_indentWidth = 3;
    std::string m_indent;
    bool m_fullMarkers = true;
    const AX_ConfigHandler& m_config;

private:
    // Type and name as a declaration: "int x"; a function pointer's name
    // goes into its declarator ("int(*fn)(int)"), and a type whose
    // declarator holds a name already ("int(*fn)(int)" as read behind a
    // "::") is written alone. Brackets inside type arguments declare nothing.
    // A variadic parameter (type "...") is written as "..." alone.
    static std::string DeclareArgument(const std::string& type, const std::string& name);
    // The end's element name; "__noName" for an end without one.
    static std::string EndName(const AX_GeneLineEnd& end);
    static bool FileExists(const wxString& path);
    // The file holding the batch's waiting content of path; empty when none.
    wxString PendingFile(const wxString& path) const;
    bool KeepBackup(const wxString& path);
    std::string FormatTime(bool withClock) const;

    std::time_t m_time = 0;
    AX_ReplaceBatch* m_batch = nullptr;
    wxString m_errorText;
};

// A wx text as UTF-8 bytes.
std::string AX_Utf8(const wxString& text);
