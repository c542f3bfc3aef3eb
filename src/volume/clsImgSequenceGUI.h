// The dialog of the image-sequence output ("Image Sequcnce Output"): view
// size, output size with its presets, initial number and file pattern,
// the Render/Abort button, the expected time and the progress gauge.
#pragma once

#include "volume/clsImgSizeTemplate.h"
#include "widgets/clsDialogEXKey.h"
#include "widgets/clsWidgetCommon.h"

class ImgSequence_cls;
class MultiNumericalInputsPanel_cls;
class wxButton;
class wxGauge;
class wxStaticText;

class ImgSequenceGUI_cls : public wxDialogEXKey, public ImgSizeTemplate_cls, public WidgetCommon_cls {
public:
    static constexpr int ID_RENDER = 6562;
    static constexpr int ID_REFERENCE = 6563;
    static constexpr int ID_CLOSE = 5101;
    // What the output size fields take when typed ("Custom").
    static constexpr int kOutputSizeMax = 2048;

    ImgSequenceGUI_cls(ImgSequence_cls* owner, wxWindow* parent, const wxPoint& pos, const wxSize& size);
    ~ImgSequenceGUI_cls() override;

    void SetMNumImgSeqParam(wxBoxSizer* sizer);
    void OnButtonRender(wxCommandEvent& event);
    void OnButtonReference(wxCommandEvent& event);
    void OnButtonClose(wxCommandEvent& event);
    void OutputFinish();
    void AbortRender();
    void Geometry();
    static void HookGeometry(void* form, void* detail);

    // Views of the controller's state.
    void UpdateForm(bool force);
    void UpdatePreview();
    void ShowFinished();
    void SetGauge(int value, bool enable);
    void SetExpectedTime(const wxString& text);

    ImgSequence_cls* mpCOwner;
    MultiNumericalInputsPanel_cls* mpCMNum = nullptr;
    wxButton* mpCButtonRender = nullptr;
    wxStaticText* mpCTextExpected = nullptr;
    wxGauge* mpCGauge = nullptr;
    int mPreviewIndex = -1;
    int mOutputWidthIndex = -1;
    int mOutputHeightIndex = -1;
    static ImgSequenceGUI_cls* mspCThis;
};
