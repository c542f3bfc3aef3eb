// Import of a project's filters and objects: the items read get names of the
// slot they join, and the targets read with them (clip box, fog,
// isosurface interior) stay on the items imported with them. An import, a
// cancelled one or a refused project open leave the targets the user picked
// as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <wx/filedlg.h>
#include <wx/translation.h>

#include "ProgramFixture.h"
#include "app/clsImportList.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterWithParameter.h"
#include "filters/clsFilterWithSelect.h"
#include "objects/clsPovIsosurface.h"
#include "volume/clsDF3SeqCtrl.h"

namespace import_targets_test {

class ImportTargets : public ProgramTest {
protected:
    static FilterCtrl_cls* Chain(FrameMain_cls* frame, int slot)
    {
        return frame->mpCDF3SeqCtrl->GetPFilterCtrl(static_cast<unsigned int>(slot));
    }
    // The items of the type in the chain, in order.
    static std::vector<FilterBase_cls*> OfType(FilterCtrl_cls* chain, int type)
    {
        std::vector<FilterBase_cls*> items;
        for (FilterBase_cls* item : chain->GetList())
            if (item->GetType() == type)
                items.push_back(item);
        return items;
    }
    static std::string Target(FilterBase_cls* item)
    {
        auto* panel = dynamic_cast<FilterWithTargetGUI_cls*>(item->GetPFilterGUI());
        return panel != nullptr ? panel->GetTargetLabelStr().ToStdString() : std::string("(no panel)");
    }
    // The user aims the item at label in its panel's target list.
    static void Aim(FilterBase_cls* item, const wxString& label)
    {
        auto* panel = dynamic_cast<FilterWithTargetGUI_cls*>(item->GetPFilterGUI());
        ASSERT_NE(panel, nullptr);
        ChooseText(item->GetPForm(), panel->mTargetItem, label);
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_EQ(Target(item), label.ToStdString());
    }
    // File › Import render parameter (filters and objects in its preset)
    // of the project at path.
    void ImportByMenu(FrameMain_cls* frame, const std::string& path)
    {
        int dialogs = 0;
        int files = 0;
        {
            // The import's parts first, then the file.
            ModalDialogAnswerer user([&, file = Choose(path, &files)](wxDialog& dialog) {
                return ++dialogs == 1 ? static_cast<int>(wxID_OK) : file(dialog);
            });
            Menu(frame, 6009);
        }
        ASSERT_EQ(dialogs, 2);
        ASSERT_TRUE(QueuedEventsHandled());
    }
    // Slot 1 gets an isosurface and a clip box, aimed at it in its panel.
    void ClipBoxAimedAtIsosurface(FrameMain_cls* frame, FilterBase_cls** iso, FilterBase_cls** clip)
    {
        frame->mpCDF3SeqCtrl->SetActiveSlot(1);
        for (int id : {6035, 6042})
            Menu(frame, id);
        FilterCtrl_cls* chain = Chain(frame, 1);
        ASSERT_EQ(chain->GetItemCount(), 2);
        *iso = OfType(chain, kFilterIsosurface).at(0);
        *clip = OfType(chain, kFilterClipBox).at(0);
        Aim(*clip, (*iso)->GetName());
    }
    // Slot 1 holds a clip box aimed at the isosurface after it; saved.
    std::string SaveClipBoxOnItsIsosurface(const char* name)
    {
        FrameMain_cls* frame = Start();
        frame->mpCDF3SeqCtrl->SetActiveSlot(1);
        Menu(frame, 6042);
        Menu(frame, 6035);
        FilterCtrl_cls* chain = Chain(frame, 1);
        EXPECT_EQ(chain->GetItemCount(), 2);
        Aim(chain->GetPItem(0), chain->GetPItem(1)->GetName());
        const std::string project = mDir.file(name);
        EXPECT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
        Stop();
        return project;
    }
};

} // namespace import_targets_test

using import_targets_test::ImportTargets;

