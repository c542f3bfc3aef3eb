// One item of a form: a program variable, reached by pointer, tied to the
// widget that shows it. The type code decides the widget and the type of
// the variable; every typed access checks the code first.
//
//  code  variable          widget
//  1, 5  int               int text field
//  2     float             float text field
//  3     double            float text field (read at float precision)
//  4     bool              check box
//  6     int               read-only choice list
//  7     int               int slider
//  8     float             float slider
//  9     double            double slider
//  10    wxString or none  static text
//  11,12 int               spin control
//  13    wxString          text field
//  14    wxString          path field with a ".." button
//  15    wxWindow          the caller's panel (the variable is the panel)
//  16    double[2]         dual slider
//  17    int               icon selector
//  19    none              horizontal line
//  20    none              button; 50: button the form can highlight
//  60    none              row: holds the next items of the form
#pragma once

#include <vector>

#include <wx/icon.h>
#include <wx/sizer.h>
#include <wx/string.h>
#include <wx/window.h>

class TextCtrlEX_cls;
class wxStaticTextEX;

class GeneralPointer_cls {
public:
    // Fills the item. A null variable given for a list keeps the list's
    // variable. For a row (60) a non-null variable is read as a const int*:
    // the number of following items the row takes (the form reads it once,
    // at declaration). When the widget exists already the item is re-bound
    // (check-box validator and list choices are renewed).
    void CombinePointer(int type, void* variable, const wxString& label, bool enabled,
                        unsigned choiceCount, wxString* choices, unsigned initialValue,
                        unsigned firstValue);
    void CombinePointerButton(int commandId, const wxString& label, bool enabled,
                              bool highlightable);
    void ReconnectValidator();
    void RemakeList();

    void SetRange(double min, double max, int steps);
    void AlignRight() { mAlignRight = 1; }
    void DisableHookSpace() { mbHookSpace = false; }
    // Hands range and space hook to the widget.
    void ApplyRange();

    // Widget makers: each builds its control as a child of parent (id
    // chosen by the toolkit), adds it to sizer and keeps its id.
    void GPConnect_Integer(wxSizer* sizer, wxWindow* parent);
    void GPConnect_Float(wxSizer* sizer, wxWindow* parent);
    void GPConnect_Double(wxSizer* sizer, wxWindow* parent);
    void GPConnect_Bool(wxSizer* sizer, wxWindow* parent);
    void GPConnect_List(wxSizer* sizer, wxWindow* parent, int listWidth);
    void GPConnect_SliderInt(wxSizer* sizer, wxWindow* parent);
    void GPConnect_SliderFloat(wxSizer* sizer, wxWindow* parent);
    void GPConnect_SliderDouble(wxSizer* sizer, wxWindow* parent);
    void GPConnect_SText(wxSizer* sizer, wxWindow* parent);
    void GPConnect_IntegerSpin(wxSizer* sizer, wxWindow* parent);
    void GPConnect_WXString(wxSizer* sizer, wxWindow* parent);
    void GPConnect_WXString_Path(wxSizer* sizer, wxWindow* parent);
    void GPConnect_WXPanel(wxSizer* sizer, wxWindow* parent);
    void GPConnect_DualSlider(wxSizer* sizer, wxWindow* parent);
    void GPConnect_IconSelect(wxSizer* sizer, wxWindow* parent);
    void GPConnect_SLine(wxSizer* sizer, wxWindow* parent);
    void GPConnect_Button(wxSizer* sizer, wxWindow* parent, bool border);
    // Returns the label's window id, or -1 when the row has no label.
    int GPConnect_BoxSizer(wxSizer* formSizer, wxWindow* parent);
    // Builds the control of the item's type (nothing for codes without
    // one); true when a control was made.
    bool MakeControl(wxSizer* sizer, wxWindow* parent, int listWidth);

    // The item's own row, with its label.
    wxBoxSizer* GetPSizer(wxWindow* parent);
    int GetSizerFlagV() const;

