// Replacing a file as one step, with and without waiting for the disk: the
// new content stands whole under the name, the old file's permissions stay,
// and no temporary file is left, also when the replacement fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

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
