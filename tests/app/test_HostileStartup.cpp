// Crafted start-up files against the real program: the configuration file
// and the dome distortion mesh are read where a start reads them, view 0
// draws through the mesh, the scene is written and Quit saves the
// configuration; a second start on that file saves the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "HostileFixture.h"
#include "app/clsShortcut.h"
#include "views/clsDistortion.h"

namespace {

class HostileStartup : public HostileProject {
protected:
    // Starts with view 0 a fish-eye shown through the dome mesh (views
    // are the scene's, not the configuration's: each start sets it).
    FrameMain_cls* StartDome()
    {
        FrameMain_cls* frame = Start();
        MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
        EXPECT_NE(view, nullptr);
        if (view != nullptr) {
            view->mCGLGeometry.mValue = 2;
            view->mCDistortion.mValue = true;
            view->mCFisheyeGrid.mValue = true;
        }
        return frame;
    }

    // Starts once to get the configuration a user's Quit writes.
    void MakeBaseConfiguration()
    {
        StartDome();
        QuitSaving();
        mConfig = ReadFileBytes(ConfigFile());
        ASSERT_NE(mConfig.find("-ShortcutEnd\n"), std::string::npos);
        mMesh = ReadFileBytes(MeshFile());
        ASSERT_FALSE(mMesh.empty());
    }

    std::string ConfigFile() const { return mDir.file("BrantholmConfigure.txt"); }
    std::string MeshFile() const { return mDir.file("Resource/distortion.obj"); }

    // Quit by the menu, answered yes: the configuration is saved.
    void QuitSaving()
    {
        MsgBoxRecorder boxes;
        boxes.Answer(wxID_YES);
        if (GpCMainFrameCLS != nullptr)
            Menu(GpCMainFrameCLS, FrameMain_cls::ID_MENU_QUIT);
        EXPECT_TRUE(WaitClosed());
        Stop();
    }

    // Starts on the configuration and mesh texts, draws view 0, writes the
    // scene and quits; with `again`, starts on the saved configuration and
    // quits to the same bytes.
    void StartupTrial(const std::string& config, const std::string& mesh, bool again)
    {
        const double start = ThreadSeconds();
        std::filesystem::remove(ConfigFile());
        std::filesystem::remove(MeshFile());
        WriteFileBytes(ConfigFile(), config);
        WriteFileBytes(MeshFile(), mesh);
        std::string once;
        for (int run = 0; run < (again ? 2 : 1); ++run) {
            // The mesh is read once a process, at the first start.
            delete MainGLCanvas_cls::mspCDistortion;
            MainGLCanvas_cls::mspCDistortion = nullptr;
            {
                MsgBoxRecorder boxes;
                FrameMain_cls* frame = StartDome();
                DrawView0(frame);
                if (run == 0) {
                    std::filesystem::remove(mDir.file("hostile.pov"));
                    if (mpMain->OutputPovRayIO("hostile", 0))
                        EXPECT_FALSE(ReadFileBytes(mDir.file("hostile.pov")).empty());
                }
            }
            QuitSaving();
            if (run == 0) {
                EXPECT_LT(ThreadSeconds() - start, 60.0);
                once = ReadFileBytes(ConfigFile());
            } else {
                EXPECT_TRUE(SameText(ReadFileBytes(ConfigFile()), once));
            }
        }
    }

    // The running window the cheap trials share, started on the base
    // configuration when there is none.
    FrameMain_cls* Live()
    {
        if (mpMain == nullptr) {
            WriteFileBytes(ConfigFile(), mConfig);
            WriteFileBytes(MeshFile(), mMesh);
            delete MainGLCanvas_cls::mspCDistortion;
            MainGLCanvas_cls::mspCDistortion = nullptr;
            MsgBoxRecorder boxes;
            StartDome();
            EXPECT_EQ(boxes.count(), 0u);
            mBaseShortcuts = mpMain->mpCFrameMain->mpCShortcut->SerializeForConfigure();
        }
        return mpMain->mpCFrameMain;
    }

    // The configuration read on the running window as a start reads it at
    // its first idle pass. The shortcut block is read earlier, while the
    // window is built: false, with nothing read, when the text's block
    // gives other keys than the base's (only a new start can try it).
    bool ReadAsStart(FrameMain_cls* frame, const std::string& config, bool pump = true)
    {
        WriteFileBytes(ConfigFile(), config);
        frame->ReadShortcutsFromConfigure();
        if (frame->mpCShortcut->SerializeForConfigure() != mBaseShortcuts)
            return false;
        frame->InitializeOnIdle();
        // What the first idle pass put off has run, as at a start.
        if (pump)
            EXPECT_TRUE(WaitQueuedHandled(frame));
        return true;
    }

