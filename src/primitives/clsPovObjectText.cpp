// The kind "Text" of the scene primitive: its items measured and drawn
// into textures, shown as quads in the views, written as ttf texts, and
// its two editing dialogs.
#include "primitives/clsPovObject.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/fontdlg.h>
#include <wx/intl.h>

#include "base/clsModalSeam.h"
#include "base/clsMsgBox.h"
#include "base/clsPovSerialize.h"
#include "filters/clsFilterCtrl.h"
#include "preview/clsGLTexture.h"
#include "preview/clsShaderCtrl.h"
#include "primitives/clsPrimitivesSeam.h"
#include "widgets/clsFontProvider.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsTextEntryDialogEX.h"

namespace {

// GetTextFont holds every font to this range of point sizes, whatever the stored description says:
// 300 becomes 256 and 2 becomes 4.
constexpr int kMinFontPoints = 4;
constexpr int kMaxFontPoints = 256;
// Used only when the description is empty or cannot be read as a font.
constexpr int kDefaultFontPoints = 24;

} // namespace

void PovObject_cls::ReadString(const wxString& text)
{
    TextItem::ReadString(text, mVTextItem);
}

// Measuring, drawing, the search for the font file and the font dialog all take their font from
// here, so they agree on face and size. An unreadable description falls back to the first listed
// face, and to a generic sans family if that face fails.
wxFont PovObject_cls::GetTextFont()
{
    wxFont font;
    const wxString& desc = GetPCData()->mCTextFontDesc.mStrValue;
    const std::vector<FontFile_cls>& list = FontProvider_cls::msVCFontFile;
    const wxString first = list.empty() ? wxString("DejaVu Sans") : list[0].mStrName;
    if (desc.empty() || !font.SetNativeFontInfoUserDesc(desc) || !font.IsOk()) {
        font = wxFont(wxFontInfo(kDefaultFontPoints).FaceName(first));
        if (!font.IsOk())
            font = wxFont(wxFontInfo(kDefaultFontPoints).Family(wxFONTFAMILY_SWISS));
    } else {
        // The renderer gets a font file from the list only: a face the list
        // does not name (the toolkit reads an unknown one as "Sans") is
        // shown and offered as the list's first, the file it renders with.
        const wxString face = font.GetFaceName();
        const bool listed =
            std::any_of(list.begin(), list.end(), [&face](const FontFile_cls& f) { return f.mStrName == face; });
        // The face is changed on a copy, so a failed change leaves the font as described. With an
        // empty list there is nothing to change to, and the described face stays.
        wxFont listFace = font;
        if (!listed && !list.empty() && listFace.SetFaceName(first) && listFace.IsOk())
            font = listFace;
    }
    const int points = font.GetPointSize();
    if (points < kMinFontPoints || points > kMaxFontPoints)
        font.SetPointSize(std::clamp(points, kMinFontPoints, kMaxFontPoints));
    return font;
}

