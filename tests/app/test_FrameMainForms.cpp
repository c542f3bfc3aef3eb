// The main window's settings forms show what the program holds after a
// project is opened or parts of one are imported, not what they showed
// before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/filedlg.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>

#include "ProgramFixture.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsImportList.h"
#include "volume/clsDF3Sequence.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {

class FrameMainForms : public ProgramTest {
protected:
    // What the form's widgets bound to the variable show, in form order
    // (spins and sliders).
    static std::vector<int> Shown(MultiNumericalInputsPanel_cls* form, const void* variable)
    {
        std::vector<int> values;
        for (int i = 0; i <= form->GetLastVCIndex(); ++i) {
            if (form->Item(i).mpVariable != variable)
                continue;
            wxWindow* control = form->GetPCwxWindow(i);
            if (auto* spin = dynamic_cast<wxSpinCtrl*>(control))
                values.push_back(spin->GetValue());
            else if (auto* slider = dynamic_cast<wxSlider*>(control))
                values.push_back(slider->GetValue());
        }
        return values;
    }
    std::vector<int> DownSizing(FrameMain_cls* frame)
    {
        std::vector<int> values;
        for (uint32_t& value : DF3Sequence_cls::msCDownSizeLayer.mAValue)
            for (int shown : Shown(frame->mpCMNumDownSizing, &value))
                values.push_back(shown);
        return values;
    }
    void SetDownSizing(FrameMain_cls* frame, uint32_t x, uint32_t y, uint32_t z)
    {
        uint32_t* layer = DF3Sequence_cls::msCDownSizeLayer.mAValue;
        layer[0] = x;
        layer[1] = y;
        layer[2] = z;
        frame->mpCMNumDownSizing->UpdateValuesAll(true);
    }
    void SetStep(FrameMain_cls* frame, int step)
    {
        frame->GetTimeCtrl()->mCStep.mValue = step;
        frame->mpCMNumPlayOption->UpdateValuesAll(true);
    }
};

} // namespace

TEST_F(FrameMainForms, AnOpenedProjectShowsItsDownSizingAndAnImportItsStep)
{
    FrameMain_cls* frame = Start();
    ASSERT_NE(frame->mpCMNumDownSizing, nullptr);
    ASSERT_NE(frame->mpCMNumPlayOption, nullptr);
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    ASSERT_NE(time, nullptr);
    const std::string project = mDir.file("sized.qvr");
    SetDownSizing(frame, 2, 3, 1);
    SetStep(frame, 3);
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));

    // Back to the defaults, as a fresh scene shows them.
    SetDownSizing(frame, 1, 1, 1);
    SetStep(frame, 1);
    ASSERT_EQ(DownSizing(frame), (std::vector<int>{1, 1, 1}));
    ASSERT_EQ(Shown(frame->mpCMNumPlayOption, &time->mCStep.mValue), (std::vector<int>{1, 1}));

    int files = 0;
    {
        ModalDialogAnswerer user(Choose(project, &files));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_OPEN);
    }
    ASSERT_EQ(files, 1);
    ASSERT_EQ(DF3Sequence_cls::msCDownSizeLayer.mAValue[1], 3u);
    EXPECT_EQ(DownSizing(frame), (std::vector<int>{2, 3, 1}));

    // The camera-path import takes the scene clock: its step shows in
    // "Interval" (slider and spin). The import dialog carries its icon.
    SetStep(frame, 1);
    bool iconShown = false;
    int dialogs = 0;
    {
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            if (++dialogs == 1) {
                iconShown = !dialog.GetIcons().IsEmpty();
                return static_cast<int>(wxID_OK);
            }
            static_cast<wxFileDialog&>(dialog).SetPath(wxString::FromUTF8(project));
            return static_cast<int>(wxID_OK);
        });
        Menu(frame, 6008);
    }
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(iconShown);
    ASSERT_EQ(time->mCStep.mValue, 3);
    EXPECT_EQ(Shown(frame->mpCMNumPlayOption, &time->mCStep.mValue), (std::vector<int>{3, 3}));

    // Without the icon file the import still opens, only without an icon.
    std::filesystem::remove(mDir.file("ICONS/Import.png"));
    mpMain->mCImportList.mpCGUI->Destroy();
    ASSERT_TRUE(WaitFor([this] { return mpMain->mCImportList.mpCGUI == nullptr; }, 3000));
    dialogs = 0;
    {
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            ++dialogs;
            iconShown = !dialog.GetIcons().IsEmpty();
            return static_cast<int>(wxID_CANCEL);
        });
        Menu(frame, 6009);
    }
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(iconShown);
}
