// The one material dialog: every edit reaches the connected material at
// once (and its POV-Ray text with it), connecting another material shows
// that one, a material that goes is let go of, the colour-type list follows
// the colour curves, and only the items that apply are shown.
#include <memory>
#include <string>

#include <wx/colordlg.h>
#include <wx/notebook.h>
#include <wx/slider.h>
#include <wx/uiaction.h>

#include "filters/clsFilterWithSelect.h"
#include "harness/PovRender.h"
#include "harness/TestSupport.h"
#include "preview/PreviewTestSupport.h"
#include "surfaces/clsTexProperty.h"
#include "surfaces/clsTexPropertyCtrl.h"
#include "surfaces/clsTexPropertyGUI.h"
#include "widgets/clsAtofTextCtrl.h"
#include "widgets/clsGraphPanel.h"
#include "widgets/clsAtoiComboCtrl.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clswxColourDialogEX.h"

namespace {

std::string S(const wxString& s)
{
    return std::string(s.utf8_str());
}

} // namespace

class TexDialogTest : public CustomColorFixture {
protected:
    void SetUp() override
    {
        CustomColorFixture::SetUp();
        mpTex = new TexPropertyCtrl_cls(mpFrame);
        FilterWithTextureGUI_cls::LinkTexturePropertyCtrl(mpTex);
        mpGUI = mpTex->mpCGUI;
        ASSERT_NE(mpGUI, nullptr);
    }
    void TearDown() override
    {
        delete mpTex;
        EXPECT_EQ(FilterWithTextureGUI_cls::mspCLinkTexpropertyCtrl, nullptr);
        CustomColorFixture::TearDown();
    }

    void Open()
    {
        mpTex->OpenWindow(mpFrame);
        ASSERT_TRUE(WaitFor([this] { return mpGUI->IsShownOnScreen(); }));
    }
    MultiNumericalInputsPanel_cls* Main() const { return mpGUI->mpCMNumMain; }

    // Picks a list entry the way the toolkit reports it.
    static void Choose(MultiNumericalInputsPanel_cls* form, int item, int entry)
    {
        auto* combo = dynamic_cast<wxComboBox*>(form->GetPCwxWindow(item));
        ASSERT_NE(combo, nullptr);
        combo->SetSelection(entry);
        wxCommandEvent chosen(wxEVT_COMBOBOX, combo->GetId());
        chosen.SetEventObject(combo);
        combo->GetEventHandler()->ProcessEvent(chosen);
    }
    static void Tick(MultiNumericalInputsPanel_cls* form, int item, bool on)
    {
        auto* box = dynamic_cast<wxCheckBox*>(form->GetPCwxWindow(item));
        ASSERT_NE(box, nullptr);
        box->SetValue(on);
        wxCommandEvent tick(wxEVT_CHECKBOX, box->GetId());
        tick.SetInt(on ? 1 : 0);
        tick.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(tick);
    }
    // The slider of a slider row let go at position.
    static void Slide(MultiNumericalInputsPanel_cls* form, int row, int position)
    {
        auto* slider = dynamic_cast<wxSlider*>(form->GetPCwxWindow(row + 1));
        ASSERT_NE(slider, nullptr);
        slider->SetValue(position);
        wxScrollEvent release(wxEVT_SCROLL_CHANGED, slider->GetId(), position);
        release.SetEventObject(slider);
        form->GetEventHandler()->ProcessEvent(release);
    }
    // A number typed into the field and taken over, as Enter does.
    static void Type(MultiNumericalInputsPanel_cls* form, int field, const wxString& text)
    {
        auto* edit = dynamic_cast<AtofTextCtrl_cls*>(form->GetPCwxWindow(field));
        ASSERT_NE(edit, nullptr);
        edit->ChangeValue(text);
        form->AssignBase(field);
    }
    // Whether an item is on show; a row by its first member.
    static bool Shown(MultiNumericalInputsPanel_cls* form, int item)
    {
        const int probe = form->Item(item).mType == 60 ? item + 1 : item;
        wxWindow* control = form->GetPCwxWindow(probe);
        return control != nullptr && control->IsShown();
    }

    TexPropertyCtrl_cls* mpTex = nullptr;
    TexPropertyGUI_cls* mpGUI = nullptr;
};

