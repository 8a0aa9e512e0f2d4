// AX_SettingsStore: the settings file, written through the atomic-replace routine.
#pragma once

#include <wx/fileconf.h>

// A wxFileConfig on one local file whose changes reach the file only through
// AX_ReplaceFile: the file is replaced whole (its links, mode and owner
// kept), never left half-written. Flush writes only after a change;
// destruction flushes what is left. Damaged lines are skipped and logged as
// errors (wxLogError), never asserted on.
class AX_SettingsStore : public wxFileConfig
{
public:
    AX_SettingsStore(const wxString& appName, const wxString& vendorName, const wxString& localFile);
    ~AX_SettingsStore() override;

    // False, with the file as it was, when it cannot be replaced.
    bool Flush(bool currentOnly = false) override;

    bool RenameEntry(const wxString& oldName, const wxString& newName) override;
    bool RenameGroup(const wxString& oldName, const wxString& newName) override;
    bool DeleteEntry(const wxString& key, bool deleteGroupIfEmpty = true) override;
    bool DeleteGroup(const wxString& key) override;
    // Forgets every entry and removes the file.
    bool DeleteAll() override;

protected:
    bool DoWriteString(const wxString& key, const wxString& value) override;
    bool DoWriteLong(const wxString& key, long value) override;
#if wxUSE_BASE64
    bool DoWriteBinary(const wxString& key, const wxMemoryBuffer& buffer) override;
#endif

private:
    // Notes a change when done is true and hands done back.
    bool Changed(bool done);

    wxString m_path;
    bool m_changed = false;
};
