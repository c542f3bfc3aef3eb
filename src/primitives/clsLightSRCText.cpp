// The lights in project files: the records, the block writer and reader,
// and the drawing table made from them.
#include "primitives/clsLightSRC.h"

#include <algorithm>
#include <limits>

#include "animation/clsAnimationSeam.h"
#include "base/clsBlockMarker.h"
#include "base/clsCLocale.h"
#include "base/clsMsgBox.h"
#include "base/clsReadRefusals.h"
#include "primitives/clsLightSRCGUI.h"

namespace {

const wchar_t* const kLightMarker = L"--LightSource";
const wchar_t* const kLightEnd = L"--FinishLightSource";
const wchar_t* const kLightCountKey = L"LIGHTSRC_NUM=";
const wchar_t* const kLightPointName = L"Light";

// The next line of the stream without a trailing "\r"; false at its end.
bool NextLine(std::wistream& stream, std::wstring& line)
{
    if (!std::getline(stream, line))
        return false;
    if (!line.empty() && line.back() == L'\r')
        line.pop_back();
    return true;
}

// Whether the light block goes on after a line of no light key: another
// point's header or the end marker comes before any other block's marker
// and the end of the text. The stream is left where it was.
bool BlockGoesOn(std::wistream& stream, const std::wstring& pointHeader)
{
    const std::wistream::pos_type from = stream.tellg();
    std::wstring line;
    bool goesOn = false;
    while (NextLine(stream, line)) {
        if (line.compare(0, pointHeader.size(), pointHeader) == 0 || BlockMarker_cls::OpensLine(line, kLightEnd)) {
            goesOn = true;
            break;
        }
        if (line.compare(0, 2, L"--") == 0)
            break;
    }
    stream.clear();
    stream.seekg(from);
    return goesOn;
}

} // namespace

LightParam_cls::LightParam_cls()
{
    ReDefineList();
    // The kinds pick from the page's lists; the quality is the area
    // light's grid, which the renderer allocates.
    mCFadeType.SetReadRange(0, 2);
    mCType.SetReadRange(0, 3);
    mCSpotTarget.SetReadRange(0, 3);
    mCAreaQuality.SetReadRange(2, 12);
    // From here on a new registration keeps the values.
    mCConfItemList.mbSetDefault = false;
}

LightParam_cls::LightParam_cls(const LightParam_cls& other) : LightParam_cls()
{
    CopyValues(other);
}

LightParam_cls& LightParam_cls::operator=(const LightParam_cls& other)
{
    if (this != &other)
        CopyValues(other);
    return *this;
}

void LightParam_cls::CopyValues(const LightParam_cls& other)
{
    // The list keeps pointing at this record's own items.
    std::copy(other.mCColor.mAValue, other.mCColor.mAValue + 3, mCColor.mAValue);
    std::copy(other.mCSpotPos.mAValue, other.mCSpotPos.mAValue + 3, mCSpotPos.mAValue);
    mCShadow.mValue = other.mCShadow.mValue;
    mCChildOfCamera.mValue = other.mCChildOfCamera.mValue;
    mCArea.mValue = other.mCArea.mValue;
    mCObject.mValue = other.mCObject.mValue;
    mCFadeType.mValue = other.mCFadeType.mValue;
    mCSpotTarget.mValue = other.mCSpotTarget.mValue;
    mCFadeDistance.mValue = other.mCFadeDistance.mValue;
    mCType.mValue = other.mCType.mValue;
    mCAreaSize.mValue = other.mCAreaSize.mValue;
    mCAreaQuality.mValue = other.mCAreaQuality.mValue;
    mCAreaJitter.mValue = other.mCAreaJitter.mValue;
    mCSpotAngle.mValue = other.mCSpotAngle.mValue;
    mCBeamRadius.mValue = other.mCBeamRadius.mValue;
    mCObjectSize.mValue = other.mCObjectSize.mValue;
    mCObjectEmission.mValue = other.mCObjectEmission.mValue;
    mCConfItemList.mbSetDefault = other.mCConfItemList.mbSetDefault;
}