TEST_F(TexDialogTest, TheDialogIsBuiltHiddenWithItsPagesAndNothingConnected)
{
    EXPECT_FALSE(mpGUI->IsShown());
    EXPECT_EQ(mpGUI->GetParent(), mpFrame);
    EXPECT_EQ(S(mpGUI->GetTitle()), "Texture Property Configure");
    ASSERT_EQ(mpGUI->mpCNotebook->GetPageCount(), 4u);
    const char* pages[] = {"Bump Map", "Mirror", "Interior", "Options"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(S(mpGUI->mpCNotebook->GetPageText(i)), pages[i]);
    EXPECT_EQ(mpGUI->mpCNotebook->GetId(), 9005);
    EXPECT_FALSE(Main()->IsEnabled());
    // Nothing connected: an edit writes nowhere.
    mpTex->mTexColorSpecular = 1.0f;
    mpTex->Apply();
    EXPECT_TRUE(mMenus.empty());
}

// Real typing into the "Specular" field: the material and its finish text
// follow at once, without any Assign button.
TEST_F(TexDialogTest, TypingIntoAFieldWritesTheMaterialAndItsPovText)
{
    TexProperty_cls material;
    mpTex->ConnectProperty(&material, "Sphere00", nullptr);
    Open();
    int specularRow = -1;
    for (int i = 0; i <= Main()->GetLastVCIndex(); ++i)
        if (Main()->Item(i).mLabel == "Specular")
            specularRow = i;
    ASSERT_GE(specularRow, 0);
    auto* field = dynamic_cast<AtofTextCtrl_cls*>(Main()->GetPCwxWindow(specularRow + 2));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(S(field->GetValue()), "0.1");
    mpGUI->Raise();
    field->SetFocus();
    ASSERT_TRUE(WaitFor([field] { return wxWindow::FindFocus() == field; }, 2000));
    field->SelectAll();
    wxUIActionSimulator sim;
    sim.Text("1.5");
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return material.mCColorSpecular.mValue == 1.5f; }, 3000));
    EXPECT_NE(material.GetPovStrFinish(true).find("\tspecular 1.500000\n"), wxString::npos);
    EXPECT_NE(material.Serialize().find("TexColorSpecular=1.500000\n"), wxString::npos);
    EXPECT_TRUE(WaitForQueuedEvents());
    EXPECT_GE(CountMenu(TexPropertyCtrl_cls::kMenuRefreshTimeLine), 1);
}

