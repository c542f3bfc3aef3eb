// Crafted start-up files against the real program: the configuration file
// and the dome distortion mesh are read where a start reads them, view 0
// draws through the mesh, the scene is written and Quit saves the
// configuration; a second start on that file saves the same bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "HostileFixture.h"
#include "views/clsDistortion.h"

namespace {

class HostileStartup : public HostileProject {
protected:
    // Starts once to get the configuration a user's Quit writes, with view
    // 0 a fish-eye shown through the dome mesh.
    void MakeBaseConfiguration()
    {
        FrameMain_cls* frame = Start();
        MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
        ASSERT_NE(view, nullptr);
        view->mCGLGeometry.mValue = 2;
        view->mCDistortion.mValue = true;
        view->mCFisheyeGrid.mValue = true;
        QuitSaving();
        mConfig = ReadFileBytes(ConfigFile());
        ASSERT_NE(mConfig.find("Panel0Distortion1\n"), std::string::npos);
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
                FrameMain_cls* frame = Start();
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
                EXPECT_EQ(ReadFileBytes(ConfigFile()), once);
            }
        }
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
    const hostile::Cases configCases = hostile::ValueCases(config, keys, random, 100, 30);
    hostile::Cases configAlways;
    configAlways.push_back([&config] { // the shortcut block without its end
        std::string text = config;
        const size_t end = text.find("-ShortcutEnd\n");
        if (end != std::string::npos)
            text.erase(end);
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
    hostile::RunSweep("configuration", configCases, configAlways, random,
                      [&](const std::string& text) { StartupTrial(text, mMesh, true); }, 1, &config);
    if (HasFatalFailure())
        return;

    // The dome mesh: face corners are "vertex/texture/normal", their
    // numbers too.
    const std::string mesh = mMesh;
    const std::vector<hostile::NumberAt> numbers = hostile::FindNumbers(mesh, " \n/", " \n\r/");
    ASSERT_GT(numbers.size(), 1000u);
    const hostile::Cases meshCases = hostile::ValueCases(mesh, numbers, random, 100, 30);
    hostile::Cases meshAlways;
    meshAlways.push_back([] { return std::string(); });
    meshAlways.push_back([&mesh] { // every face's first corner at vertex 10^9
        std::string text = mesh;
        for (size_t at = text.find("\nf "); at != std::string::npos; at = text.find("\nf ", at + 1))
            text.replace(at + 3, text.find('/', at) - at - 3, "1000000000");
        return text;
    });
    hostile::RunSweep("dome mesh", meshCases, meshAlways, random,
                      [&](const std::string& text) { StartupTrial(config, text, false); }, 1, &mesh);
    if (HasFatalFailure())
        return;

    // A pipe in the mesh's place: the start does not wait for a writer.
    std::filesystem::remove(MeshFile());
    ASSERT_EQ(mkfifo(MeshFile().c_str(), 0600), 0);
    delete MainGLCanvas_cls::mspCDistortion;
    MainGLCanvas_cls::mspCDistortion = nullptr;
    {
        MsgBoxRecorder boxes;
        DrawView0(Start());
    }
    ASSERT_NE(MainGLCanvas_cls::mspCDistortion, nullptr);
    EXPECT_FALSE(MainGLCanvas_cls::mspCDistortion->IsLoaded());
    QuitSaving();
}