    // What Quit writes.
    std::string SavedAsQuit(FrameMain_cls* frame)
    {
        EXPECT_TRUE(frame->SaveConfigure(wxString::FromUTF8(FrameMain_cls::kConfigureFile), false));
        return ReadFileBytes(ConfigFile());
    }

    // Back to the state a start on the base configuration gives: the base
    // read again must save its own bytes, or a case left something behind.
    // (The views paint once the next text is read.)
    void Reset(FrameMain_cls* frame)
    {
        MsgBoxRecorder boxes;
        ASSERT_TRUE(ReadAsStart(frame, mConfig, false));
        EXPECT_EQ(boxes.count(), 0u);
        ASSERT_TRUE(SameText(SavedAsQuit(frame), mConfig)) << "the previous case's state stayed";
    }

    // StartupTrial on the running window: from the base state, the text is
    // read, view 0 drawn, the scene written and the configuration saved;
    // from the base state again, that save read saves the same bytes.
    // A text whose shortcut keys differ from the base's takes the whole
    // start instead.
    void LiveConfigTrial(const std::string& config)
    {
        const double start = ThreadSeconds();
        std::string once;
        for (int run = 0; run < 2; ++run) {
            FrameMain_cls* frame = Live();
            Reset(frame);
            if (HasFatalFailure())
                return;
            MsgBoxRecorder boxes;
            if (!ReadAsStart(frame, run == 0 ? config : once)) {
                ASSERT_EQ(run, 0) << "the saved keys read differently";
                Stop();
                ++mWholeStarts;
                StartupTrial(config, mMesh, true);
                return;
            }
            DrawView0(frame);
            if (run == 0) {
                std::filesystem::remove(mDir.file("hostile.pov"));
                if (mpMain->OutputPovRayIO("hostile", 0))
                    EXPECT_FALSE(ReadFileBytes(mDir.file("hostile.pov")).empty());
                once = SavedAsQuit(frame);
                EXPECT_LT(ThreadSeconds() - start, 60.0);
                // What was read is what the crafted file held, or its line
                // was listed in a box.
                std::string told;
                for (const MsgBoxRecorder::Shown& box : boxes.shown())
                    told += box.message.utf8_string() + "\n";
                for (const std::string& line : hostile::UntoldChanges(mConfig, config, once, told))
                    ADD_FAILURE() << "read otherwise without a word: " << line;
            } else {
                EXPECT_TRUE(SameText(SavedAsQuit(frame), once));
            }
        }
    }

    // The mesh read on the running window where a start reads it, view 0
    // drawn through it, the scene written and the configuration saved as
    // Quit saves it: the base's bytes, since the mesh is no part of it.
    void LiveMeshTrial(const std::string& mesh)
    {
        const double start = ThreadSeconds();
        FrameMain_cls* frame = Live();
        WriteFileBytes(MeshFile(), mesh);
        MsgBoxRecorder boxes;
        delete MainGLCanvas_cls::mspCDistortion;
        MainGLCanvas_cls::mspCDistortion = nullptr;
        mpMain->LinkViews();
        DrawView0(frame);
        std::filesystem::remove(mDir.file("hostile.pov"));
        if (mpMain->OutputPovRayIO("hostile", 0))
            EXPECT_FALSE(ReadFileBytes(mDir.file("hostile.pov")).empty());
        EXPECT_TRUE(SameText(SavedAsQuit(frame), mConfig));
        EXPECT_LT(ThreadSeconds() - start, 60.0);
    }

    // Equal texts; else the first line where they differ.
    static ::testing::AssertionResult SameText(const std::string& saved, const std::string& expected)
    {
        if (saved == expected)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "saved \"" << hostile::FirstChangedLine(expected, saved)
                                             << "\" where the text read has \""
                                             << hostile::FirstChangedLine(saved, expected) << "\"";
    }

    void TearDown() override
    {
        HostileProject::TearDown();
        // Later starts in this process read the mesh the program ships.
        delete MainGLCanvas_cls::mspCDistortion;
        MainGLCanvas_cls::mspCDistortion = nullptr;
    }

    std::string mConfig;
    std::string mMesh;
    wxString mBaseShortcuts;
    // Cases that took a whole start.
    size_t mWholeStarts = 0;
};

} // namespace

