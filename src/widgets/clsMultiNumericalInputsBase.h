// The form builder shared by the embedded form (a panel inside another
// window) and the form dialog: an owner declares the variables the user may
// edit, one item each, and the form builds the widgets, lays them out, adds
// the default buttons, moves values between widgets and variables and calls
// the owner back through hooks.
//
// Hook kinds (detail passed to the hook):
//  0  a choice list or icon selector reported a selection (the event)
//  1  mouse event of an embedded form or click on an item label (the event)
//  2  end of every assignment (the assigned item when there was one, else null)
//  3  an embedded form was shown or hidden by the form (bool*: requested state)
//  4  a check box of an embedded form was clicked (the event)
//  5  a choice list or icon selector changed its value (the event)
//  6  a button item was clicked; mId is its control id or -1 (the event)
//  7  a form dialog is about to be shown modally (null)
//  8  an item's variable was changed by an assignment (int*: item index)
//  9  button down on a caller's panel item of an embedded form (the event)
#pragma once

#include <vector>

#include <wx/colour.h>
#include <wx/event.h>
#include <wx/sizer.h>

#include "widgets/clsGeneralPointer.h"
#include "widgets/clsWidgetCommon.h"

class wxButtonEX;
class MultiNumericalInputs_cls;

struct structFuncPointerVoidVoid {
    void (*mpFunc)(void* form, void* detail) = nullptr;
    int mId = -1;
    int mKind = 0;
    void* mpData = nullptr;
};

class MultiNumericalInputsBase_cls : public WidgetCommon_cls {
public:
    // Index value that stands for every item.
    static constexpr int kAll = -3;
    // Skip id that matches no control.
    static constexpr int kSkipNone = -4;

    MultiNumericalInputsBase_cls() = default;
    virtual ~MultiNumericalInputsBase_cls() = default;
    MultiNumericalInputsBase_cls(const MultiNumericalInputsBase_cls&) = delete;
    MultiNumericalInputsBase_cls& operator=(const MultiNumericalInputsBase_cls&) = delete;

    // Each kind connects the control id on the form window to its handler.
    virtual void ConnectButton(wxWindow* form, int id) = 0;
    virtual void ConnectComboBox(wxWindow* form, int id) = 0;
    virtual void ConnectCheckBox(wxWindow* form, int id) = 0;
    virtual void ConnectScroll(wxWindow* form, int id) = 0;
    virtual void ConnectClick(wxWindow* form, int id) = 0;

    // --- Declaring items; each returns the new item's index.
    int CombinePointer(int type, void* variable, const wxString& label, bool enabled = true,
                       unsigned choiceCount = 0, wxString* choices = nullptr,
                       unsigned initialValue = 0, unsigned firstValue = 0);
    int CombinePointerList(void* variable, unsigned count, wxString* choices,
                           const wxString& label, bool enabled = true);
    // commandId -1: the button's own window id.
    int CombinePointerButton(int commandId, const wxString& label, bool enabled = true,
                             bool highlightable = false);
    // A row that takes the next count declared items.
    int CombinePointerSizer(int count, const wxString& label, bool enabled = true);
    // For a float (2) or double (3) variable: a row with a slider and a
    // number field on the same variable. Widths of -2 leave the control
    // width as it is. Returns the row's index.
    int SetInputAndSlider(int type, void* variable, const wxString& label, int sliderWidth,
                          int fieldWidth);

    // index -1: last item, -2: second-to-last, -5: both of them.
    void SetRange(double min, double max, int index = -1, int steps = 1);
    void DisableHookSpace(int index = -1);
    void AlignRight(int index = -1);
    void SetItemTitle(unsigned index, const wxString& text);
    void SetColorForXYZ(unsigned first);
    GeneralPointer_cls* GetPLastVCPointer();
    int GetLastVCIndex() const { return static_cast<int>(mVCPointer.size()) - 1; }
    int GetItemId(int index);
    wxWindow* GetPCwxWindow(int index);
    void SetDefaultButtonType(int bits) { mDefaultButtonType = bits; }

