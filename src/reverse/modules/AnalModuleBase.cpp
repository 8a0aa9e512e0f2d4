// AX_AnalModuleBase: reading, parsing and the two ways parsed classes reach a diagram.
#include "reverse/modules/AnalModuleBase.h"

#include "reverse/build/DiagramBuilder.h"
#include "reverse/shell/ImportProgress.h"
#include "reverse/shell/ReverseShell.h"

#include "diagram/command/DiagramCommand.h"
#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "model/scan/IgnoredMacros.h"
#include "model/scan/LexScan.h"
#include "model/settings/ConfigHandler.h"
#include "shapes/nodes/ClassShape.h"

#include <wx/filename.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace
{
// The path split on either separator: folder and name without extension.
void SplitSourcePath(const wxString& path, wxString& folder, wxString& name)
{
    // Both separators count, so "src/model\Box.h" gives folder "src/model" and name "Box". A dot
    // at position 0 is kept, so ".profile" stays whole.
    const size_t slash = path.find_last_of("/\\");
    folder = slash == wxString::npos ? wxString() : path.substr(0, slash);
    name = slash == wxString::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != wxString::npos && dot > 0)
        name.resize(dot);
}

// The first line names the path and the reason lines follow it; an empty reason leaves that line
// alone.
wxString CannotRead(const wxString& path, const wxString& why)
{
    return wxString::Format("Cannot read file %s\n", path) + why;
}

// The system's text for an error number, as a sentence of its own line.
wxString SystemReason(int error)
{
    // An errno of 0 adds no reason line, so the message is just the "Cannot read" line.
    return error == 0 ? wxString() : wxString(std::strerror(error)) + ".\n";
}

wxString NotRegularReason(mode_t mode)
{
    const char* kind = S_ISDIR(mode)                    ? "a folder"
                       : S_ISFIFO(mode)                 ? "a pipe"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                       : S_ISSOCK(mode)                 ? "a socket"
                                                        : "something else";
    return wxString::Format("It is %s, not a regular file.\n", kind);
}

// Why a text with a byte-order mark of UTF-16 or UTF-32 is not read (the
// parsers read UTF-8 and Latin-1); empty for any other text.
wxString EncodingReason(const std::string& text)
{
    // The marks are compared with explicit sizes, so their zero bytes count. A text shorter than a
    // mark never matches it.
    const auto startsWith = [&](const char* mark, size_t size) { return text.compare(0, size, mark, size) == 0; };
    // The four-byte marks are tested first because "\xFF\xFE\0\0" begins with the two-byte
    // "\xFF\xFE".
    if (startsWith("\xFF\xFE\0\0", 4) || startsWith("\0\0\xFE\xFF", 4))
        return "UTF-32 is not read; save it as UTF-8.\n";
    if (startsWith("\xFF\xFE", 2) || startsWith("\xFE\xFF", 2))
        return "UTF-16 is not read; save it as UTF-8.\n";
    return wxString();
}
} // namespace

AX_AnalModuleBase::AX_AnalModuleBase(const wxString& extension) : m_extension(extension) {}

AX_AnalModuleBase::~AX_AnalModuleBase() = default;

// Clears every per-call result; m_extension is the only member kept.
void AX_AnalModuleBase::Reset()
{
    m_errorLine = 0;
    m_errorToken.clear();
    m_errorText.clear();
    m_classCount = 0;
    m_cancelled = false;
    m_missingPath.clear();
    m_leftOut.clear();
}

