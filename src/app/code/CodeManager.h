// AX_CodeManager: the one entry point of code generation and code analysis, with the language table.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <memory>

class AX_AnalModuleBase;
class AX_Diagram;
class AX_GeneModuleCpp;
class AX_GeneModuleCSharp;
class AX_GeneModuleJava;
class AX_ReplaceBatch;

// Language codes: 0 the default ("geneLang"), 1 C++, 2 Java, 3 C#, 4 plain C.
using AX_LanguageCode = uint8_t;

// Each operation reports its outcome itself, in the main frame's status line
// and in a box; the result is for the caller's control flow only.
class AX_CodeManager
{
public:
    AX_CodeManager();
    virtual ~AX_CodeManager();
    AX_CodeManager(const AX_CodeManager&) = delete;
    AX_CodeManager& operator=(const AX_CodeManager&) = delete;

    // Writes the files of the selected class shapes; a class whose language
    // is 0 takes defaultLanguage. The files of one run replace their old
    // ones together at the end, and only when every class was written.
    // A failure's box names its cause (the class, the file) after the
    // general text.
    virtual bool GenerateCode(AX_Diagram& diagram, int32_t defaultLanguage);
    // Adds the classes of the file at path to diagram (language 1 to 4).
    virtual bool ReverseEngineer(AX_Diagram& diagram, const wxString& path, int32_t language);
    // Updates the selected class shapes from their source files as one
    // undoable "Analyze code" command.
    virtual bool AnalyzeCode(AX_Diagram& diagram, int32_t defaultLanguage);

    // ".h", ".java", ".cs" or empty; 0 stands for the "geneLang" setting.
    static wxString GetFileExtension(int32_t language);
    // "C++", "Java", "C#", "C" or "NONE".
    static wxString GetLanguageName(int32_t language);

private:
    // Gives every generator the batch (null: none) and the indent width 3.
    void SetBatch(AX_ReplaceBatch* batch);
    // Writes the classes into the batch; false at the first failure, whose
    // box text is then in failure.
    bool GenerateClasses(AX_Diagram& diagram, int32_t defaultLanguage, int& count, wxString& failure);
    // The module of a language 1 to 4; null (after the unknown-language box) otherwise.
    AX_AnalModuleBase* GetModule(int32_t language) const;

    std::unique_ptr<AX_GeneModuleCpp> m_cpp;
    std::unique_ptr<AX_GeneModuleJava> m_java;
    std::unique_ptr<AX_GeneModuleCSharp> m_csharp;
    std::unique_ptr<AX_AnalModuleBase> m_analCpp;
    std::unique_ptr<AX_AnalModuleBase> m_analJava;
    std::unique_ptr<AX_AnalModuleBase> m_analCSharp;
    std::unique_ptr<AX_AnalModuleBase> m_analLegacyC;
};

// The one code manager of the run, made at its first use.
AX_CodeManager& AX_GetCodeManager();
