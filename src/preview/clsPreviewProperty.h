// The preview settings: how the volume data become textures and how the
// views draw them (3D or 2D textures, slice method and count, texture format,
// blending, texture filter, hiding of slots, emboss shading and its factors).
//
// There is one set in the program. Texture building, slice drawing, memory
// accounting, the data slots, the colour maps and several POV-Ray writers read
// the values directly; the "Preview Property" dialog edits them.
#pragma once

#include <string>

#include <wx/string.h>

#include "base/clsConfItem.h"
#include "base/clsConfItemList.h"
#include "widgets/clsDialogControl.h"

class DF3SeqCtrl_cls;
class PreviewPropertyGUI_cls;
class wxWindow;

class PreviewProperty_cls : public DialogControl_cls {
public:
    // Texture formats ("PreviewTextureType=").
    enum { TEXTURE_ALPHA = 0, TEXTURE_LUMINANCE_ALPHA = 1, TEXTURE_RGBA = 2 };
    // Number of entries of the layer-count table.
    static constexpr unsigned int kQualityNum = 13;
    // The number of data slots (the slot controller checks that its own
    // count agrees).
    static constexpr int kSlotCount = 4;

    // Builds the settings and the dialog (at once, at the saved rectangle).
    PreviewProperty_cls(wxWindow* parent, DF3SeqCtrl_cls* ctrl);
    ~PreviewProperty_cls() override;

    // Creates the dialog again when there is none.
    void InitGUI(wxWindow* parent) override;
    // Both forms of the dialog reload their controls (when it exists).
    void UpdateItems(bool force) override;

    // Registers the 13 settings again with their defaults.
    void SetToDefault();
    // The 13 setting lines, in table order.
    wxString SerializeConf();
    // Offers the line to every setting.
    bool ReadStrLine(const std::wstring& line);

    // Switches 3D textures on for GL versions above 1.1; never off.
    void Set3DTextureCondition(int major, int minor);

    // --- What the texture code and the drawing read.
    bool IsUse3DTexture() const { return mbUse3DTexture; }
    // 0 axis-aligned lattice, 1 slices normal to the camera.
    unsigned int GetPreviewType3D() const { return mCPreviewType3D.mValue; }
    // Number of camera-normal slices.
    int GetNQuality() const;
    // One of TEXTURE_ALPHA, TEXTURE_LUMINANCE_ALPHA, TEXTURE_RGBA.
    unsigned int GetTextureType() const { return mCTextureType.mValue; }
    // Blend function of the slices: 0 alpha blend, 1 add.
    unsigned int GetPreviewType() const { return mCPreviewType.mValue; }
    // 0 mutual hide, 1 no hide, 2 inverse hide.
    unsigned int GetHiding() const { return mCHiding.mValue; }
    float GetAbsorption() const { return mCAbsorption.mValue; }
    float GetAbsorptionComplement() const { return mCAbsorptionComplement.mValue; }
    float GetLuminanceFactor() const { return mCLuminanceFactor.mValue; }
    // 1: the emboss shading pass is drawn.
    unsigned int GetShading() const { return mCShading.mValue; }
    unsigned int GetShadingCoord() const { return mCShadingCoord.mValue; }
    // 1 "weak at dense": the darken flag of the POV-Ray colour maps.
    unsigned int GetShadingPattern() const { return mCShadingPattern.mValue; }
    float GetShadeOffset() const { return mCShadeOffset.mValue; }
    // GL_LINEAR or GL_NEAREST.
    int GetGLTexFilter() const;

    // True when the slot's filter chain has at least one processing step
    // (defined with the data frames, in volume/clsDF3.cpp).
    bool IsFilterProcessRequired(unsigned int slot) const;
    // The slot's total level mapping of x (identity without the settings
    // instance or for a slot out of range).
    static double GetLevelMapping(double x, int slot);
    // The same for the active slot, in the form of a plotted function.
    static double GetLevelMapping(double x, void* unused);

    DF3SeqCtrl_cls* GetPDF3SeqCtrl() const { return mpCtrl; }
    wxWindow* GetPParent() const { return mpParent; }

    static PreviewProperty_cls* mspCThis;
    // The layer counts by "PreviewNormalQuality=".
    static const int msQuality[kQualityNum];

    // Set by the main window before it opens the dialog: the GL
    // implementation offers the blend-equation extension.
    bool mbBlendEquationEXT = false;
    // The dialog; cleared by the dialog when it goes.
    PreviewPropertyGUI_cls* mpCGUI = nullptr;

    ConfItemList_cls mCConfItemList;
    ConfItemUINT_cls mCPreviewType3D;
    ConfItemUINT_cls mCNormalQuality;
    ConfItemUINT_cls mCTextureType;
    ConfItemUINT_cls mCPreviewType;
    ConfItemUINT_cls mCHiding;
    ConfItemFLOAT_cls mCAbsorption;
    ConfItemFLOAT_cls mCAbsorptionComplement;
    ConfItemFLOAT_cls mCLuminanceFactor;
    ConfItemUINT_cls mCShading;
    ConfItemUINT_cls mCShadingCoord;
    ConfItemUINT_cls mCShadingPattern;
    ConfItemFLOAT_cls mCShadeOffset;
    ConfItemUINT_cls mCTexFilter;
    // Not saved: follows the GL version at start, then the dialog's box.
    bool mbUse3DTexture = false;

private:
    wxWindow* mpParent;
    DF3SeqCtrl_cls* mpCtrl;
};
