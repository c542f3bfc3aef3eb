// The existence cache of one data index's level-of-detail files: while the
// box tree splits a block it asks whether the finer files of the new block
// exist, and the answer is kept per tree path until the four slots' current
// files or the list of slots that count change, or the cache is cleared.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

// One node of the cache, standing for one tree path.
class FileItem_cls {
public:
    explicit FileItem_cls(int depth = 0) : mDepth(depth) {}
    FileItem_cls(const FileItem_cls&) = delete;
    FileItem_cls& operator=(const FileItem_cls&) = delete;

    // paths: at least the current files of slots 0 to 3; treePath: the
    // block's path text, its first character standing for this item;
    // slotList: the digits of the slots whose files count.
    bool IsFileExist(const std::vector<wxString>& paths, const std::wstring& treePath, const wxString& slotList);
    // Makes the eight children (all at once) when there are none.
    void MakeChilds();

    int GetDepth() const { return mDepth; }
    // 0 undecided, 1 all tested files exist, 2 one of them is missing.
    int GetState() const { return mState; }
    FileItem_cls* GetChild(int i) const { return mpChilds ? &mpChilds[i] : nullptr; }

private:
    int mDepth;
    wxString mTestedPath[4];
    // The slot list the kept answer was found for.
    wxString mTestedSlots;
    int mState = 0;
    std::unique_ptr<FileItem_cls[]> mpChilds;
};

class CheckTreeFile_cls {
public:
    CheckTreeFile_cls() = default;
    CheckTreeFile_cls(const CheckTreeFile_cls&) = delete;
    CheckTreeFile_cls& operator=(const CheckTreeFile_cls&) = delete;

    // True when every tested file of the block exists. An empty tree path
    // asks for nothing and is answered true.
    bool IsFileExist(const std::vector<wxString>& paths, const std::wstring& treePath, const wxString& slotList);
    void ClearTree() { mpRoot.reset(); }
    FileItem_cls* GetRoot() const { return mpRoot.get(); }

    // Files opened by all caches so far; a steady view adds none.
    static unsigned long msOpenedFileCount;

private:
    std::unique_ptr<FileItem_cls> mpRoot;
};