// Splits the text into items and stores each item's size in pixels and its descent ratio. The
// result is kept until text or font description changes, and it is shared by the views and the
// scene text, which needs no GL context for it.
void PovObject_cls::MeasureTextItems()
{
    PovObjectData_cls* data = GetPCData();
    const wxString& text = data->mCStr.mStrValue;
    const wxString& desc = data->mCTextFontDesc.mStrValue;
    // The flag is needed for the first call: an empty text and description would otherwise match
    // the empty strings of a new object.
    if (mbTextMeasured && text == mstrTextMeasured && desc == mstrFontMeasured)
        return;
    mVTextItem.clear();
    if (!text.empty())
        ReadString(text);
    if (!mVTextItem.empty()) {
        // Measuring needs a device context only, no GL.
        wxBitmap bitmap(1, 1);
        wxMemoryDC dc(bitmap);
        const wxFont font = GetTextFont();
        dc.SetFont(font);
        for (TextItem& item : mVTextItem) {
            wxCoord w = 0, h = 0, line = 0, descent = 0, tw = 0, th = 0;
            // One line's descent: the extent of several lines counts the
            // lines below the first as descent.
            dc.GetTextExtent(item.GetLine(0).empty() ? wxString("X") : item.GetLine(0), &tw, &th, &descent);
            dc.GetMultiLineTextExtent(item.mstrText, &w, &h, &line, &font);
            // At least one pixel, since an empty item would otherwise give a texture without size
            // and a zero in later ratios.
            item.mTexWidth = std::max(1, static_cast<int>(w));
            item.mTexHeight = std::max(1, static_cast<int>(h));
            // The part of a line that lies below the baseline: a descent of 6 in a line of 30
            // gives 0.2. GetStrPovText places the lines with it.
            item.mDescentRatio = line > 0 ? static_cast<float>(descent) / static_cast<float>(line) : 0.0f;
        }
    }
    // Noted for an empty text too, so that the next call can return at once.
    mstrTextMeasured = text;
    mstrFontMeasured = desc;
    mbTextMeasured = true;
}

// Makes one texture per item, in the same order, so that DrawText can use one index for both
// lists. It asks GL for its limits and therefore belongs in a drawing with a current context.
void PovObject_cls::MakeTextTexture()
{
    MeasureTextItems();
    for (auto& texture : mVTextTexture)
        texture->ClearImage();
    mVTextTexture.clear();
    if (mVTextItem.empty()) {
        // An empty text counts as built, otherwise each drawing would find the old strings
        // different and come here again.
        mstrTextBuilt = mstrTextMeasured;
        mstrFontBuilt = mstrFontMeasured;
        return;
    }
    // A drawing larger than the GL takes would give no texture at all: the
    // picture is cut to the largest side (the quad keeps the measured size).
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // The value stays 0 when GL gives no answer; 1024 then serves as the limit.
    if (largest <= 0)
        largest = 1024;
    const wxFont font = GetTextFont();
    bool named = true;
    unsigned int previous = 0;
    for (const TextItem& item : mVTextItem) {
        auto texture = std::make_unique<GLTexture_cls>();
        const int w = std::min(item.mTexWidth, static_cast<int>(largest));
        const int h = std::min(item.mTexHeight, static_cast<int>(largest));
        wxMemoryDC* dc = texture->BeginDC(w, h);
        // White on black carries no colour of its own. DrawText sets the material's colour and
        // GL_MODULATE multiplies it in, so a new colour needs no new texture.
        dc->SetBackground(*wxBLACK_BRUSH);
        dc->Clear();
        dc->SetTextForeground(*wxWHITE);
        dc->SetFont(font);
        // The label is laid out in the measured size even when the bitmap is smaller, so the line
        // positions stay the same and only the overhang is lost.
        dc->DrawLabel(item.mstrText, wxRect(0, 0, item.mTexWidth, item.mTexHeight), wxALIGN_LEFT | wxALIGN_TOP);
        texture->EndDC(true);
        const unsigned int name = texture->GetName();
        // A name of 0, or the same name as the item before, shows that GL made no separate
        // texture.
        if (name == 0 || name == previous)
            named = false;
        previous = name;
        mVTextTexture.push_back(std::move(texture));
    }
    // Without a usable context the names repeat: the next drawing tries
    // again.
    if (named) {
        mstrTextBuilt = mstrTextMeasured;
        mstrFontBuilt = mstrFontMeasured;
    }
}

// Compares with the strings of the last successful build, not with those of the last measuring.
// GetStrPovText may have measured a new text already, and the textures still have to follow.
// Differing list lengths also lead to a rebuild.
void PovObject_cls::CheckAndPrepareText()
{
    PovObjectData_cls* data = GetPCData();
    if (data->mCStr.mStrValue != mstrTextBuilt || data->mCTextFontDesc.mStrValue != mstrFontBuilt ||
        mVTextTexture.size() != mVTextItem.size() || (mVTextItem.empty() && !data->mCStr.mStrValue.empty()))
        MakeTextTexture();
}

