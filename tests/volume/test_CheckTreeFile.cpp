// The existence cache of level-of-detail files: answers, reuse without
// opening files, the slot list, child paths and clearing.
#include <gtest/gtest.h>

#include "harness/TestSupport.h"
#include "volume/clsCheckTreeFile.h"

namespace {
class TreeCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* n : {"a.df3", "b.df3", "d.df3", "\xc3\xa4rger.df3"})
            WriteFileBytes(mDir.file(n), "x");
    }
    wxString P(const char* name) { return wxString::FromUTF8(mDir.file(name)); }
    unsigned long Opens() const { return CheckTreeFile_cls::msOpenedFileCount - mOpens0; }

    TempDir mDir;
    CheckTreeFile_cls mCache;
    unsigned long mOpens0 = CheckTreeFile_cls::msOpenedFileCount;
};

TEST_F(TreeCache, MissingThirdFileAnswersFalseOnceThenFromTheCache)
{
    std::vector<wxString> paths = {P("a.df3"), P("b.df3"), P("missing.df3"), P("d.df3")};
    EXPECT_FALSE(mCache.IsFileExist(paths, L"0", "0123"));
    EXPECT_EQ(mCache.GetRoot()->GetState(), 2);
    EXPECT_EQ(Opens(), 4u);
    EXPECT_FALSE(mCache.IsFileExist(paths, L"0", "0123"));
    EXPECT_EQ(Opens(), 4u) << "a steady view opens no files";

    // Another current file of a slot makes the item test again.
    paths[2] = P("b.df3");
    EXPECT_TRUE(mCache.IsFileExist(paths, L"0", "0123"));
    EXPECT_EQ(mCache.GetRoot()->GetState(), 1);
    EXPECT_EQ(Opens(), 8u);
}

TEST_F(TreeCache, OnlySlotsOfTheSlotListAreTested)
{
    std::vector<wxString> paths = {P("a.df3"), P("missing.df3"), P("d.df3"), wxString()};
    EXPECT_TRUE(mCache.IsFileExist(paths, L"0", "02"));
    EXPECT_EQ(Opens(), 2u);
}

// An answer is kept for the slots it was found over: naming other slots
// asks the files again, while the same list keeps answering from the cache.
TEST_F(TreeCache, AnotherSlotListAsksTheFilesAgain)
{
    const std::vector<wxString> paths = {P("a.df3"), P("missing.df3"), wxString(), wxString()};
    EXPECT_FALSE(mCache.IsFileExist(paths, L"0", "0123"));
    EXPECT_EQ(Opens(), 2u);
    EXPECT_TRUE(mCache.IsFileExist(paths, L"0", "0")) << "slot 1 no longer counts";
    EXPECT_EQ(Opens(), 3u);
    EXPECT_TRUE(mCache.IsFileExist(paths, L"0", "0"));
    EXPECT_EQ(Opens(), 3u);
    EXPECT_FALSE(mCache.IsFileExist(paths, L"0", "01")) << "slot 1 counts again";
    EXPECT_EQ(Opens(), 5u);
}

TEST_F(TreeCache, EmptyPathsAnswerTrueWithoutOpening)
{
    std::vector<wxString> paths(8);
    EXPECT_TRUE(mCache.IsFileExist(paths, L"0", "0123"));
    EXPECT_EQ(Opens(), 0u);
}

TEST_F(TreeCache, ChildPathsMakeEightChildrenAndAnswerInTheNamedOne)
{
    std::vector<wxString> paths = {P("missing.df3"), wxString(), wxString(), wxString()};
    EXPECT_FALSE(mCache.IsFileExist(paths, L"07", "0"));
    FileItem_cls* root = mCache.GetRoot();
    ASSERT_NE(root->GetChild(0), nullptr);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(root->GetChild(i)->GetDepth(), 1);
    EXPECT_EQ(root->GetState(), 0) << "the root did not answer";
    EXPECT_EQ(root->GetChild(7)->GetState(), 2);
    EXPECT_EQ(root->GetChild(6)->GetState(), 0);

    EXPECT_FALSE(mCache.IsFileExist(paths, L"075", "0"));
    EXPECT_EQ(root->GetChild(7)->GetChild(5)->GetDepth(), 2);
    EXPECT_EQ(root->GetChild(7)->GetChild(5)->GetState(), 2);
    // A path character that names no child answers false instead of
    // reading past the children.
    EXPECT_FALSE(mCache.IsFileExist(paths, L"09", "0"));
}

TEST_F(TreeCache, ClearTreeOpensTheFilesAgain)
{
    std::vector<wxString> paths = {P("a.df3"), wxString(), wxString(), wxString()};
    EXPECT_TRUE(mCache.IsFileExist(paths, L"0", "0"));
    EXPECT_TRUE(mCache.IsFileExist(paths, L"0", "0"));
    EXPECT_EQ(Opens(), 1u);
    mCache.ClearTree();
    EXPECT_EQ(mCache.GetRoot(), nullptr);
    EXPECT_TRUE(mCache.IsFileExist(paths, L"0", "0"));
    EXPECT_EQ(Opens(), 2u);
}

TEST_F(TreeCache, NonAsciiNamesAreFoundByTheirRealPath)
{
    std::vector<wxString> paths = {P("\xc3\xa4rger.df3"), wxString(), wxString(), wxString()};
    EXPECT_TRUE(mCache.IsFileExist(paths, L"0", "0"));
}
} // namespace
