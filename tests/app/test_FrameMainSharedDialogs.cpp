/*
 * Checks that the shared colour and file dialogs, reached through global pointers, appear with the
 * main window and are gone again after it is destroyed.
 */
#include <gtest/gtest.h>
#include <wx/colordlg.h>

#include "app/clsFrameMain.h"
#include "harness/GuiTest.h"
#include "widgets/clswxColourDialogEX.h"
#include "widgets/clswxFileDialogEX.h"

class FrameMainSharedDialogs : public GuiTest {};

TEST_F(FrameMainSharedDialogs, MainWindowOwnsTheSharedDialogs)
{
    ASSERT_EQ(GpCClrDialog, nullptr);
    ASSERT_EQ(GpCFileDialog, nullptr);
    auto* frame = new FrameMain_cls();
    // Fatal check, because the lines below dereference the pointer.
    ASSERT_NE(GpCClrDialog, nullptr);
    ASSERT_NE(GpCFileDialog, nullptr);
    EXPECT_TRUE(GpCClrDialog->mColourData.GetChooseFull());
    EXPECT_EQ(GpCClrDialog->mColourData.GetColour(), *wxBLACK);
    EXPECT_EQ(frame->mCLastOpenedFileTXT.Serialize(), "MainLastOpenedFileTXT=\n");
    EXPECT_EQ(frame->mCLastOpenedFileDF3.Serialize(), "MainLastOpenedFileDF3=\n");

    // Destroy() only queues a top-level window for deletion at idle time, so the pointers are
    // polled for up to 10 seconds.
    frame->Destroy();
    EXPECT_TRUE(WaitFor([] { return GpCClrDialog == nullptr && GpCFileDialog == nullptr; }, 10000));
    EXPECT_EQ(GpCClrDialog, nullptr);
    EXPECT_EQ(GpCFileDialog, nullptr);
}