void LightParam_cls::ReDefineList()
{
    ConfItemList_cls& l = mCConfItemList;
    l.Clear();
    l.Add(&mCColor, wxT("LightColor="), wxT("1 1 1"));
    l.Add(&mCShadow, wxT("LightShadow="), wxT("1"));
    l.Add(&mCFadeType, wxT("LightFadeType="), wxT("0"));
    l.Add(&mCSpotTarget, wxT("LightSpotTarget="), wxT("0"));
    l.Add(&mCSpotPos, wxT("LightSpotPos="), wxT("0 0 0"));
    l.Add(&mCFadeDistance, wxT("LightFadeDistance="), wxT("0.1"));
    l.Add(&mCType, wxT("LightType="), wxT("0"));
    l.Add(&mCChildOfCamera, wxT("LightChildOfCamera="), wxT("0"));
    l.Add(&mCArea, wxT("LightArea="), wxT("0"));
    l.Add(&mCObject, wxT("LightObject="), wxT("0"));
    l.Add(&mCAreaSize, wxT("LightAreaSize="), wxT("0.2"));
    l.Add(&mCAreaQuality, wxT("LightAreaQuality="), wxT("5"));
    // The key is spelled as stored files have it.
    l.Add(&mCAreaJitter, wxT("LightAreaJitetr="), wxT("0"));
    l.Add(&mCSpotAngle, wxT("LightSpotAngle="), wxT("35"));
    l.Add(&mCBeamRadius, wxT("LightBeamRadius="), wxT("1"));
    l.Add(&mCObjectSize, wxT("LightObjectSize="), wxT("0.01"));
    l.Add(&mCObjectEmission, wxT("LightObjectEmission="), wxT("1"));
}

float LightSRC_cls::ChannelAsDrawn(float channel)
{
    return channel > 1.0f ? channel / 255.0f : channel;
}

void LightSRC_cls::UpdateInterpolatedValues(double t)
{
    // A table set directly, without points, stays as it is.
    if (mpCLightSRCGUI == nullptr)
        return;
    const size_t n = std::min<size_t>(mpCLightSRCGUI->GetItemNum(), mVCLightParam.size());
    mpCLightSRCGUI->UpdateInterpolatedValues(t);
    if (n == 0)
        return;
    mVCLight.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const double* v = mpCLightSRCGUI->mVCParameters[i].mpCurrentValue;
        const LightParam_cls& record = mVCLightParam[i];
        Light& light = mVCLight[i];
        std::copy(v, v + 3, light.mPos);
        // The colour scaled by the emission.
        for (int k = 0; k < 3; ++k)
            light.mColor[k] = static_cast<float>(static_cast<double>(ChannelAsDrawn(record.mCColor.mAValue[k])) * v[3]);
        light.mColor[3] = 1.0f;
        const float fade = record.mCFadeDistance.mValue;
        const float inverse = fade != 0.0f ? 1.0f / fade : 0.0f;
        light.mLinear = record.mCFadeType.mValue == 1 ? inverse : 0.0f;
        light.mQuadratic = record.mCFadeType.mValue == 2 ? inverse : 0.0f;
        light.mbParallel = record.mCType.mValue == 3;
        light.mbChildOfCamera = record.mCChildOfCamera.mValue;
    }
}

wxString LightSRC_cls::Serialize()
{
    wxString text = wxString(kLightMarker) + wxT("\n");
    text += wxString(kLightCountKey) + CLocale_cls::FormatWX("%u\n", static_cast<unsigned>(mVCLightParam.size()));
    for (size_t i = 0; i < mVCLightParam.size(); ++i) {
        if (Parameters_cls* point = GetPPoint(i))
            text += point->Serialize();
        text += mVCLightParam[i].Serialize();
    }
    return text + wxString(kLightEnd) + wxT("\n");
}