    // --- Layout
    void MakeGeometryBase(wxBoxSizer* sizer, wxWindow* window);
    // The form's least width: before the layout it is kept for the layout's
    // spacer, after it the spacer is resized and the form fitted to it.
    void SetPaddingWidth(int width);
    void AdjustTabNavigationOrder();
    // step +1 or -1; from -1 (with +1) gives -1 when there is no tab stop.
    int SearchNextTabstop(int start, int step) const;
    // Tab from the last field of a form goes to the first field of the next
    // form on screen; Shift+Tab from the first to the last of the previous.
    static void SetTabRing(const std::vector<MultiNumericalInputsBase_cls*>& forms);

    // --- Values
    void UpdateValues(int index, int skipId, bool force);
    void UpdateValuesAll(bool force) { UpdateValues(kAll, kSkipNone, force); }
    // Text being typed into any field and not taken over is thrown away,
    // so that the next update shows the variables again.
    void DropEdits()
    {
        for (GeneralPointer_cls& item : mVCPointer)
            item.DropEdit();
    }
    void UpdateFromText(int index);
    void AssignBase(int index);
    void AssignBaseById(int id);
    bool CheckDirty();
    void CacheOriginalVaues(int index);
    void SetFuncHook(void (*func)(void*, void*), int kind, int id, void* data);

    // --- Visibility
    void ShowItem(unsigned index, bool show);
    void HideItem(unsigned index);
    void TogglePanelOpenStatus(unsigned first);
    // index -1: every item with a control.
    void ColoringItem(int index, const wxColour& colour);

    GeneralPointer_cls& Item(int index);

    int mFormType = 0;
    wxBoxSizer* mpCSizer = nullptr;
    wxSizerItem* mpCPaddingItem = nullptr;
    wxButtonEX* mpCButtonAssign = nullptr;
    wxButtonEX* mpCButtonUpdate = nullptr;
    wxButtonEX* mpCButtonCancel = nullptr;
    wxButtonEX* mpCButtonOK = nullptr;
    wxButtonEX* mpCButtonHelp = nullptr;
    wxButtonEX* mpCButtonAdvanced = nullptr;
    MultiNumericalInputs_cls* mpCAdvancedForm = nullptr;
    wxString mStrHelp;
    std::vector<GeneralPointer_cls> mVCPointer;
    int mRowItem = 0;
    int mRowRemaining = 0;
    bool mbDirty = false;
    bool mbHideButton = true;
    int mDefaultButtonType = 1;
    bool mbOpen = true;
    int mLabelWidth = 40;
    int mButtonWidth = -1;
    int mListWidth = -1;
    int mCheckBoxWidth = -1;
    int mControlWidth = -1;
    int mPaddingWidth = 255;
    float mPrevFloat = 0.0f;
    int mPrevInt = 0;
    bool mbPrevBool = false;
    wxString mStrPrev;
    std::vector<structFuncPointerVoidVoid> mVHook;

protected:
    // Set by the derived constructor: the form window, and the object the
    // hooks receive as their form argument.
    wxWindow* mpCFormWindow = nullptr;
    void* mpHookForm = nullptr;

    void RunHooks(int kind, void* detail);
    // Kind-6 hooks for a click with the given id.
    void RunButtonHooks(int id, wxCommandEvent& event);
    void QueueSizeEvent(wxWindow* window);

    void OnComboBoxBase(wxCommandEvent& event);
    void OnScrollBase(wxScrollEvent& event);
    void OnScrollThumbBase(wxScrollEvent& event);

private:
    int AddItem(GeneralPointer_cls item, int rowCount);
    void BuildDefaultButtons(wxBoxSizer* sizer, wxWindow* window);
    int ResolveIndex(int index) const;
};
