// AX_SettingsStore: the settings file, written through the atomic-replace routine.
#include "model/settings/SettingsStore.h"

#include "model/support/AtomicFile.h"
#include "model/support/FileHelpers.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/strconv.h>
#include <wx/stream.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{

// The text of the settings file as the base may parse it. A line with an
// empty key ("=x" in a damaged file) would stop the base's parser with an
// assertion: it is skipped and logged as the parser logs the damaged lines it
// skips itself. A missing file is an empty store.
std::unique_ptr<wxInputStream> ParsableText(const wxString& path)
{
    std::string bytes;
    if (!AX_ReadFileBytes(path, bytes) && wxFileName::Exists(path))
        wxLogError("The settings file '%s' cannot be read.", path);
    wxMemoryOutputStream kept;
    size_t number = 0;
    for (size_t start = 0; start < bytes.size(); ++number)
    {
        const size_t newline = bytes.find('\n', start);
        const size_t end = newline == std::string::npos ? bytes.size() : newline + 1;
        const size_t first = bytes.find_first_not_of(" \t\r\f\v", start);
        if (first < end && bytes[first] == '=')
            wxLogError("file '%s', line %zu: key name expected.", path, number + 1);
        else
            kept.Write(bytes.data() + start, end - start);
        start = end;
    }
    // The stream copies what was kept; an empty one has nothing to copy.
    if (kept.GetSize() == 0)
        return std::make_unique<wxMemoryInputStream>("", 0);
    return std::make_unique<wxMemoryInputStream>(kept);
}

} // namespace

AX_SettingsStore::AX_SettingsStore(const wxString& appName, const wxString& vendorName, const wxString& localFile)
    : wxFileConfig(*ParsableText(localFile)), m_path(localFile)
{
    SetAppName(appName);
    SetVendorName(vendorName);
    // Read from the text above, the base has no file of its own and writes
    // nothing itself; this store writes through the routine.
    DisableAutoSave();
}

bool AX_SettingsStore::DeleteAll()
{
    wxFileConfig::DeleteAll();
    m_changed = false;
    // As the base does with a file of its own: the file goes with its entries.
    wxLogNull quiet;
    return !wxFileName::Exists(m_path) || wxRemoveFile(m_path);
}

AX_SettingsStore::~AX_SettingsStore()
{
    Flush();
}

bool AX_SettingsStore::Flush(bool)
{
    if (!m_changed)
        return true;
    wxMemoryOutputStream text;
    if (!Save(text, wxConvUTF8))
        return false;
    const wxStreamBuffer& buffer = *text.GetOutputStreamBuffer();
    const size_t size = text.GetSize();
    const bool replaced = AX_ReplaceFile(m_path, [&buffer, size](FILE* file) {
        return size == 0 || std::fwrite(buffer.GetBufferStart(), 1, size, file) == size;
    });
    // A failed write keeps the change pending, so a later flush tries again.
    m_changed = !replaced;
    return replaced;
}

bool AX_SettingsStore::Changed(bool done)
{
    m_changed = m_changed || done;
    return done;
}

bool AX_SettingsStore::RenameEntry(const wxString& oldName, const wxString& newName)
{
    return Changed(wxFileConfig::RenameEntry(oldName, newName));
}

bool AX_SettingsStore::RenameGroup(const wxString& oldName, const wxString& newName)
{
    return Changed(wxFileConfig::RenameGroup(oldName, newName));
}

bool AX_SettingsStore::DeleteEntry(const wxString& key, bool deleteGroupIfEmpty)
{
    return Changed(wxFileConfig::DeleteEntry(key, deleteGroupIfEmpty));
}

bool AX_SettingsStore::DeleteGroup(const wxString& key)
{
    return Changed(wxFileConfig::DeleteGroup(key));
}

bool AX_SettingsStore::DoWriteString(const wxString& key, const wxString& value)
{
    return Changed(wxFileConfig::DoWriteString(key, value));
}

bool AX_SettingsStore::DoWriteLong(const wxString& key, long value)
{
    return Changed(wxFileConfig::DoWriteLong(key, value));
}

#if wxUSE_BASE64
bool AX_SettingsStore::DoWriteBinary(const wxString& key, const wxMemoryBuffer& buffer)
{
    return Changed(wxFileConfig::DoWriteBinary(key, buffer));
}
#endif
