#include "volume/clsCheckTreeFile.h"

#include <cstdio>

#include "base/clsFilename.h"

unsigned long CheckTreeFile_cls::msOpenedFileCount = 0;

namespace {
// The file is opened by its real name, so that a path of any characters is
// found as it stands on disk.
bool CanOpen(const wxString& path)
{
    ++CheckTreeFile_cls::msOpenedFileCount;
    return FilenameWX_cls::CanOpenForReading(path);
}
} // namespace

void FileItem_cls::MakeChilds()
{
    if (mpChilds)
        return;
    mpChilds.reset(new FileItem_cls[8]);
    for (int i = 0; i < 8; ++i)
        mpChilds[i].mDepth = mDepth + 1;
}

bool FileItem_cls::IsFileExist(const std::vector<wxString>& paths, const std::wstring& treePath,
                               const wxString& slotList)
{
    if (treePath.size() > 1) {
        const wchar_t c = treePath[1];
        // A path text names children 0 to 7; any other character has no
        // child to ask, and the block counts as having no files.
        if (c < L'0' || c > L'7')
            return false;
        MakeChilds();
        return mpChilds[c - L'0'].IsFileExist(paths, treePath.substr(1), slotList);
    }
    auto path = [&](int i) { return static_cast<size_t>(i) < paths.size() ? paths[i] : wxString(); };
    for (int i = 0; i < 4; ++i) {
        if (mTestedPath[i] != path(i)) {
            mState = 0;
            break;
        }
    }
    // An answer found over other slots says nothing about these: a slot
    // left out may be the one whose file was missing.
    if (mTestedSlots != slotList)
        mState = 0;
    if (mState == 1)
        return true;
    if (mState == 2)
        return false;
    bool exists = true;
    for (int i = 0; i < 4; ++i) {
        const wxString p = path(i);
        if (p.empty() || slotList.Find(wxString::Format("%d", i)) == wxNOT_FOUND)
            continue;
        if (!CanOpen(p))
            exists = false;
        mTestedPath[i] = p;
    }
    mTestedSlots = slotList;
    mState = exists ? 1 : 2;
    return exists;
}

bool CheckTreeFile_cls::IsFileExist(const std::vector<wxString>& paths, const std::wstring& treePath,
                                    const wxString& slotList)
{
    if (treePath.empty())
        return true;
    if (!mpRoot)
        mpRoot = std::make_unique<FileItem_cls>(0);
    return mpRoot->IsFileExist(paths, treePath, slotList);
}
