/*
 * Keeps the settings of a streamline item in the filter chain, builds the panel and the advanced
 * dialog that edit them, and creates, copies and frees the item. Each setting is a field
 * registered under a text key, so the same list serves saving and reading, while values such as
 * the point size sit in an entry of a shared parameter pool. The panels hold pointers into the
 * item's data block, so an edit lands in the settings directly. Changing a setting does not build
 * lines by itself here: the construct button does, after a check that the grid fits.
 */
#include "objects/clsPovStreamLine.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

#include <wx/intl.h>

#include "animation/clsParameters.h"
#include "base/clsMsgBox.h"
#include "filters/VoxelFilterSupport.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clswxColourDialogEX.h"

// ---------------------------------------------------------------------------
// settings

PovStreamLineData_cls::PovStreamLineData_cls(FilterCtrl_cls* chain, bool fresh)
    : PovVelocityDataCommon_cls(wxT("PovStreamLineCompX="), wxT("PovStreamLineCompY="), wxT("PovStreamLineCompZ="))
    , FilterWithParameterData_cls(chain)
    , mCLineWidth(wxT("PovStreamLineWidthIn="), wxT("1"))
    , mCShowPoints(wxT("PovStreamShowPoints="), wxT("0"))
    , mCPointNum(wxT("PovStreamPointNum="), wxT("1"))
    , mCPointColor(wxT("PovStreamPointColor="), wxT("1 0.5 0.5"))
    , mCLineIntensity(wxT("PovStreamLineIntensityIn="), wxT("3"))
    , mCLength(wxT("PovStreamLength="), wxT("200"))
    , mCSkip(wxT("PovStreamSkip="), wxT("2"))
    , mCStepFactor(wxT("PovStreamStepFactor="), wxT("0.005"))
    , mCClrStep(wxT("PovStreamClrStep="), wxT("40"))
    , mCAnimation(wxT("PovStreamAnimation="), wxT("0"))
    , mCPointType(wxT("PovStreamPointType="), wxT("0"))
    , mCRandom(wxT("PovStreamRandom="), wxT("0"))
    , mCInitAnim(wxT("PovStreamInitAnim="), wxT("0"))
    , mCLineNumber(wxT("PovStreamLineNumber="), wxT("40 40 40"))
{
    ReDefineList();
    mCConfItemList.mbSetDefault = false;
    // A file's choices keep to the panels' lists.
    mCLineIntensity.SetReadRange(0, 8);
    // The upper limits are the last indexes of the lists in SetMNumAdvanced: two animation
    // entries, three point types, two start orders. A list that gains an entry needs its limit
    // raised here, or a saved choice of it falls outside the range on reading.
    mCAnimation.SetReadRange(0, 1);
    mCPointType.SetReadRange(0, 2);
    mCRandom.SetReadRange(0, 1);
    // A file's numbers are taken as read beyond what the panels offer. The
    // skip and the colour step divide: a skip below 1 and a negative step
    // are held at 1 and 0. The start frame may be any number (the frames
    // drawn are counted from it without overflow).
    constexpr int kIntMax = std::numeric_limits<int32_t>::max();
    mCSkip.SetReadRange(1, kIntMax);
    mCClrStep.SetReadRange(0, kIntMax);
    // The seed grid and the line length size the lines' storage: a file's
    // are taken past the advanced dialog's ranges up to what the lines are
    // built with (the build tells when all the lines would not fit).
    mCLineNumber.SetReadRange(0, kMaxSeedsPerAxis);
    mCLength.SetReadRange(0, kMaxLineLength);
    // Only a fresh block takes a pool entry here. The item's constructor passes false when it has
    // a source block, because the assignment that follows fills the new block from that source.
    if (fresh)
        mParamIndex = Pool().TakeEntry(GetSlotIndex());
}

// One pool serves all streamline blocks. As a function-local static it is built on the first call,
// so it does not depend on the order in which other static objects are initialised.
FilterParameterPool_cls& PovStreamLineData_cls::Pool()
{
    static FilterParameterPool_cls pool(kParamDimension, L"StreamLine", {1.0, 1.0, 1.0});
    return pool;
}

