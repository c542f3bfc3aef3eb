// Replacing a file as one step, with and without waiting for the disk: the
// new content stands whole under the name, the old file's permissions stay,
// and no temporary file is left, also when the replacement fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/clsAtomicFile.h"
#include "harness/TestSupport.h"

namespace {

size_t AtomicFileEntries(const std::string& dir)
{
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        (void)entry;
        ++n;
    }
    return n;
}

} // namespace

TEST(AtomicFile, ReplacesWholeKeepsPermissionsAndLeavesNoTemporaryFile)
{
    for (bool durable : {true, false}) {
        SCOPED_TRACE(durable);
        TempDir dir;
        const std::string path = dir.file("scene.pov");
        WriteFileBytes(path, "old content that is longer than the new one");
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        const std::string text = "new";
        wxString error;
        ASSERT_TRUE(AtomicFile_cls::Replace(wxString::FromUTF8(path), text.data(), text.size(), error, durable))
            << error;
        EXPECT_EQ(ReadFileBytes(path), text);
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(AtomicFileEntries(dir.path()), 1u);

        // A folder under the name is not replaced, and nothing is left.
        std::filesystem::create_directory(dir.file("folder"));
        EXPECT_FALSE(AtomicFile_cls::Replace(wxString::FromUTF8(dir.file("folder")), text.data(), text.size(), error,
                                             durable));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder")));
        EXPECT_EQ(AtomicFileEntries(dir.path()), 2u);
    }
}

namespace {

std::vector<std::string> Entries(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// A save through a symbolic link writes the file the link points to and
// keeps the link; a file with several names is refused with the reason and
// keeps its text under every name; whatever cannot be replaced says what
// and why, and leaves nothing beside it.
TEST(AtomicFile, LinksAreFollowedAndWhatCannotBeReplacedWholeIsRefusedWithItsReason)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("real"));
    struct Case {
        const char* name;
        std::function<void()> make; // lays out the files for the save of "target"
        bool saves;
        const char* says;         // in the error, after the path
        const char* writtenFile;  // the file that holds the new text
        std::vector<std::string> keepOld; // files that still hold "old"
    };
    const std::string target = dir.file("target");
    auto old = [](const std::string& path) { WriteFileBytes(path, "old"); };
    const Case cases[] = {
        {"relative link", [&] { old(dir.file("real/file")); std::filesystem::create_symlink("real/file", target); },
         true, "", "real/file", {}},
        {"absolute link to a link", [&] {
             old(dir.file("real/file"));
             std::filesystem::create_symlink(dir.file("real/file"), dir.file("real/link"));
             std::filesystem::create_symlink(dir.file("real/link"), target);
         }, true, "", "real/file", {}},
        {"link to a file not there yet", [&] { std::filesystem::create_symlink("real/new", target); },
         true, "", "real/new", {}},
        {"hard link", [&] { old(target); std::filesystem::create_hard_link(target, dir.file("real/other")); },
         false, "The file has 2 names (hard links)", nullptr, {"target", "real/other"}},
        {"folder in its place", [&] { std::filesystem::create_directory(target); }, false, "Is a directory",
         nullptr, {}},
        {"pipe in its place", [&] { ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0); }, false,
         "It is not a regular file.", nullptr, {}},
        {"missing folder", [&] {}, false, "No such file or directory", nullptr, {}},
        {"link loop", [&] { std::filesystem::create_symlink("target", target); }, false,
         "Too many levels of symbolic links", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(target);
        std::filesystem::remove_all(dir.file("real"));
        std::filesystem::create_directory(dir.file("real"));
        c.make();
        const std::string path = std::string(c.name) == "missing folder" ? dir.file("none/target") : target;
        const std::vector<std::string> before = Entries(dir.path());
        const std::vector<std::string> beforeReal = Entries(dir.file("real"));
        wxString error;
        const std::string text = "new text";
        EXPECT_EQ(AtomicFile_cls::Replace(wxString::FromUTF8(path), text.data(), text.size(), error), c.saves)
            << error;
        if (c.saves) {
            EXPECT_EQ(ReadFileBytes(dir.file(c.writtenFile)), text);
            // The link stays a link.
            EXPECT_TRUE(std::filesystem::is_symlink(target));
        } else {
            EXPECT_TRUE(error.StartsWith(_("The file") + " ")) << error;
            EXPECT_NE(error.Find("\n" + wxString::FromUTF8(path) + "\n"), wxNOT_FOUND) << error;
            EXPECT_NE(error.Find(c.says), wxNOT_FOUND) << error;
        }
        for (const std::string& kept : c.keepOld)
            EXPECT_EQ(ReadFileBytes(dir.file(kept)), "old") << kept;
        // Nothing left beside any of the files.
        EXPECT_EQ(Entries(dir.path()), before);
        std::vector<std::string> real = Entries(dir.file("real"));
        if (c.saves && std::string(c.writtenFile) == "real/new")
            real.erase(std::remove(real.begin(), real.end(), "new"), real.end());
        EXPECT_EQ(real, beforeReal);
    }
}

