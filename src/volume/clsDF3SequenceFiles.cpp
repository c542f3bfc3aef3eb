// The file sequences of a slot: appending, the file paths of the frames,
// their lines in projects and the size factors of the box-tree text.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>
#include <cwchar>
#include <sstream>
#include <utility>

#include <wx/intl.h>

#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "base/clsBlockMarker.h"
#include "base/clsCLocale.h"
#include "base/clsFilename.h"
#include "base/clsReadRefusals.h"
#include "base/clsMsgBox.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"
#include "volume/fileio/clsReadBodyImgSeq.h"
#include "widgets/clsMultiNumericalInputs.h"

namespace {
bool IsImageExtension(const wxString& ext)
{
    return ReadBodyImgSeq_cls::GetBitmapType(ext) != wxBITMAP_TYPE_INVALID;
}

bool HasControlCharacter(const wxString& text)
{
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
        if (static_cast<wxUniChar::value_type>(*it) < 0x20 || *it == 0x7f)
            return true;
    return false;
}

// An image series whose first two elements share a folder is a stack of
// volumes; one whose number sits in the folder name is one volume per file.
bool IsImageSeriesInOneFolder(const FileSequenceWX_cls& sequence)
{
    if (!IsImageExtension(sequence.mstrExt))
        return false;
    const wxString a = sequence.GetModifiedWXStr(0, 0, true);
    const wxString b = sequence.GetModifiedWXStr(1, 0, true);
    return SplitPathWX_cls(a).GetPathWXStr(3) == SplitPathWX_cls(b).GetPathWXStr(3);
}

// Lets the user pick the colour channel of an image series; false on Cancel.
bool AskChannel(wxWindow* parent, int* channel)
{
    MultiNumericalInputs_cls* form =
        new MultiNumericalInputs_cls(&form, parent, wxID_ANY, _("Select Color Channel"), wxDefaultPosition,
                                     wxSize(-1, -1), wxString(), "dialogBox");
    form->SetDefaultButtonType(2);
    wxString choices[3] = {_("Red"), _("Green"), _("Blue")};
    form->CombinePointerList(channel, 3, choices, _("channel"));
    form->FinishSettingDLG(false, false, true);
    const int answer = form->OpenDialogEX();
    // The form is deleted at the next idle pass, after this frame is gone:
    // it must not write its slot then.
    if (form != nullptr) {
        form->mppSlot = nullptr;
        form->Destroy();
    }
    *channel = std::min(2, std::max(0, *channel));
    return answer == wxID_OK;
}
} // namespace

bool DF3Sequence_cls::AskOneVolume(const FileSequenceWX_cls& sequence, bool askChannel, bool noAsk) const
{
    if (noAsk)
        return false;
    wxString text = sequence.GetModifiedWXStr(0, 0, true) + "\n";
    if (!askChannel)
        text += "Reading Channnel: " + sequence.GetChannelStr() + "\n";
    text += _("Read ImgSequence for 1 data snap.");
    wxWindow* parent = mspCParentCtrlLink ? mspCParentCtrlLink->GetParent() : nullptr;
    return MsgBoxYesno(parent, wxString(_("Query")).wc_str(), text.wc_str());
}

bool DF3Sequence_cls::AppendFileSequence(const wxString& first, bool askChannel, bool noAsk, bool replace)
{
    // Numbers given for this open serve it only: the next open takes its
    // numbers from the file it is given.
    const int firstNumber = std::exchange(mFirstNumberNew, 0);
    const int secondNumber = std::exchange(mSecondNumberNew, 0);
    wxWindow* parent = mspCParentCtrlLink ? mspCParentCtrlLink->GetParent() : nullptr;
    if (HasControlCharacter(first)) {
        // Such a name could not be written to a project or a scene intact.
        MsgBox(parent, _("File names with control characters cannot be read:") + "\n" + first, _("Error"));
        return false;
    }
    FileSequenceWX_cls sequence;
    sequence.Set(first);
    if (!sequence.mstrRefusal.empty()) {
        MsgBox(parent, sequence.mstrRefusal, _("Error"));
        return false;
    }
    if (firstNumber != 0)
        sequence.mStartNumber = firstNumber;
    sequence.mFileNum = 0;
    sequence.mSecondNumber = secondNumber;
    sequence.mChannel = mChannelNew;
    if (IsImageSeriesInOneFolder(sequence)) {
        if (askChannel) {
            int channel = mChannelNew;
            if (!AskChannel(parent, &channel))
                return false;
            sequence.mChannel = channel;
        }
        if (AskOneVolume(sequence, askChannel, noAsk))
            sequence.mFileNum = 1;
    }
    if (sequence.mFileNum == 0)
        sequence.CalcMaxOffset();
    if (sequence.mFileNum <= 0)
        return false;
    // The slot gives up what it holds only for a file that reads as a
    // volume: an image renamed, a copy cut short, a folder or a pipe is
    // refused here, by the reader's own message.
    DF3_cls probe(this);
    probe.SetFilePath(sequence.GetModifiedWXStr(0, 0, true), sequence.GetModifiedWXStr(0, 0, false),
                      sequence.mChannel, sequence.mSecondNumber);
    if (!probe.ReadWholeFrame(parent != nullptr ? parent : DF3_cls::GetMessageParent()))
        return false;
    if (replace)
        ClearFileSequence();
    if (!AddCountedSequence(sequence))
        return false;
    // An open reads the files as they are now: frames that held the same
    // names (a file written anew since) are read again.
    const int from = mLastIndex - mVSequences.back().mFileNum + 1;
    for (int i = std::max(0, from); i <= mLastIndex && i < kFrameCount; ++i)
        mVFrames[i].SetFileChangedTag();
    return true;
}

