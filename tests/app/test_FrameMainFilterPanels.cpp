// The panels the Filter menu puts into the filter column for the voxel
// filters: the rows, choices and ranges the user gets, the per-axis row of
// the two kernel filters, the texture rebuild a density-curve choice asks
// for, and the views drawn again at once after a list choice or a dialog
// of an item panel.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/stattext.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/ctrlsub.h>
#include <wx/eventfilter.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/time.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "ProgramFixture.h"
#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsPreferenceGUI.h"
#include "base/clsUndoManager.h"
#include "boxtree/clsDrawingBlock.h"
#include "filters/clsBlurGauss.h"
#include "filters/clsBoxCopy.h"
#include "filters/clsCenterOfMass.h"
#include "filters/clsClipping.h"
#include "filters/clsDataRotate.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterPanelPain.h"
#include "filters/clsFilterPanels.h"
#include "filters/clsFilterWithParameter.h"
#include "filters/clsFilterWithSelect.h"
#include "filters/clsFixPosition.h"
#include "filters/clsLevelAndGamma.h"
#include "filters/clsMorphOpenClose.h"
#include "harness/SimulatedPointer.h"
#include "objects/clsPovIsosurface.h"
#include "timeline/clsParametersPanel.h"
#include "timeline/clsParametersPanelList.h"
#include "views/clsGLCanvasCtrl.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3GL.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsPreference.h"

namespace {

// Counts the menu commands with one id that reach any window.
class CommandSeen : public wxEventFilter {
public:
    explicit CommandSeen(int id) : mId(id) { wxEvtHandler::AddFilter(this); }
    ~CommandSeen() override { wxEvtHandler::RemoveFilter(this); }
    CommandSeen(const CommandSeen&) = delete;
    CommandSeen& operator=(const CommandSeen&) = delete;
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_MENU && event.GetId() == mId)
            ++mCount;
        return Event_Skip;
    }
    int mCount = 0;

private:
    int mId;
};

class VoxelFilterPanels : public ProgramTest {
protected:
    // Filter menu › the item with `id`, on the active slot; the new item's
    // panel is unfolded as the user's click on its head does.
    FilterBase_cls* AddByMenu(FrameMain_cls* frame, int id)
    {
        FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
        const int before = chain->GetItemCount();
        Menu(frame, id);
        EXPECT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(chain->GetItemCount(), before + 1);
        if (chain->GetItemCount() != before + 1)
            return nullptr;
        FilterBase_cls* item = chain->GetPItem(chain->GetItemCount() - 1);
        MultiNumericalInputsPanel_cls* form = item->GetPForm();
        EXPECT_NE(form, nullptr);
        if (form != nullptr && !form->mbOpen) {
            Press(form, form->GetItemId(FilterGUI_cls::kHeaderButtonItem));
            EXPECT_TRUE(QueuedEventsHandled());
        }
        EXPECT_TRUE(form != nullptr && form->mbOpen);
        return item;
    }

    // What the panel shows below its head, read from its widgets: "[row]"
    // for a row's label, "label:" before a labelled item, "{a|b}" for a
    // list's choices, "spin(min..max)" for a spin field, "num" for a number
    // field and "check" for a check box.
    static std::string Describe(MultiNumericalInputsPanel_cls* form)
    {
        std::string text;
        for (int i = FilterGUI_cls::kHeaderButtonItem + 1; i <= form->GetLastVCIndex(); ++i) {
            const GeneralPointer_cls& item = form->Item(i);
            if (!text.empty())
                text += ' ';
            if (item.mType == 60) {
                text += "[" + item.mLabel.utf8_string() + "]";
                continue;
            }
            if (!item.mLabel.empty())
                text += item.mLabel.utf8_string() + ":";
            wxWindow* control = form->GetPCwxWindow(i);
            if (auto* spin = dynamic_cast<wxSpinCtrl*>(control)) {
                text += "spin(" + std::to_string(spin->GetMin()) + ".." + std::to_string(spin->GetMax()) + ")";
            } else if (auto* list = dynamic_cast<wxItemContainerImmutable*>(control)) {
                text += "{";
                for (unsigned n = 0; n < list->GetCount(); ++n)
                    text += (n > 0 ? "|" : "") + list->GetString(n).utf8_string();
                text += "}";
            } else if (item.mType == 4) {
                text += "check";
            } else if (item.mType == 2 || item.mType == 3) {
                text += "num";
            } else {
                text += "type" + std::to_string(item.mType);
            }
        }
        return text;
    }

    // A filter from the menu moved to the head of the active chain, where
    // it filters the frame the volume shows.
    FilterBase_cls* AddFirstByMenu(FrameMain_cls* frame, int id)
    {
        FilterBase_cls* item = AddByMenu(frame, id);
        if (item == nullptr)
            return nullptr;
        FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
        chain->SelectItem(item->mpCFilterGUI, false);
        EXPECT_TRUE(QueuedEventsHandled());
        for (int moves = chain->GetItemCount(); moves > 0 && chain->GetPItem(0) != item; --moves) {
            Menu(frame, 6579);
            EXPECT_TRUE(QueuedEventsHandled());
        }
        EXPECT_EQ(chain->GetPItem(0), item);
        return item;
    }
    // Blurs and morphologies alternately from the menu, each unfolded.
    std::vector<FilterBase_cls*> AddUnfoldedPanels(FrameMain_cls* frame, int count)
    {
        std::vector<FilterBase_cls*> items;
        for (int i = 0; i < count; ++i)
            if (FilterBase_cls* item = AddByMenu(frame, i % 2 == 0 ? 6044 : 6053))
                items.push_back(item);
        EXPECT_TRUE(QueuedEventsHandled());
        return items;
    }
    // Everything asked for has been done: the active frame is filtered
    // with the chain as it stands.
    void Settle(FrameMain_cls* frame)
    {
        Menu(frame, 6103);
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
        ASSERT_TRUE(QueuedEventsHandled());
    }
    // The active slot's filtered frame (empty until there is one).
    static std::string Filtered(FrameMain_cls* frame)
    {
        DF3GL_cls* df3 = frame->mpCDF3SeqCtrl->GetPDF3Active();
        if (df3 == nullptr || df3->GetPProcessed() == nullptr)
            return std::string();
        return std::string(reinterpret_cast<const char*>(df3->GetPProcessed()), df3->GetCurrentTotalSize());
    }
    // Paints of the five views so far, drawn or taken from their cache.
    static int Paints(FrameMain_cls* frame)
    {
        int paints = 0;
        for (int v = 0; v < 5; ++v)
            if (MainGLCanvas_cls* view = frame->GetPCGLCanvas(v))
                paints += view->mRenderCount + view->mCachedCount;
        return paints;
    }
    // The views have drawn what was asked of them: none has been drawn for
    // half a second.
    static bool ViewsQuiet(FrameMain_cls* frame)
    {
        int last = -1;
        wxLongLong since = 0;
        return WaitFor([&] {
            const int now = Paints(frame);
            const wxLongLong at = wxGetLocalTimeMillis();
            if (now != last) {
                last = now;
                since = at;
            }
            return at - since >= 500;
        }, 20000);
    }
    // Filter › "Advanced filter setting" on the item: the user sets the check
    // box with the label and presses OK. How many dialogs were shown. With
    // `quiet` the views have drawn what the selection asked for before the
    // dialog opens.
    int SetInAdvancedDialog(FrameMain_cls* frame, FilterBase_cls* item, const wxString& label, bool value,
                            bool quiet = false)
    {
        frame->mpCDF3SeqCtrl->GetPFilterCtrlActive()->SelectItem(item->mpCFilterGUI, false);
        EXPECT_TRUE(QueuedEventsHandled());
        if (quiet)
            EXPECT_TRUE(ViewsQuiet(frame));
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&dialog);
            if (form == nullptr || form->mpCButtonOK == nullptr)
                return static_cast<int>(wxID_CANCEL);
            for (int i = 0; i <= form->GetLastVCIndex(); ++i) {
                auto* box = dynamic_cast<wxCheckBox*>(form->GetPCwxWindow(i));
                if (box == nullptr || form->Item(i).mLabel != label)
                    continue;
                box->SetValue(value);
                wxCommandEvent tick(wxEVT_CHECKBOX, box->GetId());
                tick.SetInt(value ? 1 : 0);
                tick.SetEventObject(box);
                box->GetEventHandler()->ProcessEvent(tick);
            }
            Press(form->mpCButtonOK, wxID_OK);
            return dialog.GetReturnCode();
        });
        Menu(frame, 6068);
        EXPECT_TRUE(QueuedEventsHandled());
        return user.count();
    }
};

