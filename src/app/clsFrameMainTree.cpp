// What the box tree asks of the main window: the slots' current and next
// data files, the block list of the current frame, and the objects a scene
// places in the blocks.
#include "app/clsFrameMain.h"

#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "volume/clsCheckTreeFile.h"
#include "volume/clsDF3GL.h"
#include "volume/clsDF3SeqCtrl.h"

wxString FrameMain_cls::GetCurrentActiveFileWXStr() const
{
    if (mpCDF3SeqCtrl == nullptr)
        return wxString();
    return mpCDF3SeqCtrl->GetPDF3Active()->GetFilePathWXStr();
}

wxString FrameMain_cls::GetFilePathWXStr(int slot) const
{
    return TreeBoxRule_cls::GetSlotFilePath(mpCDF3SeqCtrl, slot, false);
}

wxString FrameMain_cls::GetFilePathNextWXStr(int slot) const
{
    return TreeBoxRule_cls::GetSlotFilePath(mpCDF3SeqCtrl, slot, true);
}

bool FrameMain_cls::GainDrawingBlockCopies(std::vector<DrawingBlock_cls>& list, bool force, bool strict)
{
    TreeBoxRule_cls* rules = DrawingBlock_cls::mspCTreeBoxRuleLink;
    std::vector<wxString> paths(2 * DF3SeqCtrl_cls::kSlotCount);
    if (rules != nullptr)
        paths = rules->GetConvertedStrVector();
    CheckTreeFile_cls* cache = nullptr;
    if (mpCDF3SeqCtrl != nullptr && (force || (rules != nullptr && rules->mCScanFile.mValue)))
        cache = mpCDF3SeqCtrl->GetPCheckTreeFile();
    // A scene names the finer files as they are now: one removed since the
    // last look would stop the renderer, and ones made since would be left
    // out. So a scene looks at each block's files once afresh; the views
    // keep the answers between frames.
    if (strict && cache != nullptr)
        cache->ClearTree();
    return DrawingBlock_cls::GainDrawingBlockCopies(list, DrawingBlock_cls::msCRootBlock, paths, cache, strict);
}

wxString FrameMain_cls::GetPovStrObjects(const std::vector<DrawingBlock_cls>& list)
{
    wxString text;
    if (mpCDF3SeqCtrl == nullptr)
        return text;
    if (mpCDF3SeqCtrl->DoesVolumeBoxRequiredAll())
        for (const DrawingBlock_cls& block : list)
            text += block.GetPovStrDataBlock(wxString(), DrawingBlock_cls::POV_BOX, wxString());
    return text + mpCDF3SeqCtrl->GetPovStrPolygonObject(list);
}
