// Every window of the program as a user opens it: the main window and every
// dialog, each page of each, give every control at least the room GTK asks
// for it (nothing cut or squashed), a dialog keeps its width however often
// its pages are visited, every form keeps the least width its owner gives
// it, and GTK has nothing to complain about from start to quit. Every
// window as it opens, the render dialog's pages and the volume panel are
// written as pictures for a person to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <wx/bookctrl.h>
#include <wx/dialog.h>
#include <wx/statusbr.h>
#include <wx/toplevel.h>

#include "ProgramFixture.h"
#include "harness/QueuedEvents.h"
#include "app/clsShortcut.h"
#include "filters/clsFilterCtrl.h"
#include "harness/GtkRoom.h"
#include "harness/ScreenGrab.h"
#include "objects/clsPovVolume.h"
#include "povray/clsPovRay.h"
#include "povray/clsPovRayGUI.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsGraphPanel.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {

// Every colour band with a caption under window, shown or not.
void FindCaptionedBands(wxWindow* window, std::vector<PanelColorBar_cls*>* bands)
{
    if (auto* band = dynamic_cast<PanelColorBar_cls*>(window); band != nullptr && !band->mstrCaption.empty())
        bands->push_back(band);
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            FindCaptionedBands(child, bands);
}

// Every window of the kind under window, window included.
template <class T>
void FindAll(wxWindow* window, std::vector<T*>* found)
{
    if (auto* hit = dynamic_cast<T*>(window))
        found->push_back(hit);
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            FindAll(child, found);
}

std::set<wxWindow*> ShownTopLevels()
{
    std::set<wxWindow*> shown;
    for (wxWindow* window : wxTopLevelWindows)
        if (window->IsShown())
            shown.insert(window);
    return shown;
}

