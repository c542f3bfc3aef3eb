// Base of the editors of parameter-set lists: an item selector with "+" and
// "-" buttons above a value form that each subclass builds, and the GL
// drawing of the items' key-framed paths.
#pragma once

#include <vector>

#include <wx/icon.h>

#include "animation/clsDrawPath.h"
#include "widgets/clsDialogEXKey.h"

class GLGuides_cls;
class MultiNumericalInputsPanel_cls;
class MultiParameters_cls;
class Parameters_cls;
class PositionAndDirection_cls;
class wxBoxSizer;

class MultiParametersGUI_cls : public wxDialogEXKey, public DrawPath_cls {
public:
    MultiParametersGUI_cls(MultiParameters_cls* list, wxWindow* parent, const wxString& title, const wxPoint& pos,
                           const wxSize& size, const wxString& iconArtId, long style);
    ~MultiParametersGUI_cls() override;

    // Translates to the key's first three values, then by offset, and scales
    // by the key's fourth value.
    void SetMatrix(Parameters_cls* item, int key, double* offset, int flag) override;
    // The subclass builds its value form into the sizer.
    virtual void SetMNumParam(wxBoxSizer* sizer) = 0;
    // Called at the end of UpdateComboBox.
    virtual void UpdateComboBoxPropagate() = 0;
    // Makes the active item's time-line row the active row.
    virtual void UpdateActiveOnTL() = 0;

    // Builds the selector form: icon selector on the active item, "+" and
    // "-" buttons posting addId and removeId to this dialog.
    void SetMNumMain(wxBoxSizer* sizer, unsigned int addId, unsigned int removeId);
    // Refreshes the selector after the item count changed.
    void UpdateComboBox();

    void OnButtonAdd(wxCommandEvent& event);
    void OnButtonRemove(wxCommandEvent& event);
    void OnButtonClose(wxCommandEvent& event);
    void OnSelector(wxCommandEvent& event);
    // Asks, then removes the active item undoably; true when it was removed.
    bool RemoveItem();
    // The value form's "Hide" closes the dialog as its close button does:
    // called once the value form is built.
    void CloseOnFormHide();

    // Item i's glyph at its current value and its path with key markers.
    void DrawPath(unsigned int i, bool active, unsigned int glyph, double scale);
    // The manipulator of item i: at its selected keys, else at its current
    // value.
    void DrawSelectedPath(GLGuides_cls* guides, double* offset, double d, unsigned int i,
                          const PositionAndDirection_cls& cameraPose);

    std::vector<wxIcon> mVCIcon;
    MultiParameters_cls* mpCMultiParameters;
    MultiNumericalInputsPanel_cls* mpCMNumMain = nullptr;
    MultiNumericalInputsPanel_cls* mpCMNumParam = nullptr;
    int mSelectorIndex = -1;
    int mAddButtonIndex = -1;
    int mRemoveButtonIndex = -1;

protected:
    // The dialog that holds a form, or null: form hooks are called with the
    // form and the event detail only.
    static MultiParametersGUI_cls* FromForm(void* form);

private:
    static void FuncHookSelector(void* form, void* detail);
    // Clamps the active item into the item range.
    static void FuncHookItemCount(void* form, void* detail);
};