// The filter column through the display: real clicks on the panels and real
// keys, wherever they leave the keyboard focus.
class FilterColumnKeys : public VoxelFilterPanels, protected SimulatedPointer {
protected:
    // A screen point on the form's own background (no control there).
    static bool BackgroundPoint(wxWindow* form, wxPoint* out)
    {
        const wxSize size = form->GetClientSize();
        for (int y = 2; y < size.GetHeight() - 2; y += 2)
            for (int x = size.GetWidth() - 3; x > 2; x -= 3) {
                const wxPoint at = form->ClientToScreen(wxPoint(x, y));
                if (wxFindWindowAtPoint(at) == form) {
                    *out = at;
                    return true;
                }
            }
        return false;
    }
    // A screen point on the column's empty part below its panels.
    static bool EmptyColumnPoint(FrameMain_cls* frame, wxWindow* column, wxPoint* out)
    {
        const wxSize size = column->GetClientSize();
        const wxRect screen = frame->GetScreenRect();
        for (int y = size.GetHeight() - 3; y > 2; y -= 3) {
            const wxPoint at = column->ClientToScreen(wxPoint(size.GetWidth() / 2, y));
            if (screen.Contains(at) && wxFindWindowAtPoint(at) == column) {
                *out = at;
                return true;
            }
        }
        return false;
    }
    static wxPoint Centre(wxWindow* window)
    {
        const wxRect r = window->GetScreenRect();
        return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
    }
    // A click on the item's panel, off its controls, selects the item.
    void ClickToSelect(FilterCtrl_cls* chain, FilterBase_cls* item)
    {
        ASSERT_TRUE(WaitFor([item] { return item->GetPForm()->IsShownOnScreen(); }, 10000));
        ASSERT_TRUE(QueuedEventsHandled());
        wxPoint at;
        ASSERT_TRUE(BackgroundPoint(item->GetPForm(), &at));
        ClickAt(at);
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_EQ(chain->GetPSelectedItem(), item);
    }
};

} // namespace

TEST_F(VoxelFilterPanels, EachFilterShowsItsRowsChoicesAndRanges)
{
    struct Case {
        int menuId;
        int type;
        const char* label;
        const char* panel;
    } const cases[] = {
        {6044, kFilterBlurGauss, "Gauss Blur", "[Kernel] {Sphere|Ellipsoid} num [] X:num Y:num Z:num"},
        {6053, kFilterMorphOpenClose, "Morph Filter",
         "{Dilation(Expand)|Erosion(Shirink)|Opening(Remove Noise)|Closing(Fill Gaps)|Opening(EEDD)|Closing(DDEE)} "
         "[Kernel] {Sphere|Ellipsoid} spin(1..12) [] spin(0..12) spin(0..12) spin(0..12)"},
        {6046, kFilterInvDiffuse, "Inverse Diffuse", "[Iteration] spin(1..6)"},
        {6048, kFilterDataRotate, "Data Rotate", "[Axis/Degree] {X|Y|Z} num"},
        {6049, kFilterLayerColorCurve, "Density Curve",
         "[Composite] {Add|Substract|Multiply|Overwrite} Dither:check [In/Out] num num"},
    };
    FrameMain_cls* frame = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FilterBase_cls* item = AddByMenu(frame, c.menuId);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->mType, c.type);
        EXPECT_EQ(Describe(item->GetPForm()), c.panel);
    }
}

TEST_F(VoxelFilterPanels, TheKernelFiltersShowTheirPerAxisRowOnlyForAnEllipsoid)
{
    FrameMain_cls* frame = Start();
    for (int menuId : {6044, 6053}) {
        SCOPED_TRACE(menuId);
        FilterBase_cls* item = AddByMenu(frame, menuId);
        ASSERT_NE(item, nullptr);
        MultiNumericalInputsPanel_cls* form = item->GetPForm();
        int sizeItem = -1;
        int axisRow = -1;
        if (auto* blur = dynamic_cast<BlurGaussGUI_cls*>(item->GetPFilterGUI())) {
            sizeItem = blur->mKernelSizeItem;
            axisRow = blur->mAsymRowItem;
        } else if (auto* morph = dynamic_cast<MorphOpenCloseGUI_cls*>(item->GetPFilterGUI())) {
            sizeItem = morph->mKernelSizeItem;
            axisRow = morph->mAsymRowItem;
        }
        ASSERT_GE(sizeItem, 0);
        ASSERT_GE(axisRow, 0);
        // The kernel-type list stands just before the size field.
        const int typeList = sizeItem - 1;
        ASSERT_EQ(form->Item(typeList).mType, 6);

        // A sphere has one size: the per-axis row is hidden.
        EXPECT_FALSE(Shown(form, axisRow));
        EXPECT_TRUE(form->GetPCwxWindow(sizeItem)->IsEnabled());

        const size_t steps = GCUndoList.GetSize();
        Choose(form, typeList, 1);
        EXPECT_TRUE(QueuedEventsHandled());
        // An ellipsoid takes its three half sizes from the row; the single
        // size no longer counts and is greyed out.
        EXPECT_TRUE(Shown(form, axisRow));
        for (int axis = 1; axis <= 3; ++axis)
            EXPECT_TRUE(form->GetPCwxWindow(axisRow + axis)->IsShown()) << axis;
        EXPECT_FALSE(form->GetPCwxWindow(sizeItem)->IsEnabled());
        EXPECT_EQ(GCUndoList.GetSize(), steps + 1);

        Choose(form, typeList, 0);
        EXPECT_TRUE(QueuedEventsHandled());
        EXPECT_FALSE(Shown(form, axisRow));
        EXPECT_TRUE(form->GetPCwxWindow(sizeItem)->IsEnabled());

        // Undo brings the ellipsoid back, with its row.
        Menu(frame, 6026);
        EXPECT_TRUE(QueuedEventsHandled());
        EXPECT_TRUE(WaitFor([&] { return Shown(form, axisRow); }, 5000));
    }
}

TEST_F(VoxelFilterPanels, ADensityCurveOperationRebuildsTheTextures)
{
    FrameMain_cls* frame = Start();
    FilterBase_cls* curve = AddByMenu(frame, 6049);
    ASSERT_NE(curve, nullptr);
    MultiNumericalInputsPanel_cls* form = curve->GetPForm();
    int operations = -1;
    for (int i = FilterGUI_cls::kHeaderButtonItem + 1; i <= form->GetLastVCIndex() && operations < 0; ++i)
        if (form->Item(i).mType == 6)
            operations = i;
    ASSERT_GE(operations, 0);
    CommandSeen rebuild(6108);
    Choose(form, operations, 3);
    EXPECT_TRUE(QueuedEventsHandled());
    EXPECT_GE(rebuild.mCount, 1);
}

TEST_F(VoxelFilterPanels, TheDataRotationsAdvancedSettingsTrimAndSmoothing)
{
    FrameMain_cls* frame = Start();
    FilterBase_cls* item = AddByMenu(frame, 6048);
    ASSERT_NE(item, nullptr);
    auto* rotate = dynamic_cast<DataRotate_cls*>(item);
    ASSERT_NE(rotate, nullptr);
    DataRotateData_cls* data = rotate->GetPCData();
    // New rotations cut off what turns out of the frame and interpolate.
    EXPECT_TRUE(data->mCTrim.mValue);
    EXPECT_TRUE(data->mCBilinear.mValue);

    // What a click on the panel does: the item is the selected one; then
    // Filter › "Advanced filter setting".
    frame->mpCDF3SeqCtrl->GetPFilterCtrlActive()->SelectFilter(item->GetTag(), true, true);
    std::string rows;
    ModalDialogAnswerer user([&rows](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), wxT("Advanced Setting"));
        auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&dialog);
        EXPECT_NE(form, nullptr);
        if (form == nullptr)
            return static_cast<int>(wxID_CANCEL);
        for (int i = 0; i <= form->GetLastVCIndex(); ++i) {
            rows += (rows.empty() ? "" : ", ") + form->Item(i).mLabel.utf8_string();
            auto* box = dynamic_cast<wxCheckBox*>(form->GetPCwxWindow(i));
            if (box == nullptr || form->Item(i).mLabel != wxT("trim outside"))
                continue;
            // The user clears the box: positions outside the frame take
            // the edge's value.
            box->SetValue(false);
            wxCommandEvent tick(wxEVT_CHECKBOX, box->GetId());
            tick.SetInt(0);
            tick.SetEventObject(box);
            box->GetEventHandler()->ProcessEvent(tick);
        }
        return static_cast<int>(wxID_OK);
    });
    Menu(frame, 6068);
    EXPECT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(user.count(), 1);
    EXPECT_EQ(rows, "trim outside, Bilinear / NearestNeibour");
    EXPECT_FALSE(data->mCTrim.mValue);
    EXPECT_TRUE(data->mCBilinear.mValue);
}