class DialogSizes : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        mShotDir = std::string(mOldDir) + "/screenshots/dialog-sizes";
        std::filesystem::create_directories(mShotDir);
        RecordProperty("pictures", mShotDir);
        std::printf("pictures of the windows in %s\n", mShotDir.c_str());
    }

    // The controls of the window now on screen, each with its room.
    void ExpectRoom(wxWindow* window, const std::string& where)
    {
        EXPECT_TRUE(WaitLaidOut(wxGetTopLevelParent(window))) << where;
        if (!mbCheckRoom)
            return;
        for (const std::string& line : ControlsShortOfRoom(window))
            ADD_FAILURE() << where << ": " << line;
        // A colour band's caption, drawn 22 pixels into the band, is whole.
        std::vector<PanelColorBar_cls*> bands;
        FindCaptionedBands(window, &bands);
        for (PanelColorBar_cls* band : bands) {
            if (!band->IsShownOnScreen())
                continue;
            int width = 0, height = 0;
            band->GetTextExtent(band->mstrCaption, &width, &height, nullptr, nullptr, wxNORMAL_FONT);
            EXPECT_GE(band->GetClientSize().GetWidth(), 22 + width + 2)
                << where << ": the colour band's caption \"" << band->mstrCaption << "\" is cut";
        }
    }

    void Shoot(wxWindow* window, const std::string& name)
    {
        if (!mbCheckRoom)
            return;
        EXPECT_TRUE(WaitLaidOut(wxGetTopLevelParent(window))) << name;
        const wxImage shot = GrabWindow(window);
        ASSERT_TRUE(shot.IsOk()) << name;
        EXPECT_TRUE(shot.SaveFile(wxString::FromUTF8(mShotDir + "/" + name + ".png"), wxBITMAP_TYPE_PNG)) << name;
    }

    // A window and each page of each of its books, visited twice: every
    // control has its room, and the window is as wide after the second round
    // as after the first.
    void CheckWindow(wxWindow* window, const std::string& name, bool shoot = false)
    {
        window->Raise();
        ExpectRoom(window, name);
        Shoot(window, name);
        std::vector<wxBookCtrlBase*> books;
        FindAll(window, &books);
        if (books.empty())
            return;
        std::vector<size_t> first;
        for (wxBookCtrlBase* book : books)
            first.push_back(static_cast<size_t>(book->GetSelection()));
        int widths[2] = {0, 0};
        for (int round = 0; round < 2; ++round) {
            for (size_t b = 0; b < books.size(); ++b) {
                wxBookCtrlBase* book = books[b];
                if (!book->IsShownOnScreen())
                    continue;
                for (size_t page = 0; page < book->GetPageCount(); ++page) {
                    book->SetSelection(page);
                    const std::string where =
                        name + " book " + std::to_string(b) + " page \"" + book->GetPageText(page).utf8_string() + "\"";
                    if (round == 0)
                        ExpectRoom(window, where);
                    else
                        EXPECT_TRUE(WaitLaidOut(wxGetTopLevelParent(window))) << where;
                    if (shoot && round == 0)
                        Shoot(window, name + "-" + std::to_string(b) + "-" + book->GetPageText(page).utf8_string());
                }
            }
            widths[round] = window->GetSize().GetWidth();
        }
        EXPECT_EQ(widths[1], widths[0]) << name << " grew while its pages were visited";
        for (size_t b = 0; b < books.size(); ++b)
            if (first[b] < books[b]->GetPageCount())
                books[b]->SetSelection(first[b]);
    }

    // Opens what the menu command opens (a window shown afterwards, or a
    // modal dialog, shown briefly in place of its modal run), hands each
    // such window to look (with its number among the modal ones, 0 for the
    // others) and hides it again.
    void OpenMenu(FrameMain_cls* frame, int id, const std::string& name,
                  const std::function<void(wxWindow*, int)>& look)
    {
        const std::set<wxWindow*> before = ShownTopLevels();
        int modals = 0;
        {
            ModalDialogAnswerer answer([&](wxDialog& dialog) {
                ++modals;
                dialog.Show();
                EXPECT_TRUE(WaitFor([&] { return dialog.IsShownOnScreen(); }, 10000));
                look(&dialog, modals);
                dialog.Hide();
                return static_cast<int>(wxID_CANCEL);
            });
            Menu(frame, id);
            // What the command put off has run: its windows are up.
            EXPECT_TRUE(WaitQueuedHandled(frame));
        }
        int opened = modals;
        for (wxWindow* window : ShownTopLevels()) {
            if (before.count(window) != 0)
                continue;
            ++opened;
            look(window, 0);
            window->Hide();
        }
        EXPECT_TRUE(WaitQueuedHandled(frame));
        EXPECT_GT(opened, 0) << name << " opened no window";
    }

    // Opens what the menu command opens and checks it.
    void CheckMenu(FrameMain_cls* frame, int id, const std::string& name, bool shoot = false)
    {
        SCOPED_TRACE(name);
        OpenMenu(frame, id, name, [&](wxWindow* window, int modal) {
            CheckWindow(window, modal > 0 ? name + " (modal " + std::to_string(modal) + ")" : name, shoot);
        });
    }

    void VisitEveryWindow();

    std::string mShotDir;
    // The second test looks only at what GTK says.
    bool mbCheckRoom = true;
};

} // namespace

