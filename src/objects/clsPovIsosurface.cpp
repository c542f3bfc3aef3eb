#include "objects/clsPovIsosurface.h"

#include <wx/intl.h>

#include "base/clsAtomicFile.h"
#include "base/clsMsgBox.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterPanels.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

ConfItemBOOL_cls PovIsosurface_cls::msCbOffset05(wxT("PovIsosurfaceOffsetAtExport="), wxT("1"));
ConfItemBOOL_cls PovIsosurface_cls::msCbExportNormal(wxT("PovIsosurfaceExportNormal="), wxT("1"));

PovIsosurfaceData_cls::PovIsosurfaceData_cls(FilterCtrl_cls* chain, bool acquire) : FilterWithParameterData_cls(chain)
{
    ReDefineList();
    if (acquire)
        mIndex = Pool().TakeEntry(GetSlotIndex());
}

FilterParameterPool_cls& PovIsosurfaceData_cls::Pool()
{
    static FilterParameterPool_cls pool(2, L"Isosurface", {0.5, 1.0});
    return pool;
}

Parameters_cls* PovIsosurfaceData_cls::GetPParamActive()
{
    return Pool().GetEntry(GetSlotIndex(), mIndex);
}

int PovIsosurfaceData_cls::MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain)
{
    return chain->AddToList(index, new PovIsosurface_cls(chain, this));
}

PovIsosurface_cls::PovIsosurface_cls(FilterCtrl_cls* chain, const PovIsosurfaceData_cls* source)
    : FilterWithParameter_cls(chain)
{
    auto* own = new PovIsosurfaceData_cls(chain, source == nullptr);
    // A copy shares the source's pool entry.
    if (source != nullptr)
        *own = *source;
    SetPData(own);
    ConstructorCommon(chain, _("Isosurface"), kFilterIsosurface);
    mpCFilterGUI = new PovIsosurfaceGUI_cls(this);
}

void PovIsosurface_cls::AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index)
{
    MultiNumericalInputsPanel_cls* form = mpCFilterGUI->InitializeMNumPanel(panels);
    form->FinishSetting(column, true, index == static_cast<unsigned int>(-1) ? -1 : static_cast<int>(index));
    mpCFilterGUI->SetHookCommonSettings(form, nullptr);
    ConnectParameterToTL();
}

wxString PovIsosurface_cls::SerializeConf()
{
    return GetPData()->SerializeConf(kFilterIsosurface);
}

wxString PovIsosurface_cls::GetExportPath(const wxString& path, bool addId) const
{
    if (!addId)
        return path;
    const size_t slash = path.find_last_of(wxT("/"));
    const size_t dot = path.find_last_of(wxT("."));
    if (dot == wxString::npos || (slash != wxString::npos && dot < slash))
        return path + mStrIdString;
    return path.substr(0, dot) + mStrIdString + path.substr(dot);
}

bool PovIsosurface_cls::ExportIsosurface(const wxString& path, bool addId)
{
    const size_t dot = path.find_last_of(wxT("."));
    const wxString ext = dot == wxString::npos ? wxString() : path.substr(dot);
    if (ext == wxT(".pov") || ext == wxT(".POV"))
        return ExportMesh2Pov(path, addId);
    if (ext == wxT(".obj") || ext == wxT(".OBJ"))
        return ExportWavefrontOBJ(path, addId);
    return false;
}

bool PovIsosurface_cls::ExportMesh2Pov(const wxString& path, bool addId)
{
    wxString text;
    IsoMeshText_cls::AppendPovMesh2(&text, mCMesh, mStrIdString, wxT("0"), msCbExportNormal.mValue);
    return WriteText(GetExportPath(path, addId), text);
}

bool PovIsosurface_cls::ExportWavefrontOBJ(const wxString& path, bool addId)
{
    wxString text;
    IsoMeshText_cls::AppendWavefrontObj(&text, mCMesh, msCbOffset05.mValue, msCbExportNormal.mValue);
    return WriteText(GetExportPath(path, addId), text);
}

bool PovIsosurface_cls::WriteText(const wxString& path, const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    wxString error;
    if (AtomicFile_cls::Replace(path, bytes.data(), bytes.length(), error))
        return true;
    // A mesh that silently never arrived would look like a finished export.
    MsgBox(nullptr, path + wxT("\n") + error, wxString(_("Write Error")));
    return false;
}
