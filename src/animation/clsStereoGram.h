// The stereo settings of the whole program: stereo type, chosen eye, the
// key-framed distance between the eyes, the toe-in angle and the pitch angle
// of the dome projection, and what the camera paths derive from them.
//
// It controls the dialog "Stereogram Configure", made on first use and then
// only shown and hidden.
#pragma once

#include <istream>
#include <string>

#include "animation/clsParameters.h"
#include "base/clsConfItem.h"
#include "base/clsConfItemList.h"
#include "widgets/clsDialogControl.h"
#include "widgets/clsDialogEXKey.h"

class MultiNumericalInputsPanel_cls;
class PositionAndDirection_cls;
class StereoGramGUI_cls;
class TimeCtrl_cls;
class wxBoxSizer;
class wxEvtHandler;

class StereoGram_cls : public DialogControl_cls {
public:
    // Defaults: mono, no eye, eye distance 0.1 (one key at time 0), toe-in
    // 0.5 degrees, pitch 0.
    StereoGram_cls();
    // Deletes the dialog.
    ~StereoGram_cls() override;
    StereoGram_cls(const StereoGram_cls&) = delete;
    StereoGram_cls& operator=(const StereoGram_cls&) = delete;

    // 0.5 x the eye distance at t / tan(toe-in angle): where the toe-in eyes
    // converge. Evaluates the eye distance at t. Eyes that never meet (a
    // toe-in angle of 0: parallel lines of sight) give +infinity; callers
    // take their own finite stand-in for it.
    double GetDistanceToFocus(double t);
    // The dome pitch angle in degrees.
    double GetDomePitchAngle() const;
    // Sideways offset of an eye's camera before halving (eye -1: the chosen
    // eye): 0 for eye 0, minus the current eye distance for eye 1 (left),
    // the distance itself for any other eye.
    double GetOffsetRight(int eye) const;
    // Yaw of an eye's camera in degrees (eye -1: the chosen eye): 0 for eye
    // 0 or the off-axis type, else the toe-in angle, negated for eye 2.
    double GetStereogramYawAngle(int eye) const;

    // Moves and turns the pose for an eye (1 left, 2 right, -1 the chosen
    // eye, 0 none): sideways by half the eye distance, and with toe-in
    // turned toward the other eye. Nothing while stereo is off.
    void ModifyByStereogram(PositionAndDirection_cls* pose, int eye) const;
    // The GL colour mask of an anaglyph eye's picture (pass 0 the left
    // image, 1 the right); every channel in the other modes.
    void SetColorMaskBegin(int pass) const;
    static void SetColorMaskEnd();
    // The channels SetColorMaskBegin enables: red, green, blue, alpha.
    void GetColorMask(int pass, bool* rgba) const;
    // The focus marker of toe-in stereo, in the current GL context.
    void DrawFocus(PositionAndDirection_cls pose, double t, double size);
    // The focus distance last computed by UpdateItems; 0 when the eyes never
    // meet.
    float GetStereoFocus() const { return mStereoFocus; }
    // Makes the dialog on parent (hidden) and registers it.
    void InitGUI(wxWindow* parent) override;
    // Recomputes the focus distance at the current scene time and, with a
    // dialog, refreshes its fields.
    void UpdateItems(bool force) override;
    // The four keyed settings back to their defaults; the eye distance and
    // the flip flag stay.
    void SetToDefault();
    // Posts a menu command to the main window.
    void PostMenuCommand(int id) const;
    unsigned int GetEye() const { return mCStereogramEye.mValue; }

    // The project block: "--StereoGram", the eye distance's parameter block,
    // then the type, eye, toe-in and pitch lines.
    wxString Serialize();
    // Reads the block's parameter lines from the stream after its marker;
    // the four key lines are taken wherever they come.
    void ReadStrLine(std::wistream& stream, const std::wstring& line);

    // 0 monogram (stereo off), 1 off-axis, 2 toe-in.
    ConfItemUINT_cls mCStereogramType;
    ConfItemUINT_cls mCStereogramEye;
    ConfItemDOUBLE_cls mCToeInAngle;
    ConfItemDOUBLE_cls mCPitchAngle;
    // The eye distance; its value buffer holds the current distance.
    Parameters_cls mCDistanceOfEyes;
    // Swaps the eyes of the anaglyph and interlaced pictures; never stored.
    bool mbFlip = false;
    float mStereoFocus = 0.0f;
    ConfItemList_cls mCConfItemList;

    StereoGramGUI_cls* mpCGUI = nullptr;
    // The scene clock (for the focus distance) and the main window; null
    // outside the program.
    TimeCtrl_cls* mpCTimeCtrl = nullptr;
    wxEvtHandler* mpCEventSink = nullptr;
    // Where the dialog was when it was closed.
    wxRect mCRect{wxDefaultPosition, wxDefaultSize};

private:
    unsigned int ChosenEye(int eye) const;
};

// "Stereogram Configure": stereo type, eye, toe-in angle, the eye distance at
// the current time, the focus distance they give, and the eye swap.
class StereoGramGUI_cls : public wxDialogEXKey {
public:
    enum { ID_CLOSE = 6540, ID_DEFAULT = 6541 };

    StereoGramGUI_cls(StereoGram_cls* ctrl, wxWindow* parent, const wxPoint& pos, const wxSize& size);
    ~StereoGramGUI_cls() override;

    void SetMNumMainParam(wxBoxSizer* sizer);
    // Only the rows that the type and the eye use, then the dialog fits.
    void HideAndShowItems();
    // The same, only when the type or the eye changed since the rows were
    // last chosen (a project open, an import, the render dialog's eye).
    void FollowTypeAndEye();
    void OnButtonDefault(wxCommandEvent& event);
    void OnButtonClose(wxCommandEvent& event);

    // Assignments and check boxes: a key of the eye distance when it was
    // typed, then the cameras and views follow.
    static void FuncHookAssign(void* form, void* detail);
    // A list changed: rows, camera lists and views follow.
    static void FuncHookList(void* form, void* detail);

    static StereoGram_cls* mspCParent;
    MultiNumericalInputsPanel_cls* mpCMNumMainParam = nullptr;
    int mIdxEye = -1;
    int mIdxToeIn = -1;
    int mIdxDistance = -1;
    int mIdxFocus = -1;
    int mIdxFlip = -1;
    // The type and eye whose rows are shown; -1 before the first choice.
    long long mShownType = -1;
    long long mShownEye = -1;
    wxString mAStrType[3];
    wxString mAStrEye[6];

private:
    wxDECLARE_EVENT_TABLE();
};
