// AX_MetafileDC: a device context that records what is drawn on it as a metafile, or only measures it.
#pragma once

#include <wx/dc.h>
#include <wx/string.h>

#include <string>

class AX_MetafileRecorder;

// Without a recorder the dc only keeps the bounding box (and measures texts
// for the shapes' layout). The recorder is not owned and must outlive the dc.
class AX_MetafileDC : public wxDC
{
public:
    // size: what the dc reports as its size (pixels).
    explicit AX_MetafileDC(AX_MetafileRecorder* recorder, const wxSize& size = wxSize(32767, 32767));
    AX_MetafileDC(const AX_MetafileDC&) = delete;
    AX_MetafileDC& operator=(const AX_MetafileDC&) = delete;

    // The recorded file of a picture from (0, 0) to size; false without a
    // recorder or when the recorder fails.
    bool Finish(const wxSize& size, std::string& bytes);

    // Why a picture from (0, 0) to the far corner of what was drawn would
    // show nothing, for the user: no figure or text was drawn, or all of it
    // lies left of or above the origin. Empty when the picture shows something.
    wxString NothingToShow() const;

private:
    AX_MetafileRecorder* m_recorder;
};
