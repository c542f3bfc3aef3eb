// The program's controller and main window, started in an empty folder that
// holds the program's resources.
#pragma once

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/ctrlsub.h>
#include <wx/eventfilter.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/clsFrameMain.h"
#include "app/clsIdleLoop.h"
#include "app/clsMain.h"
#include "base/clsDrawingGates.h"
#include "base/clsModalSeam.h"
#include "povray/clsPovRay.h"
#include "povray/clsPovRayGUI.h"
#include "primitives/clsLightSRC.h"
#include "timeline/clsDF3SeqGUI.h"
#include "timeline/clsParametersPanel.h"
#include "timeline/clsParametersPanelList.h"
#include "timeline/clsTimeLinePanel.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsImgSequence.h"
#include "volume/clsImgSequenceGUI.h"
#include "harness/GuiTest.h"
#include "harness/QueuedEvents.h"
#include "harness/TestSupport.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsAtofTextCtrl.h"
#include "widgets/clsMultiNumericalInputsBase.h"
#include "widgets/clsWidgetEX.h"

// Every event queued before the call has been handled: a marker queued
// behind them has run, and with it every pending event the handlers queued
// meanwhile. A check that something did NOT happen in answer to a command
// waits for this rather than for a time, which a busy machine may outlast.
inline bool QueuedEventsHandled(int timeoutMs = 10000)
{
    return WaitForQueuedEvents(nullptr, timeoutMs);
}

// Counts the events of one type the toolkit delivers to any window while it
// lives (or to one window only): a simulated key or click is known to have
// been handled once its release has come, which the X server sends after the
// press.
class InputSeen : public wxEventFilter {
public:
    explicit InputSeen(wxEventType type, wxObject* target = nullptr) : mType(type), mpTarget(target)
    {
        wxEvtHandler::AddFilter(this);
    }
    ~InputSeen() override { wxEvtHandler::RemoveFilter(this); }
    InputSeen(const InputSeen&) = delete;
    InputSeen& operator=(const InputSeen&) = delete;
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == mType && (mpTarget == nullptr || event.GetEventObject() == mpTarget))
            ++mCount;
        return Event_Skip;
    }
    // `count` such events have come and what their handlers queued has run.
    bool Wait(int count = 1, int timeoutMs = 10000)
    {
        return WaitFor([this, count] { return mCount >= count; }, timeoutMs) && QueuedEventsHandled(timeoutMs);
    }
    int mCount = 0;

private:
    wxEventType mType;
    wxObject* mpTarget;
};

// A project's text with the value of each key's line (the first line that
// begins with the key) replaced; a key the text lacks fails the test.
inline std::string WithKeyValues(std::string text, const std::vector<std::pair<std::string, std::string>>& values)
{
    for (const auto& [key, value] : values) {
        const size_t at = text.find("\n" + key);
        EXPECT_NE(at, std::string::npos) << key;
        if (at == std::string::npos)
            continue;
        const size_t from = at + 1 + key.size();
        text.replace(from, text.find('\n', from) - from, value);
    }
    return text;
}

// Types text into a value field of a form as the user does and leaves it by
// Tab; true once the field's text is `shown` afterwards.
inline bool TypeAndTab(AtofTextCtrl_cls* field, const std::string& text, const wxString& shown)
{
    field->SetFocus();
    if (!WaitFor([field] { return wxWindow::FindFocus() == field; }, 5000))
        return false;
    field->SelectAll();
    wxUIActionSimulator sim;
    sim.Text(text.c_str());
    if (!WaitFor([&] { return field->GetValue() == wxString::FromUTF8(text); }, 5000))
        return false;
    sim.Char(WXK_TAB);
    return WaitFor([&] { return wxWindow::FindFocus() != field && field->GetValue() == shown; }, 5000) &&
           QueuedEventsHandled();
}

