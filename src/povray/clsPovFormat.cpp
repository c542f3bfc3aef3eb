/*
 * Holds the picture and output settings of a render and turns them into .ini lines for the
 * renderer. The values come from a project through the list that SetToDefault fills, or from the
 * page that SetMNumFormat binds straight to the members. The size preset and the width and height
 * describe one size: SetIndexFromGeometry goes from size to preset, SetGeometry from preset to
 * size, so the index must be up to date before HideAndShow runs. GetFileType guards the index that
 * the .ini text and the picture extension share.
 */
#include "povray/clsPovFormat.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <wx/intl.h>

#include "base/clsCLocale.h"
#include "base/clsPovSerialize.h"
#include "povray/clsPovRay.h"
#include "widgets/clsDialogEXKey.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

PovFormat_cls::PovFormat_cls(PovRay_cls* owner) : mpCPovRay(owner)
{
    SetToDefault();
    mCOutputFormat.SetReadRange(0, kFileTypeNum - 1);
    // The picture size and the antialias depth from a project are taken as
    // they stand (the page offers less): the program sizes nothing by them
    // and the renderer takes them. A size below one pixel the renderer
    // refuses: it is held at 1 and listed.
    mCWidth.SetReadRange(1, std::numeric_limits<int32_t>::max());
    mCHeight.SetReadRange(1, std::numeric_limits<int32_t>::max());
    // "S" of the table would be the system's own format; the installed
    // renderer stops on it ("Problem with option setting"), so BMP is
    // written instead.
    const char* letters[kFileTypeNum] = {"N", "N", "N", "B", "P", "J", "E", "H"};
    // Letters, labels and the extensions in GetPictureExtension are parallel tables: entry 5 is
    // "J", "JPEG" and ".jpg". A type added or moved in one must change in the others and in the
    // colour depth tests of GetStrPovFormat.
    const char* labels[kFileTypeNum] = {"PNG(3x8bit)", "PNG(3x12bit)", "PNG(3x16bit)", "SYS(BMP/PICT)",
                                        "PPM",         "JPEG",         "EXR",          "HDR"};
    for (int i = 0; i < kFileTypeNum; ++i) {
        mAstrFileType[i] = letters[i];
        mAstrFileTypeLabel[i] = labels[i];
    }
}

void PovFormat_cls::SetToDefault()
{
    // Clearing first keeps a second call from listing the items twice. The list is given the
    // addresses of this object's own members.
    mCConfItemList.Clear();
    mCConfItemList.Add(&mCOutputFormat, "PovOutputFomat=", "0");
    mCConfItemList.Add(&mCWidth, "PovCameraWidth=", "640");
    mCConfItemList.Add(&mCHeight, "PovCameraHeight=", "480");
    mCConfItemList.Add(&mCbAntialias, "PovAntialias=", "0");
    mCConfItemList.Add(&mCbDisplay, "PovDisplay=", "1");
    mCConfItemList.Add(&mCbPauseWhenDone, "PovPauseWhenDone=", "0");
    mCConfItemList.Add(&mCbJitter, "PovJitter=", "0");
    mCConfItemList.Add(&mCbOutputAlpha, "PovOutputAlpha=", "0");
    mCConfItemList.Add(&mCAntiAliasThreshold, "PovAntiAliasThreshold=", "0.15");
    mCConfItemList.Add(&mCAntiAliasDepth, "PovAntiAliasDepth=", "3");
    mCConfItemList.Add(&mCJitterAmount, "PovJitterAmount=", "1");
    mCConfItemList.Add(&mCbFileAbsolute, "PovFileAbsolute=", "0");
}

unsigned PovFormat_cls::GetFileType() const
{
    // The value is unsigned, so one comparison is enough: 9 gives 0, and a -1 stored through the
    // page's int pointer would read as a huge number and give 0 too.
    return mCOutputFormat.mValue < kFileTypeNum ? mCOutputFormat.mValue : 0;
}

wxString PovFormat_cls::GetPictureExtension() const
{
    static const char* const extensions[kFileTypeNum] = {".png", ".png", ".png", ".bmp",
                                                         ".ppm", ".jpg", ".exr", ".hdr"};
    return extensions[GetFileType()];
}

void PovFormat_cls::AfterProjectLine()
{
    // Without this the preset index would still name the old size, and the next HideAndShow would
    // write that preset over the width and height just read.
    mCImgSizeTemplate.SetIndexFromGeometry(mCWidth.mValue, mCHeight.mValue);
}