TEST_F(HostileStartup, ConfigurationAndDomeMeshSweepsStartDrawAndQuitToTheSameBytes)
{
    MakeBaseConfiguration();
    ASSERT_FALSE(HasFatalFailure());
    std::mt19937 random(20261215);

    // The configuration: every key the program writes there.
    const std::string config = mConfig;
    const std::vector<hostile::NumberAt> keys = hostile::FindNumbers(config);
    ASSERT_GT(keys.size(), 100u);
    size_t same = 0;
    // The full product tries every substitution, six at once on different
    // lines.
    const hostile::Cases configCases = hostile::ValueCases(config, keys, random, 100, 30, &same, 6, "\n");
    hostile::Cases configAlways;
    configAlways.push_back([&config] { // the shortcut block without its end
        std::string text = config;
        const size_t end = text.find("-ShortcutEnd\n");
        if (end != std::string::npos)
            text.erase(end);
        return text;
    });
    configAlways.push_back([&config] { // every shortcut without its key: read while the window is built
        std::string text = config;
        const size_t begin = text.find("-ShortcutBegin\n");
        const size_t end = text.find("-ShortcutEnd\n");
        for (size_t at = text.find('\n', begin); at != std::string::npos && at < end; at = text.find('\n', at + 1)) {
            const size_t line = at + 1, stop = text.find('\n', line);
            const std::string keys = text.substr(line, stop - line);
            const bool values = std::count(keys.begin(), keys.end(), ' ') == 3 &&
                                keys.find_first_not_of("0123456789 ") == std::string::npos;
            if (values)
                text.replace(text.rfind(' ', stop) + 1, stop - text.rfind(' ', stop) - 1, "0");
        }
        return text;
    });
    configAlways.push_back([&config] { // every count, index and choice at 10^9
        std::string text = config;
        for (const char* key : {"_NUM=", "ActiveDataSlot=", "GLPathIndex=", "PanelType=", "DisplayMode=", "Type="}) {
            for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
                const size_t from = at + std::strlen(key), to = text.find('\n', from);
                text.replace(from, to - from, "1000000000");
            }
        }
        return text;
    });
    configAlways.push_back([&config] { return hostile::WithCrLfAndBom(config); });
    // The cases start from the base state of a running window.
    Reset(Live());
    ASSERT_FALSE(HasFatalFailure());
    hostile::RunSweep("configuration", configCases, configAlways, random,
                      [&](const std::string& text) { LiveConfigTrial(text); }, 1, &config, same);
    if (mWholeStarts > 0)
        std::printf("[ sweep    ] configuration: %zu of the cases changed shortcut keys and started the program\n",
                    mWholeStarts);
    if (HasFatalFailure())
        return;

    // The dome mesh: face corners are "vertex/texture/normal", their
    // numbers too.
    const std::string mesh = mMesh;
    const std::vector<hostile::NumberAt> numbers = hostile::FindNumbers(mesh, " \n/", " \n\r/");
    ASSERT_GT(numbers.size(), 1000u);
    same = 0;
    const hostile::Cases meshCases = hostile::ValueCases(mesh, numbers, random, 100, 30, &same);
    hostile::Cases meshAlways;
    meshAlways.push_back([] { return std::string(); });
    meshAlways.push_back([&mesh] { // every face's first corner at vertex 10^9
        std::string text = mesh;
        for (size_t at = text.find("\nf "); at != std::string::npos; at = text.find("\nf ", at + 1))
            text.replace(at + 3, text.find('/', at) - at - 3, "1000000000");
        return text;
    });
    meshAlways.push_back([&mesh] { return hostile::WithCrLfAndBom(mesh).substr(3); });
    // The mesh cases start from the base state.
    Reset(Live());
    ASSERT_FALSE(HasFatalFailure());
    hostile::RunSweep("dome mesh", meshCases, meshAlways, random,
                      [&](const std::string& text) { LiveMeshTrial(text); }, 1, &mesh, same);
    if (HasFatalFailure())
        return;
    Stop();

    // A pipe in the mesh's place: the start does not wait for a writer.
    std::filesystem::remove(MeshFile());
    ASSERT_EQ(mkfifo(MeshFile().c_str(), 0600), 0);
    delete MainGLCanvas_cls::mspCDistortion;
    MainGLCanvas_cls::mspCDistortion = nullptr;
    {
        MsgBoxRecorder boxes;
        DrawView0(StartDome());
    }
    ASSERT_NE(MainGLCanvas_cls::mspCDistortion, nullptr);
    EXPECT_FALSE(MainGLCanvas_cls::mspCDistortion->IsLoaded());
    QuitSaving();
}
