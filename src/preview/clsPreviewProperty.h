// The preview settings.
//
// Only the part the volume frames use is declared here: whether a slot's
// data filters apply to its voxels.
#pragma once

#include "base/clsConfItem.h"

class DF3SeqCtrl_cls;
class wxWindow;

class PreviewProperty_cls {
public:
    PreviewProperty_cls(wxWindow* parent, DF3SeqCtrl_cls* ctrl);
    ~PreviewProperty_cls();
    PreviewProperty_cls(const PreviewProperty_cls&) = delete;
    PreviewProperty_cls& operator=(const PreviewProperty_cls&) = delete;

    bool IsUse3DTexture() const { return mbUse3DTexture; }
    unsigned int GetTextureType() const { return mCTextureType.mValue; }
    unsigned int GetHiding() const { return mCHiding.mValue; }
    float GetLuminanceFactor() const { return mCLuminanceFactor.mValue; }
    ConfItemUINT_cls mCTextureType{"PreviewTextureType=", "0"};
    ConfItemUINT_cls mCHiding{"PreviewHiding=", "0"};
    ConfItemFLOAT_cls mCLuminanceFactor{"PreviewLuminanceFactor=", "1"};
    bool mbUse3DTexture = false;

    // True when the slot's filter chain has at least one processing step.
    bool IsFilterProcessRequired(unsigned int slot) const;

    static PreviewProperty_cls* mspCThis;

private:
    wxWindow* mpParent;
    DF3SeqCtrl_cls* mpCtrl;
};
