// An empty element repository in a temporary folder of its own, for the benchmarks that store elements.
#pragma once

#include "BenchFolder.h"

#include "model/repository/ElementRepository.h"

#include <wx/string.h>

#include <stdexcept>
#include <string>

class BenchRepositoryFiles
{
public:
    // Throws when the folder or the repository's files cannot be made.
    BenchRepositoryFiles() : m_base(wxString::FromUTF8(m_folder.Path() + "/model"))
    {
        if (!AX_ElementRepository::CreateFiles(m_base))
            throw std::runtime_error("cannot create the repository");
    }

    // The repository's base path (its files add ".inx" and ".rep").
    const wxString& Base() const { return m_base; }
    const std::string& Folder() const { return m_folder.Path(); }

private:
    BenchFolder m_folder;
    wxString m_base;
};
