// What the program's tooltips say where a user first meets them: the data
// file editor of Open and Append, and the cross-section's removal of its
// height-field images.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/dialog.h>

#include "ProgramFixture.h"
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
        EXPECT_EQ(tip, "Tooltip for Open Data") << id;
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

} // namespace
