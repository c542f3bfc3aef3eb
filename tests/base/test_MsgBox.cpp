/*
 * Checks the message box functions without a user: a MsgBoxRecorder keeps the caption, message and
 * style of each request and hands back the answers queued beforehand. The exit tests run in a
 * child process, where a handler set through ModalSeam_cls prints the box, since a recorder's
 * contents would be lost with the child. The last test builds a translation catalogue in memory,
 * feeds it to wxTranslations through a loader, and compares CatalogText with and without it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <wx/translation.h>

#include "base/clsModalSeam.h"
#include "base/clsMsgBox.h"
#include "harness/TestSupport.h"

TEST(MsgBox, OverloadsTakeCaptionAndMessageInTheirOwnOrder)
{
    MsgBoxRecorder boxes;
    MsgBox(nullptr, std::string("First"), std::string("Second"));
    MsgBox(nullptr, wxString("First"), wxString("Second"));
    MsgBox(nullptr, "First", "Second");
    // Must be an ASSERT: the indexing below would run past the end if a box were missing.
    ASSERT_EQ(boxes.count(), 3u);
    // std::string: (caption, message)
    EXPECT_EQ(boxes.shown()[0].caption, "First");
    EXPECT_EQ(boxes.shown()[0].message, "Second");
    // wxString: (message, caption)
    EXPECT_EQ(boxes.shown()[1].message, "First");
    EXPECT_EQ(boxes.shown()[1].caption, "Second");
    // narrow literals behave as std::string
    EXPECT_EQ(boxes.shown()[2].caption, "First");
    for (const auto& b : boxes.shown())
        EXPECT_TRUE(b.style & wxOK);
}

TEST(MsgBox, Utf8TextsAreDecoded)
{
    MsgBoxRecorder boxes;
    // The hex escape stops at the '.', which is no hex digit; a following letter from a to f would
    // be swallowed into it.
    MsgBox(nullptr, std::string("Fehler"), std::string("Datei \xC3\xA4.df3"));
    EXPECT_EQ(boxes.last().message, wxString::FromUTF8("Datei \xC3\xA4.df3"));
}

TEST(MsgBox, YesNoAnswers)
{
    MsgBoxRecorder boxes;
    // Answers are used up in the order queued, one per box, so only the first call below returns
    // true.
    boxes.Answer(wxID_YES);
    boxes.Answer(wxID_NO);
    boxes.Answer(wxID_CANCEL); // closing the box some other way
    EXPECT_TRUE(MsgBoxYesno(nullptr, std::string("Query"), std::string("Really Quit ?")));
    EXPECT_FALSE(MsgBoxYesno(nullptr, "Query", "Really Quit ?"));
    EXPECT_FALSE(MsgBoxYesno(nullptr, L"Query", L"Really Quit ?"));
    ASSERT_EQ(boxes.count(), 3u);
    EXPECT_EQ(boxes.shown()[0].caption, "Query");
    EXPECT_EQ(boxes.shown()[0].message, "Really Quit ?");
    EXPECT_TRUE(boxes.shown()[0].style & wxYES_NO);
    EXPECT_TRUE(boxes.shown()[0].style & wxICON_QUESTION);
}

TEST(MsgBox, WideNullPointersAreEmptyTexts)
{
    MsgBoxRecorder boxes;
    // The cast gives the null a type, so that the wide-character overload is chosen.
    MsgBoxYesno(nullptr, static_cast<const wchar_t*>(nullptr), L"message");
    MsgBoxYesno(nullptr, L"caption", static_cast<const wchar_t*>(nullptr));
    EXPECT_EQ(boxes.shown()[0].caption, "");
    EXPECT_EQ(boxes.shown()[0].message, "message");
    EXPECT_EQ(boxes.shown()[1].caption, "caption");
    EXPECT_EQ(boxes.shown()[1].message, "");
}

TEST(MsgBox, FormattedBoxes)
{
    MsgBoxRecorder boxes;
    MsgBoxf(nullptr, std::string("Error!"), "frame %d of %s", 5, "scan.df3");
    EXPECT_EQ(boxes.last().caption, "Error!");
    EXPECT_EQ(boxes.last().message, "frame 5 of scan.df3");
    EXPECT_EQ(boxes.last().parent, nullptr);

    // A non-ASCII byte is shown as the character with the same code.
    MsgBoxf(nullptr, wxString("C"), "%s", "\xE4");
    // The lone byte E4 is not valid UTF-8, so this result cannot come from UTF-8 decoding.
    EXPECT_EQ(boxes.last().message, wxString(wxUniChar(0xE4)));

    // Outside text passed as an argument is never interpreted.
    MsgBoxf(nullptr, "C", "%s", "100%_run%d%n.df3");
    // A second formatting pass would take %d and %n for conversions with no arguments behind them.
    EXPECT_EQ(boxes.last().message, "100%_run%d%n.df3");

    boxes.Answer(wxID_YES);
    EXPECT_TRUE(MsgBoxfYesno(nullptr, std::string("Q"), "overwrite %s ?", "a"));
    EXPECT_TRUE(boxes.last().style & wxYES_NO);
}

TEST(MsgBox, FormattedTextIsCutAtTheBuffer)
{
    MsgBoxRecorder boxes;
    std::string longText(5000, 'x');
    MsgBoxf(nullptr, "C", "%s", longText.c_str());
    // 1023 characters and the closing zero make 1024 bytes.
    EXPECT_EQ(boxes.last().message.length(), 1023u);
}

TEST(MsgBoxDeathTest, ExitEndsWithNonZeroStatusAfterTheBox)
{
    // In this style the child starts the test binary afresh and runs this test up to its own
    // EXPECT_EXIT, so the handler is installed inside each statement.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports every box on standard error as it is shown; the
    // matcher then proves the box came before the exit, with its texts.
    auto reportBoxes = [] {
        ModalSeam_cls::SetMessageHandler([](const MessageRequest_cls& box) {
            // The temporary buffers from utf8_str() live until the fprintf call is done, which
            // keeps the data() pointers valid.
            fprintf(stderr, "[box caption=%s message=%s]\n", box.mStrCaption.utf8_str().data(),
                    box.mStrMessage.utf8_str().data());
            fflush(stderr);
            return static_cast<int>(wxID_OK);
        });
    };
    EXPECT_EXIT(
        {
            reportBoxes();
            MsgBoxExit(nullptr, "Error!", "Can't create thread");
        },
        testing::ExitedWithCode(kMsgBoxExitStatus), "\\[box caption=Error! message=Can't create thread\\]");
    EXPECT_EXIT(
        {
            reportBoxes();
            MsgBoxfExit(nullptr, "Error!", "%s %d", "Can't create thread", 7);
        },
        testing::ExitedWithCode(kMsgBoxExitStatus), "\\[box caption=Error! message=Can't create thread 7\\]");
    static_assert(kMsgBoxExitStatus != 0, "an internal error must not look like success");
}

namespace {

// A message catalogue of one translation, as gettext writes it: a header
// entry and the entry, sorted by their keys.
std::string OneEntryCatalogue(const std::string& key, const std::string& translation)
{
    // The empty key sorts before every other, so this order is right for any key.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"", "Content-Type: text/plain; charset=UTF-8\n"}, {key, translation}};
    const uint32_t count = static_cast<uint32_t>(entries.size());
    // 28 is the seven header words of 4 bytes; a table row is 8 bytes, a length and an offset. Two
    // entries put the text table at 44 and the strings at 60.
    const uint32_t keysAt = 28, textsAt = keysAt + 8 * count;
    uint32_t stringsAt = textsAt + 8 * count;
    // Takes stringsAt before the loops below move it on.
    std::vector<uint32_t> words = {0x950412de, 0, count, keysAt, textsAt, 0, stringsAt};
    std::string strings;
    std::vector<uint32_t> keyTable, textTable;
    // Lengths leave out the closing zero, offsets count it. With the 26-character key used below,
    // the rows are {0, 60} and {26, 61}, and the next string starts at 88.
    for (const auto& e : entries) {
        keyTable.insert(keyTable.end(), {static_cast<uint32_t>(e.first.size()), stringsAt});
        strings += e.first + '\0';
        stringsAt += static_cast<uint32_t>(e.first.size() + 1);
    }
    // Runs after the key loop because offsets carry on from there, in the order the strings are
    // appended. Row i here must translate row i of the key table.
    for (const auto& e : entries) {
        textTable.insert(textTable.end(), {static_cast<uint32_t>(e.second.size()), stringsAt});
        strings += e.second + '\0';
        stringsAt += static_cast<uint32_t>(e.second.size() + 1);
    }
    words.insert(words.end(), keyTable.begin(), keyTable.end());
    words.insert(words.end(), textTable.begin(), textTable.end());
    std::string out(reinterpret_cast<const char*>(words.data()), words.size() * sizeof(uint32_t));
    return out + strings;
}

class OneCatalogueLoader : public wxTranslationsLoader {
public:
    explicit OneCatalogueLoader(std::string data) : mData(std::move(data)) {}
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& lang) override
    {
        if (lang != "de")
            return nullptr;
        // The buffer borrows mData's bytes without copying, so the string has to be a member and
        // not a local.
        return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateNonOwned(mData.data(), mData.size()), domain);
    }
    // Has to name the language that LoadCatalog accepts, since wxTranslations chooses from this
    // list.
    wxArrayString GetAvailableTranslations(const wxString&) const override
    {
        wxArrayString langs;
        langs.push_back("de");
        return langs;
    }

private:
    std::string mData;
};

} // namespace

TEST(CatalogText, TheCataloguesTranslationWinsAndTheTextStandsInForAKeyItDoesNotHave)
{
    // No catalogue: the text, never the key.
    EXPECT_EQ(CatalogText("Description of TOMTREE.inc", "A tree."), "A tree.");

    // wxTranslations::Set and SetLoader take ownership, so nothing is deleted here by hand.
    auto* translations = new wxTranslations;
    wxTranslations::Set(translations);
    translations->SetLoader(new OneCatalogueLoader(OneEntryCatalogue("Description of TOMTREE.inc", "Ein Baum.")));
    translations->SetLanguage("de");
    // Loads the catalogue at this point, so loader and language must be set before it.
    ASSERT_TRUE(translations->AddCatalog("Quorvane"));
    EXPECT_EQ(CatalogText("Description of TOMTREE.inc", "A tree."), "Ein Baum.");
    EXPECT_EQ(CatalogText("AA Depth Tip", "Anti-aliasing depth"), "Anti-aliasing depth");
    // Deletes the translations and their loader, so that later tests start without a catalogue.
    wxTranslations::Set(nullptr);
}
