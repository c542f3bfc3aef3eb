#include "boxtree/clsHotSpots.h"

#include <algorithm>
#include <cmath>

#include <wx/image.h>

#include "base/clsFilename.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

const double HotSpots_cls::kNewSpot[5] = {0.0, 0.0, 0.0, 0.25, 2.0};
const char* const HotSpotGUI_cls::kLabels[5] = {"x", "y", "z", "scale", "strength"};

namespace {
constexpr int kFieldWidth = 100;
constexpr int kFormWidth = 220;
constexpr int kLabelMargin = 4;
} // namespace

HotSpots_cls::HotSpots_cls()
{
    SetTag(wxT("[HSpot]"));
}

HotSpots_cls::~HotSpots_cls()
{
    // The dialog refers to this set; it goes first. (At program end the
    // toolkit has destroyed it already, and it has cleared the pointer.)
    delete mpCGUI;
    mpCGUI = nullptr;
    mpCDialog = nullptr;
}

void HotSpots_cls::InitGUI(wxWindow* parent)
{
    if (mpCGUI != nullptr || parent == nullptr)
        return;
    SetPGUI(new HotSpotGUI_cls(this, parent, mPosition, mSize));
    mpCGUI->UpdateComboBox();
}

HotSpotGUI_cls* HotSpots_cls::GetPGUI() const
{
    return static_cast<HotSpotGUI_cls*>(mpCGUI);
}

double HotSpots_cls::CalcModifierOf(const std::vector<HotSpotValue_cls>& spots, const double* centre, double edge)
{
    double m = 1.0;
    for (const HotSpotValue_cls& s : spots) {
        const double dx = s[0] - centre[0], dy = s[1] - centre[1], dz = s[2] - centre[2];
        const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (d < 0.7 * edge + s[3])
            m *= s[4];
    }
    return m;
}

double HotSpots_cls::CalcModifier(const double* /*point*/, const double* centre, double edge) const
{
    return CalcModifierOf(mVSnapshot, centre, edge);
}

void HotSpots_cls::Snapshot()
{
    mVSnapshot.clear();
    if (mpCGUI == nullptr)
        return;
    for (const Parameters_cls& p : mpCGUI->mVCParameters) {
        HotSpotValue_cls v{};
        for (unsigned i = 0; i < 5 && i < p.GetDimension(); ++i)
            v[i] = p.mpCurrentValue[i];
        mVSnapshot.push_back(v);
    }
}

void HotSpots_cls::SnapshotAt(double t)
{
    if (mpCGUI != nullptr)
        for (Parameters_cls& p : mpCGUI->mVCParameters)
            p.GetPInterpolatedValue(t, 0.0);
    Snapshot();
}

HotSpotGUI_cls::HotSpotGUI_cls(HotSpots_cls* owner, wxWindow* parent, const wxPoint& pos, const wxSize& size)
    : MultiPointInputGUI_cls(parent, owner, _("Hot Spot Configure"), pos, size, L"HOTSPOT_NUM=", L"HSpot", 5,
                             wxString()),
      mpCSpots(owner)
{
    wxImage image;
    if (FilenameWX_cls::LoadImage(image, wxT("ICONS/HSpot.png"), wxBITMAP_TYPE_PNG)) {
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(image));
        SetIcon(icon);
    }
    SetInitParam(HotSpots_cls::kNewSpot);
    SetCloseButtonID(ID_CLOSE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetMNumMain(sizer, ID_ADD, ID_REMOVE);
    SetMNumParam(sizer);
    CloseOnFormHide();
    sizer->Add(new wxBoxSizer(wxHORIZONTAL));
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Bind(wxEVT_BUTTON, &HotSpotGUI_cls::OnClose, this, ID_CLOSE);
    Bind(wxEVT_BUTTON, &HotSpotGUI_cls::OnAdd, this, ID_ADD);
    Bind(wxEVT_BUTTON, &HotSpotGUI_cls::OnRemove, this, ID_REMOVE);
    FuncHookItemNumberChanged(nullptr, static_cast<MultiParameters_cls*>(this));
}

HotSpotGUI_cls::~HotSpotGUI_cls()
{
    if (mpCSpots->mpCGUI == this) {
        mpCSpots->mpCGUI = nullptr;
        mpCSpots->SetPDialog(nullptr);
    }
}

void HotSpotGUI_cls::SetMNumParam(wxBoxSizer* sizer)
{
    InitializeMNumPanel(&mpCMNumParam, this, 1);
    mpCMNumParam->mControlWidth = kFieldWidth;
    // The fields are made labelled "-" and named when a point is bound: the
    // labels are made as wide as the longest name.
    int labelWidth = 0;
    for (const char* label : kLabels)
        labelWidth = std::max(labelWidth, mpCMNumParam->GetTextExtent(label).GetWidth());
    mpCMNumParam->mLabelWidth = labelWidth + kLabelMargin;
    // The padding is made with the layout.
    mpCMNumParam->mPaddingWidth = kFormWidth;
    for (double& v : mUnbound)
        mpCMNumParam->CombinePointer(3, &v, wxT("-"));
    mpCMNumParam->FinishSetting(sizer, true);
    mpCMNumParam->SetFuncHook(FuncHookApply, 2, -1, nullptr);
    ReconnectMNumParam();
}

void HotSpotGUI_cls::ReconnectMNumParam()
{
    if (mpCMNumParam == nullptr)
        return;
    Parameters_cls* active = GetItemNum() > 0 ? GetPActiveItem() : nullptr;
    double* values = nullptr;
    if (active != nullptr)
        values = active->GetPInterpolatedValue(mpCSpots->GetCurrentTime(), 0.0);
    for (int i = 0; i < 5; ++i) {
        GeneralPointer_cls& item = mpCMNumParam->Item(i);
        item.mpVariable = values != nullptr ? static_cast<void*>(&values[i]) : static_cast<void*>(&mUnbound[i]);
        item.mLabel = values != nullptr ? wxString(kLabels[i]) : wxString(wxT("-"));
        item.UpdateLabel();
    }
    mpCMNumParam->UpdateValuesAll(true);
}

void HotSpotGUI_cls::UpdateActiveOnTL()
{
    mpCSpots->UpdateActiveOnTL();
}

void HotSpotGUI_cls::ReadStrLinePropagate()
{
    FuncHookItemNumberChanged(nullptr, static_cast<MultiParameters_cls*>(this));
    UpdateValues();
    UpdateComboBox();
}

// The hook's second argument is the assigned item, not the dialog: the
// dialog is found from the form.
void HotSpotGUI_cls::FuncHookApply(void* form, void* /*detail*/)
{
    if (auto* self = dynamic_cast<HotSpotGUI_cls*>(FromForm(form))) {
        self->OnApplyBase();
        self->TakeEditedPoints();
    }
}

void HotSpotGUI_cls::TakeEditedPoints()
{
    // The refresh these edits ask for evaluates no hot spots (only a time
    // change or an undo does): without this the tree would refine around
    // the points as they were until the time moves.
    mpCSpots->UpdateInterpolatedValues();
    mpCSpots->Snapshot();
}

void HotSpotGUI_cls::OnClose(wxCommandEvent& event)
{
    OnButtonClose(event);
}

void HotSpotGUI_cls::OnAdd(wxCommandEvent& event)
{
    OnButtonAdd(event);
    TakeEditedPoints();
}

void HotSpotGUI_cls::OnRemove(wxCommandEvent& event)
{
    OnButtonRemove(event);
    TakeEditedPoints();
}