// Each kind of widget on each page: its edit lands in the material key and
// in the text the scene writer takes from it.
TEST_F(TexDialogTest, EveryPageWritesItsValuesIntoTheMaterial)
{
    TexProperty_cls material;
    mpTex->ConnectProperty(&material, "Sphere00", nullptr);
    Open();
    TexPropertyGUI_cls& g = *mpGUI;

    // Main form: transmit type list, then the specular slider.
    int transmitItem = -1;
    for (int i = 0; i <= Main()->GetLastVCIndex(); ++i)
        if (Main()->Item(i).mLabel == "Transmit Type")
            transmitItem = i;
    ASSERT_GE(transmitItem, 0);
    Choose(Main(), transmitItem, 2);
    EXPECT_EQ(material.mCTransmitType.mValue, 2u);
    EXPECT_NE(material.GetPovStrTex(0.5f, "F", "", 1, 1, 1, true, true, -1, "", "", "").find("color rgbf<"),
              wxString::npos);
    EXPECT_TRUE(Shown(Main(), g.mAlphaRow)) << "a transparent material shows its alpha";
    EXPECT_TRUE(Shown(Main(), g.mRenderTypeItem));

    // Bump page: the second layer's pattern and its degree.
    Choose(g.mpCMNumBump, g.mNormalDegreeRow[1] - 1, 3);
    EXPECT_EQ(material.mCNormalPattern1.mValue, 3u);
    EXPECT_TRUE(Shown(g.mpCMNumBump, g.mNormalDegreeRow[1]));
    EXPECT_FALSE(Shown(g.mpCMNumBump, g.mNormalDegreeRow[0]));
    Slide(g.mpCMNumBump, g.mNormalDegreeRow[1], 50);
    EXPECT_FLOAT_EQ(material.mCNormalDegree1.mValue, 0.5f);
    EXPECT_NE(material.GetPovStrNormalAll(1, 1, 1, true, true, -1).find("bumps 0.500000"), wxString::npos);

    // Mirror page.
    Choose(g.mpCMNumMirror, g.mReflexTypeItem, 2);
    Slide(g.mpCMNumMirror, g.mReflexMaxRow, 40);
    EXPECT_EQ(material.mCReflectionType.mValue, 2u);
    EXPECT_NE(material.GetPovStrFinish(true).find("\treflection {0.000000,0.400000\tmetallic }\n"), wxString::npos);

    // Interior page: the refraction index typed into its field.
    Type(g.mpCMNumInterior, g.mIORRow + 2, "1.33");
    EXPECT_FLOAT_EQ(material.mCIOR.mValue, 1.33f);
    EXPECT_EQ(S(material.GetPovStrInterior()), "ior 1.330000");

    // Options page: check boxes.
    Tick(g.mpCMNumOptions, 2, false);  // "Cast Shadow"
    Tick(g.mpCMNumOptions, 5, false);  // "Show in Mirror"
    EXPECT_FALSE(material.mCShadowOn.mValue);
    EXPECT_FALSE(material.mCReflectionOn.mValue);
    EXPECT_TRUE(material.mCImageOn.mValue);
    EXPECT_EQ(S(material.GetPovStrObjectOption()), "no_shadow no_reflection ");

    // The image path and the pattern origin on the main form.
    mpTex->mTexImagePath = "/pictures/wood.png";
    mpTex->mTexMappingPos[1] = 0.25f;
    mpTex->Apply();
    EXPECT_EQ(S(material.mCImagePath.mStrValue), "/pictures/wood.png");
    EXPECT_FLOAT_EQ(material.mCMappingPos.mAValue[1], 0.25f);
}

TEST_F(TexDialogTest, ConnectingAnotherMaterialCopiesItsValuesIn)
{
    TexProperty_cls first;
    TexProperty_cls second;
    second.mCColorSpecular.mValue = 0.7f;
    second.mCColorArray.mAValue[0] = 0.25f;
    second.mCTransmitType.mValue = 1;
    second.mCNormalPattern.mValue = 5;
    second.mCImagePath.mStrValue = "/img/a.png";
    second.mCShadowOn.mValue = false;
    mpTex->ConnectProperty(&first, "First", nullptr);
    Open();
    EXPECT_FALSE(Shown(Main(), mpGUI->mAlphaRow));
    mpTex->ConnectProperty(&second, "Second", nullptr);
    EXPECT_EQ(S(mpGUI->GetTitle()), "Second:Texture Property Configure");
    EXPECT_EQ(S(mpTex->mStrTitle), "Second");
    EXPECT_FLOAT_EQ(mpTex->mTexColorSpecular, 0.7f);
    EXPECT_FLOAT_EQ(mpTex->mTexColorArray[0], 0.25f);
    EXPECT_EQ(mpTex->mTexNormalPattern[0], 5);
    EXPECT_EQ(S(mpTex->mTexImagePath), "/img/a.png");
    EXPECT_FALSE(mpTex->mTexShadowOn);
    // The widgets show the new material, and its rules apply.
    auto* combo = dynamic_cast<wxComboBox*>(mpGUI->mpCMNumBump->GetPCwxWindow(mpGUI->mNormalDegreeRow[0] - 1));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(S(combo->GetValue()), "cells");
    EXPECT_TRUE(Shown(Main(), mpGUI->mAlphaRow));
    EXPECT_TRUE(Shown(mpGUI->mpCMNumBump, mpGUI->mNormalScaleRow[0]));

    // Edits now go to the second material only.
    const wxString before = first.Serialize();
    Type(mpGUI->mpCMNumInterior, mpGUI->mDispersionRow + 2, "1.1");
    EXPECT_FLOAT_EQ(second.mCDispersion.mValue, 1.1f);
    EXPECT_EQ(first.Serialize(), before);
}