std::shared_ptr<const AX_IgnoredMacros> AX_AnalModuleBase::MakeIgnoredMacros(const wxString& setting)
{
    auto macros = std::make_shared<AX_IgnoredMacros>();
    const std::string text(setting.utf8_str());
    size_t start = 0;
    // Each piece ended by '\n' is added untrimmed, blank lines included. "A\r\nB \nC " adds "A",
    // "B " and "C".
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start))
    {
        std::string piece = text.substr(start, end - start);
        if (!piece.empty() && piece.back() == '\r')
            piece.pop_back();
        macros->Add(piece);
        start = end + 1;
    }
    // The last piece is trimmed at both ends and added only when something other than blanks is
    // left; a text ending in a newline adds nothing more.
    const size_t first = text.find_first_not_of(" \t\r", start);
    if (first != std::string::npos)
        macros->Add(text.substr(first, text.find_last_not_of(" \t\r") - first + 1));
    return macros;
}

std::shared_ptr<const AX_IgnoredMacros> AX_AnalModuleBase::CurrentIgnoredMacros()
{
    // Built once per setting text and shared by every scanner until it changes.
    static wxString builtFrom;
    static std::shared_ptr<const AX_IgnoredMacros> macros;
    // Compared by setting text. Scanners set up earlier keep the set they were given through their
    // shared pointer.
    if (!macros || builtFrom != AX_TheConfigHandler.macros)
    {
        builtFrom = AX_TheConfigHandler.macros;
        macros = MakeIgnoredMacros(builtFrom);
    }
    return macros;
}

void AX_AnalModuleBase::SetupScanner(AX_LexScan& scanner)
{
    scanner.SetIgnoredMacros(CurrentIgnoredMacros());
}

std::string AX_AnalModuleBase::GetTokenText(const std::string& token)
{
    return token == AX_EndToken ? std::string("<EOF>") : token;
}

wxString AX_AnalModuleBase::GetSourcePath(const AX_ClassShape& shape, const wxString& extension)
{
    // A source file stored on the shape wins; otherwise the configured folder of the shape's
    // location is used.
    if (!shape.GetSourceFile().empty())
        return shape.GetSourceFile();
    return AX_TheConfigHandler.GetSourceFolder(shape.GetLocation()) + "/" + shape.GetElementName() + extension;
}

bool AX_AnalModuleBase::ReadSource(AX_LexScan& scanner, const wxString& path)
{
    // Only a regular file is read: a pipe without a writer or a device such
    // as /dev/zero would keep the read waiting or running for ever.
    struct stat info
    {};
    // stat comes first so a pipe or device is refused without being opened. errno is read right
    // after the call that failed.
    if (::stat(path.utf8_str(), &info) != 0)
        m_errorText = CannotRead(path, SystemReason(errno));
    else if (!S_ISREG(info.st_mode))
        m_errorText = CannotRead(path, NotRegularReason(info.st_mode));
    else if (info.st_size > MaxFileSize)
        m_errorText = CannotRead(path, "The file is larger than 32 MB.\n");
    else if (!scanner.ReadFile(path))
        m_errorText = CannotRead(path, SystemReason(errno));
    else if (const wxString encoding = EncodingReason(scanner.GetText()); !encoding.empty())
        m_errorText = CannotRead(path, encoding);
    else if (std::memchr(scanner.GetText().data(), 0, scanner.GetText().size()))
        m_errorText = CannotRead(path, "The file is not a text file.\n");
    return m_errorText.empty();
}

bool AX_AnalModuleBase::ParseFailed(AX_LexScan& scanner, const wxString& path)
{
    // The line and token are the scanner's at the failure; the end token shows as "<EOF>".
    m_errorLine = scanner.GetErrorLine();
    m_errorToken = GetTokenText(scanner.GetToken());
    m_errorText = wxString::Format("Error near line: %d, on token: %s\nFile: %s", m_errorLine,
                                   AX_TextFromBytes(m_errorToken), path);
    return false;
}

bool AX_AnalModuleBase::ReverseFile(AX_Diagram& diagram, const wxString& path)
{
    // Reset first, so the error, count and cancel flag describe this call only.
    Reset();
    return ParseFile(path, [&](const AN_ClassList& classes) { return BuildDiagram(diagram, classes, path); });
}

