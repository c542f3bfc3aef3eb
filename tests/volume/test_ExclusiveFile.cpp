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
// folder the environment names, until killed.
TEST(ExclusiveFileKilled, ChildWritesNewFiles)
{
    const char* dir = std::getenv("BRANTHOLM_EXCLUSIVE_LOOP");
    if (dir == nullptr)
        GTEST_SKIP() << "run by ExclusiveFile.AKillAtAnyPointLeavesOnlyWholeFiles";
    for (int i = 0; i < 400; ++i) {
        ExclusiveFile_cls file;
        ASSERT_EQ(file.Reserve(wxString::FromUTF8(std::string(dir) + "/out-" + std::to_string(i) + ".df3")),
                  ExclusiveFile_cls::kCreated);
        ASSERT_TRUE(WriteWhole(file, Content(i)));
    }
}

// kill -9 at random points of a child's writes: every name in the folder
// holds a whole file, and nothing else is there.
TEST(ExclusiveFile, AKillAtAnyPointLeavesOnlyWholeFiles)
{
    std::mt19937 random(2024);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        TempDir dir;
        const pid_t child = SpawnThisTestProgram("ExclusiveFileKilled.ChildWritesNewFiles",
                                                 "BRANTHOLM_EXCLUSIVE_LOOP=" + dir.path());
        ASSERT_NE(child, 0);
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::seconds(20) && Names(dir.path()).empty())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 100000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const std::vector<std::string> names = Names(dir.path());
        EXPECT_FALSE(names.empty());
        for (const std::string& name : names) {
            int i = -1;
            ASSERT_EQ(std::sscanf(name.c_str(), "out-%d.df3", &i), 1) << name;
            EXPECT_EQ(name, "out-" + std::to_string(i) + ".df3");
            EXPECT_TRUE(ReadFileBytes(dir.file(name)) == Content(i)) << name;
        }
    }
}