void LightSRC_cls::ReadStrLine(std::wistream& stream, const std::wstring& line)
{
    if (!BlockMarker_cls::IsLine(line, kLightMarker) || mpCLightSRCGUI == nullptr)
        return;
    LightSRCGUI_cls& list = *mpCLightSRCGUI;
    std::wstring next;
    ConfItemINT_cls count(kLightCountKey, wxT("0"));
    long long stated = 0;
    // The count line follows the marker (blank lines carry nothing). A
    // block that lost it takes no other line for it: the lights stay as
    // they are, that line is read as what it is, and the marker is listed.
    const std::wistream::pos_type afterMarker = ReadRefusals_cls::PositionOf(stream);
    if (BlockMarker_cls::TakeFixedLine(stream, [&](const std::wstring& taken) {
            next = taken;
            if (!next.empty() && next.back() == L'\r')
                next.pop_back();
            return count.FindCount(next, stated);
        })) {
        // A count that does not read is listed and taken from the lights
        // that follow; lights past the list's room are read and dropped,
        // so that their lines reach no other reader.
        const std::wstring countLine = next;
        const std::wistream::pos_type countEnd = stream.tellg();
        const bool counted = stated >= 0;
        if (!counted) {
            ReadRefusals_cls::Refuse(next + L" (count taken from the lights that follow)");
            stated = std::numeric_limits<long long>::max();
        }
        for (unsigned int i = list.GetItemNum(); i > 0; --i) {
            list.RemoveItemProc(i - 1);
            RemoveLightProc(i - 1);
        }
        mVCLightParam.clear();
        mVCLight.clear();
        BlockMarker_cls::PassBlankLines(stream);
        std::wistream::pos_type at = stream.tellg();
        bool more = NextLine(stream, next);
        const std::wstring pointHeader = std::wstring(L"Parameter_") + kLightPointName;
        long long i = 0;
        for (; i < stated && more; ++i) {
            // The count is not trusted: the lights end at the first line
            // that begins none. Anything but the end marker is left to the
            // next block's reader.
            if (next.compare(0, pointHeader.size(), pointHeader) != 0) {
                if (!BlockMarker_cls::OpensLine(next, kLightEnd)) {
                    stream.clear();
                    stream.seekg(at);
                }
                break;
            }
            Parameters_cls surplusPoint(4, kLightPointName);
            LightParam_cls surplusRecord;
            const bool kept = i < kMaxLights && InsertLightProc(static_cast<unsigned int>(i));
            Parameters_cls& point = kept ? list.mVCParameters[static_cast<size_t>(i)] : surplusPoint;
            LightParam_cls& record = kept ? mVCLightParam[static_cast<size_t>(i)] : surplusRecord;
            point.ReadStrLine(stream, next);
            // The record's lines up to the next light's point block or the
            // end marker. A line of no light key inside the block (a hand
            // edit) is listed and passed over; where the block does not go
            // on after it, it ends the lights and is left to the next
            // block's reader.
            while ((at = stream.tellg(), more = NextLine(stream, next))) {
                // Blank lines in a record carry nothing.
                if (BlockMarker_cls::IsBlankLine(next))
                    continue;
                // The end marker, with a key after it or not, ends the
                // record and the block; its key is the record's.
                if (BlockMarker_cls::OpensLine(next, kLightEnd)) {
                    record.ReadStrLine(next);
                    break;
                }
                if (record.ReadStrLine(next))
                    continue;
                if (next.compare(0, pointHeader.size(), pointHeader) == 0 || !BlockGoesOn(stream, pointHeader))
                    break;
                ReadRefusals_cls::Refuse(next + L" (no light's key)");
            }
            if (kept && !point.mCShow.mValue)
                list.HideTLPanel(static_cast<int>(i));
        }
        // A count past the lights that follow, or past the list's room, is
        // listed with the project's other refused lines; read on its own
        // (no project being read) the room is told in a box.
        if (counted && stated > kMaxLights) {
            const wxString kept = CLocale_cls::FormatWX(" (only the first %d lights are read)", kMaxLights);
            if (!ReadRefusals_cls::Refuse(countLine + kept.ToStdWstring(), countEnd))
                MsgBox(nullptr,
                       CLocale_cls::FormatWX("The project has %lld lights; only the first %d were read.", stated,
                                             kMaxLights),
                       wxString("Warning"));
        } else if (counted && i < stated) {
            ReadRefusals_cls::Refuse(countLine + CLocale_cls::FormatWX(" (%lld lights follow)", i).ToStdWstring(),
                                     countEnd);
        }
        ParametersPanelList_cls* rows =
            AnimationSeam_cls::mspFnRowList != nullptr && MultiParameters_cls::mspCDF3SeqGUI != nullptr
                ? AnimationSeam_cls::mspFnRowList(MultiParameters_cls::mspCDF3SeqGUI)
                : nullptr;
        if (rows != nullptr && AnimationSeam_cls::mspFnDeactivateAllRows != nullptr)
            AnimationSeam_cls::mspFnDeactivateAllRows(rows, true);
    } else {
        ReadRefusals_cls::Refuse(line + L" (no \"" + std::wstring(kLightCountKey) + L"\" line after it)", afterMarker);
    }
    MultiParameters_cls::FuncHookItemNumberChanged(nullptr, static_cast<MultiParameters_cls*>(&list));
    list.UpdateValues();
    list.UpdateComboBox();
    // The records moved under the form.
    list.ReconnectMNumParam();
}
