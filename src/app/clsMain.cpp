#include "app/clsMain.h"

#include <unistd.h>

#include <wx/artprov.h>
#include <wx/bitmap.h>
#include <wx/filename.h>
#include <wx/tooltip.h>

#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "app/clsScene.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "filters/clsFilterBase.h"
#include "preview/clsColoring.h"
#include "preview/clsCustomColor.h"
#include "timeline/clsDF3SeqGUI.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsArtProvider.h"
#include "widgets/clsFontProvider.h"
#include "widgets/clsSizeAdjuster.h"

ClassProvider_cls GCClassProvider;

const char* const Main_cls::kTitle = "Brantholm Quorvane v 0.776";

namespace {

// A missing icon gives an empty bitmap, without the toolkit's error box.
wxBitmap* LoadIcon(const char* path)
{
    if (!wxFileName::FileExists(path))
        return new wxBitmap();
    return new wxBitmap(path, wxBITMAP_TYPE_PNG);
}

} // namespace

TimeCtrl_cls* ClassProvider_cls::GetPCTimeCtrl() const
{
    return mpCMain != nullptr ? mpCMain->mpCTimeCtrl : nullptr;
}

FrameMain_cls* ClassProvider_cls::GetPCFrameMain() const
{
    return mpCMain != nullptr ? mpCMain->mpCFrameMain : nullptr;
}

Main_cls::Main_cls(bool build)
{
    if (!build)
        return;
    mbBuilt = true;
    GCClassProvider.mpCMain = this;
    mProcessId = static_cast<int>(getpid());
    Parameters_cls::mspVPInstancePrim = &mVpCParamInstancePrim;
    mpCBoxSize = new Parameters_cls(6, L"BoxSize");
    mpCBoxRotate = new Parameters_cls(4, L"BoxRotate");

    if (GpCArtProv == nullptr) {
        GpCArtProv = new MyArtProvider();
        wxArtProvider::Push(GpCArtProv);
    }
    FontProvider_cls::InitializeStatic();
    mpCBitmapColor = LoadIcon("ICONS/Color.png");
    mpCBitmapLight = LoadIcon("ICONS/LightSource.png");

    mpCTimeCtrl = new TimeCtrl_cls();
    const wxRect rect = SizeAdjuster_cls::GetCRectWindowFitting(wxRect(10, 10, 1280, 960));
    mpCFrameMain = new FrameMain_cls(wxString::FromUTF8(kTitle), this, rect.x, rect.y, rect.width, rect.height);
    mpCDF3SeqCtrl = mpCFrameMain->mpCDF3SeqCtrl;
    mpCScene = new Scene_cls(mpCFrameMain, mpCTimeCtrl);
    DrawingBlock_cls::mspCBoxSize = mpCBoxSize;
    DrawingBlock_cls::mspCRotate = mpCBoxRotate;
    DrawingBlock_cls::InitializeStaticMembers0();
    mpCTreeBoxRule = new TreeBoxRule_cls(mpCFrameMain);
    DrawingBlock_cls::InitializeStaticMembers(mpCFrameMain, mpCDF3SeqCtrl, nullptr, mpCTreeBoxRule);
    FilterBase_cls::mspCTreeBoxRuleLink = mpCTreeBoxRule;

    mCToolTip.SetItem("ToolTip=", "1");
    mCFPathEdit.SetMNumEditor(mpCFrameMain);
    CreateCustomColor(mpCFrameMain);
    wxToolTip::SetDelay(400);
    if (mpCDF3SeqCtrl != nullptr && mpCDF3SeqCtrl->mpCDF3SeqGUI != nullptr) {
        mpCDF3SeqCtrl->mpCDF3SeqGUI->ShowItem("[Cam XYZ]", true);
        mpCDF3SeqCtrl->mpCDF3SeqGUI->ShowItem("[Anc XYZ]", true);
    }
    UpdateParamInstancePrim();
    mbSnapshotLengthAnswered = false;
}

Main_cls::~Main_cls()
{
    DeleteCustomColor();
    if (!mbBuilt)
        return;
    DrawingBlock_cls::InitializeStaticMembers(nullptr, nullptr, nullptr, nullptr);
    DrawingBlock_cls::mspCBoxSize = nullptr;
    DrawingBlock_cls::mspCRotate = nullptr;
    if (FilterBase_cls::mspCTreeBoxRuleLink == mpCTreeBoxRule)
        FilterBase_cls::mspCTreeBoxRuleLink = nullptr;
    delete mpCTreeBoxRule;
    delete mpCBoxSize;
    delete mpCBoxRotate;
    delete mpCScene;
    delete mpCTimeCtrl;
    delete mpCBitmapColor;
    delete mpCBitmapLight;
    if (Parameters_cls::mspVPInstancePrim == &mVpCParamInstancePrim)
        Parameters_cls::mspVPInstancePrim = nullptr;
    if (GCClassProvider.mpCMain == this)
        GCClassProvider.mpCMain = nullptr;
}

void Main_cls::CreateCustomColor(wxWindow* frame)
{
    if (mpCCustomColor != nullptr)
        return;
    mpCCustomColor = new CustomColor_cls(frame, &GCColoring);
    GCColoring.SetCustomColorLink(mpCCustomColor);
}

void Main_cls::DeleteCustomColor()
{
    if (GCColoring.GetCustomColorLink() == mpCCustomColor)
        GCColoring.SetCustomColorLink(nullptr);
    delete mpCCustomColor;
    mpCCustomColor = nullptr;
}

void Main_cls::UpdateParamInstancePrim()
{
    mVpCParamInstancePrim.clear();
    if (mpCTimeCtrl != nullptr)
        mVpCParamInstancePrim.push_back(&mpCTimeCtrl->mCTimeRemap);
    // Camera paths, stereo, lights, hot spots and the slots' chains join
    // the registry as their owners arrive.
    if (mpCBoxSize != nullptr)
        mVpCParamInstancePrim.push_back(mpCBoxSize);
}

wxString Main_cls::Serialize()
{
    return mCToolTip.Serialize();
}

void Main_cls::ReadStrLine(const std::wstring& line)
{
    if (mCToolTip.ReadStrLine(line))
        SetToolTip(mCToolTip.mValue);
}

void Main_cls::SetToolTip(bool on)
{
    mCToolTip.mValue = on;
    wxToolTip::Enable(on);
}