// The slot the import goes to already holds an isosurface of the name the
// imported one had: the imported clip box clips the imported isosurface.
TEST_F(ImportTargets, AnImportedClipBoxStaysOnTheIsosurfaceImportedWithIt)
{
    MsgBoxRecorder boxes;
    const std::string project = SaveClipBoxOnItsIsosurface("clip.qvr");
    FrameMain_cls* frame = Start();
    frame->mpCDF3SeqCtrl->SetActiveSlot(1);
    Menu(frame, 6035);
    FilterCtrl_cls* chain = Chain(frame, 1);
    ASSERT_EQ(chain->GetItemCount(), 1);
    ASSERT_EQ(chain->GetPItem(0)->GetName(), "Isosurface10");
    ImportByMenu(frame, project);
    const std::vector<FilterBase_cls*> clips = OfType(chain, kFilterClipBox);
    const std::vector<FilterBase_cls*> isos = OfType(chain, kFilterIsosurface);
    ASSERT_EQ(clips.size(), 1u);
    ASSERT_EQ(isos.size(), 2u);
    EXPECT_EQ(isos[1]->GetName(), "Isosurface11");
    EXPECT_EQ(Target(clips[0]), "Isosurface11");
    // What clips is the box, on the imported surface only.
    double min[3] = {0, 0, 0}, max[3] = {1, 1, 1};
    EXPECT_TRUE(chain->GetClippingInformation("Isosurface11", min, max, false));
    EXPECT_FALSE(chain->GetClippingInformation("Isosurface10", min, max, false));
}

