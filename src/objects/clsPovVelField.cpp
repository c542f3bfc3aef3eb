/*
 * Holds the settings, the panel and the sampling step behind a grid of velocity arrows. A settings
 * block ties its values to text keys and draws its animated set from a static pool. An object gets
 * a block of its own, copied from another when one is given, and its panel and dialog edit those
 * values in place. For output, CollectArrowsFromSlots fetches the component volumes and the clip
 * region, then CollectArrows walks the grid and returns tail, velocity and speed per arrow. The
 * walk also leaves the grid size and strides in the object, which sampling and placement depend
 * on.
 */
#include "objects/clsPovVelField.h"

#include <algorithm>
#include <cmath>

#include <wx/intl.h>

#include "animation/clsParameters.h"
#include "filters/VoxelFilterSupport.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {

// The most arrows per axis the scene text and the preview can hold (64^3,
// about 260 thousand arrows; the dialog stops at 40). A project's count is
// taken as read up to there; past it, or below 0, it is held and listed.
constexpr int kMaxArrowsPerAxis = 64;

} // namespace

// ---------------------------------------------------------------------------
// settings

PovVelFieldData_cls::PovVelFieldData_cls(FilterCtrl_cls* chain, bool fresh)
    : PovVelocityDataCommon_cls(wxT("PovVelocityFiledX="), wxT("PovVelocityFiledY="), wxT("PovVelocityFiledZ="))
    , FilterWithParameterData_cls(chain)
    , mCArrowWidth(wxT("PovVelFieldArrowWidth="), wxT("1"))
    , mCArrowHeadSize(wxT("PovVelFieldArrowHeadSize="), wxT("1"))
    , mCArrowLength(wxT("PovVelFieldArrowLength="), wxT("0.2"))
    , mCArrowNumber(wxT("PovVelFieldArrowNumber="), wxT("10 10 10"))
{
    ReDefineList();
    mCConfItemList.mbSetDefault = false;
    mCArrowNumber.SetReadRange(0, kMaxArrowsPerAxis);
    // A block about to receive a copy is made with fresh false: the assignment brings the source's
    // mParamIndex, and an index taken here would be overwritten and its pool entry lost from view.
    if (fresh)
        mParamIndex = Pool().TakeEntry(GetSlotIndex());
}

FilterParameterPool_cls& PovVelFieldData_cls::Pool()
{
    // Built on the first call and shared by all blocks, so the start-up order of static objects in
    // different files does not matter.
    static FilterParameterPool_cls pool(kParamDimension, L"VelField", {1.0, 1.0});
    return pool;
}

void PovVelFieldData_cls::ReDefineList()
{
    ReDefineListBase();
    ConfItemList_cls& list = mCConfItemList;
    list.Add(&mCCompX, wxT("PovVelocityFiledX="), wxT(""));
    list.Add(&mCCompY, wxT("PovVelocityFiledY="), wxT(""));
    list.Add(&mCCompZ, wxT("PovVelocityFiledZ="), wxT(""));
    list.Add(&mCArrowWidth, wxT("PovVelFieldArrowWidth="), wxT(""));
    list.Add(&mCArrowHeadSize, wxT("PovVelFieldArrowHeadSize="), wxT(""));
    list.Add(&mCArrowLength, wxT("PovVelFieldArrowLength="), wxT(""));
    list.Add(&mCArrowNumber, wxT("PovVelFieldArrowNumber="), wxT(""));
    // The texture keeps a list of its own, which is why SerializeConfPolymorph writes its text
    // separately from the items above.
    mCTexProperty.ReDefineList();
}

wxString PovVelFieldData_cls::SerializeConfPolymorph()
{
    return mCTexProperty.Serialize() + ParameterBlockText();
}

void PovVelFieldData_cls::ReadStrLinePolymorph(std::wistream& in, const std::wstring& line)
{
    // Both readers are offered the line, since nothing here sorts the keys. The second also gets
    // the stream, so that it can read on past this line.
    mCTexProperty.ReadStrLine(line);
    ReadParameterBlockLine(in, line);
}

int PovVelFieldData_cls::MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain)
{
    // The new object copies this block, pool index included, and does not keep a pointer to it.
    return chain->AddToList(index, new PovVelField_cls(chain, this));
}

// ---------------------------------------------------------------------------
// panel

PovVelFieldGUI_cls::PovVelFieldGUI_cls(PovVelField_cls* item) : FilterWithTextureGUI_cls(item), mpCVelField(item)
{
    // Gives the shared slot dialog its target; while this pointer is null, that dialog is built
    // without its three lists.
    mpCDataCommon = item->GetPCData();
}

void PovVelFieldGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index)
{
    PovVelFieldData_cls& data = *mpCVelField->GetPCData();
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(parent);
    form->mLabelWidth = 65;
    form->mListWidth = 98;
    AddColorRows(form, &data.mCTexProperty, _("Texture"));
    form->SetInputAndSlider(2, &data.mCArrowLength.mValue, _("Length"), -2, -2);
    // The slider takes positions over a divisor, the field values.
    form->SetRange(0, 200, -2, 100);
    // Slider and field have to agree: 200 positions over the divisor 100 end at 2, and the default
    // length 0.2 sits at position 20.
    form->SetRange(0, 2, -1);
    const int slots = form->CombinePointerButton(6509, _("Set VxVyVz"));
    form->FinishSetting(sizer, true, index);
    mpCCustomA = form->GetPCwxWindow(slots);
    UpdateColorList();
    form->SetFuncHook(FilterCtrl_cls::FuncHookAssign, 2, -1, nullptr);
    form->SetFuncHook(FuncHookUpdateTextureDLG, 5, -1, nullptr);
    form->SetFuncHook(FuncHookOpenTextureDLG, 9, -1, nullptr);
    SetHookCommonSettings(form, FuncHookHideItem);
    HideAndShowItems();
}

void PovVelFieldGUI_cls::HideAndShowItems()
{
    if (mpCMNumPanel == nullptr)
        return;
    mpCMNumPanel->Layout();
    UpdateColumnLayout(mpCVelField);
}

void PovVelFieldGUI_cls::FuncHookHideItem(void* form, void*)
{
    HideAndShowPanelOfForm(form);
}

void PovVelFieldGUI_cls::CustomA()
{
    // The step reports true for OK alone. After any other result OpenSlotDialog has already put
    // the old slots back, and the refresh below runs in both cases because the lists change the
    // slots while the dialog is open.
    mpCVelField->RecordDialogStep([this] { return OpenSlotDialog(mpCMNumPanel) == wxID_OK; });
    mpCVelField->RefreshTop();
}

// ---------------------------------------------------------------------------
// the object

PovVelField_cls::PovVelField_cls(FilterCtrl_cls* chain, const PovVelFieldData_cls* source)
    : FilterWithParameter_cls(chain)
{
    // A new pool entry is taken when there is no source; otherwise the assignment below supplies
    // the index.
    auto* own = new PovVelFieldData_cls(chain, source == nullptr);
    if (source != nullptr)
        *own = *source;
    // Has to come before the panel object is made, because the constructor of PovVelFieldGUI_cls
    // asks this item for its settings.
    SetPData(own);
    // Linked after the copy, which writes over the whole texture property. The link then belongs
    // to this object and its opacity, not to those of the source.
    own->mCTexProperty.LinkFilterParameter(this, PovVelFieldData_cls::kAlpha);
    ConstructorCommon(chain, _("VelocityField"), kFilterVelocityField);
    mpCFilterGUI = new PovVelFieldGUI_cls(this);
}

void PovVelField_cls::SetMNumAdvanced(wxWindow* parent)
{
    PovVelFieldData_cls& data = *GetPCData();
    auto* dialog = new MultiNumericalInputs_cls(&mpCAdvanced, parent, wxID_ANY, wxT("Advanced Setting"));
    dialog->SetDefaultButtonType(3);
    dialog->mLabelWidth = 110;
    dialog->CombinePointerSizer(3, _("Arrow Number"));
    for (int a = 0; a < 3; ++a) {
        dialog->CombinePointer(11, &data.mCArrowNumber.mAValue[a], wxString());
        dialog->SetRange(0, 40);
    }
    dialog->SetInputAndSlider(2, &data.mCArrowWidth.mValue, _("Arrow Width"), -2, -2);
    // Positions count tenths here: 0 to 50 over 10 gives widths 0 to 5, the range of the field.
    // The head size below works alike, with 40 positions for 0 to 4.
    dialog->SetRange(0, 50, -2, 10);
    dialog->SetRange(0, 5, -1);
    dialog->SetInputAndSlider(2, &data.mCArrowHeadSize.mValue, _("Arrow Head Size"), -2, -2);
    dialog->SetRange(0, 40, -2, 10);
    dialog->SetRange(0, 4, -1);
    dialog->FinishSettingDLG(false, false, true);
    mpCAdvanced = dialog;
}

void PovVelField_cls::AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index)
{
    static_cast<PovVelFieldGUI_cls*>(mpCFilterGUI)->SetMNumPanel(column, PanelParent(panels), FormPosition(index));
    ConnectParameterToTL();
    RefreshTop();
}

