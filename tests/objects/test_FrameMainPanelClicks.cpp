// Clicks on the chain items' panels in the running program: a click makes
// the item's slot the active one and connects the material dialog to a
// material item; a double click edits an animated item's key.
#include <gtest/gtest.h>

#include <vector>

#include "app/ProgramFixture.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterWithSelect.h"
#include "surfaces/clsTexPropertyCtrl.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsGraphPanel.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace panel_click_test {

constexpr int kMenuIsosurface = 6035;
constexpr int kMenuMorphology = 6053;

class PanelClicks : public ProgramTest {
protected:
    FilterCtrl_cls* Chain(FrameMain_cls* frame, int slot)
    {
        return frame->mpCDF3SeqCtrl->GetPFilterCtrl(static_cast<unsigned int>(slot));
    }
    // A mouse event of the given kind on a window, as the toolkit sends it.
    static void Mouse(wxWindow* window, wxEventType type)
    {
        wxMouseEvent event(type);
        event.SetEventObject(window);
        event.SetId(window->GetId());
        window->GetEventHandler()->ProcessEvent(event);
    }
    static std::vector<int> Types(FilterCtrl_cls* chain)
    {
        std::vector<int> types;
        for (FilterBase_cls* item : chain->GetList())
            types.push_back(item->GetType());
        return types;
    }
};

} // namespace panel_click_test

using namespace panel_click_test;

TEST_F(PanelClicks, AClickActivatesTheSlotAndConnectsTheMaterialDialog)
{
    FrameMain_cls* frame = Start();
    Menu(frame, kMenuIsosurface);
    frame->mpCDF3SeqCtrl->SetActiveSlot(2);
    Menu(frame, kMenuIsosurface);
    frame->mpCDF3SeqCtrl->SetActiveSlot(0);
    FilterCtrl_cls* slot0 = Chain(frame, 0);
    FilterCtrl_cls* slot2 = Chain(frame, 2);
    ASSERT_EQ(Types(slot2), std::vector<int>{kFilterIsosurface});
    auto* iso2 = static_cast<FilterWithTextureGUI_cls*>(slot2->GetPItem(0)->GetPFilterGUI());
    FilterBase_cls* first = slot0->GetPItem(slot0->GetItemCount() - 1);
    ASSERT_EQ(first->GetType(), kFilterIsosurface);
    auto* iso0 = static_cast<FilterWithTextureGUI_cls*>(first->GetPFilterGUI());
    TexPropertyCtrl_cls* dialog = frame->GetTexPropertyCtrl();
    ASSERT_NE(dialog, nullptr);
    ASSERT_FALSE(dialog->IsGUIShownOnScreen());

    // A click on slot 2's isosurface: slot 2 is active, the next Filter-menu
    // item lands there; the material is connected, the dialog stays closed.
    Mouse(iso2->mpCMNumPanel, wxEVT_LEFT_DOWN);
    WaitFor([&] { return frame->mpCDF3SeqCtrl->GetActiveSlot() == 2; });
    EXPECT_EQ(frame->mpCDF3SeqCtrl->GetActiveSlot(), 2);
    EXPECT_EQ(slot2->GetPSelectedItem(), slot2->GetPItem(0));
    EXPECT_EQ(dialog->mpCConnectedTex, iso2->mpCTexProperty);
    EXPECT_FALSE(dialog->IsGUIShownOnScreen());
    Menu(frame, kMenuMorphology);
    EXPECT_EQ(Types(slot2), (std::vector<int>{kFilterIsosurface, kFilterMorphOpenClose}));

    // The colour bar's hook opens the dialog on the material.
    Mouse(iso2->mpCColorBar, wxEVT_LEFT_DOWN);
    WaitFor([&] { return dialog->IsGUIShownOnScreen(); });
    EXPECT_TRUE(dialog->IsGUIShownOnScreen());
    EXPECT_EQ(dialog->mpCConnectedTex, iso2->mpCTexProperty);
    // An open dialog follows the clicked item.
    Mouse(iso0->mpCMNumPanel, wxEVT_RIGHT_DOWN);
    WaitFor([&] { return frame->mpCDF3SeqCtrl->GetActiveSlot() == 0; });
    EXPECT_EQ(frame->mpCDF3SeqCtrl->GetActiveSlot(), 0);
    EXPECT_TRUE(dialog->IsGUIShownOnScreen());
    EXPECT_EQ(dialog->mpCConnectedTex, iso0->mpCTexProperty);
    EXPECT_TRUE(dialog->mpCDialog->GetTitle().StartsWith(first->GetName() + ":")) << dialog->mpCDialog->GetTitle();
}

TEST_F(PanelClicks, ADoubleClickEditsTheKeyOfAnAnimatedItemOnly)
{
    FrameMain_cls* frame = Start();
    Menu(frame, kMenuIsosurface);
    FilterCtrl_cls* chain = Chain(frame, 0);
    ASSERT_GE(chain->GetItemCount(), 2);
    FilterBase_cls* volume = chain->GetPItem(0);
    ASSERT_EQ(volume->GetType(), kFilterVolume);
    FilterBase_cls* iso = chain->GetPItem(chain->GetItemCount() - 1);

    wxString title;
    {
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            title = dialog.GetTitle();
            return static_cast<int>(wxID_CANCEL);
        });
        Mouse(volume->GetPFilterGUI()->mpCMNumPanel, wxEVT_LEFT_DCLICK);
        EXPECT_EQ(user.count(), 0) << "the volume has no key";
        Mouse(iso->GetPFilterGUI()->mpCMNumPanel, wxEVT_LEFT_DCLICK);
        EXPECT_EQ(user.count(), 1);
    }
    EXPECT_EQ(title, "Isosurface");
}