// Starts the program, opens every window and each page of each, and quits.
void DialogSizes::VisitEveryWindow()
{
    FrameMain_cls* frame = Start();
    frame->SetSize(1280, 960);
    EXPECT_TRUE(WaitLaidOut(frame));
    // A data slot with a volume object, so that the object panels show.
    mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("ball.df3", 16)), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->DoesFilterExistInAllDF3(kFilterVolume); }, 20000));
    EXPECT_TRUE(WaitQueuedHandled(frame));
    ExpectRoom(frame, "main window");
    // Status field 2 holds the longest progress text whole.
    {
        wxStatusBar* bar = frame->GetStatusBar();
        ASSERT_NE(bar, nullptr);
        const wxString progress = wxString::Format("making .pov %d/%d", 9999, 9999);
        wxRect field;
        ASSERT_TRUE(bar->GetFieldRect(2, field));
        EXPECT_GT(field.GetWidth(), bar->GetTextExtent(" " + progress).GetWidth() + 2 * bar->GetBorderX());
    }

    // The volume panel, in the filter column.
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    for (FilterBase_cls* item : chain->GetList()) {
        if (item->GetType() != kFilterVolume || item->GetPFilterGUI() == nullptr)
            continue;
        auto* gui = static_cast<PovVolumeGUI_cls*>(item->GetPFilterGUI());
        ASSERT_NE(gui->mpCMNumPanel, nullptr);
        Shoot(gui->mpCMNumPanel, "volume-panel");
    }

    struct Entry {
        int id;
        const char* name;
    };
    const Entry menus[] = {
        {6069, "render-settings"}, {6070, "advanced-render-settings"},
        {6032, "preferences"},     {6093, "material"},
        {6095, "light"},           {6091, "camera-path"},
        {6031, "scene"},           {6092, "stereo"},
        {6096, "tree-rules"},      {6097, "hot-spots"},
        {6019, "image-sequence"},  {6015, "isosurface-export"},
        {6090, "preview-property"}, {6094, "custom-colour"},
        {6008, "import"},          {5014, "about"},
    };
    for (const Entry& menu : menus)
        CheckMenu(frame, menu.id, menu.name, menu.id == 6069);

    // The key editor of the preferences' shortcut list.
    {
        int shown = 0;
        ModalDialogAnswerer answer([&](wxDialog& dialog) {
            ++shown;
            dialog.Show();
            EXPECT_TRUE(WaitFor([&] { return dialog.IsShownOnScreen(); }, 10000));
            CheckWindow(&dialog, "shortcut-editor");
            dialog.Hide();
            return static_cast<int>(wxID_CANCEL);
        });
        frame->mpCShortcut->PopupEditor(0, frame);
        EXPECT_EQ(shown, 1);
    }

    Stop();
}

TEST_F(DialogSizes, EveryWindowGivesEachControlItsRoomAndKeepsItsWidth)
{
    VisitEveryWindow();
}

// Nothing GTK says on stderr from start to quit: no control is ever given
// less than it needs, not even for a moment while a window first shows
// (a form laid out in a page not sized yet, a spin box given a width in
// pixels, the time line's scroll bar under a capped pane).
TEST_F(DialogSizes, NoGtkWarningFromStartToQuit)
{
    mbCheckRoom = false;
    GtkWarningCatcher warnings;
    VisitEveryWindow();
    for (const std::string& message : warnings.Messages())
        ADD_FAILURE() << "GTK: " << message;
}

// The forms keep the least width their owners give them while declaring the
// items. At the test's font most rows are wider than that anyway, so the
// form's padding, which holds the width whatever the rows need (a smaller
// font, fewer items shown), is checked as well as the width on screen.
TEST_F(DialogSizes, EveryFormKeepsTheLeastWidthItsOwnerGivesIt)
{
    FrameMain_cls* frame = Start();
    const struct {
        int id;
        const char* name;
        int least;
    } dialogs[] = {
        {6091, "camera path", 320},
        {6095, "light", 230},
        {6090, "preview property", 400},
        {6094, "custom colour", 220},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        int count = 0;
        OpenMenu(frame, dialog.id, dialog.name, [&](wxWindow* window, int) {
            EXPECT_TRUE(WaitLaidOut(window));
            std::vector<MultiNumericalInputsPanel_cls*> forms;
            FindAll(window, &forms);
            for (MultiNumericalInputsPanel_cls* form : forms) {
                const std::string which = "form " + std::to_string(count++);
                EXPECT_GE(form->GetSize().GetWidth(), dialog.least) << which;
                ASSERT_NE(form->mpCPaddingItem, nullptr) << which;
                EXPECT_GE(form->mpCPaddingItem->GetMinSize().GetWidth(), dialog.least) << which;
            }
        });
        EXPECT_GT(count, 0) << "no form opened";
    }
    Stop();
}