// The keys repeat those given to the fields in the constructor, so a renamed key has to change in
// both places. A new setting needs a line here as well, or it is not part of the list.
void PovStreamLineData_cls::ReDefineList()
{
    ReDefineListBase();
    ConfItemList_cls& list = mCConfItemList;
    // Empty defaults: a re-registration keeps every value.
    list.Add(&mCCompX, wxT("PovStreamLineCompX="), wxT(""));
    list.Add(&mCCompY, wxT("PovStreamLineCompY="), wxT(""));
    list.Add(&mCCompZ, wxT("PovStreamLineCompZ="), wxT(""));
    list.Add(&mCLineWidth, wxT("PovStreamLineWidthIn="), wxT(""));
    list.Add(&mCShowPoints, wxT("PovStreamShowPoints="), wxT(""));
    list.Add(&mCPointNum, wxT("PovStreamPointNum="), wxT(""));
    list.Add(&mCPointColor, wxT("PovStreamPointColor="), wxT(""));
    list.Add(&mCLineIntensity, wxT("PovStreamLineIntensityIn="), wxT(""));
    list.Add(&mCLength, wxT("PovStreamLength="), wxT(""));
    list.Add(&mCSkip, wxT("PovStreamSkip="), wxT(""));
    list.Add(&mCStepFactor, wxT("PovStreamStepFactor="), wxT(""));
    list.Add(&mCClrStep, wxT("PovStreamClrStep="), wxT(""));
    list.Add(&mCAnimation, wxT("PovStreamAnimation="), wxT(""));
    list.Add(&mCPointType, wxT("PovStreamPointType="), wxT(""));
    list.Add(&mCRandom, wxT("PovStreamRandom="), wxT(""));
    list.Add(&mCInitAnim, wxT("PovStreamInitAnim="), wxT(""));
    list.Add(&mCLineNumber, wxT("PovStreamLineNumber="), wxT(""));
    // The texture's settings are not in this list. They keep their own, which is why saving and
    // reading below call mCTexProperty separately.
    mCTexProperty.ReDefineList();
}

wxString PovStreamLineData_cls::SerializeConfPolymorph()
{
    return mCTexProperty.Serialize() + ParameterBlockText();
}

// Both readers are offered the line, whether or not the first one recognised it, so a key must not
// mean something in both.
void PovStreamLineData_cls::ReadStrLinePolymorph(std::wistream& in, const std::wstring& line)
{
    mCTexProperty.ReadStrLine(line);
    ReadParameterBlockLine(in, line);
}

// The new item copies this block into one of its own and does not adopt it, so the block still
// belongs to the caller afterwards.
int PovStreamLineData_cls::MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain)
{
    return chain->AddToList(index, new PovStreamLine_cls(chain, this));
}

// ---------------------------------------------------------------------------
// panel

PovStreamLineGUI_cls::PovStreamLineGUI_cls(PovStreamLine_cls* item)
    : FilterWithTextureGUI_cls(item), mpCStreamLine(item)
{
    // Needs the item's data block to be in place already, which is why the item's constructor
    // calls SetPData before it creates this object.
    mpCDataCommon = item->GetPCData();
}