// The same project's filters imported twice into an empty slot: each clip
// box is aimed at the isosurface of its own import.
TEST_F(ImportTargets, AClipBoxImportedTwiceIsAimedAtItsOwnIsosurfaceEachTime)
{
    MsgBoxRecorder boxes;
    const std::string project = SaveClipBoxOnItsIsosurface("clip2.qvr");
    FrameMain_cls* frame = Start();
    frame->mpCDF3SeqCtrl->SetActiveSlot(1);
    FilterCtrl_cls* chain = Chain(frame, 1);
    ASSERT_EQ(chain->GetItemCount(), 0);
    ImportByMenu(frame, project);
    ImportByMenu(frame, project);
    const std::vector<FilterBase_cls*> clips = OfType(chain, kFilterClipBox);
    const std::vector<FilterBase_cls*> isos = OfType(chain, kFilterIsosurface);
    ASSERT_EQ(clips.size(), 2u);
    ASSERT_EQ(isos.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(Target(clips[i]), isos[i]->GetName().ToStdString()) << "import " << i + 1;
}

// A fog aimed at an isosurface whose interior is a volume, imported with
// both into a slot that holds a volume and an isosurface of those names:
// the fog fills, and the interior comes from, the items imported with them.
TEST_F(ImportTargets, AnImportedFogAndInteriorStayOnTheItemsImportedWithThem)
{
    MsgBoxRecorder boxes;
    std::string project;
    {
        FrameMain_cls* frame = Start();
        frame->mpCDF3SeqCtrl->SetActiveSlot(1);
        for (int id : {6043, 6035, 6040})
            Menu(frame, id);
        FilterCtrl_cls* chain = Chain(frame, 1);
        ASSERT_EQ(chain->GetItemCount(), 3);
        Aim(chain->GetPItem(1), chain->GetPItem(0)->GetTag());
        Aim(chain->GetPItem(2), chain->GetPItem(1)->GetName());
        project = mDir.file("fog.qvr");
        ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
        Stop();
    }
    FrameMain_cls* frame = Start();
    frame->mpCDF3SeqCtrl->SetActiveSlot(1);
    Menu(frame, 6043);
    Menu(frame, 6035);
    FilterCtrl_cls* chain = Chain(frame, 1);
    ASSERT_EQ(chain->GetItemCount(), 2);
    FilterBase_cls* ownIso = chain->GetPItem(1);
    ASSERT_EQ(Target(ownIso), "Empty");
    ImportByMenu(frame, project);
    const std::vector<FilterBase_cls*> volumes = OfType(chain, kFilterVolume);
    const std::vector<FilterBase_cls*> isos = OfType(chain, kFilterIsosurface);
    const std::vector<FilterBase_cls*> fogs = OfType(chain, kFilterFog);
    // Slot 0 of the file brings its volume too, before slot 1's items.
    ASSERT_EQ(volumes.size(), 3u);
    ASSERT_EQ(isos.size(), 2u);
    ASSERT_EQ(fogs.size(), 1u);
    EXPECT_EQ(Target(isos[1]), volumes[2]->GetTag().ToStdString());
    EXPECT_EQ(Target(fogs[0]), isos[1]->GetName().ToStdString());
    EXPECT_EQ(Target(ownIso), "Empty") << "the surface that was there keeps its interior";
    EXPECT_EQ(chain->GetPFogTargettingMe(isos[0]->GetName(), true), nullptr);
    EXPECT_NE(chain->GetPFogTargettingMe(isos[1]->GetName(), true), nullptr);
}

// Slot 1 holds a volume, an isosurface, a fog and a clip box; the project
// saved before the user aims them in their panels (one choice undone) is
// imported by each import command, and once with only the render settings
// on: the targets picked stay, and the clip box still clips its surface.
TEST_F(ImportTargets, AnImportKeepsTheTargetsPickedInThePanels)
{
    MsgBoxRecorder boxes;
    FrameMain_cls* frame = Start();
    frame->mpCDF3SeqCtrl->SetActiveSlot(1);
    for (int id : {6043, 6035, 6040, 6042})
        Menu(frame, id);
    FilterCtrl_cls* chain = Chain(frame, 1);
    ASSERT_EQ(chain->GetItemCount(), 4);
    FilterBase_cls* volume = OfType(chain, kFilterVolume).at(0);
    FilterBase_cls* iso = OfType(chain, kFilterIsosurface).at(0);
    FilterBase_cls* fog = OfType(chain, kFilterFog).at(0);
    FilterBase_cls* clip = OfType(chain, kFilterClipBox).at(0);
    // The saved project stores each target as the panels show it now.
    const std::string project = mDir.file("stored.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
    Aim(iso, volume->GetTag());
    Aim(fog, iso->GetName());
    Aim(clip, iso->GetName());
    // A choice undone is stored as the one before it.
    Aim(clip, _("Object"));
    Menu(frame, 6026);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(Target(clip), iso->GetName().ToStdString());
    auto expectPicked = [&](const char* when) {
        EXPECT_EQ(Target(iso), volume->GetTag().ToStdString()) << when;
        EXPECT_EQ(Target(fog), iso->GetName().ToStdString()) << when;
        EXPECT_EQ(Target(clip), iso->GetName().ToStdString()) << when;
        double min[3] = {0, 0, 0}, max[3] = {1, 1, 1};
        EXPECT_TRUE(chain->GetClippingInformation(iso->GetName(), min, max, false)) << when;
    };
    ASSERT_EQ(ProgramTest::ImportByMenu(frame, 6008, project), 2);
    ASSERT_TRUE(QueuedEventsHandled());
    expectPicked("scene parts imported");
    const size_t items = chain->GetItemCount();
    ASSERT_EQ(ProgramTest::ImportByMenu(frame, 6009, project), 2);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_GT(chain->GetItemCount(), items) << "the render parameters bring the project's items";
    expectPicked("render parameters imported");

    // Only the render settings: the filters are not touched at all.
    ImportList_cls& gates = mpMain->mCImportList;
    const size_t before = chain->GetItemCount();
    int dialogs = 0;
    {
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            if (++dialogs == 1) {
                for (ConfItemBOOL_cls* gate : {&gates.mCPathLine, &gates.mCStereo, &gates.mCHotSpot, &gates.mCLight,
                                              &gates.mCBoxSize, &gates.mCAlpha, &gates.mCSceneInfo, &gates.mCDF3Seq,
                                              &gates.mCFilters, &gates.mCCustomColor})
                    gate->mValue = false;
                gates.mCPovray.mValue = true;
                gates.mpCGUI->UpdateValuesAll(true);
                return static_cast<int>(wxID_OK);
            }
            static_cast<wxFileDialog&>(dialog).SetPath(wxString::FromUTF8(project));
            return static_cast<int>(wxID_OK);
        });
        Menu(frame, 6009);
    }
    ASSERT_EQ(dialogs, 2);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(chain->GetItemCount(), before);
    expectPicked("render settings only");
}