// The owner of the connected material goes: the dialog keeps its title but
// edits nothing, and its edits write nowhere (the sanitizer sees any write
// into the freed material).
TEST_F(TexDialogTest, AMaterialThatGoesIsLetGoOf)
{
    auto owned = std::make_unique<TexProperty_cls>();
    TexProperty_cls other;
    mpTex->ConnectProperty(owned.get(), "Cylinder01", nullptr);
    Open();
    // Another material going changes nothing.
    { TexProperty_cls passing; }
    EXPECT_EQ(mpTex->mpCConnectedTex, owned.get());

    owned.reset();
    EXPECT_EQ(mpTex->mpCConnectedTex, nullptr);
    EXPECT_EQ(S(mpTex->mStrTitle), "No Item is Linked");
    EXPECT_EQ(mpTex->mpCLinkedPanel.get(), nullptr);
    EXPECT_EQ(S(mpGUI->GetTitle()), "Cylinder01:Texture Property Configure");
    for (MultiNumericalInputsPanel_cls* form : {Main(), mpGUI->mpCMNumBump, mpGUI->mpCMNumMirror,
                                                mpGUI->mpCMNumOptions})
        EXPECT_FALSE(form->IsEnabled());
    EXPECT_FALSE(Shown(Main(), mpGUI->mMappingRow));

    const size_t menus = mMenus.size();
    Type(mpGUI->mpCMNumInterior, mpGUI->mIORRow + 2, "2");
    Slide(mpGUI->mpCMNumMirror, mpGUI->mReflexMinRow, 30);
    TexPropertyGUI_cls::HookCombo(nullptr, nullptr);
    EXPECT_TRUE(WaitForQueuedEvents());
    EXPECT_EQ(mpTex->mpCConnectedTex, nullptr);
    EXPECT_FLOAT_EQ(other.mCIOR.mValue, 1.0f);
    // Only the colour-bar and view refreshes of the list hook, no write.
    EXPECT_EQ(CountMenu(TexPropertyCtrl_cls::kMenuRefreshTimeLine), 0);
    EXPECT_GE(mMenus.size(), menus);

    // A material connected again is edited again.
    mpTex->ConnectProperty(&other, "Box02", nullptr);
    EXPECT_TRUE(Main()->IsEnabled());
    Type(mpGUI->mpCMNumInterior, mpGUI->mIORRow + 2, "1.5");
    EXPECT_FLOAT_EQ(other.mCIOR.mValue, 1.5f);
}

TEST_F(TexDialogTest, TheColourListFollowsTheCurves)
{
    SetCurves({{{0.0, {1, 0, 0}}}, {{0.0, {0, 1, 0}}}, {{0.0, {0, 0, 1}}}});
    TexProperty_cls material;
    mpTex->ConnectProperty(&material, "Iso00", nullptr);
    Open();
    auto* combo = dynamic_cast<AtoiComboCtrl_cls*>(Main()->GetPCwxWindow(mpGUI->mColorTypeItem));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 4u);
    const char* entries[] = {"Mono Color", "Color 0", "Color 1", "Color 2"};
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(S(combo->GetString(i)), entries[i]);
    EXPECT_FALSE(Shown(Main(), mpGUI->mMappingRow)) << "a mono colour has no mapping";
    EXPECT_EQ(S(mpGUI->mpCColorBar->mstrCaption), "Mono Color");

    Choose(Main(), mpGUI->mColorTypeItem, 1);
    EXPECT_EQ(material.mCColorType.mValue, 1u) << "\"Color 0\" is colour type 1";
    EXPECT_TRUE(Shown(Main(), mpGUI->mMappingRow));
    EXPECT_EQ(S(mpGUI->mpCColorBar->mstrCaption), "Color Curve");
    EXPECT_TRUE(WaitForQueuedEvents());
    EXPECT_GE(CountMenu(TexPropertyCtrl_cls::kMenuRefreshColorBars), 1);
    EXPECT_GE(CountMenu(TexPropertyCtrl_cls::kMenuRefresh), 1);
    // The bar shows curve 0: red.
    EXPECT_DOUBLE_EQ(TexPropertyGUI_cls::GetColorR(0.5, nullptr), 1.0);
    EXPECT_DOUBLE_EQ(TexPropertyGUI_cls::GetColorG(0.5, nullptr), 0.0);

    // A curve added: the list grows when asked.
    mpCtrl->AddItemProc(nullptr, mpCtrl->GetItemNum());
    mpTex->UpdateColorList();
    EXPECT_EQ(combo->GetCount(), 5u);
    EXPECT_EQ(S(combo->GetString(4)), "Color 3");

    // Curves removed below the material's colour: the material keeps it,
    // only the list cannot show it.
    material.mCColorType.mValue = 4;
    mpTex->UpdateColorType();
    SetCurves({{{0.0, {1, 0, 0}}}});
    mpTex->UpdateColorList();
    EXPECT_EQ(combo->GetCount(), 2u);
    EXPECT_EQ(mpTex->mTexColorType, 4);
    mpTex->Apply();
    EXPECT_EQ(material.mCColorType.mValue, 4u);

    // At most "Mono Color" and 24 curves are listed.
    SetCurves(std::vector<std::vector<TestKey>>(30, {{0.0, {1, 1, 1}}}));
    if (mpCtrl->GetItemNum() >= 24) {
        mpTex->UpdateColorList();
        EXPECT_EQ(combo->GetCount(), 25u);
    }
}