// "Smooth" in the level-and-gamma filter's advanced dialog changes the
// filtered frame at once: under the smooth ramp of the initial levels the
// ball's 200 becomes 201, and 200 again when it is switched off.
TEST_F(VoxelFilterPanels, SmoothFromTheAdvancedDialogReachesTheFilteredFrame)
{
    FrameMain_cls* frame = Start();
    mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("ball.df3", 16)), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    FilterBase_cls* level = AddFirstByMenu(frame, 6045);
    ASSERT_NE(level, nullptr);
    const size_t centre = 8 + 16 * (8 + 16 * 8);
    auto voxel = [frame, centre]() -> int {
        const std::string voxels = Filtered(frame);
        return voxels.size() > centre ? static_cast<unsigned char>(voxels[centre]) : -1;
    };
    ASSERT_TRUE(WaitFor([&] { return voxel() == 200; }, 20000)) << voxel();
    Settle(frame);
    ASSERT_EQ(voxel(), 200);
    bool* smooth = &static_cast<LevelAndGamma_cls*>(level)->GetPCData()->mCSmooth.mValue;
    ASSERT_EQ(SetInAdvancedDialog(frame, level, _("Smooth"), true), 1);
    ASSERT_TRUE(*smooth);
    EXPECT_TRUE(WaitFor([&] { return voxel() == 201; }, 20000)) << "the frame still shows " << voxel();
    Settle(frame);
    ASSERT_EQ(SetInAdvancedDialog(frame, level, _("Smooth"), false), 1);
    ASSERT_FALSE(*smooth);
    EXPECT_TRUE(WaitFor([&] { return voxel() == 200; }, 20000)) << "the frame still shows " << voxel();
}

// The rotation's two advanced switches change the filtered frame at once: a
// full box turned by 45 degrees has its corners cut off while "trim outside"
// is on and filled from the edges once it is off; interpolation smooths the
// turned ball's rim.
TEST_F(VoxelFilterPanels, TheRotationsAdvancedSwitchesReachTheFilteredFrame)
{
    struct Case {
        const char* label;
        bool full;
    } const cases[] = {{"trim outside", true}, {"Bilinear / NearestNeibour", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const int n = 16;
        std::string path = BallDf3("ball.df3", n);
        if (c.full) {
            path = mDir.file("full.df3");
            WriteFileBytes(path, std::string{0, n, 0, n, 0, n} + std::string(n * n * n, '\xc8'));
        }
        FrameMain_cls* frame = Start();
        mpMain->AddFileSequence(wxString::FromUTF8(path), true);
        ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
        auto* rotate = dynamic_cast<DataRotate_cls*>(AddFirstByMenu(frame, 6048));
        ASSERT_NE(rotate, nullptr);
        const double angle[1] = {45.0};
        rotate->GetPParamActive()->ExecCommandInitSet(angle);
        rotate->GetPCData()->GetPInterpolated()[0] = 45.0;
        // The views are redrawn, which runs the chain with the new angle.
        Settle(frame);
        // The box's corner turns in from outside it; its centre stays.
        const size_t corner = 0;
        const size_t centre = 8 + n * (8 + n * 8);
        ASSERT_TRUE(WaitFor([&] {
            const std::string voxels = Filtered(frame);
            return voxels.size() > centre && voxels[centre] != 0 && (!c.full || voxels[corner] == 0);
        }, 20000));
        Settle(frame);
        const std::string before = Filtered(frame);
        ASSERT_EQ(SetInAdvancedDialog(frame, rotate, c.label, false), 1);
        EXPECT_TRUE(WaitFor([&] { return Filtered(frame) != before; }, 20000)) << "the frame is still the one before";
        if (c.full) {
            EXPECT_EQ(static_cast<unsigned char>(Filtered(frame)[corner]), 200);
        }
        Stop();
    }
}

// Thirty unfolded panels: the filter pane scrolls down to the last one, and
// its scroll range shrinks back when the panels are deleted again.
TEST_F(VoxelFilterPanels, ThePaneScrollsToTheLastPanelAndShrinksBack)
{
    FrameMain_cls* frame = Start();
    FilterPanelPain_cls* pane = frame->mpCFilterPanelPain;
    const int start = pane->GetVirtualSize().GetHeight();
    const std::vector<FilterBase_cls*> items = AddUnfoldedPanels(frame, 30);
    ASSERT_EQ(items.size(), 30u);
    MultiNumericalInputsPanel_cls* last = items.back()->GetPForm();
    ASSERT_TRUE(WaitFor([&] {
        int x = 0, y = 0, ux = 0, uy = 0;
        pane->GetViewStart(&x, &y);
        pane->GetScrollPixelsPerUnit(&ux, &uy);
        const int bottom = last->GetScreenRect().GetBottom() - pane->GetScreenPosition().y + y * uy;
        return pane->GetVirtualSize().GetHeight() >= bottom;
    }, 5000)) << "virtual " << pane->GetVirtualSize().GetHeight();
    const int full = pane->GetVirtualSize().GetHeight();
    EXPECT_GT(full, start + 500) << "thirty panels need more room than the empty pane";
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
    for (FilterBase_cls* item : items)
        chain->DeleteFilter(item);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_TRUE(WaitFor([&] { return pane->GetVirtualSize().GetHeight() <= start; }, 5000))
        << "virtual " << pane->GetVirtualSize().GetHeight() << " was " << full;
}

// The same when the panels are folded by their head buttons: the scroll
// range follows the shorter column.
TEST_F(VoxelFilterPanels, ThePaneShrinksBackWhenThePanelsAreFolded)
{
    FrameMain_cls* frame = Start();
    FilterPanelPain_cls* pane = frame->mpCFilterPanelPain;
    const int start = pane->GetVirtualSize().GetHeight();
    const std::vector<FilterBase_cls*> items = AddUnfoldedPanels(frame, 30);
    ASSERT_EQ(items.size(), 30u);
    const int full = pane->GetVirtualSize().GetHeight();
    ASSERT_GT(full, start + 500);
    for (FilterBase_cls* item : items) {
        MultiNumericalInputsPanel_cls* form = item->GetPForm();
        ASSERT_TRUE(form->mbOpen);
        Press(form, form->GetItemId(FilterGUI_cls::kHeaderButtonItem));
    }
    ASSERT_TRUE(QueuedEventsHandled());
    for (FilterBase_cls* item : items)
        ASSERT_FALSE(item->GetPForm()->mbOpen);
    FilterPanels_cls* column = pane->mpCFilterPanels[0];
    EXPECT_TRUE(WaitFor([&] { return pane->GetVirtualSize().GetHeight() < full - 500; }, 5000))
        << "virtual " << pane->GetVirtualSize().GetHeight() << " was " << full << ", the folded column needs "
        << column->GetBestSize().GetHeight();
    // Unfolded again, the range reaches the last panel once more.
    for (FilterBase_cls* item : items)
        Press(item->GetPForm(), item->GetPForm()->GetItemId(FilterGUI_cls::kHeaderButtonItem));
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_TRUE(WaitFor([&] { return pane->GetVirtualSize().GetHeight() >= full; }, 5000))
        << "virtual " << pane->GetVirtualSize().GetHeight() << " was " << full;
}

TEST_F(VoxelFilterPanels, AChoiceInAListIsOneUndoStepAndUndoKeepsTheFilter)
{
    FrameMain_cls* frame = Start();
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
    // Gauss blur, morphology, data rotation, density curve, centre of mass
    // and the clip box's target.
    for (int menuId : {6044, 6053, 6048, 6049, 6052, 6042}) {
        SCOPED_TRACE(menuId);
        FilterBase_cls* item = AddByMenu(frame, menuId);
        ASSERT_NE(item, nullptr);
        MultiNumericalInputsPanel_cls* form = item->GetPForm();
        int list = -1;
        for (int i = FilterGUI_cls::kHeaderButtonItem + 1; i <= form->GetLastVCIndex() && list < 0; ++i)
            if (form->Item(i).mType == 6)
                list = i;
        ASSERT_GE(list, 0);
        const int* value = static_cast<const int*>(form->Item(list).mpVariable);
        ASSERT_NE(value, nullptr);
        const int before = *value;
        const int items = chain->GetItemCount();
        const size_t steps = GCUndoList.GetSize();

        Choose(form, list, before == 0 ? 1 : 0);
        EXPECT_TRUE(QueuedEventsHandled());
        EXPECT_NE(*value, before);
        EXPECT_EQ(GCUndoList.GetSize(), steps + 1);

        // Ctrl+Z takes the choice back, not the filter.
        Menu(frame, 6026);
        EXPECT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(chain->GetItemCount(), items);
        EXPECT_EQ(*value, before);
        auto* widget = dynamic_cast<wxItemContainerImmutable*>(form->GetPCwxWindow(list));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->GetSelection(), before);

        // Choosing the entry already shown records nothing.
        Choose(form, list, before);
        EXPECT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(GCUndoList.GetCurrent(), steps);
    }
}