// Builds the form row by row, in the order shown on screen. The number given to
// CombinePointerSizer is how many of the controls added next share that row, and SetRange applies
// to the control added just before it. The row numbers of the point colour and density are kept
// for HideAndShowItems, which therefore runs at the end.
void PovStreamLineGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index)
{
    PovStreamLineData_cls& data = *mpCStreamLine->GetPCData();
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(parent);
    form->mLabelWidth = 65;
    form->mListWidth = 98;
    AddColorRows(form, &data.mCTexProperty, _("Texture"));
    // The position in the list is the stored value, 0 for the first label to 8 for the last,
    // matching the read range of mCLineIntensity. The labels are filled again on each call so that
    // they follow the current language.
    static wxString intensity[9];
    intensity[0] = _("Very High");
    intensity[1] = _("High");
    intensity[2] = _("Middle High");
    intensity[3] = _("Middle");
    intensity[4] = _("Middle Low");
    intensity[5] = _("Low");
    intensity[6] = _("Very Low");
    intensity[7] = _("Verry Low");
    intensity[8] = _("No Line");
    form->CombinePointerSizer(2, _("Line Intensity"));
    form->CombinePointer(6, &data.mCLineIntensity.mValue, wxString(), true, 9, intensity, 0, 0);
    form->CombinePointer(2, &data.mCLineWidth.mValue, wxString());
    // Points into the evaluated parameter set, not at a registered setting, and may be null. The
    // size and alpha controls then have nothing to edit and are left out.
    double* current = data.GetPInterpolated();
    // The point size starts at 3 until the set is next evaluated.
    if (current != nullptr)
        current[PovStreamLineData_cls::kPointSize] = 3.0;
    // The count follows the controls really added: the check box and the size field with a set,
    // the check box alone without one. The colour row below does the same.
    form->CombinePointerSizer(current != nullptr ? 2 : 1, _("Point Size"));
    form->CombinePointer(4, &data.mCShowPoints.mValue, _("Show Points"));
    if (current != nullptr)
        form->CombinePointer(3, &current[PovStreamLineData_cls::kPointSize], wxString());
    mRowPointColor = form->CombinePointerSizer(current != nullptr ? 2 : 1, _("Point Color"));
    const int colour = form->CombinePointerButton(6510, wxT("Color"));
    // The button shows the point colour.
    form->Item(colour).mpButtonColour = data.mCPointColor.mAValue;
    if (current != nullptr) {
        form->CombinePointer(3, &current[PovStreamLineData_cls::kPointAlpha], wxString());
        form->SetRange(0, 100);
    }
    mRowPointDens = form->CombinePointerSizer(2, _("Point Dens."));
    form->CombinePointer(7, &data.mCPointNum.mValue, wxString());
    // Two controls edit the same number, so each is given the same range.
    form->SetRange(0, 100);
    form->CombinePointer(1, &data.mCPointNum.mValue, wxString());
    form->SetRange(0, 100);
    form->CombinePointerSizer(2, wxString());
    const int slots = form->CombinePointerButton(6511, _("Set VxVyVz"));
    const int build = form->CombinePointerButton(6509, _("Construct Streamlines"));
    form->FinishSetting(sizer, true, index);
    // The letters tie the buttons to their handlers: CustomA constructs the lines and CustomC
    // opens the slot dialog.
    mpCCustomA = form->GetPCwxWindow(build);
    mpCCustomB = form->GetPCwxWindow(colour);
    mpCCustomC = form->GetPCwxWindow(slots);
    UpdateColorList();
    form->SetFuncHook(FilterCtrl_cls::FuncHookAssign, 2, -1, nullptr);
    form->SetFuncHook(FuncHookHideItem, 4, -1, nullptr);
    form->SetFuncHook(FuncHookUpdateTextureDLG, 5, -1, nullptr);
    form->SetFuncHook(FuncHookOpenTextureDLG, 9, -1, nullptr);
    SetHookCommonSettings(form, FuncHookHideItem);
    HideAndShowItems();
}

// Shows the point density and colour rows only while points are shown. A negative row number means
// the rows have not been made yet. A folded form is laid out again without touching its rows,
// since showing one would bring it out of the fold.
void PovStreamLineGUI_cls::HideAndShowItems()
{
    MultiNumericalInputsPanel_cls* form = mpCMNumPanel;
    if (form == nullptr || mRowPointDens < 0)
        return;
    if (form->mbOpen) {
        const bool points = mpCStreamLine->GetPCData()->mCShowPoints.mValue;
        form->ShowItem(static_cast<unsigned>(mRowPointDens), points);
        form->ShowItem(static_cast<unsigned>(mRowPointColor), points);
    }
    form->Layout();
    UpdateColumnLayout(mpCStreamLine);
}

void PovStreamLineGUI_cls::FuncHookHideItem(void* form, void*)
{
    HideAndShowPanelOfForm(form);
}