// Adds the item's offset to the position already in pose, so a caller has to start from a fresh
// position. The direction is replaced, not combined. An item number outside the list leaves pose
// untouched.
void PovObject_cls::GetCurrentObjForItem(PositionAndDirection_cls& pose, int item,
                                         const PositionAndDirection_cls& camera)
{
    if (item < 0 || static_cast<size_t>(item) >= mVTextItem.size())
        return;
    const float* offset = mVTextItem[static_cast<size_t>(item)].mOffset;
    for (int a = 0; a < 3; ++a)
        pose.mCPos.mPos[a] += offset[a];
    Direction_cls& d = pose.mCDir;
    // An item that faces the camera takes its axes from it: its front is the camera's side, its up
    // the reversed view direction and its side the camera's up. The offset above is not turned
    // with them.
    if (GetPCData()->mCTextFaceCamera.mValue) {
        const Direction_cls& c = camera.mCDir;
        for (int a = 0; a < 3; ++a) {
            d.mFront[a] = c.mSide[a];
            d.mUp[a] = 0.0 - c.mFront[a]; // no "-0" in the scene text
            d.mSide[a] = c.mUp[a];
        }
    } else {
        d = Direction_cls(1, 0, 0, 0, 0, 1, 0, 1, 0);
    }
}

// Multiplies the item's pose and size onto the current GL matrix, so the caller has to push and
// pop around it. Returns the ratio of width to height, or 1 with the matrix unchanged for an item
// outside the list.
float PovObject_cls::SetMatrixText(int item)
{
    if (item < 0 || static_cast<size_t>(item) >= mVTextItem.size())
        return 1.0f;
    const TextItem& t = mVTextItem[static_cast<size_t>(item)];
    PositionAndDirection_cls pose;
    pose.mCPos = Position_cls();
    GetCurrentObjForItem(pose, item, mCCameraPos);
    double m[16];
    pose.GetGLMatrix(m);
    glMultMatrixd(m);
    const double n = t.GetLineCount();
    const float a = static_cast<float>(t.mTexWidth) / static_cast<float>(std::max(1, t.mTexHeight));
    // The quad runs from -1 to 1, hence the half. One line is one unit high: two lines measuring
    // 200 x 80 pixels give a ratio of 2.5 and a quad 5 units wide and 2 high, before the item's
    // own scale.
    glScaled(t.mScale[0] * 0.5 * n * a, t.mScale[1] * 0.5 * n, t.mScale[2] * 0.5 * n);
    return a;
}