TEST_F(VoxelFilterPanels, UndoingTheCentreOfMassDisplayTypeReadsTheResultInTheOldType)
{
    FrameMain_cls* frame = Start();
    auto* centre = dynamic_cast<FilterCenterOfMass_cls*>(AddByMenu(frame, 6052));
    ASSERT_NE(centre, nullptr);
    // Frame 0 measured as a processing run measures it: a uniform volume.
    const unsigned int dims[3] = {8, 8, 8};
    std::vector<unsigned char> voxels(8 * 8 * 8, 255);
    centre->DoCalc(0, voxels.data(), dims);
    centre->UpdateResult();
    const wxString fraction = centre->GetResultText();
    EXPECT_EQ(fraction, wxT("<0.50000, 0.50000, 0.50000>\n255.00 (100.000%)"));

    MultiNumericalInputsPanel_cls* form = centre->GetPForm();
    int list = -1;
    for (int i = FilterGUI_cls::kHeaderButtonItem + 1; i <= form->GetLastVCIndex() && list < 0; ++i)
        if (form->Item(i).mpVariable == &centre->mCData.mCType.mValue)
            list = i;
    ASSERT_GE(list, 0);
    // In scene coordinates the centre reads otherwise.
    Choose(form, list, 1);
    EXPECT_TRUE(QueuedEventsHandled());
    const wxString scene = centre->GetResultText();
    EXPECT_NE(scene, fraction);

    // Undo puts the type back and the result reads as before; Redo again.
    Menu(frame, 6026);
    EXPECT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(centre->mCData.mCType.mValue, 0u);
    EXPECT_EQ(centre->GetResultText(), fraction);
    Menu(frame, 6027);
    EXPECT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(centre->mCData.mCType.mValue, 1u);
    EXPECT_EQ(centre->GetResultText(), scene);
}

// F2 renames the selected item of the column and Delete deletes it, from
// wherever a click left the focus: an item's panel, a number field in it
// (where Delete edits the text and F2, typing nothing, still renames) or
// the column's empty part after a click in a view.
TEST_F(FilterColumnKeys, F2RenamesAndDeleteDeletesWhereverTheClickLeftTheFocus)
{
    FrameMain_cls* frame = Start();
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
    FilterBase_cls* blur = AddByMenu(frame, 6044);
    FilterBase_cls* diffuse = AddByMenu(frame, 6046);
    FilterBase_cls* morph = AddByMenu(frame, 6053);
    ASSERT_TRUE(blur != nullptr && diffuse != nullptr && morph != nullptr);
    for (FilterBase_cls* item : {blur, diffuse, morph})
        ASSERT_TRUE(WaitFor([item] { return item->GetPForm()->IsShownOnScreen(); }, 10000));
    ASSERT_TRUE(QueuedEventsHandled());
    wxWindow* column = blur->GetPForm()->GetParent();

    int asked = 0;
    wxString answer;
    wxString question;
    ModalDialogAnswerer user([&](wxDialog& dialog) {
        ++asked;
        auto* entry = dynamic_cast<wxTextEntryDialog*>(&dialog);
        if (entry == nullptr)
            return static_cast<int>(wxID_CANCEL);
        question.clear();
        for (wxWindow* child : dialog.GetChildren())
            if (auto* label = dynamic_cast<wxStaticText*>(child))
                question += label->GetLabel();
        entry->SetValue(answer);
        return static_cast<int>(wxID_OK);
    });

    // On the blur's panel.
    wxPoint at;
    ASSERT_TRUE(BackgroundPoint(blur->GetPForm(), &at));
    ClickAt(at);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(chain->GetPSelectedItem(), blur);
    answer = "soft";
    const wxString name = blur->GetName();
    Type(WXK_F2);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(asked, 1) << "F2 after a click on the panel";
    // The question reads as words without a catalogue.
    EXPECT_EQ(question, "Rename \"" + name + "\" to:");
    EXPECT_EQ(blur->GetName().utf8_string(), "soft");

    // In the blur's size field: Delete edits the text and leaves the chain
    // alone; F2 types nothing and renames.
    auto* field = dynamic_cast<wxTextCtrl*>(blur->GetPForm()->GetPCwxWindow(FilterGUI_cls::kHeaderButtonItem + 3));
    ASSERT_NE(field, nullptr);
    ClickAt(Centre(field));
    ASSERT_TRUE(FocusWithin(field));
    ASSERT_TRUE(QueuedEventsHandled());
    field->SetInsertionPoint(0);
    const int count = chain->GetItemCount();
    const wxString text = field->GetValue();
    Type(WXK_DELETE);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(chain->GetItemCount(), count);
    EXPECT_EQ(field->GetValue(), text.Mid(1)) << "Delete in the field deletes a character";
    answer = "softer";
    Type(WXK_F2);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(asked, 2) << "F2 in a number field";
    EXPECT_EQ(blur->GetName().utf8_string(), "softer");
    EXPECT_EQ(field->GetValue(), text.Mid(1)) << "F2 types nothing";

    // The focus in a view, then a click on the column's empty part below the
    // panels, with the morphology filter selected.
    ASSERT_NE(GpCurrentGLPanel, nullptr);
    ClickAt(Centre(GpCurrentGLPanel));
    ASSERT_TRUE(FocusWithin(GpCurrentGLPanel));
    ASSERT_TRUE(QueuedEventsHandled());
    chain->SelectItem(morph->GetPFilterGUI(), false);
    ASSERT_TRUE(EmptyColumnPoint(frame, column, &at)) << "no empty part of the column on the screen";
    ClickAt(at);
    ASSERT_TRUE(QueuedEventsHandled());
    answer = "fill";
    Type(WXK_F2);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(asked, 3) << "F2 after a click on the column's empty part";
    EXPECT_EQ(morph->GetName().utf8_string(), "fill");

    // Delete on the diffusion's panel deletes it, one undo step.
    ASSERT_TRUE(BackgroundPoint(diffuse->GetPForm(), &at));
    ClickAt(at);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(chain->GetPSelectedItem(), diffuse);
    GCUndoList.Clear();
    Type(WXK_DELETE);
    EXPECT_TRUE(WaitFor([&] { return chain->GetItemCount() == count - 1; }, 5000));
    EXPECT_EQ(chain->GetSelfIndex(morph), count - 2);
    EXPECT_EQ(GCUndoList.GetSize(), 1u);
    EXPECT_EQ(asked, 3);
}

// A new blur size typed into its field, with Enter and Tab: one undo step,
// and Edit › Undo puts the old size back into the settings and the field.
TEST_F(FilterColumnKeys, ATypedBlurSizeIsOneUndoStep)
{
    FrameMain_cls* frame = Start();
    FilterBase_cls* blur = AddByMenu(frame, 6044);
    ASSERT_NE(blur, nullptr);
    auto* field = dynamic_cast<wxTextCtrl*>(blur->GetPForm()->GetPCwxWindow(FilterGUI_cls::kHeaderButtonItem + 3));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(WaitFor([&] { return field->IsShownOnScreen(); }, 5000));
    auto* data = static_cast<BlurGaussData_cls*>(blur->GetPData());
    ASSERT_FLOAT_EQ(data->mCKernelSize.mValue, 0.0f);
    GCUndoList.Clear();
    ClickAt(Centre(field));
    ASSERT_TRUE(FocusWithin(field));
    field->SelectAll();
    EXPECT_TRUE(mInput.Text(mSim, "1.5"));
    Type(WXK_RETURN);
    Type(WXK_TAB);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_FLOAT_EQ(data->mCKernelSize.mValue, 1.5f);
    EXPECT_EQ(GCUndoList.GetSize(), 1u) << "one typed value, one step";
    Menu(frame, 6026);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_FLOAT_EQ(data->mCKernelSize.mValue, 0.0f);
    EXPECT_EQ(field->GetValue().utf8_string().find("1.5"), std::string::npos) << field->GetValue().utf8_string();
}