void PovStreamLineGUI_cls::SelectColor()
{
    float* colour = mpCStreamLine->GetPCData()->mCPointColor.mAValue;
    // A project may hold channels past 1, which the renderer takes: the
    // dialog starts from each held to 0..1.
    wxColourDialogEX dialog(mpCMNumPanel, wxColourDialogEX::ToColour(colour), true);
    // The colour is written only on OK, and the returned bool tells the recorder whether anything
    // was accepted. A stored channel of 1.5 appears as 1 in the dialog, yet stays 1.5 after a
    // cancel.
    mpCStreamLine->RecordDialogStep([&] {
        if (dialog.ShowModal() != wxID_OK)
            return false;
        const float* chosen = dialog.GetPColorFloat();
        for (int c = 0; c < 3; ++c)
            colour[c] = chosen[c];
        return true;
    });
    if (mpCMNumPanel != nullptr)
        mpCMNumPanel->UpdateValuesAll(true);
    mpCStreamLine->RefreshTop();
}

void PovStreamLineGUI_cls::CustomA()
{
    // A grid too large to build is told here, in the button's handler; the
    // lines of the last construction stay.
    const wxString why = mpCStreamLine->WhyTooLargeToBuild();
    if (!why.empty()) {
        MsgBox(mpCMNumPanel, why, wxString(_("Streamline")));
        return;
    }
    mpCStreamLine->ConstructStreamLine();
}

void PovStreamLineGUI_cls::CustomC()
{
    mpCStreamLine->RecordDialogStep([this] { return OpenSlotDialog(mpCMNumPanel) == wxID_OK; });
}

// ---------------------------------------------------------------------------
// the object

unsigned int PovStreamLine_cls::msAIndexList[2400];

// Entry i holds i, from 0 to 2399. The bound repeats the array's size, so both must change
// together.
void PovStreamLine_cls::FillIndexList()
{
    for (unsigned int i = 0; i < 2400; ++i)
        msAIndexList[i] = i;
}

// The order matters: the block is filled from the source before the item takes it, and the panel
// object comes last because its constructor reads that block. Without a source the block keeps its
// defaults and takes a pool entry.
PovStreamLine_cls::PovStreamLine_cls(FilterCtrl_cls* chain, const PovStreamLineData_cls* source)
    : FilterWithParameter_cls(chain)
{
    auto* own = new PovStreamLineData_cls(chain, source == nullptr);
    if (source != nullptr)
        *own = *source;
    SetPData(own);
    // Done after the assignment, so the texture's link is set to this item's own line alpha
    // whatever the copy brought along.
    own->mCTexProperty.LinkFilterParameter(this, PovStreamLineData_cls::kLineAlpha);
    ConstructorCommon(chain, _("Streamline"), kFilterStreamLine);
    mpCFilterGUI = new PovStreamLineGUI_cls(this);
}

PovStreamLine_cls::~PovStreamLine_cls()
{
    FreeArrays();
}

// Each line is an array of its own, freed before the vector is emptied. The pointers are nulled
// and mbAllocated is cleared along with them, so a second call, or the destructor after an earlier
// call, deletes nothing twice.
void PovStreamLine_cls::FreeArrays()
{
    for (float*& line : mVpLinePoint) {
        delete[] line;
        line = nullptr;
    }
    mVpLinePoint.clear();
    delete[] mpClrCoord;
    delete[] mpPointColor;
    mpClrCoord = mpPointColor = nullptr;
    mbAllocated = false;
    delete[] mpSeedX;
    delete[] mpSeedY;
    delete[] mpSeedZ;
    delete[] mpRandomPhase;
    mpSeedX = mpSeedY = mpSeedZ = mpRandomPhase = nullptr;
}