// Draws every item as a textured quad under the caller's current matrix. The attributes and the
// matrix are pushed first and popped last, so the blending, lighting and texture settings made
// here do not reach the next object.
void PovObject_cls::DrawText()
{
    // The views draw the toolkit's font; the renderer's font file matters to
    // the scene only, which tells when it is missing.
    CheckAndPrepareText();
    if (mVTextTexture.empty())
        return;
    const unsigned int mode = GetPCData()->mCTextAdjustType.mValue;
    const float* rgb = GetPCTexProperty()->mCColorArray.mAValue;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushMatrix();
    glDisable(GL_LIGHTING);
    glEnable(GL_NORMALIZE);
    glColor4f(rgb[0], rgb[1], rgb[2], 1.0f);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The hook may be unset or may give no shader; the quads are then drawn with the fixed
    // pipeline alone.
    ShaderCtrl_cls* shader =
        PrimitivesSeam_cls::mspFnViewShader != nullptr ? PrimitivesSeam_cls::mspFnViewShader() : nullptr;
    if (shader != nullptr)
        shader->BeginAlphaClipShaderBasic();
    glDepthMask(GL_TRUE);
    for (size_t i = 0; i < mVTextTexture.size() && i < mVTextItem.size(); ++i) {
        glPushMatrix();
        SetMatrixText(static_cast<int>(i));
        double mv[16];
        // Read after the item's matrix was applied, so element 14 is the eye-space z of the item's
        // own origin. The scalings that follow do not change it.
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        // The item's depth in front of the eye.
        const double e = std::fabs(mv[14]);
        // Mode 2 grows the item with its depth, which cancels the shrinking of a perspective view.
        // Mode 1 cancels only part of it: at depth 4 the factors are 4 and 2. Any other mode
        // leaves the item to shrink normally.
        if (mode == 2)
            glScaled(e, e, e);
        else if (mode == 1)
            glScaled(std::sqrt(e), std::sqrt(e), std::sqrt(e));
        glScaled(0.1, 0.1, 0.1);
        mVTextTexture[i]->BindTexture();
        glBegin(GL_QUADS);
        // Texture row 0 is the top of the drawn text, so the coordinate 0, 0 goes to the upper
        // left corner of the quad.
        glTexCoord2f(0, 0);
        glVertex3f(-1, 1, 0);
        glTexCoord2f(0, 1);
        glVertex3f(-1, -1, 0);
        glTexCoord2f(1, 1);
        glVertex3f(1, -1, 0);
        glTexCoord2f(1, 0);
        glVertex3f(1, 1, 0);
        glEnd();
        glPopMatrix();
    }
    if (shader != nullptr)
        shader->EndShader();
    glPopMatrix();
    glPopAttrib();
}

// Outlines each item with the matrix that DrawText uses for it. The primitive's own matrix comes
// first, from the interpolated values, because the items' offsets are relative to it.
void PovObject_cls::DrawGLGuideText(const double* scale, const double* rotation)
{
    (void)scale; // the frames show the items as they are, not the drag
    PovObjectData_cls* data = GetPCData();
    const double* v = data != nullptr ? data->GetPInterpolated() : nullptr;
    // Leaves before the first push, so the matrix stack stays balanced.
    if (v == nullptr)
        return;
    glPushMatrix();
    SetGLMatrix(v, rotation);
    // Also fills the item list that the loop below walks, in case the guide is drawn before the
    // text.
    CheckAndPrepareText();
    if (!mVTextTexture.empty()) {
        glColor4f(1.0f, 1.0f, 0.5f, 1.0f);
        for (size_t i = 0; i < mVTextItem.size(); ++i) {
            glPushMatrix();
            SetMatrixText(static_cast<int>(i));
            glScaled(0.1, 0.1, 0.1);
            glBegin(GL_LINE_LOOP);
            glVertex3f(-1, -1, 0);
            glVertex3f(-1, 1, 0);
            glVertex3f(1, 1, 0);
            glVertex3f(1, -1, 0);
            glEnd();
            glPopMatrix();
        }
    }
    glPopMatrix();
}

// Returns the escaped absolute path of the font file, or an empty string when it cannot be used;
// GetStrPovText then writes no text at all.
wxString PovObject_cls::GetTextFontFileForPov()
{
    const wxFont font = GetTextFont();
    wxString file = FontProvider_cls::GetFontFileFromList(font);
    wxString refusal;
    wxString escaped;
    if (file.empty()) {
        // The name of the list stands in for the missing file. It appears in the message and also
        // serves as the key that keeps the message from coming twice.
        file = "Resource/FontList.txt";
        refusal = wxString::Format(_("No font file for the text: the font list \"%s\" names none."), file);
    } else {
        // The renderer runs in the working directory of the scenes.
        wxFileName name(file);
        name.MakeAbsolute();
        file = name.GetFullPath();
        if (!wxFileName::FileExists(file))
            refusal = wxString::Format(_("The font file \"%s\" of the text cannot be found."), file);
        else if (!PovSerialize_cls::EscapePovFileName(file, &escaped))
            refusal = PovSerialize_cls::GetPovPathRefusal(file);
    }
    if (refusal.empty())
        return escaped;
    // A box appears only when the refused file differs from the last refused one. Writing the
    // scene again with the same missing font stays quiet.
    if (file != mstrFontRefusalNoticed) {
        mstrFontRefusalNoticed = file;
        MsgBox(nullptr, refusal, wxString(_("Text")));
    }
    return wxString();
}