// Two blurs, the second one's size typed, both deleted by the Delete key
// and both deletions undone (the second comes back first): each item takes
// its own tag back, so undoing and redoing the typed size change the blur
// that was edited and leave the other alone.
TEST_F(FilterColumnKeys, UndoAfterDeletionsBroughtBackChangesTheItemThatWasEdited)
{
    FrameMain_cls* frame = Start();
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
    FilterBase_cls* first = AddByMenu(frame, 6044);
    FilterBase_cls* second = AddByMenu(frame, 6044);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    const wxString firstTag = first->GetTag(), secondTag = second->GetTag();
    const wxString firstName = first->GetName(), secondName = second->GetName();
    ASSERT_NE(firstTag, secondTag);
    const float size = static_cast<BlurGaussData_cls*>(first->GetPData())->mCKernelSize.mValue;

    auto* field = dynamic_cast<wxTextCtrl*>(second->GetPForm()->GetPCwxWindow(FilterGUI_cls::kHeaderButtonItem + 3));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(WaitFor([&] { return field->IsShownOnScreen(); }, 5000));
    ClickAt(Centre(field));
    ASSERT_TRUE(FocusWithin(field));
    field->SelectAll();
    EXPECT_TRUE(mInput.Text(mSim, "4"));
    Type(WXK_RETURN);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_FLOAT_EQ(static_cast<BlurGaussData_cls*>(second->GetPData())->mCKernelSize.mValue, 4.0f);

    for (FilterBase_cls* item : {first, second}) {
        ClickToSelect(chain, item);
        if (HasFatalFailure())
            return;
        const int count = chain->GetItemCount();
        Type(WXK_DELETE);
        ASSERT_TRUE(WaitFor([&] { return chain->GetItemCount() == count - 1; }, 5000));
    }
    Menu(frame, 6026);
    Menu(frame, 6026);
    ASSERT_TRUE(QueuedEventsHandled());
    auto byName = [chain](const wxString& name) -> BlurGaussData_cls* {
        for (FilterBase_cls* item : chain->GetList())
            if (item->GetName() == name)
                return static_cast<BlurGaussData_cls*>(item->GetPData());
        return nullptr;
    };
    ASSERT_TRUE(byName(firstName) != nullptr && byName(secondName) != nullptr);
    EXPECT_EQ(chain->GetPFromTag(firstTag)->GetName(), firstName);
    EXPECT_EQ(chain->GetPFromTag(secondTag)->GetName(), secondName);
    EXPECT_FLOAT_EQ(byName(secondName)->mCKernelSize.mValue, 4.0f);

    Menu(frame, 6026); // the typed size
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_FLOAT_EQ(byName(secondName)->mCKernelSize.mValue, size) << "the edited blur keeps the typed size";
    EXPECT_FLOAT_EQ(byName(firstName)->mCKernelSize.mValue, size);
    Menu(frame, wxID_REDO);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_FLOAT_EQ(byName(secondName)->mCKernelSize.mValue, 4.0f);
    EXPECT_FLOAT_EQ(byName(firstName)->mCKernelSize.mValue, size) << "redo typed the size into the other blur";
}

// Every name finds one item, and no item's name is a fixed row of the time
// line: a new item whose tag another item was renamed to, an item brought
// back by undo whose name was given meanwhile, a rename to "[Cam XYZ]" each
// get "@" as a rename to a taken name does. A clip box aimed at one
// isosurface clips that one only, and the camera's row stays the camera's.
TEST_F(FilterColumnKeys, EveryNameFindsOneItemAfterRenamesNewItemsAndUndo)
{
    FrameMain_cls* frame = Start();
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
    wxString answer;
    ModalDialogAnswerer user([&](wxDialog& dialog) {
        auto* entry = dynamic_cast<wxTextEntryDialog*>(&dialog);
        if (entry == nullptr)
            return static_cast<int>(wxID_CANCEL);
        entry->SetValue(answer);
        return static_cast<int>(wxID_OK);
    });
    auto select = [&](FilterBase_cls* item) { ClickToSelect(chain, item); };
    auto rename = [&](FilterBase_cls* item, const wxString& to) {
        select(item);
        answer = to;
        Type(WXK_F2);
        ASSERT_TRUE(QueuedEventsHandled());
    };
    auto header = [](FilterBase_cls* item) {
        return item->GetPForm()->GetPCwxWindow(FilterGUI_cls::kHeaderButtonItem)->GetLabel().ToStdString();
    };
    ParametersPanelList_cls* rows = frame->mpCDF3SeqCtrl->mpCDF3SeqGUI->mpCParametersPanelList;

    FilterBase_cls* first = AddByMenu(frame, 6035);
    ASSERT_NE(first, nullptr);
    rename(first, wxT("Isosurface01"));
    ASSERT_EQ(first->GetName().ToStdString(), "Isosurface01");
    FilterBase_cls* second = AddByMenu(frame, 6035);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->GetTag().ToStdString(), "Isosurface01");
    EXPECT_EQ(second->GetName().ToStdString(), "Isosurface01@");
    EXPECT_EQ(header(second), "[+]Isosurface01@");
    EXPECT_EQ(rows->GetPPanel(wxT("Isosurface01")), static_cast<FilterWithParameter_cls*>(first)->GetPPanel());
    EXPECT_EQ(rows->GetPPanel(wxT("Isosurface01@")), static_cast<FilterWithParameter_cls*>(second)->GetPPanel());

    FilterBase_cls* clip = AddByMenu(frame, 6042);
    ASSERT_NE(clip, nullptr);
    auto* target = dynamic_cast<FilterWithTargetGUI_cls*>(clip->GetPFilterGUI());
    ASSERT_NE(target, nullptr);
    ChooseText(clip->GetPForm(), target->mTargetItem, first->GetName());
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(target->GetTargetLabelStr(), first->GetName());
    double min[3] = {0, 0, 0}, max[3] = {1, 1, 1};
    EXPECT_TRUE(chain->GetClippingInformation(first->GetName(), min, max, false));
    EXPECT_FALSE(chain->GetClippingInformation(second->GetName(), min, max, false))
        << "the box aimed at the first isosurface clips the second";

    // A rename to the camera's row (the rename F2 asks for), then Re-link
    // time line.
    chain->SelectItem(clip->GetPFilterGUI(), false);
    answer = wxT("[Cam XYZ]");
    chain->Rename();
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(clip->GetName().ToStdString(), "[Cam XYZ]@");
    auto* clipRow = static_cast<FilterWithParameter_cls*>(clip)->GetPPanel();
    ASSERT_NE(clipRow, nullptr);
    Menu(frame, 6105);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(clipRow->mpCParam, static_cast<FilterWithParameter_cls*>(clip)->GetPParamActive())
        << "the clip box's row took the camera's position";
    ParametersPanel_cls* camRow = rows->GetPPanel(wxT("[Cam XYZ]"));
    ASSERT_NE(camRow, nullptr);
    EXPECT_NE(camRow, clipRow);

    // The second deleted, its name given to the first, the deletion undone.
    select(second);
    const int count = chain->GetItemCount();
    Type(WXK_DELETE);
    ASSERT_TRUE(WaitFor([&] { return chain->GetItemCount() == count - 1; }, 5000));
    rename(first, wxT("Isosurface01@"));
    ASSERT_EQ(first->GetName().ToStdString(), "Isosurface01@");
    Menu(frame, 6026);
    ASSERT_TRUE(WaitFor([&] { return chain->GetItemCount() == count; }, 5000));
    second = chain->GetPFromTag(wxT("Isosurface01"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetName().ToStdString(), "Isosurface01@@");
    EXPECT_EQ(header(second), "[+]Isosurface01@@");
}