// Edits the same data block as the panel, through pointers. The ranges are what the dialog offers,
// not the limits of the settings: a file may hold more seeds, longer lines or a larger skip.
void PovStreamLine_cls::SetMNumAdvanced(wxWindow* parent)
{
    PovStreamLineData_cls& data = *GetPCData();
    auto* dialog = new MultiNumericalInputs_cls(&mpCAdvanced, parent, wxID_ANY, wxT("Advanced Setting"));
    dialog->SetDefaultButtonType(3);
    dialog->mLabelWidth = 110;
    static wxString seeds[2];
    seeds[0] = _("Orderly");
    seeds[1] = _("Random");
    dialog->CombinePointer(6, &data.mCRandom.mValue, _("Start Point"), true, 2, seeds, 0, 0);
    dialog->CombinePointerSizer(3, _("Stream Number"));
    for (int a = 0; a < 3; ++a) {
        dialog->CombinePointer(11, &data.mCLineNumber.mAValue[a], wxString());
        dialog->SetRange(0, 80);
    }
    dialog->CombinePointerSizer(2, _("Stream Length"));
    dialog->CombinePointer(7, &data.mCLength.mValue, wxString());
    dialog->SetRange(0, 800);
    dialog->CombinePointer(1, &data.mCLength.mValue, wxString());
    dialog->SetRange(0, 800);
    dialog->CombinePointerSizer(2, _("integration step"));
    dialog->CombinePointer(8, &data.mCStepFactor.mValue, wxString());
    dialog->SetRange(0, 300, -1, 10000);
    dialog->CombinePointer(2, &data.mCStepFactor.mValue, wxString());
    dialog->SetRange(0, 0.1);
    dialog->CombinePointerSizer(2, _("color step"));
    dialog->CombinePointer(7, &data.mCClrStep.mValue, wxString());
    dialog->SetRange(0, 200);
    dialog->CombinePointer(11, &data.mCClrStep.mValue, wxString());
    dialog->SetRange(0, 200);
    static wxString animation[2];
    animation[0] = _("No Animation");
    animation[1] = _("Stream Line Anim");
    dialog->CombinePointerSizer(2, _("Line Animation"));
    dialog->CombinePointer(6, &data.mCAnimation.mValue, wxString(), true, 2, animation, 0, 0);
    dialog->CombinePointer(11, &data.mCInitAnim.mValue, wxString());
    dialog->SetRange(0, 9999);
    dialog->CombinePointer(11, &data.mCSkip.mValue, _("Skip in .pov"));
    // The lower limit agrees with the read range, so neither the dialog nor a file offers a skip
    // of 0 to divide by.
    dialog->SetRange(1, 8);
    static wxString pointTypes[3];
    pointTypes[0] = _("Consant size");
    pointTypes[1] = _("Constant in view");
    pointTypes[2] = _("mixed");
    dialog->CombinePointer(6, &data.mCPointType.mValue, _("Point size"), true, 3, pointTypes, 0, 0);
    dialog->FinishSettingDLG(false, false, true);
    mpCAdvanced = dialog;
}

// The cast relies on the constructor, which creates the panel object as this very type. The form
// is built before the parameters are connected and the view is refreshed.
void PovStreamLine_cls::AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index)
{
    static_cast<PovStreamLineGUI_cls*>(mpCFilterGUI)->SetMNumPanel(column, PanelParent(panels), FormPosition(index));
    ConnectParameterToTL();
    RefreshTop();
}

void PovStreamLine_cls::UpdateColors()
{
    auto* gui = static_cast<PovStreamLineGUI_cls*>(mpCFilterGUI);
    if (gui != nullptr)
        gui->UpdateColorList();
}

PovStreamLineData_cls* PovStreamLine_cls::GetNewPReadDataBlock(FilterCtrl_cls* chain, std::wistream& in)
{
    return FilterRegistry_cls::ReadParameterBlock<PovStreamLineData_cls>(chain, in);
}

// Makes the type known for reading under kFilterStreamLine, then prepares every slot and the
// shared index list. Until this has run, msAIndexList is all zeros, as static storage starts out.
void PovStreamLine_cls::RegisterType()
{
    FilterRegistry_cls::RegisterParameterType<PovStreamLineData_cls>(kFilterStreamLine);
    for (int slot = 0; slot < FilterParameterPool_cls::kSlotCount; ++slot)
        InitializeStaticMember(slot);
    FillIndexList();
}