// Appends one union per item to the scene text. Both failures return before anything is appended,
// so out is unchanged when the result is false.
bool PovObject_cls::GetStrPovText(wxString& out, const PositionAndDirection_cls& camera)
{
    MeasureTextItems();
    if (mVTextItem.empty())
        return false;
    const wxString font = GetTextFontFileForPov();
    if (font.empty())
        return false;
    for (size_t i = 0; i < mVTextItem.size(); ++i) {
        const TextItem& item = mVTextItem[i];
        const float d = item.mDescentRatio;
        const int n = item.GetLineCount();
        const float w = static_cast<float>(item.mTexWidth), h = static_cast<float>(std::max(1, item.mTexHeight));
        out += "union {\n\tunion {\n";
        for (int k = 0; k < n; ++k)
            out += "\t\ttext { ttf \"" + font + "\" \"" + TextItem::GetPovStringBody(item.GetLine(k)) +
                   "\" 0.01, 0 scale " + PovSerialize_cls::PovOutf(1.0f - d, 4) + " translate <0," + PovSerialize_cls::PovOutf(d - k, 4) + ",0>}\n";
        // Moves the middle of the block to the origin, as with the quad in the views. For 200 x 80
        // pixels and two lines that is -2.5 in x and 0 in y, since the strips reach from 1 down to
        // -1.
        const float centre[3] = {w * -0.5f / h * n, 0.5f * n - 1.0f, 0.0f};
        out += PovSerialize_cls::PovOut3f("\t\t\ttranslate ", centre, 4) + "\n";
        out += "\t\t}\n";
        // The factor 0.1 is the one the views apply with glScaled; both must change together or
        // the rendered text differs in size from the preview.
        const float scale[3] = {0.1f * item.mScale[0], 0.1f * item.mScale[1], 0.1f * item.mScale[2]};
        out += PovSerialize_cls::PovOut3f("\tscale ", scale, 4) + "\n";
        PositionAndDirection_cls pose;
        // GetCurrentObjForItem adds to the position, so each item needs a new start or the offsets
        // would pile up.
        pose.mCPos = Position_cls();
        GetCurrentObjForItem(pose, static_cast<int>(i), camera);
        // Written after the scale, because the renderer applies transformations in the order of
        // the text; the item's offset is therefore not shrunk by the 0.1.
        GetStrPovModelViewMatrix(out, pose);
        out += "\t}\n";
    }
    return true;
}

// Replaces the text only after OK. The textures are not touched here: the next drawing sees that
// the string differs from the built one and makes them again.
void PovObject_cls::OpenTextDialog()
{
    PovObjectData_cls* data = GetPCData();
    wxWindow* parent = mpCFilterGUI != nullptr ? mpCFilterGUI->mpCMNumPanel : nullptr;
    // With Open and Save, so that a text kept in a script file can be
    // brought in and a text written here kept for later.
    TextEntryDialogEX_cls dialog(parent, wxString(), _("Text Editor"), data->mCStr.mStrValue, 0, 1, 1);
    if (ModalSeam_cls::ShowModal(dialog) != wxID_OK)
        return;
    wxString text = dialog.GetValue();
    // Blanks and line ends after the last character are dropped; an empty last line would
    // otherwise count in the height.
    text.Trim(true);
    // Taken before the assignment, since RecordTextStep needs the old text for the recorded step.
    const wxString before = data->mCStr.mStrValue;
    data->mCStr.mStrValue = text;
    RecordTextStep(kTextField, before);
    if (parent != nullptr)
        mpCFilterGUI->mpCMNumPanel->UpdateValuesAll(true);
    RefreshTop();
}