bool AX_AnalModuleBase::AnalyzeClass(AX_DiagramBuilder& builder, AX_ClassShape& shape)
{
    Reset();
    wxString folder, name;
    SplitSourcePath(GetSourcePath(shape, m_extension), folder, name);
    // The path is rebuilt with this module's extension: a shape recorded as "src/Box.cpp" is
    // looked for as "src/Box.h" by a ".h" module.
    const wxString path = (folder.empty() ? wxString() : folder + "/") + name + m_extension;
    if (!wxFileName::FileExists(path))
    {
        // A missing file is no error: true, nothing parsed, and the path is kept for
        // GetMissingPath.
        m_missingPath = path;
        return true;
    }
    return ParseFile(path, [&](const AN_ClassList& classes) {
        if (UpdateClass(builder, shape, classes))
            return true;
        m_errorText = wxString::Format("Class %s not found in %s\n", shape.GetElementName(), path);
        return false;
    });
}

bool AX_AnalModuleBase::BuildDiagram(AX_Diagram& diagram, const AN_ClassList& classes, const wxString& path)
{
    AX_DiagramDocument* document = diagram.GetDocument();
    // No document means false with no error text.
    if (!document)
        return false;
    // Nothing reaches the diagram before the command is submitted: a stop
    // before it leaves the diagram as it was.
    const std::unique_ptr<AX_ImportProgress> progress = AX_GetReverseShell().StartImportProgress(path);
    int done = 0;
    // A first total of three steps per class: 4 classes give 12. After the two loops done is 8;
    // with 5 new shapes the total is reset to 13.
    int total = 3 * static_cast<int>(classes.size());
    // The last step of all is followed by what cannot be stopped: the
    // progress hears so, and a stop it heard before still counts.
    const auto goOn = [&] {
        ++done;
        // done == total holds only on the step that reaches the total. For any non-empty class
        // list the loops stop at 2n of 3n, so Finishing is reached only while arranging.
        m_cancelled = progress && (!progress->Update(done, total) || (done == total && !progress->Finishing()));
        return !m_cancelled;
    };
    auto command = std::make_unique<AX_DiagramCommand>("Analyze code", document);
    AX_DiagramBuilder builder(diagram, *command);
    bool ok = true;
    // A class whose shape cannot be made ends this loop without cancelling. Relationships are
    // still made and the command still submitted, but the result is false.
    for (const auto& cls : classes)
        if (!(ok = builder.CreateClassShape(*cls) != nullptr) || !goOn())
            break;
    // Returning here drops the command unsubmitted.
    if (m_cancelled)
        return false;
    for (const auto& cls : classes)
    {
        builder.CreateRelationships(*cls);
        if (!goOn())
            return false;
    }
    // Read before arranging, from the builder's own count.
    m_classCount = builder.GetClassCount();
    // Only the shapes this import made are arranged; the shapes already in the diagram stay where
    // they are.
    oglShapeList added(builder.GetNewShapes().begin(), builder.GetNewShapes().end());
    total = done + static_cast<int>(added.size());
    if (!diagram.ArrangeNewShapes(added, goOn))
        return false;
    // An import that adds nothing leaves the undo history as it was.
    builder.Submit(std::move(command));
    return ok;
}

bool AX_AnalModuleBase::UpdateClass(AX_DiagramBuilder& builder, AX_ClassShape& shape, const AN_ClassList& classes)
{
    for (const auto& cls : classes)
    {
        // Only the first class whose name matches is used; later ones of the same name are
        // ignored.
        if (AX_TextFromBytes(cls->GetName()) != shape.GetElementName())
            continue;
        // The builder serves a whole run, so the count is the difference this update made.
        const int before = builder.GetClassCount();
        builder.UpdateClassShape(shape, *cls);
        builder.CreateRelationships(*cls);
        m_classCount = builder.GetClassCount() - before;
        return true;
    }
    return false;
}
