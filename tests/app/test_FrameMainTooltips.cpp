// What the program's tooltips say where a user first meets them: the data
// file editor of Open and Append, the cross-section's removal of its
// height-field images, and every tip whose text the catalogue gives.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "ProgramFixture.h"
#include "app/clsPreferenceGUI.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "objects/clsPovCrossSection.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsMultiNumericalInputs.h"

namespace {

class Tooltips : public ProgramTest {};

TEST_F(Tooltips, TheDataFileEditorSaysWhatItIsFor)
{
    FrameMain_cls* frame = Start();
    for (int id : {6005, 6006}) {
        wxString title;
        wxString tip;
        {
            ModalDialogAnswerer user([&](wxDialog& dialog) {
                title = dialog.GetTitle();
                tip = dialog.GetToolTipText();
                return static_cast<int>(wxID_CANCEL);
            });
            Menu(frame, id);
            EXPECT_EQ(user.count(), 1) << id;
        }
        EXPECT_TRUE(title.EndsWith("-Edit path")) << title;
        // No catalogue is loaded: the tip is the text, not the catalogue's key.
        EXPECT_TRUE(tip.StartsWith("The first file of the data.")) << id << ": " << tip;
    }
}

TEST_F(Tooltips, TheCrossSectionsRemovalSaysWhatTheProgramDoes)
{
    FrameMain_cls* frame = Start();
    Menu(frame, 6050);
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    PovCrossSection_cls* section = nullptr;
    for (FilterBase_cls* item : chain->GetList())
        if (item->GetType() == kFilterCrossSection)
            section = static_cast<PovCrossSection_cls*>(item);
    ASSERT_NE(section, nullptr);
    section->SetMNumAdvanced(frame);
    MultiNumericalInputs_cls* form = section->mpCAdvanced;
    ASSERT_NE(form, nullptr);
    wxString tip;
    for (int i = 0; i <= form->GetLastVCIndex(); ++i)
        if (auto* box = dynamic_cast<wxCheckBox*>(form->GetPCwxWindow(i)); box != nullptr &&
            form->Item(i).mpVariable == &section->GetPCData()->mCPostScene.mValue)
            tip = box->GetToolTipText();
    EXPECT_EQ(tip, "Removes this object's height-field images once the scene's render has ended.");
    EXPECT_EQ(tip.Find("Shellout"), wxNOT_FOUND);
}

// The tips a catalogue key names ("Scene Length Tip", "AA Depth Tip", ...):
// without a catalogue each window shows the text, never the key.
bool IsCatalogueKey(const wxString& tip)
{
    return tip.EndsWith(" Tip") || tip.StartsWith("Tip ") || tip.StartsWith("Tooltip for ") ||
           tip.StartsWith("Description of ");
}

void CollectTips(wxWindow* window, std::vector<wxString>* tips)
{
    const wxString tip = window->GetToolTipText();
    if (!tip.empty())
        tips->push_back(tip);
    for (wxWindow* child : window->GetChildren())
        CollectTips(child, tips);
}

TEST_F(Tooltips, NoWindowShowsACatalogueKeyAsItsTip)
{
    FrameMain_cls* frame = StartWithRenderDialog();
    std::vector<wxString> tips;
    // The main window with its time line, and the render dialog with its
    // isosurface page.
    for (wxWindow* top : wxTopLevelWindows)
        CollectTips(top, &tips);
    // Pov-Ray's advanced settings, a modal dialog.
    {
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            CollectTips(&dialog, &tips);
            return static_cast<int>(wxID_CANCEL);
        });
        Menu(frame, 6070);
        EXPECT_EQ(user.count(), 1);
    }
    // The preferences.
    Menu(frame, 6032);
    PreferenceGUI_cls* preferences = frame->mpCPreference->mpCGUI;
    ASSERT_NE(preferences, nullptr);
    ASSERT_TRUE(WaitFor([preferences] { return preferences->IsShownOnScreen(); }, 10000));
    CollectTips(preferences, &tips);
    auto has = [&](const char* start) {
        return std::any_of(tips.begin(), tips.end(), [&](const wxString& t) { return t.StartsWith(start); });
    };
    EXPECT_TRUE(has("The frame shown: type a frame number")) << "the time line's frame box";
    EXPECT_TRUE(has("static: the renderer uses max_gradient")) << "the isosurface's max_gradient";
    EXPECT_TRUE(has("The evaluate values of a dynamic max_gradient")) << "the isosurface's dynamic row";
    EXPECT_TRUE(has("Anti-aliasing depth:")) << "the advanced settings' AA Depth";
    EXPECT_TRUE(has("When data are appended to a slot:")) << "the preferences' appending list";
    for (const wxString& tip : tips)
        EXPECT_FALSE(IsCatalogueKey(tip)) << tip;
}

} // namespace