// Works as OpenTextDialog does, for the font description. The dialog opens with the font from
// GetTextFont, so it offers the face and size really in use even when the stored description could
// not be read.
void PovObject_cls::OpenFontDialog()
{
    PovObjectData_cls* data = GetPCData();
    wxWindow* parent = mpCFilterGUI != nullptr ? mpCFilterGUI->mpCMNumPanel : nullptr;
    wxFontData fontData;
    fontData.SetInitialFont(GetTextFont());
    wxFontDialog dialog(parent, fontData);
    dialog.SetTitle(wxString());
    if (ModalSeam_cls::ShowModal(dialog) != wxID_OK)
        return;
    const wxFont chosen = dialog.GetFontData().GetChosenFont();
    if (!chosen.IsOk())
        return;
    const wxString before = data->mCTextFontDesc.mStrValue;
    // The description carries face and size in one string, which GetTextFont reads back. A size
    // outside the range is stored as chosen and limited only on reading.
    data->mCTextFontDesc.mStrValue = chosen.GetNativeFontInfoUserDesc();
    RecordTextStep(kFontField, before);
    if (parent != nullptr)
        mpCFilterGUI->mpCMNumPanel->UpdateValuesAll(true);
    RefreshTop();
}

// Hands the old string to the filter chain as a recorded change. Without this object's own panel
// or without a chain nothing is recorded, but the new value stays in place.
void PovObject_cls::RecordTextStep(TextField field, const wxString& before)
{
    auto* gui = dynamic_cast<PovObjectGUI_cls*>(mpCFilterGUI);
    FilterCtrl_cls* chain = GetPFilterCtrl();
    if (gui == nullptr || chain == nullptr)
        return;
    // A negative row means the field is not on the panel. The step to row + 1 is needed because
    // the form methods below add the sizer first and the text field right after it.
    const int row = field == kTextField ? gui->mIdxTextRow2 : gui->mIdxFontRow;
    if (row >= 0)
        chain->RecordTextChange(this, row + 1, before);
}

// Adds the text field and its editor button as one row and returns the index of the row's sizer.
// The form gets the address of the string itself, so the data object has to outlive the form.
int PovObject_cls::AddTextPanelRow(MultiNumericalInputsPanel_cls* form, int* editorButton)
{
    PovObjectData_cls& data = *GetPCData();
    const int row = form->CombinePointerSizer(2, wxString());
    form->CombinePointer(13, &data.mCStr.mStrValue, wxT("Text"));
    // A blank and a tab belong to the text, not to the form.
    form->GetPLastVCPointer()->mTextStyle = wxTE_MULTILINE | wxTE_PROCESS_TAB;
    form->DisableHookSpace();
    const int editor = form->CombinePointerButton(6512, _("Editor"));
    form->GetPLastVCPointer()->mCtrlWidth = 80;
    if (editorButton != nullptr)
        *editorButton = editor;
    return row;
}

// The same row layout as for the text, with a plain single-line field. RecordTextStep relies on
// the sizer coming first here too.
int PovObject_cls::AddFontPanelRow(MultiNumericalInputsPanel_cls* form, int* fontButton)
{
    PovObjectData_cls& data = *GetPCData();
    const int row = form->CombinePointerSizer(2, wxString());
    form->CombinePointer(13, &data.mCTextFontDesc.mStrValue, wxString());
    // A font's name holds blanks ("DejaVu Sans 24").
    form->DisableHookSpace();
    const int font = form->CombinePointerButton(6511, _("Font"));
    form->GetPLastVCPointer()->mCtrlWidth = 80;
    // The button's index is handed out only if the caller passed a place for it.
    if (fontButton != nullptr)
        *fontButton = font;
    return row;
}
