// The slot section of projects and the loading settings.
#include "base/clsConfItem.h"
#include "base/clsReadRefusals.h"
#include "filters/clsFilterBase.h"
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

namespace {

// The slot number of an "ActiveDataSlot=" value text: digits only, and a
// slot that exists; -1 otherwise.
int SlotNumberOf(const wxString& text, int slots)
{
    const std::wstring value = text.ToStdWstring();
    if (value.empty() || value.size() > 2 || value.find_first_not_of(L"0123456789") != std::wstring::npos)
        return -1;
    const int slot = std::stoi(value);
    return slot < slots ? slot : -1;
}

} // namespace

bool DF3SeqCtrl_cls::ReadStrLineAllDF3Sequence(std::wistream& stream, const std::wstring& line)
{
    for (ConfItemUINTARRAY_cls* reduction : {&DF3Sequence_cls::msCDownSizeLayer, &DF3Sequence_cls::msCDownSizeSrc}) {
        const wxString held = reduction->GetItemStr();
        if (reduction->ReadStrLine(line)) {
            // Frames already read with another reduction are read again.
            if (reduction->GetItemStr() != held)
                SetFileChangedTagAllChannel();
            return false;
        }
    }
    const int held = mCActiveSlot.mValue;
    if (mCActiveSlot.ReadStrLine(line)) {
        // A slot that does not exist is refused with the section it leads:
        // put on another slot, that section would replace the other
        // slot's files and add to its chain.
        const int slot = SlotNumberOf(mCActiveSlot.mStrValue, kSlotCount);
        mbSectionRefused = slot < 0;
        if (mbSectionRefused) {
            ReadRefusals_cls::Refuse(line);
            mCActiveSlot.mValue = held;
        } else {
            SetActiveSlot(slot);
        }
        return mbSectionRefused;
    }
    if (mbSectionRefused) {
        // The refused section's file list and chain item blocks are passed
        // over; its first other line ends it.
        ConfItemUINT_cls count{"DF3SequenceNumber=", "0"};
        if (count.ReadStrLine(line)) {
            ReadRefusals_cls::Refuse(L"(section of a refused slot) " + line);
            int first = 0, channel = 0, second = 0;
            std::wstring path;
            while (DF3Sequence_cls::ReadSequenceEntry(stream, first, channel, second, path, false)) {
            }
            return true;
        }
        for (int type = 0; type < kFilterTypeCount; ++type) {
            if (!FilterData_cls::IsMarkerLine(line, FilterData_cls::msDataBlockTagStr[type]))
                continue;
            ReadRefusals_cls::Refuse(L"(section of a refused slot) " + line);
            std::wstring next;
            for (std::wistream::pos_type at = stream.tellg(); std::getline(stream, next); at = stream.tellg()) {
                if (FilterData_cls::StartsBlockOrSlot(next)) {
                    stream.clear();
                    stream.seekg(at);
                    break;
                }
                if (FilterData_cls::IsEndLine(next))
                    break;
            }
            return true;
        }
        mbSectionRefused = false;
    }
    GetPDF3SeqActive()->ReadStrLineSequence(stream, line);
    return false;
}
