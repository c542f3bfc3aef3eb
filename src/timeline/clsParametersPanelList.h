// The scrolled list of the time line's rows, in display order, and the
// operations that act on all selected rows at once: a key at the current
// time inserted or deleted, time dependence and visibility switched, the
// selected keys of several rows moved together.
//
// A row is found by a text when its tag or its strip's name equals it; the
// first such row in list order counts.
#pragma once

#include <functional>
#include <vector>

#include <wx/panel.h>
#include <wx/string.h>

class Parameters_cls;
class ParametersPanel_cls;
class TimeLinePanel_cls;
class wxBoxSizer;

class ParametersPanelList_cls : public wxPanel {
public:
    static constexpr unsigned int kNotFound = 9999;

    explicit ParametersPanelList_cls(wxWindow* parent);
    ~ParametersPanelList_cls() override;

    // Called after the time line set or inserted a key on a parameter named
    // "CamPos" (the main window straightens the active camera's up
    // vectors); nothing when empty.
    static std::function<void()> msFuncCamPosKeyed;
    // Runs msFuncCamPosKeyed when the parameter is a camera position.
    static void CamPosKeyed(const Parameters_cls* param);

    // Appends a row for the parameter under that tag, shown when the
    // parameter's "show" flag is set; the caller lays the list out.
    ParametersPanel_cls* Add(Parameters_cls* param, const wxString& tag);
    // Deletes every row whose strip name is the text, and every such tag.
    void Remove(const wxString& name);
    // Deletes that row (the owner of a row removes the row it keeps).
    void RemovePanel(ParametersPanel_cls* row);
    void Rename(const wxString& oldName, const wxString& newName);
    void Reconnect(const wxString& text, Parameters_cls* param);
    void Activate(unsigned int index, bool unused = true);
    void Activate(const wxString& text, bool unused = true);
    // Every strip inactive; clear also drops the selections.
    void DeactivateAllPanel(bool clear);
    // Every selected row loses its flags and is hidden.
    void HidePanel();

    // ---- list-wide key operations, each one undo step ----
    void SelectKeyFrame(double t, double tolerance);
    void DeleteKeyFrame(double t);
    void SetTimeDependent(bool on);
    void SetVisibility(bool on);
    void DragAllPanel(bool preview, double start, double current);
    void MoveTimeSelectedKeyAllPanel(double offset, TimeLinePanel_cls* except);
    // Scales the key times of every row's parameter by factor; the caller
    // wraps the call in one undo block.
    void RemapKeys(double factor, std::vector<const Parameters_cls*>& moved);
    void SetSnippingTag(std::vector<bool>& tags, int maxFrame);

    void UpdatePanelLayout();
    // Places the rows over the list's present width and lays out each
    // shown row's header and strip.
    void LayoutRows();
    // The widest header any row needs; every row's header made that wide.
    int GetHeadWidth() const;
    void SetHeadWidth(int width);
    void UpdateDisplay();
    void UpdateBitmapPanels();

    // ---- queries ----
    unsigned int GetCount() const { return static_cast<unsigned int>(mVpCPanel.size()); }
    ParametersPanel_cls* GetPPanel(unsigned int index) const;
    ParametersPanel_cls* GetPPanel(const wxString& text) const;
    const wxString& GetStrTag(unsigned int index) const { return mVStrTag[index]; }
    int GetItemId(unsigned int index) const;
    unsigned int GetIndexFromID(int id) const;
    unsigned int GetIndexFromTag(const wxString& tag) const;
    wxString GetTagActivated() const;
    ParametersPanel_cls* GetPPanelActivated() const;
    bool IsActive(const wxString& text) const;
    // Names of the hidden rows whose parameter is selectable; every row's
    // on-screen state goes into its parameter's "show" flag on the way.
    std::vector<wxString> GetInvisibleItems();
    // After a project is read: every row with a parameter is shown or hidden
    // as its parameter's "show" flag says, and the flags follow the rows
    // again. True when a row changed.
    bool ShowRowsAsTheirParameters();
    // While a project is read, the "show" flags it sets are kept: a refresh
    // of the show-item choice in the middle of the read would otherwise put
    // the rows' old states over them.
    bool mbKeepShowFlags = false;

    wxBoxSizer* mpCSizer;
    std::vector<ParametersPanel_cls*> mVpCPanel;
    std::vector<wxString> mVStrTag;

private:
    unsigned int FindIndex(const wxString& text) const;
    // The time-line window the list's events go on to.
    wxWindow* GetTimeLineWindow() const;
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
};