// Digits typed into a number field with arrows are that field's, also the
// digits that are view commands elsewhere ("1", "3", "5"): the play form's
// Interval in the main window and a filter panel's kernel size take them.
TEST_F(FilterColumnKeys, DigitsThatAreShortcutsAreTypedIntoNumberFieldsWithArrows)
{
    FrameMain_cls* frame = Start();
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    auto* morph = dynamic_cast<MorphOpenClose_cls*>(AddByMenu(frame, 6053));
    ASSERT_NE(morph, nullptr);
    struct Case {
        const char* what;
        MultiNumericalInputsPanel_cls* form;
        const void* variable;
        int page; // of the settings notebook, -1: the filter column
        const char* typed;
        int expected;
        std::function<int()> value;
    };
    const Case cases[] = {
        {"play interval", frame->mpCMNumPlayOption, &time->mCStep.mValue, 1, "13", 13,
         [time] { return time->mCStep.mValue; }},
        {"kernel size", morph->GetPForm(), &morph->GetPCData()->mCKernelSize.mValue, -1, "3", 3,
         [morph] { return morph->GetPCData()->mCKernelSize.mValue; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.page >= 0) {
            frame->mpCFilterPanelPain->mpCControlNotebook->SetSelection(static_cast<size_t>(c.page));
            ASSERT_TRUE(QueuedEventsHandled());
        }
        wxSpinCtrl* spin = nullptr;
        for (int i = 0; i <= c.form->GetLastVCIndex() && spin == nullptr; ++i)
            if (c.form->Item(i).mpVariable == c.variable)
                spin = dynamic_cast<wxSpinCtrl*>(c.form->GetPCwxWindow(i));
        ASSERT_NE(spin, nullptr);
        ASSERT_TRUE(WaitFor([&] { return spin->IsShownOnScreen(); }, 5000));
        const wxRect r = spin->GetScreenRect();
        ClickAt(wxPoint(r.x + r.width / 4, r.y + r.height / 2));
        ASSERT_TRUE(FocusWithin(spin));
        ASSERT_TRUE(QueuedEventsHandled());
        spin->SetSelection(-1, -1);
        const int mode = frame->mpCGLCanvasCtrl[0]->GetDisplayMode();
        EXPECT_TRUE(mInput.Text(mSim, c.typed));
        Type(WXK_RETURN);
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(c.value(), c.expected);
        EXPECT_EQ(frame->mpCGLCanvasCtrl[0]->GetDisplayMode(), mode) << "a digit ran a view command";
    }
}

// A double click on the panel of an item with an animated parameter opens
// the key dialog of its time-line row and selects the item.
TEST_F(FilterColumnKeys, ADoubleClickOnAParameterPanelOpensItsKeyDialog)
{
    FrameMain_cls* frame = Start();
    FilterBase_cls* level = AddByMenu(frame, 6045);
    ASSERT_NE(level, nullptr);
    MultiNumericalInputsPanel_cls* form = level->GetPForm();
    ASSERT_TRUE(WaitFor([&] { return form->IsShownOnScreen(); }, 10000));
    ASSERT_TRUE(QueuedEventsHandled());
    wxPoint at;
    ASSERT_TRUE(BackgroundPoint(form, &at));
    int dialogs = 0;
    ModalDialogAnswerer user([&](wxDialog&) {
        ++dialogs;
        return static_cast<int>(wxID_CANCEL);
    });
    MoveTo(at);
    WaitForSingleClick();
    mSim.MouseDblClick();
    EXPECT_TRUE(WaitFor([&] { return dialogs == 1; }, 5000)) << dialogs;
    EXPECT_EQ(frame->mpCDF3SeqCtrl->GetPFilterCtrl(0)->GetPSelectedItem(), level);
}

namespace {

// A volume of pseudo-random bytes: every filter changes it somewhere.
std::string NoiseDf3(const std::string& path, int x, int y, int z)
{
    std::string bytes = {0, static_cast<char>(x), 0, static_cast<char>(y), 0, static_cast<char>(z)};
    unsigned seed = 12345;
    for (int i = 0; i < x * y * z; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes += static_cast<char>((seed >> 16) & 0xff);
    }
    WriteFileBytes(path, bytes);
    return path;
}

} // namespace

// A new entry picked in a filter's list changes what the filter does: the
// frame is filtered again and the views drawn without any other input, as
// after a typed value. Undo and Redo of the choice reach the frame as well.
TEST_F(VoxelFilterPanels, AListChoiceReachesTheFrameAtOnceAndUndoAndRedoFollowIt)
{
    struct Case {
        int menuId;
        int listAfterHeader;
        int entry;
        const char* what;
    } const cases[] = {
        {6053, 1, 1, "morphology: erosion"},
        {6044, 2, 1, "Gauss blur: ellipsoid"},
        {6048, 2, 2, "data rotation: axis Z"},
        {6049, 2, 3, "density curve: overwrite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameMain_cls* frame = Start();
        mpMain->AddFileSequence(wxString::FromUTF8(NoiseDf3(mDir.file("noise.df3"), 9, 7, 6)), true);
        ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
        FilterBase_cls* item = AddFirstByMenu(frame, c.menuId);
        ASSERT_NE(item, nullptr);
        MultiNumericalInputsPanel_cls* form = item->GetPForm();
        // A blur of some size to work with (typing it is tested elsewhere).
        if (auto* blur = dynamic_cast<BlurGaussGUI_cls*>(item->GetPFilterGUI())) {
            auto* size = static_cast<float*>(form->Item(blur->mKernelSizeItem).mpVariable);
            ASSERT_NE(size, nullptr);
            *size = 0.5f;
            form->UpdateValuesAll(true);
        }
        if (auto* rotate = dynamic_cast<DataRotate_cls*>(item)) {
            const double angle[1] = {45.0};
            rotate->GetPParamActive()->ExecCommandInitSet(angle);
            rotate->GetPCData()->GetPInterpolated()[0] = 45.0;
        }
        Settle(frame);
        ASSERT_TRUE(ViewsQuiet(frame));
        const std::string before = Filtered(frame);
        const int list = FilterGUI_cls::kHeaderButtonItem + c.listAfterHeader;
        ASSERT_EQ(form->Item(list).mType, 6);
        const int paints = Paints(frame);
        Choose(form, list, c.entry);
        EXPECT_TRUE(WaitFor([&] { return Filtered(frame) != before && Paints(frame) > paints; }, 10000))
            << "the frame is " << (Filtered(frame) == before ? "the one before the choice" : "new")
            << "; paints since: " << Paints(frame) - paints;
        ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
        const std::string after = Filtered(frame);
        ASSERT_TRUE(after != before) << "the choice changes nothing";

        Menu(frame, 6026);
        EXPECT_TRUE(WaitFor([&] { return Filtered(frame) == before; }, 10000)) << "undo";
        Menu(frame, 6027);
        EXPECT_TRUE(WaitFor([&] { return Filtered(frame) == after; }, 10000)) << "redo";
        Stop();
    }
}

// Every list of the filter, object and primitive panels: a new entry is
// drawn in the views without any other input.
TEST_F(VoxelFilterPanels, EveryListChoiceOfAnItemPanelRedrawsTheViews)
{
    FrameMain_cls* frame = Start();
    mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("ball.df3", 8)), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    MsgBoxRecorder boxes;
    std::vector<FilterBase_cls*> items;
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
    ASSERT_GT(chain->GetItemCount(), 0);
    items.push_back(chain->GetPItem(0));
    // Gauss blur, morphology, data rotation, density curve, centre of mass,
    // clip box, isosurface, cross-section, three views, fog, difference
    // object, plane and sphere.
    for (int menuId : {6044, 6053, 6048, 6049, 6052, 6042, 6035, 6050, 6064, 6040, 6054, 6055, 6058}) {
        FilterBase_cls* item = AddByMenu(frame, menuId);
        ASSERT_NE(item, nullptr) << menuId;
        items.push_back(item);
    }
    int lists = 0;
    for (FilterBase_cls* item : items) {
        MultiNumericalInputsPanel_cls* form = item->GetPForm();
        ASSERT_NE(form, nullptr);
        if (!form->mbOpen) {
            Press(form, form->GetItemId(FilterGUI_cls::kHeaderButtonItem));
            ASSERT_TRUE(QueuedEventsHandled());
        }
        for (int i = FilterGUI_cls::kHeaderButtonItem + 1; i <= form->GetLastVCIndex(); ++i) {
            auto* list = dynamic_cast<wxItemContainerImmutable*>(form->GetPCwxWindow(i));
            if (form->Item(i).mType != 6 || list == nullptr || list->GetCount() < 2 ||
                !form->GetPCwxWindow(i)->IsEnabled())
                continue;
            SCOPED_TRACE(item->GetTag().utf8_string() + " list " + std::to_string(i));
            ++lists;
            ASSERT_TRUE(ViewsQuiet(frame));
            const int paints = Paints(frame);
            Choose(form, i, list->GetSelection() == 0 ? 1 : 0);
            EXPECT_TRUE(WaitFor([&] { return Paints(frame) > paints; }, 10000));
        }
    }
    EXPECT_GE(lists, 15);
}

// "Copy Number" opens the "Copy Setting" dialog: the offsets it takes are
// drawn in the views as soon as it is closed with OK, wherever the dialog
// stood. Cancel keeps the offsets.
TEST_F(FilterColumnKeys, TheCopySettingDialogsOffsetsReachTheViewsAtOnce)
{
    FrameMain_cls* frame = Start();
    mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("ball.df3", 8)), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    auto* copy = dynamic_cast<BoxCopy_cls*>(AddByMenu(frame, 6041));
    ASSERT_NE(copy, nullptr);
    BoxCopyData_cls* data = copy->GetPCData();
    MultiNumericalInputsPanel_cls* form = copy->GetPForm();
    int copyX = -1;
    for (int i = FilterGUI_cls::kHeaderButtonItem + 1; i <= form->GetLastVCIndex(); ++i)
        if (form->Item(i).mpVariable == &data->mCCopy.mAValue[0])
            copyX = i;
    ASSERT_GE(copyX, 0);
    wxWindow* tick = form->GetPCwxWindow(copyX);
    wxWindow* button = copy->GetPFilterGUI()->mpCCustomA;
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(WaitFor([&] { return tick->IsShownOnScreen() && button->IsShownOnScreen(); }, 5000));
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ClickAt(Centre(tick));
    ASSERT_TRUE(WaitFor([&] { return view->mCDrawInfo.mbCopying[0]; }, 10000)) << "copying along x not drawn";
    ASSERT_EQ(view->mCDrawInfo.mCopyFrom[0], -1);
    ASSERT_EQ(view->mCDrawInfo.mCopyTo[0], 1);

    // The user types the x offsets and closes the dialog with `closeBy`.
    auto typeOffsets = [](const wxString& from, const wxString& to, int closeBy) {
        return [=](wxDialog& dialog) {
            auto* d = dynamic_cast<MultiNumericalInputs_cls*>(&dialog);
            if (d == nullptr || d->mpCButtonOK == nullptr || d->mpCButtonCancel == nullptr)
                return static_cast<int>(wxID_CANCEL);
            EXPECT_EQ(d->GetTitle(), wxT("Copy Setting"));
            std::vector<wxTextCtrl*> fields;
            for (int i = 0; i <= d->GetLastVCIndex(); ++i)
                if (auto* field = dynamic_cast<wxTextCtrl*>(d->GetPCwxWindow(i)))
                    fields.push_back(field);
            EXPECT_EQ(fields.size(), 6u);
            if (fields.size() >= 2) {
                fields[0]->ChangeValue(from);
                fields[1]->ChangeValue(to);
            }
            Press(closeBy == wxID_OK ? d->mpCButtonOK : d->mpCButtonCancel, closeBy);
            return dialog.GetReturnCode();
        };
    };
    ASSERT_TRUE(ViewsQuiet(frame));
    {
        ModalDialogAnswerer user(typeOffsets(wxT("0"), wxT("2"), wxID_OK));
        ClickAt(Centre(button));
        ASSERT_TRUE(WaitFor([&] { return user.count() == 1; }, 5000));
    }
    EXPECT_EQ(data->mCFrom.mAValue[0], 0);
    EXPECT_EQ(data->mCTo.mAValue[0], 2);
    EXPECT_TRUE(WaitFor([&] { return view->mCDrawInfo.mCopyFrom[0] == 0 && view->mCDrawInfo.mCopyTo[0] == 2; }, 10000))
        << "the view draws the copies from " << view->mCDrawInfo.mCopyFrom[0] << " to " << view->mCDrawInfo.mCopyTo[0];

    // A hundred copies typed are a hundred copies, in the views and in the
    // scene, the last standing a hundred box widths along.
    {
        ModalDialogAnswerer user(typeOffsets(wxT("0"), wxT("100"), wxID_OK));
        ClickAt(Centre(button));
        ASSERT_TRUE(WaitFor([&] { return user.count() == 1; }, 5000));
    }
    ASSERT_EQ(data->mCTo.mAValue[0], 100);
    ASSERT_TRUE(QueuedEventsHandled());
    for (const bool scene : {false, true}) {
        SCOPED_TRACE(scene ? "scene" : "view");
        std::vector<DrawingBlock_cls> blocks;
        if (scene)
            frame->GainDrawingBlockCopies(blocks, true, true);
        else
            view->ConstructDrawingBoxes(blocks, view->mCCamPos);
        ASSERT_EQ(blocks.size(), 101u);
        double farthest = 0.0;
        for (const DrawingBlock_cls& b : blocks)
            farthest = std::max(farthest, b.GetBoxCenterWorldCoord(0));
        EXPECT_DOUBLE_EQ(farthest, 200.0);
    }
    {
        ModalDialogAnswerer user(typeOffsets(wxT("0"), wxT("2"), wxID_OK));
        ClickAt(Centre(button));
        ASSERT_TRUE(WaitFor([&] { return user.count() == 1; }, 5000));
    }
    ASSERT_TRUE(QueuedEventsHandled());

    {
        ModalDialogAnswerer user(typeOffsets(wxT("-3"), wxT("3"), wxID_CANCEL));
        ClickAt(Centre(button));
        ASSERT_TRUE(WaitFor([&] { return user.count() == 1; }, 5000));
    }
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(data->mCFrom.mAValue[0], 0);
    EXPECT_EQ(data->mCTo.mAValue[0], 2);
    EXPECT_EQ(view->mCDrawInfo.mCopyTo[0], 2);
}