// A full disk and a read-only one: the old file stays whole, nothing is left
// beside it, and the error names the file and the system's reason. The
// streaming form refuses to commit after a failed write.
TEST(AtomicFile, AFullOrReadOnlyDiskKeepsTheOldFileAndSaysWhy)
{
    TempDir dir;
    SmallTmpfs disk(dir.file("disk"), "size=64k");
    if (!disk.Mounted())
        GTEST_SKIP() << "no small disk to fill: " << disk.Why();
    const std::string path = dir.file("disk/proj.qvr");
    WriteFileBytes(path, "old project");
    // Fill what is left.
    {
        FILE* filler = std::fopen(dir.file("disk/filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        const std::string block(4096, 'f');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
        }
        std::fclose(filler);
    }
    const std::string text(20000, 'n');
    wxString error;
    EXPECT_FALSE(AtomicFile_cls::Replace(wxString::FromUTF8(path), text.data(), text.size(), error));
    EXPECT_EQ(error, _("The file cannot be written.") + "\n" + wxString::FromUTF8(path) + "\nNo space left on device");
    EXPECT_EQ(ReadFileBytes(path), "old project");
    EXPECT_EQ(Entries(dir.file("disk")), (std::vector<std::string>{"filler", "proj.qvr"}));
    {
        AtomicFile_cls file(wxString::FromUTF8(path), false);
        ASSERT_TRUE(file.IsOpened()) << file.GetError();
        EXPECT_FALSE(file.Write(text.data(), text.size()));
        EXPECT_FALSE(file.Commit());
        EXPECT_NE(file.GetError().Find("No space left on device"), wxNOT_FOUND) << file.GetError();
    }
    EXPECT_EQ(ReadFileBytes(path), "old project");
    EXPECT_EQ(Entries(dir.file("disk")), (std::vector<std::string>{"filler", "proj.qvr"}));

    ASSERT_TRUE(disk.MakeReadOnly());
    EXPECT_FALSE(AtomicFile_cls::Replace(wxString::FromUTF8(path), "x", 1, error));
    EXPECT_EQ(error, _("The file cannot be created.") + "\n" + wxString::FromUTF8(path) + "\nRead-only file system");
    EXPECT_EQ(ReadFileBytes(path), "old project");
}

// The saving side of the next test: saves two texts by turns while the
// environment names a file, until killed.
TEST(AtomicFileKilled, ChildSavesInALoop)
{
    const char* path = std::getenv("BRANTHOLM_SAVE_LOOP");
    if (path == nullptr)
        GTEST_SKIP() << "run by AtomicFile.AKillAtAnyPointLeavesTheOldOrTheNewTextAndNothingAfterTheNextSave";
    const std::string texts[2] = {std::string(48 * 1024, 'a') + "end a\n", std::string(40 * 1024, 'b') + "end b\n"};
    for (int i = 0; i < 200; ++i) {
        wxString error;
        const std::string& text = texts[i % 2];
        ASSERT_TRUE(AtomicFile_cls::Replace(wxString::FromUTF8(path), text.data(), text.size(), error, i % 3 != 0))
            << error;
    }
}

// kill -9 at random points of a child's 200 saves: the file is always the
// old or the new text, whole, and the next save leaves nothing beside it.
TEST(AtomicFile, AKillAtAnyPointLeavesTheOldOrTheNewTextAndNothingAfterTheNextSave)
{
    TempDir dir;
    const std::string path = dir.file("proj.qvr");
    WriteFileBytes(path, "start\n");
    const std::string texts[3] = {"start\n", std::string(48 * 1024, 'a') + "end a\n",
                                  std::string(40 * 1024, 'b') + "end b\n"};
    std::mt19937 random(12345);
    int leftBehind = 0;
    // Each round starts the child anew (a few seconds under the sanitizer):
    // ten rounds keep the test quick.
    constexpr int kRounds = 10;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        struct stat first {};
        ASSERT_EQ(::stat(path.c_str(), &first), 0);
        const pid_t child =
            SpawnThisTestProgram("AtomicFileKilled.ChildSavesInALoop", "BRANTHOLM_SAVE_LOOP=" + path);
        ASSERT_NE(child, 0);
        // Killed at a random point once it saves.
        const auto start = std::chrono::steady_clock::now();
        struct stat now {};
        while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10) && ::stat(path.c_str(), &now) == 0 &&
               now.st_ino == first.st_ino)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 150000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const std::string content = ReadFileBytes(path);
        EXPECT_TRUE(content == texts[0] || content == texts[1] || content == texts[2]) << content.size() << " bytes";
        leftBehind += Entries(dir.path()).size() > 1 ? 1 : 0;
        // The next save of the file takes away what a kill left.
        wxString error;
        ASSERT_TRUE(AtomicFile_cls::Replace(wxString::FromUTF8(path), texts[0].data(), texts[0].size(), error))
            << error;
        EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"proj.qvr"});
    }
    std::printf("kills that left a named temporary file until the next save: %d of %d\n", leftBehind, kRounds);
}