void PovVelField_cls::UpdateColors()
{
    auto* gui = static_cast<PovVelFieldGUI_cls*>(mpCFilterGUI);
    // Casting a null pointer gives null, so testing after the cast is enough.
    if (gui != nullptr)
        gui->UpdateColorList();
}

PovVelFieldData_cls* PovVelField_cls::GetNewPReadDataBlock(FilterCtrl_cls* chain, std::wistream& in)
{
    return FilterRegistry_cls::ReadParameterBlock<PovVelFieldData_cls>(chain, in);
}

void PovVelField_cls::RegisterType()
{
    FilterRegistry_cls::RegisterParameterType<PovVelFieldData_cls>(kFilterVelocityField);
    for (int slot = 0; slot < FilterParameterPool_cls::kSlotCount; ++slot)
        InitializeStaticMember(slot);
}

// ---------------------------------------------------------------------------
// the arrow grid

void PovVelField_cls::CollectArrows(const VelocityField_str& field, const double lo[3], const double hi[3],
                                    std::vector<VelocityArrow_str>* out)
{
    out->clear();
    // Stored ahead of the early returns, so a field that yields no arrows still leaves its size
    // for the placement that AppendPovText writes.
    for (int a = 0; a < 3; ++a)
        mANumGrid[a] = field.mANum[a];
    // SampleVelocity finds the neighbouring voxels through these strides, so they must come from
    // the same field and be set before the walk.
    SetStrides(field.mANum);
    int N[3];
    for (int a = 0; a < 3; ++a) {
        // Negative counts from a project give no arrows, like 0.
        N[a] = std::clamp(GetPCData()->mCArrowNumber.mAValue[a], 0, kMaxArrowsPerAxis);
        // A count of 0 would divide by zero below, and an axis of fewer than 2 voxels has no cell
        // to interpolate in.
        if (N[a] == 0 || field.mANum[a] < 2 || field.mpV[a] == nullptr)
            return;
    }
    double E[3];
    float P[3];
    for (int a = 0; a < 3; ++a) {
        E[a] = hi[a] - lo[a];
        // Arrows stand in the middle of equal steps: for a region 0 to 1 and 10 arrows, the first
        // is at 0.05, the step is 0.1 and the last is at 0.95.
        P[a] = static_cast<float>(lo[a] + 0.5 * E[a] / N[a]);
    }
    const long long K = static_cast<long long>(N[0]) * N[1] * N[2];
    // Counting arrows instead of testing for the end position keeps the number of samples fixed,
    // whatever rounding the repeated float additions bring.
    for (long long k = 0; k < K; ++k) {
        VelocityArrow_str arrow;
        SampleVelocity(field, P, arrow.mV);
        arrow.mSpeed = std::sqrt(arrow.mV[0] * arrow.mV[0] + arrow.mV[1] * arrow.mV[1] + arrow.mV[2] * arrow.mV[2]);
        // Besides hiding points at rest, this guarantees a nonzero speed to the drawing and scene
        // code, which divides by it to get the direction.
        if (arrow.mSpeed != 0.0f) {
            for (int a = 0; a < 3; ++a)
                arrow.mP[a] = P[a];
            out->push_back(arrow);
        }
        P[0] += static_cast<float>(E[0] / N[0]);
        // The step after the last arrow lands half a step beyond hi, 1.05 in the example, so small
        // rounding errors cannot wrap a row early or late. Restarting from the formula keeps the
        // error of one row out of the next.
        if (P[0] > hi[0]) {
            P[0] = static_cast<float>(lo[0] + 0.5 * E[0] / N[0]);
            P[1] += static_cast<float>(E[1] / N[1]);
        }
        // Comes after the x test because y moves when x wraps. Past the last layer z is left
        // beyond hi, and the count ends the loop.
        if (P[1] > hi[1]) {
            P[1] = static_cast<float>(lo[1] + 0.5 * E[1] / N[1]);
            P[2] += static_cast<float>(E[2] / N[2]);
        }
    }
}

bool PovVelField_cls::CollectArrowsFromSlots(std::vector<VelocityArrow_str>* out)
{
    out->clear();
    VelocityField_str field;
    // On failure mANumGrid and the strides keep their earlier values, so a caller that goes on
    // without arrows has to reset the grid size itself, as GetPovStrVelocityField does.
    if (FetchVelocityField(mspCDF3SeqCtrlLink, *GetPCData(), &field) != VelocityFieldRead_enm::kOk)
        return false;
    // The region starts as the whole unit box, before the clip call is given both corners.
    double lo[3] = {0, 0, 0};
    double hi[3] = {1, 1, 1};
    GetClippingInformation(lo, hi, wxString());
    CollectArrows(field, lo, hi, out);
    return true;
}