bool DF3Sequence_cls::AddCountedSequence(FileSequenceWX_cls& sequence, bool keysOnFrames)
{
    int total = 0;
    for (const FileSequenceWX_cls& s : mVSequences)
        total += s.mFileNum;
    // A slot holds kFrameCount frames; files past them are left out.
    sequence.mFileNum = std::min(sequence.mFileNum, kFrameCount - total);
    if (sequence.mFileNum <= 0)
        return false;
    const int previous = mLastIndex;
    mVSequences.push_back(sequence);
    mLastIndex = total + sequence.mFileNum - 1;
    if (mspCTimeLink)
        mspCTimeLink->SetMaxFrame(mLastIndex);
    UpdatePreFetchList();
    if (!keysOnFrames && mspCParentCtrlLink && mspCParentCtrlLink->mCAppendType.mValue == 1 && previous != 0)
        Parameters_cls::RemapKeyFrameAll(previous, mLastIndex);
    if (mspCTimeLink) {
        mspCTimeLink->SetWorkingArea(mLastIndex);
        mspCTimeLink->UpdateDF3SeqGUI(false);
    }
    return true;
}

void DF3Sequence_cls::SetIndividualFileNames()
{
    mVSizeTold.assign(mVSequences.size(), false);
    int j = 0;
    for (const FileSequenceWX_cls& s : mVSequences) {
        for (int k = 0; k < s.mFileNum && j < kFrameCount; ++k, ++j) {
            DF3GL_cls& frame = mVFrames[j];
            frame.SetFilePath(s.GetModifiedWXStr(k, 0, true), s.GetModifiedWXStr(k, 0, false), s.mChannel,
                              s.mSecondNumber);
            frame.SetReadStatus(true);
            // A project naming the files the frame was read from, written
            // anew since, has them read as they are now.
            if (!frame.IsFileChanged() && frame.IsWrittenSinceRead())
                frame.SetFileChangedTag();
        }
    }
}

void DF3Sequence_cls::TellFrameOfAnotherSize(int index)
{
    size_t series = 0;
    int first = 0;
    for (; series < mVSequences.size(); ++series) {
        if (index < first + mVSequences[series].mFileNum)
            break;
        first += mVSequences[series].mFileNum;
    }
    if (series >= mVSequences.size() || series >= mVSizeTold.size() || mVSizeTold[series])
        return;
    const int end = std::min(first + mVSequences[series].mFileNum, kFrameCount);
    // The size a frame read from the file it names now; false when unknown.
    auto sizeOf = [this](int i, unsigned int size[3]) {
        const DF3GL_cls& frame = mVFrames[i];
        if (frame.GetFilePathWXStr().empty() || frame.IsFileChanged())
            return false;
        for (int a = 0; a < 3; ++a)
            size[a] = frame.GetTrueSize(a);
        return size[0] != 0 && size[1] != 0 && size[2] != 0;
    };
    unsigned int own[3], other[3];
    if (!sizeOf(first, own))
        return;
    auto differs = [&](int i) {
        return sizeOf(i, other) && (other[0] != own[0] || other[1] != own[1] || other[2] != own[2]);
    };
    int odd = -1;
    if (index != first) {
        if (differs(index))
            odd = index;
    } else {
        for (int i = first + 1; i < end && odd < 0; ++i)
            if (differs(i))
                odd = i;
    }
    if (odd < 0)
        return;
    mVSizeTold[series] = true;
    MsgBox(DF3_cls::GetMessageParent(),
           wxString::Format(_("Frame %d of data slot %d is %u x %u x %u voxels, the first frame of its series "
                              "%u x %u x %u:"),
                            odd, mSlotNumber, other[0], other[1], other[2], own[0], own[1], own[2]) +
               "\n" + mVFrames[odd].GetFilePathWXStr() + "\n" +
               _("It is shown and rendered stretched into the box of the series. Other frames of another size "
                 "in this series are not told again."),
           wxString(_("Warning")));
}