// "Follow Tracking" switched in the clip box's advanced dialog: the views
// clip the drifting volume where the box now stands, at once.
TEST_F(VoxelFilterPanels, FollowTrackingFromTheClipBoxsDialogReachesTheViewsAtOnce)
{
    struct Restore {
        ~Restore() { FilterClipping_cls::msCConfClippingFollowTracking.mValue = true; }
    } restore;
    FrameMain_cls* frame = Start();
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    MsgBoxRecorder boxes;
    const std::string data = mDir.file("drift.df3");
    WriteFileBytes(data, std::string{0, 4, 0, 4, 0, 4} + std::string(64, '\x40'));
    mpMain->OpenFileSequence(wxString::FromUTF8(data));
    ASSERT_TRUE(WaitFor([&] { return slots->GetPDF3Seq(0)->GetDataSize(0) == 4; }, 5000));
    auto* fix = dynamic_cast<FilterFixPosition_cls*>(AddByMenu(frame, 6047));
    ASSERT_NE(fix, nullptr);
    const double drift[3] = {0.4, 0.0, 0.0};
    fix->GetPParamActive()->ExecCommandInitSet(drift);
    auto* clip = dynamic_cast<FilterClipping_cls*>(AddByMenu(frame, 6042));
    ASSERT_NE(clip, nullptr);
    const double box[6] = {0.5, 0.0, 0.0, 0.9, 1.0, 1.0};
    clip->GetPCData()->GetPParamActive()->ExecCommandInitSet(box);
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    auto clipsFrom = [view](double x) { return std::abs(view->mCDrawInfo.mClipMin[0] - x) < 1e-9; };
    Menu(frame, 6103);
    ASSERT_TRUE(WaitFor([&] { return clipsFrom(0.5); }, 10000)) << view->mCDrawInfo.mClipMin[0];

    ASSERT_EQ(SetInAdvancedDialog(frame, clip, wxT("Follow Tracking"), false, true), 1);
    ASSERT_FALSE(FilterClipping_cls::msCConfClippingFollowTracking.mValue);
    EXPECT_TRUE(WaitFor([&] { return clipsFrom(0.4); }, 10000)) << "the view clips from " << view->mCDrawInfo.mClipMin[0];

    ASSERT_EQ(SetInAdvancedDialog(frame, clip, wxT("Follow Tracking"), true, true), 1);
    EXPECT_TRUE(WaitFor([&] { return clipsFrom(0.5); }, 10000)) << "the view clips from " << view->mCDrawInfo.mClipMin[0];
}

// Every item's "Advanced Setting" is an OK/Cancel dialog: a switch flipped
// or a list entry chosen in it and then Cancel, or the close box, leaves
// the item's settings as they were and no step to undo; OK keeps the
// change as one step. The same holds for the settings shared by every item
// of the class that some of these dialogs show (a clip box's "Follow
// Tracking", an isosurface's display and export options): Cancel puts them
// back, and Undo of the OK step does too, Redo sets them again.
TEST_F(VoxelFilterPanels, AnAdvancedSettingCancelledOrClosedLeavesTheItemAsItWas)
{
    struct Case {
        int menu;
        wxString label;
        ConfItem_cls* shared;
    } const cases[] = {
        {6045, _("Smooth"), nullptr},
        {6048, wxT("trim outside"), nullptr},
        {6047, _("X axis"), nullptr},
        {6056, _("Use Clipping"), nullptr},
        {6064, _("Draw Frame"), nullptr},
        {6050, wxT("smooth"), nullptr},
        {6043, _("Use followings instead of common settings"), nullptr},
        {6040, _("Fog Container"), nullptr},
        {6042, wxT("Follow Tracking"), &FilterClipping_cls::msCConfClippingFollowTracking},
        {6035, wxT("Cull Backside Polygon"), &PovIsosurface_cls::msCbCullFace},
        {6035, wxT("polygon type"), &PovIsosurface_cls::msCShowMode},
        {6035, wxT("Clip for Periodic"), &PovIsosurface_cls::msCbClipForPeriodic},
    };
    FrameMain_cls* frame = Start();
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
    for (const Case& c : cases) {
        FilterBase_cls* item = AddByMenu(frame, c.menu);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->GetPData(), nullptr);
        const wxString sharedAtStart = c.shared != nullptr ? c.shared->Serialize() : wxString();
        for (const Leave leave : {Leave::kCancel, Leave::kCloseBox, Leave::kOK}) {
            SCOPED_TRACE(::testing::Message() << c.label << ", "
                                              << LeaveName(leave));
            chain->SelectItem(item->mpCFilterGUI, false);
            ASSERT_TRUE(QueuedEventsHandled());
            const std::vector<wxString> before = item->GetPData()->SerializeEachItem();
            const wxString sharedBefore = c.shared != nullptr ? c.shared->Serialize() : wxString();
            const size_t steps = GCUndoList.GetCurrent();
            int changed = 0;
            ModalDialogAnswerer user([&](wxDialog& dialog) {
                auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&dialog);
                if (form == nullptr || form->mpCButtonOK == nullptr || form->mpCButtonCancel == nullptr)
                    return static_cast<int>(wxID_CANCEL);
                for (int i = 0; i <= form->GetLastVCIndex(); ++i) {
                    if (form->Item(i).mLabel != c.label)
                        continue;
                    if (auto* check = dynamic_cast<wxCheckBox*>(form->GetPCwxWindow(i))) {
                        const bool value = !check->GetValue();
                        check->SetValue(value);
                        wxCommandEvent tick(wxEVT_CHECKBOX, check->GetId());
                        tick.SetInt(value ? 1 : 0);
                        tick.SetEventObject(check);
                        check->GetEventHandler()->ProcessEvent(tick);
                        ++changed;
                    } else if (auto* list = dynamic_cast<wxItemContainerImmutable*>(form->GetPCwxWindow(i))) {
                        Choose(form, i, list->GetSelection() == 0 ? 1 : 0);
                        ++changed;
                    }
                }
                return LeaveFormDialog(*form, leave);
            });
            Menu(frame, 6068);
            ASSERT_TRUE(QueuedEventsHandled());
            ASSERT_EQ(user.count(), 1);
            ASSERT_EQ(changed, 1) << "the dialog holds the item";
            if (leave == Leave::kOK) {
                if (c.shared == nullptr) {
                    EXPECT_NE(item->GetPData()->SerializeEachItem(), before);
                } else {
                    const wxString sharedAfter = c.shared->Serialize();
                    EXPECT_NE(sharedAfter, sharedBefore);
                    // Edit › Undo and Redo.
                    Menu(frame, 6026);
                    ASSERT_TRUE(QueuedEventsHandled());
                    EXPECT_EQ(c.shared->Serialize().ToStdString(), sharedBefore.ToStdString()) << "undo";
                    Menu(frame, 6027);
                    ASSERT_TRUE(QueuedEventsHandled());
                    EXPECT_EQ(c.shared->Serialize().ToStdString(), sharedAfter.ToStdString()) << "redo";
                }
                EXPECT_EQ(GCUndoList.GetCurrent(), steps + 1);
            } else {
                EXPECT_EQ(item->GetPData()->SerializeEachItem(), before);
                if (c.shared != nullptr)
                    EXPECT_EQ(c.shared->Serialize().ToStdString(), sharedBefore.ToStdString());
                EXPECT_EQ(GCUndoList.GetCurrent(), steps);
            }
        }
        // The shared setting is the program's, not this test's.
        if (c.shared != nullptr) {
            wxString line = sharedAtStart;
            if (line.EndsWith(wxT("\n")))
                line.RemoveLast();
            c.shared->ReadStrLine(line.ToStdWstring());
        }
    }
}