// Cancel in the import's parts dialog, or in its file dialog, changes
// nothing: the target picked in the panel stays.
TEST_F(ImportTargets, ACancelledImportKeepsThePickedTargets)
{
    MsgBoxRecorder boxes;
    FrameMain_cls* frame = Start();
    FilterCtrl_cls* chain = Chain(frame, 1);
    FilterBase_cls* iso = nullptr;
    FilterBase_cls* clip = nullptr;
    ASSERT_NO_FATAL_FAILURE(ClipBoxAimedAtIsosurface(frame, &iso, &clip));
    for (int id : {6008, 6009}) {
        for (int cancelAt : {1, 2}) {
            int dialogs = 0;
            {
                ModalDialogAnswerer user([&](wxDialog&) {
                    return ++dialogs == cancelAt ? static_cast<int>(wxID_CANCEL) : static_cast<int>(wxID_OK);
                });
                Menu(frame, id);
            }
            ASSERT_EQ(dialogs, cancelAt);
            ASSERT_TRUE(QueuedEventsHandled());
            EXPECT_EQ(Target(clip), iso->GetName().ToStdString()) << id << " cancelled in dialog " << cancelAt;
            double min[3] = {0, 0, 0}, max[3] = {1, 1, 1};
            EXPECT_TRUE(chain->GetClippingInformation(iso->GetName(), min, max, false))
                << id << " cancelled in dialog " << cancelAt;
        }
    }
    EXPECT_EQ(boxes.count(), 0u);
}

// A file that is no project, opened as one (File › Open project, and Open
// data file answered Yes to reading a ".qvr" as a project): the warning
// says the scene is kept, and it is, targets picked in the panels included.
TEST_F(ImportTargets, ARefusedProjectOpenKeepsThePickedTargets)
{
    MsgBoxRecorder boxes;
    FrameMain_cls* frame = Start();
    FilterCtrl_cls* chain = Chain(frame, 1);
    FilterBase_cls* iso = nullptr;
    FilterBase_cls* clip = nullptr;
    ASSERT_NO_FATAL_FAILURE(ClipBoxAimedAtIsosurface(frame, &iso, &clip));
    const std::string notes = mDir.file("notes.qvr");
    WriteFileBytes(notes, "just some notes\nno keys here\n");
    for (int id : {6001, static_cast<int>(FrameMain_cls::ID_MENU_PROJECT_OPEN)}) {
        boxes.clear();
        if (id == 6001)
            boxes.Answer(wxID_YES); // "Read as a Project file?"
        int shown = 0;
        {
            ModalDialogAnswerer user(Choose(notes, &shown));
            Menu(frame, id);
        }
        ASSERT_EQ(shown, 1);
        ASSERT_TRUE(OpenSettled(frame));
        ASSERT_GE(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().message.StartsWith("This file is not a project; the open scene is kept:")) << id;
        ASSERT_EQ(chain->GetItemCount(), 2);
        EXPECT_EQ(Target(clip), iso->GetName().ToStdString()) << id;
        double min[3] = {0, 0, 0}, max[3] = {1, 1, 1};
        EXPECT_TRUE(chain->GetClippingInformation(iso->GetName(), min, max, false)) << id;
    }
}

namespace {

// A message catalogue in the .mo form holding the entries given.
std::string Catalogue(std::vector<std::pair<std::string, std::string>> entries)
{
    entries.push_back({"", "Content-Type: text/plain; charset=UTF-8\n"});
    std::sort(entries.begin(), entries.end());
    const uint32_t count = static_cast<uint32_t>(entries.size());
    const uint32_t keysAt = 28, textsAt = keysAt + 8 * count;
    uint32_t stringsAt = textsAt + 8 * count;
    std::vector<uint32_t> words = {0x950412de, 0, count, keysAt, textsAt, 0, stringsAt};
    std::string strings;
    std::vector<uint32_t> keys, texts;
    for (const auto& e : entries) {
        keys.insert(keys.end(), {static_cast<uint32_t>(e.first.size()), stringsAt});
        strings += e.first + '\0';
        stringsAt += static_cast<uint32_t>(e.first.size() + 1);
    }
    for (const auto& e : entries) {
        texts.insert(texts.end(), {static_cast<uint32_t>(e.second.size()), stringsAt});
        strings += e.second + '\0';
        stringsAt += static_cast<uint32_t>(e.second.size() + 1);
    }
    words.insert(words.end(), keys.begin(), keys.end());
    words.insert(words.end(), texts.begin(), texts.end());
    return std::string(reinterpret_cast<const char*>(words.data()), words.size() * sizeof(uint32_t)) + strings;
}

class OneLanguageLoader : public wxTranslationsLoader {
public:
    explicit OneLanguageLoader(std::string data) : mData(std::move(data)) {}
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& lang) override
    {
        return lang == "de" ? wxMsgCatalog::CreateFromData(
                                  wxScopedCharBuffer::CreateNonOwned(mData.data(), mData.size()), domain)
                            : nullptr;
    }
    wxArrayString GetAvailableTranslations(const wxString&) const override
    {
        wxArrayString languages;
        languages.push_back("de");
        return languages;
    }

private:
    std::string mData;
};

} // namespace

