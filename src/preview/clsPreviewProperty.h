// The preview settings.
//
// Only the part the volume frames use is declared here: whether a slot's
// data filters apply to its voxels.
#pragma once

class DF3SeqCtrl_cls;
class wxWindow;

class PreviewProperty_cls {
public:
    PreviewProperty_cls(wxWindow* parent, DF3SeqCtrl_cls* ctrl);
    ~PreviewProperty_cls();
    PreviewProperty_cls(const PreviewProperty_cls&) = delete;
    PreviewProperty_cls& operator=(const PreviewProperty_cls&) = delete;

    // True when the slot's filter chain has at least one processing step.
    bool IsFilterProcessRequired(unsigned int slot) const;

    static PreviewProperty_cls* mspCThis;

private:
    wxWindow* mpParent;
    DF3SeqCtrl_cls* mpCtrl;
};
