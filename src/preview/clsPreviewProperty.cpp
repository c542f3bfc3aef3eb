/*
 * Holds the preview settings as items in one list, each registered with its file key and default
 * text, so that saving and reading a file run through the list while other code takes the values
 * directly. The constructor fills the list before it builds the dialog, whose controls point into
 * these values. A static pointer to the instance lets the level mapping be called as a plain
 * function, and the mapping itself comes through a function pointer that may be unset.
 */
#include "preview/clsPreviewProperty.h"

#include <GL/gl.h>

#include "preview/clsPreviewPropertyGUI.h"
#include "preview/clsPreviewSeam.h"

PreviewProperty_cls* PreviewProperty_cls::mspCThis = nullptr;

const int PreviewProperty_cls::msQuality[kQualityNum] = {32,  48,  64,  96,   128,  192, 256,
                                                         384, 512, 768, 1024, 1536, 2048};

PreviewProperty_cls::PreviewProperty_cls(wxWindow* parent, DF3SeqCtrl_cls* ctrl) : mpParent(parent), mpCtrl(ctrl)
{
    mspCThis = this;
    SetToDefault();
    InitGUI(parent);
}

PreviewProperty_cls::~PreviewProperty_cls()
{
    // The dialog refers to these settings; it goes first.
    delete mpCGUI;
    mpCGUI = nullptr;
    mpCDialog = nullptr;
    // Cleared only when it still points here, so destroying an older instance does not cut off a
    // newer one.
    if (mspCThis == this)
        mspCThis = nullptr;
}

void PreviewProperty_cls::InitGUI(wxWindow* parent)
{
    if (mpCGUI != nullptr)
        return;
    mpCGUI = new PreviewPropertyGUI_cls(this, parent, mPosition, mSize);
    SetPDialog(mpCGUI);
}

void PreviewProperty_cls::UpdateItems(bool force)
{
    if (mpCGUI != nullptr)
        mpCGUI->UpdateForms(force);
}

void PreviewProperty_cls::SetToDefault()
{
    // Without the clearing, a repeated call would list each setting a second time.
    mCConfItemList.Clear();
    mCConfItemList.mbSetDefault = true;
    mCConfItemList.Add(&mCPreviewType3D, wxT("PreviewType3D="), wxT("1"));
    mCConfItemList.Add(&mCNormalQuality, wxT("PreviewNormalQuality="), wxT("4"));
    mCConfItemList.Add(&mCTextureType, wxT("PreviewTextureType="), wxT("0"));
    mCConfItemList.Add(&mCPreviewType, wxT("PreviewType="), wxT("0"));
    mCConfItemList.Add(&mCHiding, wxT("PreviewHiding="), wxT("0"));
    mCConfItemList.Add(&mCAbsorption, wxT("PreviewAbsorption="), wxT("0"));
    mCConfItemList.Add(&mCAbsorptionComplement, wxT("PreviewAbsorptionComplement="), wxT("0"));
    mCConfItemList.Add(&mCLuminanceFactor, wxT("PreviewLuminanceFactor="), wxT("1"));
    mCConfItemList.Add(&mCShading, wxT("PreviewShading="), wxT("0"));
    mCConfItemList.Add(&mCShadingCoord, wxT("PreviewShadingCoord="), wxT("0"));
    mCConfItemList.Add(&mCShadingPattern, wxT("PreviewShadingPattern="), wxT("0"));
    mCConfItemList.Add(&mCShadeOffset, wxT("PreviewShadeOffset="), wxT("0.001"));
    mCConfItemList.Add(&mCTexFilter, wxT("PreviewTexFilter="), wxT("1"));
    // A file's choices keep to what the dialog's lists offer; a value past
    // them is held at the nearest entry and listed with the file's refused
    // lines (a texture type no list offers uploads nothing, for one).
    mCPreviewType3D.SetReadRange(0, 1);
    mCNormalQuality.SetReadRange(0, kQualityNum - 1);
    mCTextureType.SetReadRange(0, 2);
    mCPreviewType.SetReadRange(0, 1);
    mCHiding.SetReadRange(0, 2);
    mCShading.SetReadRange(0, 1);
    mCShadingCoord.SetReadRange(0, 1);
    mCShadingPattern.SetReadRange(0, 1);
    mCTexFilter.SetReadRange(0, 1);
}

wxString PreviewProperty_cls::SerializeConf()
{
    return mCConfItemList.SerializeAll();
}

bool PreviewProperty_cls::ReadStrLine(const std::wstring& line)
{
    return mCConfItemList.ReadStrLineAll(line);
}

void PreviewProperty_cls::Set3DTextureCondition(int major, int minor)
{
    // 1.2 and 2.0 switch it on; 1.1 leaves the flag as it was.
    if (major > 1 || (major == 1 && minor > 1))
        mbUse3DTexture = true;
}

int PreviewProperty_cls::GetNQuality() const
{
    // The read range covers values from a file; this guards the table against any other. Index 4
    // gives 128 layers, and 20 is held at 12, which gives 2048.
    const unsigned int index = mCNormalQuality.mValue < kQualityNum ? mCNormalQuality.mValue : kQualityNum - 1;
    return msQuality[index];
}

int PreviewProperty_cls::GetGLTexFilter() const
{
    return mCTexFilter.mValue == 1 ? GL_LINEAR : GL_NEAREST;
}

double PreviewProperty_cls::GetLevelMapping(double x, int slot)
{
    // Negative slots are turned away here because the mapping function takes -1 as the active
    // slot, which is what the other overload passes. Without a mapping function or a slot
    // controller x comes back unchanged.
    if (PreviewSeam_cls::mspFnTotalLevelMapping == nullptr || mspCThis == nullptr || mspCThis->mpCtrl == nullptr ||
        slot < 0 || slot >= kSlotCount)
        return x;
    return PreviewSeam_cls::mspFnTotalLevelMapping(mspCThis->mpCtrl, slot, x);
}

// The unused pointer gives this overload the signature the dialog's graph plots, and also tells it
// apart from the slot version.
double PreviewProperty_cls::GetLevelMapping(double x, void* /*unused*/)
{
    if (PreviewSeam_cls::mspFnTotalLevelMapping == nullptr || mspCThis == nullptr || mspCThis->mpCtrl == nullptr)
        return x;
    return PreviewSeam_cls::mspFnTotalLevelMapping(mspCThis->mpCtrl, -1, x);
}