// Clip boxes aimed at the volume, an isosurface and a centre-of-mass item in
// a translated program are saved by the untranslated names and read back on
// the same items by the program in English: the box that limits the centre
// of mass cuts nothing else.
TEST_F(ImportTargets, ClipTargetsSavedInAnotherLanguageStayOnTheirItems)
{
    static const std::string data = Catalogue({{"Volume", "Volumen"},
                                               {"Isosurface", "Isoflaeche"},
                                               {"CenterOfMass", "Schwerpunkt"},
                                               {"Object", "Objekt"}});
    auto* translations = new wxTranslations;
    wxTranslations::Set(translations);
    struct Untranslated {
        ~Untranslated() { wxTranslations::Set(nullptr); }
    } untranslated;
    translations->SetLoader(new OneLanguageLoader(data));
    translations->SetLanguage("de");
    ASSERT_TRUE(translations->AddCatalog("Quorvane"));
    ASSERT_EQ(wxGetTranslation("CenterOfMass"), "Schwerpunkt");

    FrameMain_cls* frame = Start();
    mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("ball.df3", 16)), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->DoesFilterExistInAllDF3(kFilterVolume); }, 20000));
    FilterCtrl_cls* chain = Chain(frame, 0);
    for (int id : {6035, 6052, 6042, 6042, 6042})
        Menu(frame, id);
    ASSERT_TRUE(QueuedEventsHandled());
    const std::vector<FilterBase_cls*> clips = OfType(chain, kFilterClipBox);
    ASSERT_EQ(clips.size(), 3u);
    FilterBase_cls* iso = OfType(chain, kFilterIsosurface).at(0);
    FilterBase_cls* centre = OfType(chain, kFilterCenterOfMass).at(0);
    ASSERT_TRUE(centre->GetName().StartsWith("Schwerpunkt")) << centre->GetName();
    const wxString aimed[3] = {"Volumen", iso->GetName(), centre->GetName()};
    for (int i = 0; i < 3; ++i)
        Aim(clips[i], aimed[i]);
    // The centre of mass is measured over the lower half along x.
    const double half[6] = {0, 0, 0, 0.5, 1, 1};
    dynamic_cast<FilterWithParameter_cls*>(clips[2])->GetPParamActive()->ExecCommandInitSet(half);
    const std::string path = mDir.file("german.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(path), true));
    const std::string text = ReadFileBytes(path);
    for (const char* word : {"Volumen", "Isoflaeche", "Schwerpunkt"})
        EXPECT_EQ(text.find(std::string("ClippingTargetStr=") + word), std::string::npos) << word;

    wxTranslations::Set(nullptr);
    MsgBoxRecorder boxes;
    ASSERT_TRUE(OpenProjectByMenu(frame, path));
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() ? boxes.last().message : wxString());
    chain = Chain(frame, 0);
    const std::vector<FilterBase_cls*> back = OfType(chain, kFilterClipBox);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(Target(back[0]), "Volume");
    EXPECT_EQ(Target(back[1]), OfType(chain, kFilterIsosurface).at(0)->GetName().ToStdString());
    EXPECT_EQ(Target(back[2]), OfType(chain, kFilterCenterOfMass).at(0)->GetName().ToStdString());
    double lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
    chain->GetClippingInformation("Volume", lo, hi, false);
    EXPECT_DOUBLE_EQ(hi[0], 1.0) << "the volume is cut at x = " << hi[0];
}
