// Writing new files that never replace an existing one: a name taken while
// the file is written is left alone, and a write that fails or is killed at
// any point leaves no file, no empty name and no temporary file behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "harness/TestSupport.h"
#include "volume/fileio/clsExclusiveFile.h"

namespace {

std::vector<std::string> Names(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool WriteWhole(ExclusiveFile_cls& file, const std::string& text)
{
    const int fd = file.OpenTemp();
    if (fd < 0)
        return false;
    // In pieces, as the writers do, so that a kill can fall between them.
    for (size_t at = 0; at < text.size(); at += 4096) {
        const size_t n = std::min<size_t>(4096, text.size() - at);
        if (::write(fd, text.data() + at, n) != static_cast<ssize_t>(n))
            return false;
    }
    return file.Commit();
}

std::string Content(int i)
{
    return std::string(64 * 1024, static_cast<char>('a' + i % 26)) + "end " + std::to_string(i) + "\n";
}

} // namespace

TEST(ExclusiveFile, WritesNewFilesOnlyAndLeavesNothingWhenItFails)
{
    TempDir dir;
    const std::string taken = dir.file("taken.df3");
    WriteFileBytes(taken, "old");
    {
        ExclusiveFile_cls file;
        EXPECT_EQ(file.Reserve(wxString::FromUTF8(taken)), ExclusiveFile_cls::kExists);
    }
    EXPECT_EQ(ReadFileBytes(taken), "old");

    const std::string fresh = dir.file("fresh.df3");
    {
        ExclusiveFile_cls file;
        ASSERT_EQ(file.Reserve(wxString::FromUTF8(fresh)), ExclusiveFile_cls::kCreated);
        // Until it is committed the name stays free.
        EXPECT_FALSE(FileExists(wxString::FromUTF8(fresh)));
        EXPECT_TRUE(WriteWhole(file, "voxels"));
    }
    EXPECT_EQ(ReadFileBytes(fresh), "voxels");

    // Another writer takes the name meanwhile: its file stays.
    const std::string raced = dir.file("raced.df3");
    {
        ExclusiveFile_cls file;
        ASSERT_EQ(file.Reserve(wxString::FromUTF8(raced)), ExclusiveFile_cls::kCreated);
        WriteFileBytes(raced, "theirs");
        EXPECT_FALSE(WriteWhole(file, "ours"));
    }
    EXPECT_EQ(ReadFileBytes(raced), "theirs");

    // Given up before the commit: nothing under the name, nothing beside it.
    {
        ExclusiveFile_cls file;
        ASSERT_EQ(file.Reserve(wxString::FromUTF8(dir.file("dropped.df3"))), ExclusiveFile_cls::kCreated);
        ASSERT_GE(file.OpenTemp(), 0);
    }
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"fresh.df3", "raced.df3", "taken.df3"}));

    ExclusiveFile_cls missing;
    EXPECT_EQ(missing.Reserve(wxString::FromUTF8(dir.file("no/such/folder.df3"))), ExclusiveFile_cls::kFailed);
    EXPECT_EQ(errno, ENOENT);
}

// The writing side of the next test: new files one after the other in the
// folder the environment names, until killed; where no file without a name
// can be made when the folder is given after "n:".
TEST(ExclusiveFileKilled, ChildWritesNewFiles)
{
    const char* request = std::getenv("BRANTHOLM_EXCLUSIVE_LOOP");
    if (request == nullptr)
        GTEST_SKIP() << "run by ExclusiveFile.AKillAtAnyPointLeavesOnlyWholeFiles";
    std::string dir = request;
    std::unique_ptr<ProcHidden> hidden;
    if (dir.compare(0, 2, "n:") == 0) {
        dir = dir.substr(2);
        hidden = std::make_unique<ProcHidden>();
        ASSERT_TRUE(hidden->Hidden()) << hidden->Why();
    }
    for (int i = 0; i < 400; ++i) {
        ExclusiveFile_cls file;
        ASSERT_EQ(file.Reserve(wxString::FromUTF8(std::string(dir) + "/out-" + std::to_string(i) + ".df3")),
                  ExclusiveFile_cls::kCreated);
        ASSERT_TRUE(WriteWhole(file, Content(i)));
    }
}

// kill -9 at random points of a child's writes: every name in the folder
// holds a whole file, and nothing else is there. Where files need names
// while they are written, a kill may leave the one being written; the next
// write of that name takes it away.
TEST(ExclusiveFile, AKillAtAnyPointLeavesOnlyWholeFiles)
{
    std::mt19937 random(2024);
    int leftBehind = 0;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        const bool named = round >= 5;
        TempDir dir;
        const pid_t child = SpawnThisTestProgram("ExclusiveFileKilled.ChildWritesNewFiles",
                                                 "BRANTHOLM_EXCLUSIVE_LOOP=" + std::string(named ? "n:" : "") +
                                                     dir.path());
        ASSERT_NE(child, 0);
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::seconds(20) && Names(dir.path()).empty())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 100000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        std::vector<std::string> names = Names(dir.path());
        EXPECT_FALSE(names.empty());
        std::vector<std::string> leftovers;
        for (const std::string& name : names)
            if (name.find(".save~") != std::string::npos)
                leftovers.push_back(name);
        EXPECT_TRUE(named || leftovers.empty()) << leftovers[0];
        EXPECT_LE(leftovers.size(), 1u);
        leftBehind += leftovers.empty() ? 0 : 1;
        for (const std::string& name : leftovers) {
            ExclusiveFile_cls again;
            const std::string target = name.substr(0, name.find(".save~"));
            again.Reserve(wxString::FromUTF8(dir.file(target)));
        }
        names = Names(dir.path());
        for (const std::string& name : names) {
            int i = -1;
            ASSERT_EQ(std::sscanf(name.c_str(), "out-%d.df3", &i), 1) << name;
            EXPECT_EQ(name, "out-" + std::to_string(i) + ".df3");
            EXPECT_TRUE(ReadFileBytes(dir.file(name)) == Content(i)) << name;
        }
    }
    std::printf("kills that left a named temporary file until the next write: %d of 5\n", leftBehind);
}
