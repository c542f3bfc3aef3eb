// One row of the time-line window: a header of small controls (time
// dependence, previous key, key-here check box, next key, visibility) and
// the parameter's key-frame strip.
//
// A row belongs to whatever added it (a filter, a light list, the window's
// fixed parameters); that owner removes the row it keeps, so a rename never
// leaves a row behind.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/string.h>

#include "timeline/clsParametersPanelList.h"
#include "widgets/clsWidgetCommon.h"

class BitmapPanel_cls;
class DF3SeqGUI_cls;
class Parameters_cls;
class TimeCtrl_cls;
class TimeLinePanel_cls;
class wxBoxSizer;
class wxCheckBox;

class ParametersPanel_cls : public wxPanel, public WidgetCommon_cls {
public:
    ParametersPanel_cls(Parameters_cls* param, wxWindow* parent, const wxString& name, bool show,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        int id = wxID_ANY);
    ~ParametersPanel_cls() override;

    // Binds the row (header and strip) to another parameter.
    void LinkParameter(Parameters_cls* param);
    // Toggle states from the parameter's flags.
    void UpdatePanelBitmapState();
    // Repaints strip and toggles and sets the header controls' state.
    void UpdateDisplay();
    bool IsKeyFrame(double t) const;
    // Flips the key-here check box and acts as a click on it.
    void EmuCheckBox();
    // Asks the window to hide every selected row.
    void HidePanel();

    // The name the strip shows and the row is found by.
    const wxString& GetStrName() const;
    void SetStrName(const wxString& name);
    bool IsActive() const;
    bool IsSelected() const;

    // Stores the time values for all rows and passes them on to the strips.
    static void SetDoubleIndex(int maxFrame, int activeMin, int activeMax, double current,
                               double activeMinD, double activeMaxD, double workMinD,
                               double workMaxD);
    void SetMemberSize(const wxSize& size)
    {
        mWidth = size.GetWidth();
        mHeight = size.GetHeight();
    }
    int GetDeviceX(float ratio) const;
    // The width the header's controls need, and the width they are given:
    // the time-line window gives every row's header and its own bars' heads
    // one width, so that a frame sits at the same column on every strip.
    int GetHeadWidth() const;
    void SetHeadWidth(int width);

    Parameters_cls* mpCParam;
    TimeLinePanel_cls* mpCTimeLinePanel = nullptr;
    BitmapPanel_cls* mpCTimeDependent = nullptr;
    BitmapPanel_cls* mpCVisible = nullptr;
    BitmapPanel_cls* mpCKeyLeft = nullptr;
    BitmapPanel_cls* mpCKeyRight = nullptr;
    wxCheckBox* mpCCheckBoxKey = nullptr;
    wxBoxSizer* mpCHeadSizer = nullptr;
    int mHeadWidth = -1;
    int mWidth = 0;
    int mHeight = 0;
    int mMargin = 10;

    static DF3SeqGUI_cls* mspCDF3SeqGUILink;
    static TimeCtrl_cls* mspCTimeLink;

    // The rows read the same time values as the strips.
    static int& msMaxFrame;
    static int& msActiveAreaMin;
    static int& msActiveAreaMax;
    static double& msDobCurrent;
    static double& msDobAAMin;
    static double& msDobAAMax;
    static double& msDobWAMin;
    static double& msDobWAMax;

    static wxBitmap msCBitmapConstant;
    static wxBitmap msCBitmapTimeDependent;
    static wxBitmap msCBitmapTimeDisable;
    static wxBitmap msCBitmapVisible;
    static wxBitmap msCBitmapInvisible;
    static wxBitmap msCBitmapLeft;
    static wxBitmap msCBitmapLeftDisabled;
    static wxBitmap msCBitmapRight;
    static wxBitmap msCBitmapRightDisabled;
    static bool mbInitialized;

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouseL(wxMouseEvent& event);
    void OnMouseR(wxMouseEvent& event);
    void OnButtonKeyLFT(wxMouseEvent& event);
    void OnButtonKeyRGT(wxMouseEvent& event);
    void OnCheckBoxKey(wxCommandEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    // What a click on the key-here box does, once its state has changed.
    void ApplyCheckBoxKey(bool checked);
    void JumpTo(double t);
    ParametersPanelList_cls* GetList() const;
    static void LoadBitmaps();
};