// Pixels of a picture, whether a saved image (rows from the top) or a view's
// kept picture (RGBA rows from the bottom, as GL reads them); y counts from
// the top either way.
struct PicturePixels {
    using Colour = std::array<int, 3>;
    int w = 0, h = 0;
    std::function<Colour(int, int)> at;
    static PicturePixels Of(const wxImage& image)
    {
        return {image.GetWidth(), image.GetHeight(), [image](int x, int y) {
                    return Colour{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
                }};
    }
    // The picture is read where it lies: it outlives the pixels.
    static PicturePixels Of(const std::vector<unsigned char>& picture, int w, int h)
    {
        return {w, h, [&picture, w, h](int x, int y) {
                    const unsigned char* p = &picture[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
                    return Colour{p[0], p[1], p[2]};
                }};
    }
    int Count(int x0, int y0, int x1, int y1, bool (*like)(const Colour&)) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += like(at(x, y));
        return n;
    }
    // A view's axis triad: red, green and blue strokes in the 64 x 64
    // square 8 pixels from the lower left corner; its upper 40 rows, as on
    // the screen the view's label is written across its foot.
    bool HasNavigator() const
    {
        if (w < 72 || h < 72)
            return false;
        auto red = [](const Colour& c) { return c[0] > 150 && c[1] < 90 && c[2] < 90; };
        auto green = [](const Colour& c) { return c[1] > 150 && c[0] < 90 && c[2] < 90; };
        auto blue = [](const Colour& c) { return c[2] > 150 && c[0] < 90 && c[1] < 90; };
        return Count(8, h - 72, 72, h - 32, red) > 5 && Count(8, h - 72, 72, h - 32, green) > 5 &&
               Count(8, h - 72, 72, h - 32, blue) > 5;
    }
    // Red-cyan stereo on black: the left eye's red, the right eye's green
    // and blue.
    static bool RedOnly(const Colour& c) { return c[0] > 40 && c[1] < 10 && c[2] < 10; }
    static bool CyanOnly(const Colour& c) { return c[0] < 10 && (c[1] > 40 || c[2] > 40); }
    static bool AnyRed(const Colour& c) { return c[0] > 10; }
    static bool AnyGreenOrBlue(const Colour& c) { return c[1] > 10 || c[2] > 10; }
};

class ProgramTest : public GuiTest {
protected:
    void SetUp() override
    {
        ASSERT_NE(getcwd(mOldDir, sizeof mOldDir), nullptr);
        ASSERT_EQ(chdir(mDir.path().c_str()), 0);
        // The program finds its icons and templates in its working folder.
        std::filesystem::copy(BRANTHOLM_RESOURCE_DIR, mDir.path(), std::filesystem::copy_options::recursive);
    }
    void TearDown() override
    {
        Stop();
        ASSERT_EQ(chdir(mOldDir), 0);
        GuiTest::TearDown();
    }
    FrameMain_cls* Start()
    {
        // As the program's start does: only the windows that ask for idle
        // events get them.
        wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
        mpMain = new Main_cls(true);
        FrameMain_cls* frame = mpMain->mpCFrameMain;
        frame->Show();
        // The window is on the screen and its first idle pass has run.
        EXPECT_TRUE(WaitFor([frame] { return frame->IsShownOnScreen() && frame->HasRunFirstIdle(); }, 10000));
        // The fresh scene's light and custom colour curve are in place.
        if (mpMain->mpCLightSRC != nullptr)
            WaitFor([this] { return mpMain->mpCLightSRC->GetLightNum() > 0; }, 3000);
        return mpMain->mpCFrameMain;
    }
    // Closes the window as the toolkit does and ends the controller.
    void Stop()
    {
        if (mpMain == nullptr)
            return;
        // A box a handler put off until it returned may still be on its
        // way: it is answered here rather than left to wait on the screen
        // (a recorder the test keeps answers it itself).
        std::optional<MsgBoxRecorder> late;
        if (!ModalSeam_cls::HasMessageHandler())
            late.emplace();
        QueuedEventsHandled();
        if (late)
            for (const MsgBoxRecorder::Shown& box : late->shown())
                std::printf("box after the test: %s: %s\n", static_cast<const char*>(box.caption.utf8_str()),
                            static_cast<const char*>(box.message.utf8_str()));
        if (GpCMainFrameCLS != nullptr) {
            GpCMainFrameCLS->Close(true);
            WaitFor([] { return GpCMainFrameCLS == nullptr; }, 5000);
        }
        delete mpMain;
        mpMain = nullptr;
        wxIdleEvent::SetMode(wxIDLE_PROCESS_ALL);
        // The light spheres of the program's last scene are process-wide:
        // a program started after this one has written none yet.
        LightSRC_cls::msstrLightSRCSphere.clear();
    }
    // Pov-Ray > "Rendering preference" opened on a fresh program whose
    // scenes go to the test's folder and whose renders show no window.
    FrameMain_cls* StartWithRenderDialog()
    {
        FrameMain_cls* frame = Start();
        PovRay_cls* pov = frame->mpCPovRay;
        pov->mCWorkingDir.mStrValue = mDir.path();
        pov->mCFormat.mCbDisplay.mValue = false;
        Menu(frame, 6069);
        EXPECT_TRUE(WaitFor([pov] { return pov->mpCPovRayGUI != nullptr && pov->mpCPovRayGUI->IsShownOnScreen(); }, 10000));
        return frame;
    }
    // What an open queued has run, and the idle passes after it have
    // redrawn the views and released the drawing lock.
    static bool OpenSettled(FrameMain_cls* frame, int timeoutMs = 10000)
    {
        return QueuedEventsHandled(timeoutMs) &&
               WaitFor([frame] { return !frame->mpCIdleLoop->mbRedrawAfterOpen && !GbGLLockForLoading; }, timeoutMs);
    }
    // File › Open project with its chooser answered by `path`, then the
    // open settled (OpenSettled). False when the chooser did not show
    // exactly once or the open did not settle.
    bool OpenProjectByMenu(FrameMain_cls* frame, const std::string& path)
    {
        int shown = 0;
        {
            ModalDialogAnswerer user(Choose(path, &shown));
            Menu(frame, FrameMain_cls::ID_MENU_PROJECT_OPEN);
        }
        EXPECT_EQ(shown, 1) << path;
        return shown == 1 && OpenSettled(frame);
    }
    // File › Import (6008: scene parts, 6009: render parameter) with the
    // parts' dialog taken as it stands and the chooser answered by `path`.
    // How many dialogs were shown (2: both).
    int ImportByMenu(FrameMain_cls* frame, int id, const std::string& path)
    {
        int dialogs = 0;
        {
            ModalDialogAnswerer user([&](wxDialog& dialog) {
                if (++dialogs == 1)
                    return static_cast<int>(wxID_OK);
                static_cast<wxFileDialog&>(dialog).SetPath(wxString::FromUTF8(path));
                return static_cast<int>(wxID_OK);
            });
            Menu(frame, id);
        }
        return dialogs;
    }
    // The keyboard focus is on `window` or a window inside it.
    static bool FocusWithin(wxWindow* window, int timeoutMs = 5000)
    {
        return WaitFor([window] { return HasFocusIn(window); }, timeoutMs);
    }
    bool WaitClosed() { return WaitFor([] { return GpCMainFrameCLS == nullptr; }, 5000); }
    void Menu(FrameMain_cls* frame, int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }
    // The image-sequence dialog opened by its menu command, with its pictures
    // named by `pattern` in the test folder; null when it did not show.
    ImgSequenceGUI_cls* OpenRecordingDialog(FrameMain_cls* frame, const std::string& pattern)
    {
        frame->mCLastOpenedFileIMG.mStrValue = wxString::FromUTF8(mDir.file(pattern));
        Menu(frame, 6019);
        ImgSequenceGUI_cls* dialog = mpMain->mpCImgSequence->mpCGUI;
        if (dialog == nullptr || !WaitFor([&] { return dialog->IsShownOnScreen(); }, 10000))
            return nullptr;
        return dialog;
    }
    // A form item is shown; a row tells by its first member.
    static bool Shown(MultiNumericalInputsBase_cls* form, int index)
    {
        const GeneralPointer_cls& item = form->Item(index);
        wxWindow* control = item.mType == 60 ? form->GetPCwxWindow(index + 1) : form->GetPCwxWindow(index);
        return control != nullptr && control->IsShown();
    }
    // The user picks a list entry: the widget changes and reports it.
    static void Choose(MultiNumericalInputsBase_cls* form, int index, int value)
    {
        auto* list = dynamic_cast<wxItemContainerImmutable*>(form->GetPCwxWindow(index));
        ASSERT_NE(list, nullptr);
        list->SetSelection(value);
        wxCommandEvent event(wxEVT_COMBOBOX, form->GetItemId(index));
        event.SetInt(value);
        event.SetEventObject(form->GetPCwxWindow(index));
        form->GetPCwxWindow(index)->GetEventHandler()->ProcessEvent(event);
    }
    // The user picks the entry of that text in a form's list.
    static void ChooseText(MultiNumericalInputsBase_cls* form, int index, const wxString& text)
    {
        auto* list = dynamic_cast<wxItemContainerImmutable*>(form->GetPCwxWindow(index));
        ASSERT_NE(list, nullptr);
        const int entry = list->FindString(text, true);
        ASSERT_NE(entry, wxNOT_FOUND) << text;
        Choose(form, index, entry);
    }
    static void Press(wxWindow* window, int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(click);
    }
    // How the user leaves an OK/Cancel form dialog.
    enum class Leave { kCancel, kCloseBox, kOK };
    static const char* LeaveName(Leave how)
    {
        return how == Leave::kCancel ? "Cancel" : how == Leave::kCloseBox ? "close box" : "OK";
    }
    // Leaves the form dialog that way; the dialog's result.
    static int LeaveFormDialog(MultiNumericalInputs_cls& form, Leave how)
    {
        if (how == Leave::kOK)
            Press(form.mpCButtonOK, wxID_OK);
        else if (how == Leave::kCancel)
            Press(form.mpCButtonCancel, wxID_CANCEL);
        else
            form.Close();
        return form.GetReturnCode();
    }
    // The key strip of the time-line row that shows the parameter; null
    // when no row does.
    static TimeLinePanel_cls* StripOf(FrameMain_cls* frame, const Parameters_cls* param)
    {
        DF3SeqGUI_cls* timeLine = frame->mpCDF3SeqCtrl != nullptr ? frame->mpCDF3SeqCtrl->mpCDF3SeqGUI : nullptr;
        if (timeLine == nullptr || timeLine->mpCParametersPanelList == nullptr)
            return nullptr;
        for (ParametersPanel_cls* row : timeLine->mpCParametersPanelList->mVpCPanel)
            if (row->mpCParam == param)
                return row->mpCTimeLinePanel;
        return nullptr;
    }
    // The strip's key menu › Edit Key, its dialog answered with OK after
    // `fill` has typed into the form (item 1 is the first value). How many
    // dialogs were shown.
    static int EditKeyByMenu(TimeLinePanel_cls* strip, const std::function<void(MultiNumericalInputs_cls&)>& fill)
    {
        ModalDialogAnswerer user([&fill](wxDialog& dialog) {
            auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&dialog);
            if (form == nullptr || form->mpCButtonOK == nullptr)
                return static_cast<int>(wxID_CANCEL);
            fill(*form);
            Press(form->mpCButtonOK, wxID_OK);
            return dialog.GetReturnCode();
        });
        wxCommandEvent edit(wxEVT_MENU, TimeLinePanel_cls::ID_MENU_EDIT_KEY);
        edit.SetEventObject(strip);
        strip->GetEventHandler()->ProcessEvent(edit);
        return user.count();
    }
    // Answers the shared file dialog with the path (empty: Cancel).
    static ModalSeam_cls::DialogHandler Choose(const std::string& path, int* shown)
    {
        return [path, shown](wxDialog& dialog) {
            ++*shown;
            auto* files = dynamic_cast<wxFileDialog*>(&dialog);
            EXPECT_NE(files, nullptr);
            if (files == nullptr || path.empty())
                return static_cast<int>(wxID_CANCEL);
            files->SetPath(wxString::FromUTF8(path));
            return static_cast<int>(wxID_OK);
        };
    }
    // What the "Edit path" form showed when it opened.
    struct PathEditorShown {
        wxString path;
        int first = -1;
        int second = -1;
    };
    // Answers the "Edit path" form of a data open: records what it showed
    // (when asked), types the path and the two numbers and presses OK; an
    // empty path presses Cancel. Another form (the channel question) is
    // taken as it stands.
    static ModalSeam_cls::DialogHandler AnswerPathEditor(const std::string& path, int first, int second,
                                                         PathEditorShown* shown = nullptr)
    {
        return [=](wxDialog& dialog) {
            auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&dialog);
            EXPECT_NE(form, nullptr) << dialog.GetTitle();
            if (form == nullptr)
                return static_cast<int>(wxID_CANCEL);
            if (!dialog.GetTitle().EndsWith("Edit path")) {
                Press(form->mpCButtonOK, wxID_OK);
                return dialog.GetReturnCode();
            }
            auto* text = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(0));
            auto* start = dynamic_cast<wxSpinCtrl*>(form->GetPCwxWindow(2));
            auto* other = dynamic_cast<wxSpinCtrl*>(form->GetPCwxWindow(3));
            EXPECT_TRUE(text != nullptr && start != nullptr && other != nullptr);
            if (text == nullptr || start == nullptr || other == nullptr)
                return static_cast<int>(wxID_CANCEL);
            if (shown != nullptr)
                *shown = {text->GetValue(), start->GetValue(), other->GetValue()};
            if (path.empty()) {
                Press(form->mpCButtonCancel, wxID_CANCEL);
                return dialog.GetReturnCode();
            }
            text->ChangeValue(wxString::FromUTF8(path));
            start->SetValue(first);
            other->SetValue(second);
            Press(form->mpCButtonOK, wxID_OK);
            return dialog.GetReturnCode();
        };
    }
    // A project text saved to `saved` with the remembered project path put
    // back to `first`: saving a project read from `first` again must give
    // the bytes of `first`. Empty when the text remembers no such path.
    static std::string RememberedAs(std::string text, const std::string& saved, const std::string& first)
    {
        const std::string line = "MainLastOpenedFileQVR=" + saved + "\n";
        const size_t at = text.find(line);
        if (at == std::string::npos)
            return std::string();
        return text.replace(at, line.size(), "MainLastOpenedFileQVR=" + first + "\n");
    }
    // Scenes written to the test folder, small, and rendered without a
    // window or a pause at the end.
    void SmallScenes(FrameMain_cls* frame, int width, int height)
    {
        PovRay_cls* pov = frame->mpCPovRay;
        pov->mCWorkingDir.mStrValue = mDir.path();
        pov->mCWidth.mValue = width;
        pov->mCHeight.mValue = height;
        pov->mCFormat.mCbDisplay.mValue = false;
        pov->mCFormat.mCbPauseWhenDone.mValue = false;
    }
    // How far apart two RGBA pictures of a view are: the mean over the
    // pixels of the summed channel differences; -1 when they cannot be
    // compared (sizes differ, or nothing was drawn).
    static double PictureDiff(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
    {
        if (a.size() != b.size() || a.empty())
            return -1.0;
        double sum = 0.0;
        for (size_t i = 0; i < a.size(); ++i)
            sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
        return sum / static_cast<double>(a.size() / 4);
    }
    // An 8-bit n^3 ball in the test folder: 200 (or the value given) inside
    // radius n/3 (or the radius given) of the centre, 0 outside.
    std::string BallDf3(const std::string& name, int n, double radius = 0.0, unsigned char value = 200)
    {
        std::string bytes = {0, static_cast<char>(n), 0, static_cast<char>(n), 0, static_cast<char>(n)};
        const double c = (n - 1) / 2.0;
        for (int z = 0; z < n; ++z)
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    const double r = std::sqrt((x - c) * (x - c) + (y - c) * (y - c) + (z - c) * (z - c));
                    bytes += static_cast<char>(r < (radius > 0.0 ? radius : n / 3.0) ? value : 0);
                }
        const std::string path = mDir.file(name);
        WriteFileBytes(path, bytes);
        return path;
    }
    // Files named .df3 that are no volume: an image (picture.df3), one cut
    // short (cut.df3) and a folder (folder.df3).
    void WriteFilesThatAreNoVolume()
    {
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        wxImage picture(8, 8);
        ASSERT_TRUE(picture.SaveFile(wxString::FromUTF8(mDir.file("picture.df3")), wxBITMAP_TYPE_PNG));
        WriteFileBytes(mDir.file("cut.df3"), std::string{0, 4, 0, 4, 0, 4} + std::string(40, '\x10'));
        ASSERT_TRUE(std::filesystem::create_directory(mDir.file("folder.df3")));
    }
    bool ConfigExists() const { return std::filesystem::exists(mDir.file("BrantholmConfigure.txt")); }

    TempDir mDir;
    char mOldDir[4096] = {};
    Main_cls* mpMain = nullptr;
};