void PovFormat_cls::GetStrPovFormat(wxString& out) const
{
    // With the defaults the lines are width=640, height=480, Antialias=0, Jitter=0, DISPLAY=on,
    // Pause_When_Done=off, Output_File_Type=N and Output_Alpha=0.
    out += CLocale_cls::FormatWX("width=%d\n", mCWidth.mValue);
    out += CLocale_cls::FormatWX("height=%d\n", mCHeight.mValue);
    out += CLocale_cls::FormatWX("Antialias=%d\n", mCbAntialias.mValue ? 1 : 0);
    // Threshold and depth go out only with antialiasing on; the default 0.15 is written as
    // 0.150000.
    if (mCbAntialias.mValue) {
        out += CLocale_cls::FormatWX("Antialias_Threshold=%f\n", static_cast<double>(mCAntiAliasThreshold.mValue));
        out += CLocale_cls::FormatWX("Antialias_Depth=%d\n", mCAntiAliasDepth.mValue);
    }
    out += CLocale_cls::FormatWX("Jitter=%d\n", mCbJitter.mValue ? 1 : 0);
    if (mCbJitter.mValue)
        out += "Jitter_Amount=" + PovSerialize_cls::GetShortString(mCJitterAmount.mValue) + "\n";
    // The wxString around the first literal is needed, as two plain literals cannot be joined with
    // +.
    out += wxString("DISPLAY=") + (mCbDisplay.mValue ? "on" : "off") + "\n";
    // Nobody is there to go on after each frame of an animation.
    const bool exporting = mpCPovRay != nullptr && mpCPovRay->mbExportAnim;
    out += wxString("Pause_When_Done=") + (mCbPauseWhenDone.mValue && !exporting ? "on" : "off") + "\n";
    // Types 0, 1 and 2 all write the letter N, so only the colour depth line tells 12 and 16 bit
    // PNG from type 0, which writes no such line.
    const unsigned type = GetFileType();
    if (type == 1)
        out += "Bits_Per_Color=12\n";
    else if (type == 2)
        out += "Bits_Per_Color=16\n";
    out += "Output_File_Type=" + mAstrFileType[type] + "\n";
    out += CLocale_cls::FormatWX("Output_Alpha=%d\n", mCbOutputAlpha.mValue ? 1 : 0);
}

void PovFormat_cls::SetMNumFormat(wxWindow* parent)
{
    MultiNumericalInputsPanel_cls* form = wxDialogEXKey::InitializeMNumPanel(&mpCMNumPanel, parent, 0);
    form->mLabelWidth = -1;
    form->mListWidth = 108;
    form->CombinePointerSizer(2, _("Output Format"));
    mIdxSizePreset = form->CombinePointerList(&mCImgSizeTemplate.mGeomIndex, ImgSizeTemplate_cls::kPresetNum,
                                              mCImgSizeTemplate.mAStrGeom, wxString());
    mCImgSizeTemplate.mGeomItemIndex = mIdxSizePreset;
    // The list writes the unsigned setting as int.
    form->CombinePointerList(reinterpret_cast<int*>(&mCOutputFormat.mValue), kFileTypeNum, mAstrFileTypeLabel,
                             wxString());
    mIdxWidthHeight = form->CombinePointerSizer(2, _("Width,Height"));
    form->CombinePointer(11, &mCWidth.mValue, wxString());
    form->SetRange(kWidthMin, kSizeMax);
    form->CombinePointer(11, &mCHeight.mValue, wxString());
    form->SetRange(kHeightMin, kSizeMax);
    form->CombinePointerSizer(3, wxString());
    const int antialias = form->CombinePointer(4, &mCbAntialias.mValue, "Antialias(+A)");
    const int jitter = form->CombinePointer(4, &mCbJitter.mValue, "Jitter(+J)");
    const int display = form->CombinePointer(4, &mCbDisplay.mValue, "Display(+D)");
    form->CombinePointerSizer(3, wxString());
    const int pause = form->CombinePointer(4, &mCbPauseWhenDone.mValue, "Pause(+P)");
    const int alpha = form->CombinePointer(4, &mCbOutputAlpha.mValue, "Alpha(+UA)");
    const int absolute = form->CombinePointer(4, &mCbFileAbsolute.mValue, _("Absolute path"));
    form->mPaddingWidth = 340;
    form->FinishSetting(nullptr, true);
    SetItemTips(form, {{antialias, _("Antialias to decrease jaggies")},
                      {jitter, _("Add noise to decrease jaggies")},
                      {display, _("Show rendering image on the display")},
                      {pause, _("Pause when the rendering is finished")},
                      {alpha, _("Sets alpha output on")},
                      {absolute, _("Use absolute file path")}});
    form->SetFuncHook(PovRay_cls::HookFormat, 0, -1, nullptr);
    // Must come before HideAndShow, which applies the preset to the size: an index left from an
    // earlier size would replace the current width and height.
    mCImgSizeTemplate.SetIndexFromGeometry(mCWidth.mValue, mCHeight.mValue);
    HideAndShow();
}

void PovFormat_cls::HideAndShow()
{
    // Runs before the test for a page, so a preset sets the size even while no page exists. A
    // nonzero result means the custom entry, the only one that shows the width and height row.
    const bool custom = mCImgSizeTemplate.SetGeometry(mCImgSizeTemplate.mGeomIndex, &mCWidth.mValue,
                                                      &mCHeight.mValue) != 0;
    if (mpCMNumPanel == nullptr)
        return;
    HideAndShowBegin();
    // The widgets are refreshed after SetGeometry, which may have changed the numbers behind them.
    mpCMNumPanel->UpdateValuesAll(false);
    mpCMNumPanel->ShowItem(static_cast<unsigned>(mIdxWidthHeight), custom);
    HideAndShowEnd();
}