namespace {

// The text a racing saver writes: who, which save, and enough bytes that a
// save takes a while.
std::string RaceText(int who, int save)
{
    return "saver " + std::to_string(who) + " save " + std::to_string(save) + "\n" +
           std::string(8 * 1024 + 512 * who, static_cast<char>('a' + who)) + "end\n";
}

} // namespace

// The saving side of the next test: saves its own texts one after the other
// while another process saves the same file; after each save reported done
// the file holds that save's text, or a whole text of the other saver (a
// save reported after it). The environment gives the saver's number, "n"
// to run where no file without a name can be made, and the file.
TEST(AtomicFileRace, ChildSaves)
{
    const char* request = std::getenv("BRANTHOLM_SAVE_RACE");
    if (request == nullptr)
        GTEST_SKIP() << "run by AtomicFile.TwoProcessesSavingOneFileAtOnceEachHaveTheirBytesReportedRight";
    std::unique_ptr<ProcHidden> hidden;
    const std::string text(request);
    if (text[1] == 'n') {
        hidden = std::make_unique<ProcHidden>();
        ASSERT_TRUE(hidden->Hidden()) << hidden->Why();
    }
    const int who = text[0] - '0';
    const std::string path = text.substr(3);
    const std::string other[2] = {"saver 0 save ", "saver 1 save "};
    for (int save = 0; save < 400; ++save) {
        const std::string mine = RaceText(who, save);
        wxString error;
        ASSERT_TRUE(AtomicFile_cls::Replace(wxString::FromUTF8(path), mine.data(), mine.size(), error, false))
            << save << ": " << error;
        const std::string now = ReadFileBytes(path);
        if (now.compare(0, other[who].size(), other[who]) == 0) {
            ASSERT_EQ(now, mine) << "save " << save << " reported done, an older text of its own in place";
        } else {
            int otherSave = -1;
            ASSERT_EQ(std::sscanf(now.c_str() + other[1 - who].size(), "%d", &otherSave), 1) << now.substr(0, 40);
            ASSERT_EQ(now, RaceText(1 - who, otherSave)) << "a cut text in place";
        }
    }
}

// Two processes saving one file at once: no save is told it failed, each
// save reported done finds its own bytes or a later save's, and nothing is
// left beside the file; also where the temporary files have names.
TEST(AtomicFile, TwoProcessesSavingOneFileAtOnceEachHaveTheirBytesReportedRight)
{
    for (bool named : {false, true}) {
        SCOPED_TRACE(named ? "named temporary files" : "unnamed temporary files");
        TempDir dir;
        const std::string path = dir.file("proj.qvr");
        WriteFileBytes(path, "start\n");
        pid_t children[2];
        for (int who = 0; who < 2; ++who) {
            const std::string env =
                "BRANTHOLM_SAVE_RACE=" + std::to_string(who) + (named ? "n:" : "-:") + path;
            children[who] = SpawnThisTestProgram("AtomicFileRace.ChildSaves", env);
            ASSERT_NE(children[who], 0);
        }
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a saver failed: " << status;
        }
        EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"proj.qvr"});
        const std::string last = ReadFileBytes(path);
        EXPECT_TRUE(last == RaceText(0, 399) || last == RaceText(1, 399)) << last.substr(0, 40);
    }
}
