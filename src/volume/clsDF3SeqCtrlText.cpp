// The slot section of projects and the loading settings.
#include "base/clsConfItem.h"
#include "filters/clsFilterCtrl.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

wxString DF3SeqCtrl_cls::SerializeRenderParam()
{
    return mCRenderList.SerializeAll();
}

bool DF3SeqCtrl_cls::ReadStrLineRenderParam(const std::wstring& line)
{
    return mCRenderList.ReadStrLineAll(line);
}

wxString DF3SeqCtrl_cls::SerializeSceneConf()
{
    return mCSceneList.SerializeAll();
}

bool DF3SeqCtrl_cls::ReadStrLineSceneConf(const std::wstring& line)
{
    return mCSceneList.ReadStrLineAll(line);
}

wxString DF3SeqCtrl_cls::SerializeAllDF3Sequence()
{
    wxString text = DF3Sequence_cls::msCDownSizeLayer.Serialize() + DF3Sequence_cls::msCDownSizeSrc.Serialize();
    const int active = GetActiveSlot();
    for (int i = 0; i < kSlotCount; ++i) {
        SetActiveSlot(i);
        text += mCActiveSlot.Serialize();
        text += mpSlots[i]->SerializeFile();
        text += mpSlots[i]->GetPFilterCtrl()->SerializeConf();
    }
    SetActiveSlot(active);
    text += mCActiveSlot.Serialize();
    return text;
}

void DF3SeqCtrl_cls::ReadStrLineAllDF3Sequence(std::wistream& stream, const std::wstring& line)
{
    if (DF3Sequence_cls::msCDownSizeLayer.ReadStrLine(line) || DF3Sequence_cls::msCDownSizeSrc.ReadStrLine(line))
        return;
    if (mCActiveSlot.ReadStrLine(line)) {
        // A project may hold any number here.
        SetActiveSlot(mCActiveSlot.mValue);
        return;
    }
    GetPDF3SeqActive()->ReadStrLineSequence(stream, line);
}
