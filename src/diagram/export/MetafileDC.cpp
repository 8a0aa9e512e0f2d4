// AX_MetafileDC: a device context that records what is drawn on it as a metafile, or only measures it.
#include "diagram/export/MetafileDC.h"

#include "diagram/export/MetafileDCImpl.h"
#include "diagram/export/MetafileRecorder.h"

AX_MetafileDC::AX_MetafileDC(AX_MetafileRecorder* recorder, const wxSize& size)
    : wxDC(new AX_MetafileDCImpl(this, recorder, size)), m_recorder(recorder)
{}

bool AX_MetafileDC::Finish(const wxSize& size, std::string& bytes)
{
    return m_recorder && m_recorder->Finish(size, bytes);
}

wxString AX_MetafileDC::NothingToShow() const
{
    // Metafile readers refuse a picture without figures; a bitmap of it is blank.
    if (!static_cast<const AX_MetafileDCImpl*>(GetImpl())->DrewFigure())
        return "Nothing to export: the diagram draws nothing.";
    if (MaxX() <= 0 || MaxY() <= 0)
        return "Nothing to export: the drawing lies left of or above the diagram's origin.";
    return wxString();
}
