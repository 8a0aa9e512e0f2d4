// AX_SettingsStore: the settings file, written through the atomic-replace routine.
#include "model/settings/SettingsStore.h"

#include "model/support/AtomicFile.h"

#include <wx/mstream.h>
#include <wx/stream.h>

#include <cstdio>
#include <wx/strconv.h>

AX_SettingsStore::AX_SettingsStore(const wxString& appName, const wxString& vendorName, const wxString& localFile)
    : wxFileConfig(appName, vendorName, localFile, wxString(), wxCONFIG_USE_LOCAL_FILE), m_path(localFile)
{
    // The base would write on its own when destroyed, around the routine.
    DisableAutoSave();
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