    // Variable to widget; unforced only where the widget differs. A field
    // the user is typing in is left alone (see KeepsTyping).
    void UpdateValue(bool force);
    // Text typed into the field and not taken over is thrown away: the
    // next update shows the variable again.
    void DropEdit();
    // The label colour on a colour button of that colour (each part 0..1):
    // white when the three parts add up to less than 1, else black, so a
    // pure blue or a mid grey carries a black label.
    static wxColour LabelColourOn(float r, float g, float b);
    // Widget to variable; true when the variable changed.
    bool Assign();
    // An int slider or spin control shows a variable that lies past its
    // range at the nearer end, untouched by the user since.
    bool ShowsVariableAtItsEnd();
    void UpdateFromText();
    bool IsDirty();

    int GetValueInt();
    float GetValueFloat();
    double GetValueDouble(int index);
    bool GetValueBool();
    wxString GetValueWXStr();
    void SetValueInt(int value);
    void SetValueFloat(float a, float b);
    void SetValueBool(bool value);

    wxWindow* GetPCtrlWindow() const;
    bool IsTabstop() const;
    bool IsButton() const { return mType == 20 || mType == 50; }
    bool HasControl() const { return GetPCtrlWindow() != nullptr; }
    void PushBackNextWindow(wxWindow* window);
    void PushBackPrevWindow(wxWindow* window);

    void Enable(bool enable);
    void Disable();
    void Show(bool show);
    void Hide() { Show(false); }
    void UpdateLabel();
    wxString GetInitStr() const;

    void* mpVariable = nullptr;
    // The control; for a row the row's sizer is mpCRowSizer instead.
    wxWindow* mpCtrl = nullptr;
    wxBoxSizer* mpCRowSizer = nullptr;
    wxStaticTextEX* mpLabel = nullptr;
    // A colour button's red, green and blue; each is shown held to 0..1.
    float* mpButtonColour = nullptr;
    // How the owner's stored channel reads on the 0..1 scale when it keeps
    // its colour on another one (a light read from a project may give its
    // channels on the 0..255 scale); null: as stored.
    float (*mpButtonChannel)(float) = nullptr;
    wxString mLabel;
    int mType = 0;
    int mCtrlId = 0;
    int mLabelWidth = -1;
    int mCtrlWidth = -1;
    bool mbEnabled = true;
    bool mbHookSpace = true;
    double mMin = 0;
    double mMax = 0;
    int mSteps = 1;
    int mTextStyle = 0;
    int mChoiceCount = 0;
    int mInitValue = 0;
    int mFirstValue = 0;
    wxString* mpChoice = nullptr;
    std::vector<wxIcon>* mpVIcon = nullptr;
    int mAlignRight = 0;
    bool mbButtonBorder = true;
    bool mbInRow = false;
    int mRowIndex = 0;

private:
    // Typed views of the variable; each checks the type code.
    int* IntVar();
    float* FloatVar();
    double* DoubleVar();
    bool* BoolVar();
    wxString* StrVar();
    double* DualVar();
    // The control as the class the type code makes.
    template <class T>
    T* Ctrl() const;
    // Adds the control to its row by the placement rule.
    void PlaceControl(wxSizer* sizer, wxWindow* control, int border);
    wxSize CtrlSize(int fallbackWidth) const;
    // The widest number a number field is meant to show whole: the longer
    // of its range's ends, or a signed number with three decimals (a whole
    // one for the int fields) when it has no range.
    wxString WidestNumberText() const;
    // A number field is never narrower than that text in its frame: under
    // GTK3 the frame alone takes half of a 40-pixel field.
    void FitNumberField();
    // The item's text field (the path field's text), or null.
    TextCtrlEX_cls* TextField() const;
    // True while the user types in the item's field: the field keeps its
    // text; the variable becomes what it takes the text against.
    bool KeepsTyping();
};