// The show rules of the main form, by colour source, mapping and pattern.
TEST_F(TexDialogTest, OnlyTheItemsThatApplyAreShown)
{
    TexProperty_cls material;
    material.mCColorType.mValue = 1;
    mpTex->ConnectProperty(&material, "Iso00", nullptr);
    Open();
    const TexPropertyGUI_cls& g = *mpGUI;
    struct Case {
        int mapping, pattern, plugin;
        bool mappingRow, pattern_, origin, scaleTurb, axis, image, plugin_, optional;
    };
    const Case cases[] = {
        // by pattern, gradient: origin, scale/turb and axis.
        {1, 9, 0, true, true, true, true, true, false, false, false},
        // checker: scale/turb only.
        {1, 5, 0, true, true, false, true, false, false, false, false},
        // aoi: neither scale/turb nor origin.
        {1, 1, 0, true, true, false, false, false, false, false, false},
        // radial: origin, no axis; hexagon: axis, no origin.
        {1, 12, 0, true, true, true, true, false, false, false, false},
        {1, 11, 0, true, true, false, true, true, false, false, false},
        // by image file.
        {2, 9, 0, true, false, false, false, false, true, false, false},
        // plug-in 0: its list, the option row and scale/turb.
        {3, 9, 0, true, false, false, true, false, false, true, true},
        // by value: nothing of patterns.
        {0, 9, 0, true, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        mpTex->mTexMappingType = c.mapping;
        mpTex->mTexPatternType = c.pattern;
        mpTex->mTexPluginType = c.plugin;
        mpGUI->HideAndShow();
        SCOPED_TRACE(testing::Message() << "mapping " << c.mapping << " pattern " << c.pattern);
        EXPECT_EQ(Shown(Main(), g.mMappingRow), c.mappingRow);
        EXPECT_EQ(Shown(Main(), g.mPatternItem), c.pattern_);
        EXPECT_EQ(Shown(Main(), g.mOriginRow), c.origin);
        EXPECT_EQ(Shown(Main(), g.mScaleTurbRow), c.scaleTurb);
        EXPECT_EQ(Shown(Main(), g.mAxisRepeatRow), c.axis);
        EXPECT_EQ(Shown(Main(), g.mImagePathItem), c.image);
        EXPECT_EQ(Shown(Main(), g.mImageRow), c.image);
        EXPECT_EQ(Shown(Main(), g.mPluginItem), c.plugin_);
        EXPECT_EQ(Shown(Main(), g.mOptionalRow), c.optional);
    }
    // A mono colour hides all of it, whatever the mapping.
    mpTex->mTexMappingType = 1;
    mpTex->mTexPatternType = 9;
    material.mCColorType.mValue = 0;
    mpGUI->HideAndShow();
    for (int item : {g.mMappingRow, g.mPatternItem, g.mOriginRow, g.mScaleTurbRow, g.mAxisRepeatRow})
        EXPECT_FALSE(Shown(Main(), item));
    // Transparency and mirror rows.
    EXPECT_FALSE(Shown(Main(), g.mAlphaRow));
    EXPECT_FALSE(Shown(g.mpCMNumInterior, g.mIORRow));
    EXPECT_FALSE(Shown(g.mpCMNumMirror, g.mReflexMinRow));
    mpTex->mTexTransmitType = 1;
    mpTex->mTexColorReflectionType = 1;
    mpGUI->HideAndShow();
    EXPECT_TRUE(Shown(Main(), g.mAlphaRow));
    EXPECT_TRUE(Shown(Main(), g.mDissolveItem));
    for (int item : {g.mFadeColorItem, g.mFadeDistanceRow, g.mIORRow, g.mDispersionRow})
        EXPECT_TRUE(Shown(g.mpCMNumInterior, item));
    EXPECT_TRUE(Shown(g.mpCMNumMirror, g.mReflexMaxRow));
}

// The alpha slider drives what the material follows, not its own key.
TEST_F(TexDialogTest, TheAlphaGoesToTheLinkedValue)
{
    double linked = 0.25;
    TexProperty_cls material;
    material.mCTransmitType.mValue = 1;
    material.LinkAlphaParameter(&linked);
    mpTex->ConnectProperty(&material, "VolumeBox", nullptr);
    EXPECT_FLOAT_EQ(mpTex->mLinkedAlpha, 0.25f);
    Open();
    Slide(Main(), mpGUI->mAlphaRow, 60);
    EXPECT_DOUBLE_EQ(linked, 0.6f);
    EXPECT_FLOAT_EQ(material.mCAlpha.mValue, 0.0f);
    // The time moved on and the value with it: the dialog follows.
    linked = 0.1;
    mpTex->UpdateLinkedProperty();
    mpTex->UpdateItems(false);
    auto* field = dynamic_cast<AtofTextCtrl_cls*>(Main()->GetPCwxWindow(mpGUI->mAlphaRow + 2));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(S(field->GetValue()), "0.1");
}

// A click on the colour bar of a mono colour edits the colour in the shared
// colour dialog; cancelling changes nothing. The chosen colour is what the
// renderer draws.
TEST_F(TexDialogTest, TheColourBarEditsTheMonoColourAndTheRendererShowsIt)
{
    wxColourDialogEX shared(mpFrame, *wxBLACK, true);
    wxColourDialogEX* saved = GpCClrDialog;
    GpCClrDialog = &shared;
    TexProperty_cls material;
    mpTex->ConnectProperty(&material, "Sphere00", nullptr);
    Open();
    wxColour offered;
    int answer = wxID_CANCEL;
    {
        ModalDialogAnswerer answerer([&](wxDialog& d) {
            auto& colours = dynamic_cast<wxColourDialog&>(d);
            offered = colours.GetColourData().GetColour();
            colours.GetColourData().SetColour(wxColour(230, 20, 10));
            return answer;
        });
        wxMouseEvent click(wxEVT_LEFT_DOWN);
        click.SetId(mpGUI->mpCColorBar->GetId());
        click.SetEventObject(mpGUI->mpCColorBar);
        mpGUI->mpCColorBar->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(answerer.count(), 1);
        EXPECT_EQ(offered, wxColour(255, 255, 127)) << "the material's colour, truncated";
        EXPECT_FLOAT_EQ(material.mCColorArray.mAValue[0], 1.0f) << "cancelled";

        answer = wxID_OK;
        mpGUI->mpCColorBar->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(answerer.count(), 2);
    }
    GpCClrDialog = saved;
    EXPECT_FLOAT_EQ(material.mCColorArray.mAValue[0], 230 / 255.0f);
    EXPECT_FLOAT_EQ(material.mCColorArray.mAValue[2], 10 / 255.0f);
    EXPECT_TRUE(WaitForQueuedEvents());
    EXPECT_GE(CountMenu(TexPropertyCtrl_cls::kMenuRefreshColorBars), 1);

    TempDir dir;
    const wxString scene = "#version 3.7;\n"
                           "global_settings { assumed_gamma 1.0 }\n"
                           "camera { location <0,0,-3> look_at <0,0,0> }\n"
                           "light_source { <0,0,-10> rgb 1 }\n"
                           "#declare F = finish {\n" +
                           material.GetPovStrFinish(true) + "}\n" + "sphere { <0,0,0>, 1 texture {\n" +
                           material.GetPovStrTex(1.0f, "F", "", 1, 1, 1, true, true, -1, "", "", "") + "} }\n";
    {
        FILE* f = fopen(dir.file("material.pov").c_str(), "w");
        ASSERT_NE(f, nullptr);
        fputs(S(scene).c_str(), f);
        fclose(f);
    }
    PovRenderResult r = RenderPovScene(dir.file("material.pov"), 64, 48, {"File_Gamma=1.0"});
    ASSERT_TRUE(r.ok) << r.log;
    // Above the centre: off the specular highlight.
    const Rgb centre = PixelOf(r.image, 32, 16);
    EXPECT_GT(centre.r, 150) << r.log;
    EXPECT_LT(centre.g, 60);
    EXPECT_LT(centre.b, 60);
}

TEST_F(TexDialogTest, TheFadeColourAndThePluginHelp)
{
    TexProperty_cls material;
    material.mCTransmitType.mValue = 1;
    mpTex->ConnectProperty(&material, "Sphere00", nullptr);
    Open();
    wxColour offered;
    {
        ModalDialogAnswerer answerer([&](wxDialog& d) {
            auto& colours = dynamic_cast<wxColourDialog&>(d);
            EXPECT_EQ(colours.GetParent(), mpGUI);
            offered = colours.GetColourData().GetColour();
            colours.GetColourData().SetColour(wxColour(0, 51, 255));
            return wxID_OK;
        });
        wxCommandEvent press(wxEVT_BUTTON, mpGUI->mpCMNumInterior->GetItemId(mpGUI->mFadeColorItem));
        press.SetEventObject(mpGUI->mpCMNumInterior->GetPCwxWindow(mpGUI->mFadeColorItem));
        mpGUI->mpCMNumInterior->GetEventHandler()->ProcessEvent(press);
        ASSERT_TRUE(WaitFor([&] { return answerer.count() == 1; }, 2000));
    }
    EXPECT_EQ(offered, wxColour(127, 255, 255));
    EXPECT_FLOAT_EQ(material.mCFadeColorArray.mAValue[1], 0.2f);
    EXPECT_FLOAT_EQ(material.mCFadeColorArray.mAValue[2], 1.0f);

    MsgBoxRecorder boxes;
    wxCommandEvent help(wxEVT_BUTTON, Main()->GetItemId(mpGUI->mPluginHelpItem));
    help.SetEventObject(Main()->GetPCwxWindow(mpGUI->mPluginHelpItem));
    Main()->GetEventHandler()->ProcessEvent(help);
    ASSERT_TRUE(WaitFor([&] { return boxes.count() == 1; }, 2000));
    EXPECT_EQ(S(boxes.last().caption), "Plugin description");
    // Without a catalogue the box describes the pattern, not its key.
    EXPECT_TRUE(S(boxes.last().message).find("\"grasstex/grasstex.inc\"") != std::string::npos)
        << S(boxes.last().message);
}

// The dialog goes with its parent window; the controller builds a new one
// on the next opening, where the old one stood.
TEST_F(TexDialogTest, ADialogThatWentIsBuiltAgain)
{
    TexProperty_cls material;
    mpTex->ConnectProperty(&material, "Sphere00", nullptr);
    Open();
    mpGUI->Move(40, 30);
    EXPECT_TRUE(WaitForQueuedEvents());
    mpGUI->CloseEXKey(wxID_CANCEL);
    EXPECT_FALSE(mpGUI->IsShown());
    const wxRect saved = mpTex->mRectScreen;
    mpGUI->Destroy();
    EXPECT_TRUE(WaitFor([this] { return mpTex->mpCGUI == nullptr; }, 10000));
    EXPECT_EQ(mpTex->mpCGUI, nullptr);
    EXPECT_EQ(mpTex->mpCDialog, nullptr);
    mpTex->OpenWindow(mpFrame);
    mpGUI = mpTex->mpCGUI;
    ASSERT_NE(mpGUI, nullptr);
    EXPECT_EQ(S(mpGUI->GetTitle()), "Sphere00:Texture Property Configure");
    EXPECT_EQ(mpTex->mRectScreen, saved);
    // Still the same material.
    Type(mpGUI->mpCMNumInterior, mpGUI->mIORRow + 2, "1.2");
    EXPECT_FLOAT_EQ(material.mCIOR.mValue, 1.2f);
}