void DF3Sequence_cls::ClearFileSequence()
{
    for (int i = 0; i <= mLastIndex && i < kFrameCount; ++i) {
        DF3GL_cls& frame = mVFrames[i];
        frame.SetFilePath(wxString(), wxString(), 0);
        // Frames given up entirely (a closed slot) no longer tell the size
        // of the data they held; loaded ones keep it for their textures.
        if (!frame.IsTexObjectGenFinished() && !frame.IsTexObjectGenInProcess())
            frame.ForgetSize();
    }
    mVSequences.clear();
    mVSizeTold.clear();
    mLastIndex = 0;
}

void DF3Sequence_cls::CloseData()
{
    ReleaseAll(255, false);
    SetFileChangedTagAll();
    ClearFileSequence();
}

wxString DF3Sequence_cls::SerializeFile()
{
    mCSequenceNumber.mValue = static_cast<uint32_t>(mVSequences.size());
    wxString text = mCSequenceNumber.Serialize();
    for (const FileSequenceWX_cls& s : mVSequences) {
        text += wxString::Format("%d %d %d\n", s.mStartNumber, s.mChannel, s.mSecondNumber);
        text += s.mstrPath + "\n";
    }
    return text;
}

namespace {

// One whole int field, a sign allowed.
bool ReadWholeInt(const std::wstring& field, int& value)
{
    wchar_t* end = nullptr;
    errno = 0;
    const long long v = CLocale_cls::Wcstoll(field.c_str(), &end);
    if (end == field.c_str() || end != field.c_str() + field.size() || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

} // namespace

bool DF3Sequence_cls::ReadSequenceEntry(std::wistream& stream, int& first, int& channel, int& second,
                                        std::wstring& path, bool report)
{
    const std::wistream::pos_type at = stream.tellg();
    // Blank lines before an entry carry nothing.
    BlockMarker_cls::PassBlankLines(stream);
    std::wstring numbers;
    const bool begins = std::getline(stream, numbers) && numbers.find_first_not_of(L' ') != std::wstring::npos &&
                        numbers.find(L'=') == std::wstring::npos && numbers.rfind(L"--", 0) != 0;
    if (!begins) {
        stream.clear();
        stream.seekg(at);
        return false;
    }
    std::wistringstream in(numbers);
    std::vector<std::wstring> fields;
    for (std::wstring field; in >> field;)
        fields.push_back(field);
    int* values[3] = {&first, &channel, &second};
    bool damaged = fields.size() != 3;
    for (size_t i = 0; i < 3; ++i) {
        *values[i] = 0;
        if (i < fields.size() && !ReadWholeInt(fields[i], *values[i])) {
            *values[i] = 0;
            damaged = true;
        }
    }
    if (channel < 0 || channel > 2) {
        channel = channel < 0 ? 0 : 2;
        damaged = true;
    }
    // Listed while the stream still stands after this line, for its number.
    if (damaged && report)
        ReadRefusals_cls::Refuse(numbers + CLocale_cls::FormatWX(" (read as %d %d %d)", first, channel, second)
                                               .ToStdWstring());
    BlockMarker_cls::PassBlankLines(stream);
    if (!std::getline(stream, path)) {
        stream.clear();
        stream.seekg(at);
        return false;
    }
    return true;
}

void DF3Sequence_cls::ReadStrLineSequence(std::wistream& stream, const std::wstring& line)
{
    long long count = 0;
    if (!mCSequenceNumber.FindCount(line, count))
        return;
    // The entries are taken as they follow: a count that does not read is
    // listed and the list ends where the entries end; one that reads says
    // how many to try.
    if (count < 0)
        ReadRefusals_cls::Refuse(line + L" (count taken from the entries that follow)");
    const std::wistream::pos_type countEnd = stream.tellg();
    ClearFileSequence();
    // Files that are gone (moved, renamed, on a disk not mounted) are told
    // in the box of the file being read, with what became of the slot, once
    // the slot's whole list is known.
    struct Gone {
        std::wstring path;
        wxString reason;
        std::wistream::pos_type after;
    };
    std::vector<Gone> gone;
    long long entries = 0;
    for (long long i = 0; count < 0 || i < count; ++i) {
        int first = 0, channel = 0, second = 0;
        std::wstring path;
        if (!ReadSequenceEntry(stream, first, channel, second, path, true))
            break;
        ++entries;
        const std::wistream::pos_type after = stream.tellg();

        // A control character is in no name the program writes: a NUL
        // byte would open the name before it, and the save would write the
        // rest back. The entry is left out.
        if (std::any_of(path.begin(), path.end(), ConfItem_cls::IsUnwritable)) {
            if (!ReadRefusals_cls::Refuse(path + L" (a control character in the text)", after))
                MsgBox(nullptr, _("A data file name holds a control character; it was left out."), _("Error"));
            continue;
        }
        FileSequenceWX_cls sequence;
        sequence.Set(wxString(path));
        if (!sequence.mstrRefusal.empty()) {
            if (!ReadRefusals_cls::Refuse(path + L" (its number passes the frame counter)", after))
                MsgBox(nullptr, sequence.mstrRefusal, _("Error"));
            continue;
        }
        // Each line's numbers are its own sequence's.
        if (first != 0)
            sequence.mStartNumber = first;
        sequence.mSecondNumber = second;
        sequence.mFileNum = 0;
        sequence.mChannel = channel;
        wxString reason;
        if (!FilenameWX_cls::CanOpenForReading(sequence.GetModifiedWXStr(0, 0, true), &reason)) {
            gone.push_back({path, reason, after});
            continue;
        }
        if (IsImageSeriesInOneFolder(sequence) && AskOneVolume(sequence, false, false))
            sequence.mFileNum = 1;
        if (sequence.mFileNum == 0)
            sequence.CalcMaxOffset();
        // The keys read before this line (the camera paths) are on their
        // frames already.
        if (sequence.mFileNum > 0 && !AddCountedSequence(sequence, true))
            ReadRefusals_cls::Refuse(path + L" (the slot holds no more frames)", after);
    }
    if (count > entries)
        ReadRefusals_cls::Refuse(line + CLocale_cls::FormatWX(" (%lld entries follow)", entries).ToStdWstring(),
                                 countEnd);
    const int slot = mspCParentCtrlLink != nullptr ? mspCParentCtrlLink->GetActiveSlot() : 0;
    for (const Gone& file : gone) {
        const wxString what = CLocale_cls::FormatWX("data slot %d: ", slot) + wxString(file.path) + " (" +
                              file.reason + "); " +
                              (mVSequences.empty() ? wxString("the slot was left empty")
                                                   : wxString("left out of the slot"));
        // Outside a file's reading the reader's own box tells it.
        if (!ReadRefusals_cls::Lose(what.ToStdWstring(), file.after)) {
            FileSequenceWX_cls sequence;
            sequence.Set(wxString(file.path));
            sequence.CalcMaxOffset();
        }
    }
    mCSequenceNumber.mValue = static_cast<uint32_t>(mVSequences.size());
    // Opens after the project take their numbers and channel anew.
    mFirstNumberNew = 0;
    mSecondNumberNew = 0;
    mChannelNew = 0;
    SetIndividualFileNames();
}

float DF3Sequence_cls::GetLayerSizeFactor(unsigned int n)
{
    // One voxel has no extent to stretch.
    if (n < 2)
        return 1.0f;
    return static_cast<float>(n) / static_cast<float>(n - 1);
}

std::wstring DF3Sequence_cls::SerializeLayerSize(unsigned int withSizes)
{
    float f[3] = {1.0f, 1.0f, 1.0f};
    if (withSizes != 0) {
        DF3GL_cls* frame = GetPDF3();
        unsigned int steps[3];
        frame->GetDownSizeSteps(steps);
        // A frame not read yet is asked through a fresh copy, so that its
        // own read state stays as the loader left it.
        DF3_cls probe(*frame);
        bool probed = false;
        for (int a = 2; a >= 0; --a) {
            unsigned int n = frame->GetCurrSize(a);
            if (n == 0) {
                if (!probed)
                    probe.ReadHeader(nullptr);
                probed = true;
                n = probe.GetTrueSize(a) / steps[a];
            }
            f[a] = GetLayerSizeFactor(n);
        }
    }
    std::wostringstream out;
    out.imbue(std::locale::classic());
    out << L"<" << f[0] << L"," << f[1] << L"," << f[2] << L">";
    return out.str();
}