// Ticking "SSE" in the preferences blurs with the float path from then on:
// the frame the views show is blurred again at once, with no other input,
// and unticking it brings the byte path's frame back. The two differ at the
// ends of the rows, which the byte path leaves unblurred along X.
TEST_F(VoxelFilterPanels, TheSSEPreferenceBlursTheShownFrameAgainAtOnce)
{
    FrameMain_cls* frame = Start();
    const unsigned int dims[3] = {12, 7, 6};
    mpMain->AddFileSequence(wxString::FromUTF8(NoiseDf3(mDir.file("noise.df3"), 12, 7, 6)), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    auto* blur = dynamic_cast<BlurGauss_cls*>(AddFirstByMenu(frame, 6044));
    ASSERT_NE(blur, nullptr);
    blur->GetPCData()->mCKernelSize.mValue = 1.0f;
    blur->GetPForm()->UpdateValuesAll(true);
    Settle(frame);

    // What each path makes of the frame.
    DF3GL_cls* df3 = frame->mpCDF3SeqCtrl->GetPDF3Active();
    ASSERT_NE(df3, nullptr);
    const size_t n = size_t(dims[0]) * dims[1] * dims[2];
    ASSERT_EQ(size_t(df3->GetCurrentTotalSize()), n);
    const std::string raw(reinterpret_cast<const char*>(df3->GetPRaw()), n);
    std::string bytePath(n, '\0'), floatPath(n, '\0');
    auto blurred = [&](std::string& out, bool sse) {
        return blur->ProcessXYZData(reinterpret_cast<unsigned char*>(&out[0]),
                                    reinterpret_cast<const unsigned char*>(raw.data()), dims, sse);
    };
    ASSERT_TRUE(blurred(bytePath, false));
    ASSERT_TRUE(blurred(floatPath, true));
    ASSERT_NE(bytePath, floatPath);
    Preference_cls* prefs = frame->mpCPreference;
    ASSERT_FALSE(prefs->mCSSEFilter.mValue);
    ASSERT_TRUE(WaitFor([&] { return Filtered(frame) == bytePath; }, 20000)) << "the byte path's frame is shown";

    Menu(frame, FrameMain_cls::ID_MENU_PREFERENCE);
    ASSERT_TRUE(WaitFor([prefs] { return prefs->mpCGUI != nullptr && prefs->mpCGUI->IsShown(); }, 5000));
    PreferenceGUI_cls* gui = prefs->mpCGUI;
    gui->mpCNotebook->SetSelection(4);
    gui->Raise();
    wxCheckBox* sse = nullptr;
    MultiNumericalInputsPanel_cls* page = gui->mpCMNumPerformance;
    for (int i = 0; i <= page->GetLastVCIndex() && sse == nullptr; ++i)
        if (auto* box = dynamic_cast<wxCheckBox*>(page->GetPCwxWindow(i)); box != nullptr && box->GetLabel() == "SSE")
            sse = box;
    ASSERT_NE(sse, nullptr);
    ASSERT_TRUE(WaitFor([sse] { return sse->IsShownOnScreen() && sse->GetScreenRect().GetWidth() > 0; }, 5000));
    ASSERT_TRUE(QueuedEventsHandled());
    wxUIActionSimulator sim;
    const struct {
        bool sse;
        const std::string* shown;
    } steps[] = {{true, &floatPath}, {false, &bytePath}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.sse ? "ticked" : "unticked");
        sim.MouseMove(sse->GetScreenPosition() + wxPoint(6, sse->GetSize().y / 2));
        sim.MouseClick();
        ASSERT_TRUE(WaitFor([&] { return prefs->mCSSEFilter.mValue == step.sse; }, 3000));
        EXPECT_TRUE(WaitFor([&] { return Filtered(frame) == *step.shown; }, 10000))
            << "the frame is still the other path's";
    }
}

// "Display Coord." reads the centre in scene units from the data box as it
// is at the current time, though no view has drawn that box: here the
// views show no data. "Update" reads a box set since.
TEST_F(VoxelFilterPanels, TheCentreOfMassInSceneUnitsNeedsNoViewToHaveDrawnTheBox)
{
    FrameMain_cls* frame = Start();
    for (int v = 0; v < 5; ++v)
        if (MainGLCanvas_cls* view = frame->GetPCGLCanvas(v))
            view->mCShowData.mValue = false;
    // One lit voxel of a 4x4x4 volume, at (3, 0, 1): its centre is at
    // (0.875, 0.125, 0.375) of the box.
    std::string voxels(64, '\0');
    voxels[3 + 4 * (0 + 4 * 1)] = '\xff';
    const std::string path = mDir.file("voxel.df3");
    WriteFileBytes(path, std::string{0, 4, 0, 4, 0, 4} + voxels);
    const double box[6] = {0, 0, 0, 4, 2, 2};
    mpMain->mpCBoxSize->ExecCommandInitSet(box);
    mpMain->AddFileSequence(wxString::FromUTF8(path), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    auto* centre = dynamic_cast<FilterCenterOfMass_cls*>(AddByMenu(frame, 6052));
    ASSERT_NE(centre, nullptr);
    Settle(frame);
    ASSERT_TRUE(WaitFor([&] { return centre->GetFrameCentre(0) == (std::array<double, 3>{0.875, 0.125, 0.375}); },
                        20000));
    for (int a = 0; a < 3; ++a)
        ASSERT_EQ(centre->mBoxSize[a], 0.0) << "a view has drawn the box after all";

    MultiNumericalInputsPanel_cls* form = centre->GetPForm();
    int list = -1;
    for (int i = FilterGUI_cls::kHeaderButtonItem + 1; i <= form->GetLastVCIndex() && list < 0; ++i)
        if (form->Item(i).mpVariable == &centre->mCData.mCType.mValue)
            list = i;
    ASSERT_GE(list, 0);
    // Centre (2, 1, 1), edges (4, 2, 2).
    ChooseText(form, list, _("Display Coord."));
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_TRUE(centre->GetResultText().StartsWith(wxT("<3.50000, 0.25000, 0.75000>\n3.98 ")))
        << centre->GetResultText();

    // Centre (-2, 0, 0), edges (4, 4, 4).
    const double moved[6] = {-4, -2, -2, 0, 2, 2};
    mpMain->mpCBoxSize->ExecCommandInitSet(moved);
    wxWindow* update = centre->GetPFilterGUI()->mpCCustomA;
    ASSERT_NE(update, nullptr);
    Press(update, update->GetId());
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_TRUE(centre->GetResultText().StartsWith(wxT("<-0.50000, -1.50000, -0.50000>\n3.98 ")))
        << centre->GetResultText();
}
