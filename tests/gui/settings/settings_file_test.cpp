// vexal.ini across a shutdown and a restart: its encoding, every section and
// key, the texts that must come back unchanged, and the reset and clear
// commands.
#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tests/gui/main_window_fixture.h"
#include "tests/gui/support/modal_watcher.h"

namespace vexal_gui_test {
namespace {

// Checks the settings in both directions: what the window shows for a given vexal.ini, and what
// the file holds after the window was used. The usual path is to write a file, open the window,
// change controls, close it, read the file's values and open it again. The order matters, because
// the window reads the file as it opens and stores its controls as it closes. The parameterized
// fixtures derive from this class to share its helpers and take their inputs and expected results
// from the tables beside them.
class SettingsFileTest : public MainWindowTest {
  protected:
    std::vector<std::wstring> ComboEntries(int32_t comboId) {
        std::vector<std::wstring> entries;
        HWND combo = Control(comboId);
        const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // The length is asked for first, so an entry of any length fits. One place is added
            // for the terminator the message writes and dropped again below: "abc" needs 4 places
            // and ends up with size 3.
            std::wstring text(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)) + 1,
                              L'\0');
            SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
            text.resize(text.size() - 1);
            entries.push_back(text);
        }
        return entries;
    }
    LRESULT ComboSelection(int32_t comboId) {
        return SendMessageW(Control(comboId), CB_GETCURSEL, 0, 0);
    }
    void AddComboEntry(int32_t comboId, const std::wstring& text) {
        SendMessageW(Control(comboId), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    int ColumnWidth(int column) {
        return static_cast<int>(SendMessageW(ListView(), LVM_GETCOLUMNWIDTH, column, 0));
    }
    // Reads the whole file again on each call, so the value is the one stored at that moment. An
    // absent key gives "<missing>", which keeps it apart from a key with an empty value.
    std::wstring Value(const std::wstring& section, const std::wstring& key) {
        return IniValue(SettingsText(), section, key).value_or(L"<missing>");
    }
};

// ------------------------------------------------------------ First start

TEST_F(SettingsFileTest, FirstStartWithoutAFileShowsTheDefaults) {
    // Nothing is written beforehand, so every value below is a built-in default. They cover the
    // controls, the menu marks, the column widths and the option words the window derives from the
    // controls.
    OpenMainWindow();
    RECT r = {};
    GetWindowRect(Window(), &r);
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(0, r.top);
    EXPECT_EQ(620, ClientSize().cx);
    EXPECT_TRUE(MenuChecked(IDM_SIZE_SMALL));
    EXPECT_FALSE(MenuChecked(IDM_SIZE_MEDIUM));
    for (int32_t id :
         {ControlId::kCaseCheck, ControlId::kExcludeExtCheck, ControlId::kWildcardCheck,
          ControlId::kRemoveCheck, ControlId::kAddCheck, ControlId::kNumberCheck,
          ControlId::kBtoSCheck, ControlId::kStoBCheck, ControlId::kFtoHCheck,
          ControlId::kHtoFCheck, ControlId::kAddBackRadio, ControlId::kNumberBackRadio,
          ControlId::kAddExtCheck, ControlId::kBtoSExtCheck, ControlId::kStoBExtCheck,
          ControlId::kFtoHExtCheck, ControlId::kHtoFExtCheck}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(IsChecked(id));
    }
    EXPECT_TRUE(IsChecked(ControlId::kAddFrontRadio));
    EXPECT_TRUE(IsChecked(ControlId::kNumberFrontRadio));
    EXPECT_EQ(L"3", Text(ControlId::kDigitCountEdit));
    EXPECT_EQ(L"1", Text(ControlId::kStartNumberEdit));
    for (int32_t id : {ControlId::kFindEdit, ControlId::kReplaceEdit, ControlId::kAddTextEdit,
                       ControlId::kSeparatorEdit}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(L"", Text(id));
    }
    EXPECT_TRUE(ComboEntries(ControlId::kFindHistory).empty());
    EXPECT_TRUE(ComboEntries(ControlId::kReplaceHistory).empty());
    EXPECT_EQ(150, ColumnWidth(0));
    EXPECT_EQ(400, ColumnWidth(1));
    // The option words follow the restored controls from the start.
    EXPECT_EQ(0, Gui().GetOptionFlags(OptionGroup::kReplaceWord));
    // The front radios have bits of their own in this word and are ticked by default, so it is not
    // zero although no operation is switched on.
    EXPECT_EQ(static_cast<int32_t>(OperationBit::kAddFront | OperationBit::kNumberFront),
              Gui().GetOptionFlags(OptionGroup::kOperationWord));
    EXPECT_EQ(1, Gui().GetOptionFlags(OptionGroup::kStartNumber));
    EXPECT_EQ(3, Gui().GetOptionFlags(OptionGroup::kDigitCount));
}

// The window is still open when the file is read, so the file must be created at start and not
// only at shutdown. The bytes FF FE are the mark of little-endian UTF-16.
TEST_F(SettingsFileTest, FirstStartCreatesTheFileInUtf16WithSizeAndColumns) {
    OpenMainWindow();
    const std::vector<unsigned char> bytes = vexal_test::ReadFileBytes(SettingsFile());
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(0xFF, bytes[0]);
    EXPECT_EQ(0xFE, bytes[1]);
    EXPECT_EQ(L"0", Value(L"size", L"window"));
    EXPECT_EQ(L"150", Value(L"ListView", L"Column1_width"));
    EXPECT_EQ(L"400", Value(L"ListView", L"Column2_width"));
}

// A file that knows only two columns keeps their widths, and each column it lacks falls back to
// its own default: 126 for the third and 90 for the fourth.
TEST_F(SettingsFileTest, NewNameAndStateColumnsGetDefaultWidthsWhenTheFileHasNone) {
    WriteSettingsFile(L"[ListView]\nColumn1_width=160\nColumn2_width=300\n");
    OpenMainWindow();
    EXPECT_EQ(160, ColumnWidth(0));
    EXPECT_EQ(300, ColumnWidth(1));
    EXPECT_EQ(126, ColumnWidth(2));
    EXPECT_EQ(90, ColumnWidth(3));
}

// Column indexes count from 0 and the keys from 1, so column 2 is stored as Column3_width. Column
// 0 was not touched and must still have its default of 150.
TEST_F(SettingsFileTest, NewNameAndStateColumnWidthsComeBackAfterARestart) {
    OpenMainWindow();
    SendMessageW(ListView(), LVM_SETCOLUMNWIDTH, 2, 210);
    SendMessageW(ListView(), LVM_SETCOLUMNWIDTH, 3, 70);
    CloseMainWindow();
    EXPECT_EQ(L"210", Value(L"ListView", L"Column3_width"));
    EXPECT_EQ(L"70", Value(L"ListView", L"Column4_width"));
    OpenMainWindow();
    EXPECT_EQ(210, ColumnWidth(2));
    EXPECT_EQ(70, ColumnWidth(3));
    EXPECT_EQ(150, ColumnWidth(0));
}

// The program has no use for [Other], which makes it a probe: a start or a shutdown that rebuilt
// the file from known keys alone would lose it.
TEST_F(SettingsFileTest, AnExistingFileIsNotReplacedAtStart) {
    WriteSettingsFile(L"[Other]\nkept=yes\n[EditString]\nEditFind=abc\n");
    OpenMainWindow();
    EXPECT_EQ(L"abc", Text(ControlId::kFindEdit));
    CloseMainWindow();
    EXPECT_EQ(L"yes", Value(L"Other", L"kept"));
}

// ------------------------------------------------------------ Encoding

// Writes the settings file with exactly these bytes.
void WriteRawSettingsFile(const std::string& bytes) {
    // CREATE_ALWAYS empties a file that already exists, so nothing of an earlier one stays behind
    // the new bytes.
    HANDLE file = CreateFileW(SettingsFile().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    // gtest allows its fatal assertions only in functions that return void, so this helper reports
    // nothing to its caller.
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    ASSERT_EQ(bytes.size(), written);
}

// What the profile functions read from a file of these bytes: written to a
// file of its own, so that the settings file is not read before the program.
std::wstring ProfileReading(const std::string& bytes, const wchar_t* section, const wchar_t* key) {
    // The file lives in a temporary folder of its own, which lasts until the value has been copied
    // into the returned string.
    vexal_test::TempFolder folder;
    const std::wstring path = folder.AddFile(L"oracle.ini", bytes);
    wchar_t value[MAX_PATH] = L"";
    GetPrivateProfileStringW(section, key, L"", value, MAX_PATH, path.c_str());
    // With section, key and value all null, the call makes the profile functions let go of what
    // they hold in memory for this file. It comes before the temporary folder goes out of scope.
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, path.c_str());
    return value;
}

// Writes the mark FE FF and then each unit with its high byte first: 日, U+65E5, becomes the bytes
// 65 E5.
std::string Utf16BeFile(const std::wstring& text) {
    std::string bytes = "\xFE\xFF";
    for (wchar_t c : text) {
        bytes += static_cast<char>((c >> 8) & 0xFF);
        bytes += static_cast<char>(c & 0xFF);
    }
    return bytes;
}

// The escaped bytes spell 日本語 in UTF-8, so the test data does not depend on the encoding of the
// source file.
const char kUtf8Body[] =
    "[EditString]\r\nEditFind=\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\r\n[Other]\r\nkept=yes\r\n";
// caf + e with acute in Latin-1: no valid UTF-8.
const char kAnsiBody[] = "[EditString]\r\nEditFind=caf\xE9\r\n[Other]\r\nkept=yes\r\n";

struct UnmarkedCase {
    const char* name;
    // A string with its own length, because a case may contain zero bytes.
    std::string bytes;
    // The find text the window shows; nullptr: what the profile functions
    // read from the original file (an ANSI file).
    const wchar_t* findText;
    bool keepsOther;  // [Other] kept=yes must survive
    // Prints as its name in gtest's messages.
    friend void PrintTo(const UnmarkedCase& c, std::ostream* os) { *os << c.name; }
};

class UnmarkedFileTest : public SettingsFileTest,
                         public ::testing::WithParamInterface<UnmarkedCase> {};

// A file without the UTF-16 mark is rewritten with it at start, its keys
// intact, so that a Japanese text typed afterwards is stored as it is.
TEST_P(UnmarkedFileTest, IsRewrittenAsUtf16AndKeepsEveryCharacterFromThenOn) {
    const UnmarkedCase& c = GetParam();
    // The expected text is worked out before the settings file is written. For an ANSI file it
    // depends on the machine's code page, so the profile functions themselves supply it.
    const std::wstring expectedFind =
        c.findText ? c.findText : ProfileReading(c.bytes, L"EditString", L"EditFind");
    WriteRawSettingsFile(c.bytes);
    OpenMainWindow();
    // Read while the window is open: the conversion has to happen at start, before any control is
    // stored.
    const std::vector<unsigned char> bytes = vexal_test::ReadFileBytes(SettingsFile());
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(0xFF, bytes[0]);
    EXPECT_EQ(0xFE, bytes[1]);
    EXPECT_EQ(expectedFind, Text(ControlId::kFindEdit));
    // This text has no place in many ANSI code pages. It survives the shutdown and the second
    // start only if the file really is UTF-16 by now.
    SetText(ControlId::kReplaceEdit, L"探索テスト");
    CloseMainWindow();
    EXPECT_EQ(L"探索テスト", Value(L"EditString", L"EditAfter"));
    if (c.keepsOther) {
        EXPECT_EQ(L"yes", Value(L"Other", L"kept"));
    }
    OpenMainWindow();
    EXPECT_EQ(L"探索テスト", Text(ControlId::kReplaceEdit));
    EXPECT_EQ(expectedFind, Text(ControlId::kFindEdit));
}

// A file too short or too damaged to hold the key must give an empty find text and still be
// rewritten with the mark. Those cases have nothing in [Other] to keep, hence false in the last
// field.
const UnmarkedCase kUnmarkedCases[] = {
    {"empty", "", L"", false},
    {"one_byte", "x", L"", false},
    {"one_high_byte", "\xE9", L"", false},
    {"utf8_with_mark", std::string("\xEF\xBB\xBF") + kUtf8Body, L"日本語", true},
    {"utf8_without_mark", kUtf8Body, L"日本語", true},
    {"ansi", kAnsiBody, nullptr, true},
    {"utf16_big_endian", Utf16BeFile(L"[EditString]\r\nEditFind=日本\r\n[Other]\r\nkept=yes\r\n"),
     L"日本", true},
    {"garbage", std::string("\x00\xFF\x80\xC3(\x01\n]]==[\xF8\x88", 13), L"", false},
};

INSTANTIATE_TEST_SUITE_P(Files, UnmarkedFileTest, ::testing::ValuesIn(kUnmarkedCases),
                         [](const ::testing::TestParamInfo<UnmarkedCase>& info) {
                             return std::string(info.param.name);
                         });

// The parameterized ANSI case compares with the profile functions. This one names the character
// itself: in code page 1252 the byte E9 is é, U+00E9.
TEST_F(SettingsFileTest, AnsiFileIsDecodedAsTheProfileFunctionsReadIt) {
    // Only meaningful where the ANSI code page holds the character.
    if (GetACP() != 1252) GTEST_SKIP() << "ANSI code page " << GetACP();
    WriteRawSettingsFile(kAnsiBody);
    OpenMainWindow();
    EXPECT_EQ(L"caf\u00E9", Text(ControlId::kFindEdit));
}

TEST_F(SettingsFileTest, AFileThatCannotBeReadIsLeftAlone) {
    const std::string original = kAnsiBody;
    WriteRawSettingsFile(original);
    // A share mode of 0 makes every other attempt to open the file fail, for reading as well as
    // writing, as long as this handle is open. It is held from before the start until after the
    // shutdown, and closed only so that the test can read the bytes.
    HANDLE lock = CreateFileW(SettingsFile().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, lock);
    OpenMainWindow();
    CloseMainWindow();
    CloseHandle(lock);
    const std::vector<unsigned char> bytes = vexal_test::ReadFileBytes(SettingsFile());
    // The bytes have no UTF-16 mark, so a program that could read them would convert them.
    // Equality shows that an unreadable file is neither converted nor replaced by a fresh one.
    EXPECT_EQ(original, std::string(bytes.begin(), bytes.end()));
}

TEST_F(SettingsFileTest, AVersion101FileLoadsIntactAndComesBackWithEveryKey) {
    WriteSettingsFile(kVersion101File);
    OpenMainWindow();
    RECT r = {};
    GetWindowRect(Window(), &r);
    EXPECT_EQ(40, r.left);
    EXPECT_EQ(30, r.top);
    EXPECT_TRUE(MenuChecked(IDM_SIZE_MEDIUM));
    EXPECT_TRUE(IsChecked(ControlId::kWildcardCheck));
    EXPECT_TRUE(IsChecked(ControlId::kNumberCheck));
    EXPECT_TRUE(IsChecked(ControlId::kNumberBackRadio));
    EXPECT_EQ(L"旅行_", Text(ControlId::kReplaceEdit));
    EXPECT_EQ(L" 前後 ", Text(ControlId::kAddTextEdit));
    EXPECT_EQ((std::vector<std::wstring>{L"DSC", L"写真", L" sp "}),
              ComboEntries(ControlId::kFindHistory));
    EXPECT_EQ(1, ComboSelection(ControlId::kFindHistory));
    EXPECT_EQ(160, ColumnWidth(0));
    EXPECT_EQ(300, ColumnWidth(1));
    // It knows no regex page: the page starts from its defaults.
    EXPECT_EQ(L"", Text(ControlId::kRegexPatternEdit));
    EXPECT_EQ(L"", Text(ControlId::kRegexReplacementEdit));
    EXPECT_FALSE(IsChecked(ControlId::kRegexCaseCheck));
    EXPECT_FALSE(IsChecked(ControlId::kRegexExcludeExtCheck));
    EXPECT_TRUE(IsChecked(ControlId::kRegexReplaceAllCheck));
    EXPECT_FALSE(IsChecked(ControlId::kRegexRemoveCheck));
    EXPECT_TRUE(ComboEntries(ControlId::kRegexPatternHistory).empty());
    EXPECT_TRUE(ComboEntries(ControlId::kRegexReplacementHistory).empty());
    CloseMainWindow();
    const std::wstring original = kVersion101File;
    const std::wstring saved = SettingsText();
    std::wstring section;
    // Walks the text line by line and looks up each key in the saved file under the section seen
    // last. Every line, the last included, must end with a newline: without one, find returns
    // npos, and end + 1 wraps round to 0. No line may be empty, because front() is called on it.
    for (size_t start = 0; start < original.size();) {
        const size_t end = original.find(L'\n', start);
        const std::wstring line = original.substr(start, end - start);
        start = end + 1;
        if (line.front() == L'[') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        // Splits at the first equals sign, so a value may contain more of them. The value is
        // compared as it stands in the file, including any quotes around it.
        const size_t equals = line.find(L'=');
        const std::wstring key = line.substr(0, equals);
        SCOPED_TRACE(vexal_test::Utf8(section + L"/" + key));
        EXPECT_EQ(line.substr(equals + 1), IniValue(saved, section, key).value_or(L"<missing>"));
    }
}

// ------------------------------------------------------------ Options

struct OptionKeyCase {
    const wchar_t* key;
    int32_t controlId;
    // Most boxes start cleared, so a record names this only when its box starts ticked. The round
    // trip test reads the state from the window instead; the reset test relies on this field.
    bool tickedByDefault = false;
};

// The position in this table decides in which passes of the round trip test a box is ticked. A new
// option belongs here, and the reset test then covers it as well.
const OptionKeyCase kOptionKeys[] = {
    {L"Option1_BSU", ControlId::kCaseCheck},
    {L"Option2_Ext", ControlId::kExcludeExtCheck},
    {L"Option3_WildCard", ControlId::kWildcardCheck},
    {L"Option4_DelList", ControlId::kRemoveCheck},
    {L"CheckAdd", ControlId::kAddCheck},
    {L"CheckNumber", ControlId::kNumberCheck},
    {L"CheckBtoS", ControlId::kBtoSCheck},
    {L"CheckStoB", ControlId::kStoBCheck},
    {L"CheckFtoH", ControlId::kFtoHCheck},
    {L"CheckHtoF", ControlId::kHtoFCheck},
    {L"BtoS_Ext", ControlId::kBtoSExtCheck},
    {L"StoB_Ext", ControlId::kStoBExtCheck},
    {L"FtoH_Ext", ControlId::kFtoHExtCheck},
    {L"HtoF_Ext", ControlId::kHtoFExtCheck},
    {L"Add_Ext", ControlId::kAddExtCheck},
    {L"Regex1_Case", ControlId::kRegexCaseCheck},
    {L"Regex2_Ext", ControlId::kRegexExcludeExtCheck},
    {L"Regex3_All", ControlId::kRegexReplaceAllCheck, true},
    {L"Regex4_DelList", ControlId::kRegexRemoveCheck},
};

// Each key gets a code of its own (its position plus one, in binary); pass b
// ticks the boxes whose code has bit b. A key that stored another box, or a
// box restored from another key, then differs in at least one pass.
TEST_F(SettingsFileTest, EachOptionKeyStoresItsCheckBox) {
    constexpr int kPasses = 5;  // enough bits for every key's code
    // The codes run from 1 to the number of keys. With five passes there are 32 patterns, so the
    // table may grow to 31 keys before another pass is needed; its 19 keys fit.
    static_assert(std::size(kOptionKeys) < (1u << kPasses), "one code per key");
    for (int pass = 0; pass < kPasses; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        // The first key has code 1 and is ticked in pass 0 alone. The fifth has code 5, binary
        // 101, and is ticked in passes 0 and 2. Counting from one leaves no key with code 0, which
        // would never be ticked.
        auto ticked = [pass](size_t key) { return (((key + 1) >> pass) & 1) != 0; };
        // Each pass begins with the defaults, so no box can owe its state to the pass before.
        DeleteFileW(SettingsFile().c_str());
        OpenMainWindow();
        SwitchPage(1);
        // A box ticked by default (every match) is clicked to clear it.
        for (size_t k = 0; k < std::size(kOptionKeys); ++k) {
            if (ticked(k) != IsChecked(kOptionKeys[k].controlId)) Click(kOptionKeys[k].controlId);
        }
        CloseMainWindow();
        const std::wstring file = SettingsText();
        for (size_t k = 0; k < std::size(kOptionKeys); ++k) {
            SCOPED_TRACE(vexal_test::Utf8(kOptionKeys[k].key));
            EXPECT_EQ(ticked(k) ? L"1" : L"0",
                      IniValue(file, L"OptionInfo", kOptionKeys[k].key).value_or(L"<missing>"));
        }
        // The first half of the pass proved what is written; opening the window again proves that
        // each box is restored from its own key.
        OpenMainWindow();
        for (size_t k = 0; k < std::size(kOptionKeys); ++k) {
            SCOPED_TRACE(vexal_test::Utf8(kOptionKeys[k].key));
            EXPECT_EQ(ticked(k), IsChecked(kOptionKeys[k].controlId));
        }
        // Closing stores the settings once more, so it has to come before the next pass deletes
        // the file.
        CloseMainWindow();
    }
}

// The file has no key for a back radio: a front key of 0 stands for it. After the restart both
// radios of each pair are checked, and the front bits must be gone from the option word.
TEST_F(SettingsFileTest, BackRadiosAreStoredAsFrontZero) {
    OpenMainWindow();
    SwitchPage(1);
    Click(ControlId::kAddBackRadio);
    Click(ControlId::kNumberBackRadio);
    CloseMainWindow();
    EXPECT_EQ(L"0", Value(L"OptionInfo", L"AddFront"));
    EXPECT_EQ(L"0", Value(L"OptionInfo", L"NumFront"));
    OpenMainWindow();
    EXPECT_TRUE(IsChecked(ControlId::kAddBackRadio));
    EXPECT_FALSE(IsChecked(ControlId::kAddFrontRadio));
    EXPECT_TRUE(IsChecked(ControlId::kNumberBackRadio));
    EXPECT_FALSE(IsChecked(ControlId::kNumberFrontRadio));
    EXPECT_EQ(0, Gui().GetOptionFlags(OptionGroup::kOperationWord) &
                     static_cast<int32_t>(OperationBit::kAddFront | OperationBit::kNumberFront));
}

// Values are read as numbers, so 2, -1 and 7 all count as ticked. The x in AddFront has no digits
// and reads as 0, which selects the back radio.
TEST_F(SettingsFileTest, AnyNonZeroNumberTicksAndTextWithoutDigitsUnticks) {
    WriteSettingsFile(L"[OptionInfo]\nOption1_BSU=2\nOption2_Ext=-1\nAddFront=x\nNumFront=7\n");
    OpenMainWindow();
    EXPECT_TRUE(IsChecked(ControlId::kCaseCheck));
    EXPECT_TRUE(IsChecked(ControlId::kExcludeExtCheck));
    EXPECT_TRUE(IsChecked(ControlId::kAddBackRadio));
    EXPECT_TRUE(IsChecked(ControlId::kNumberFrontRadio));
}

// ------------------------------------------------------------ Texts

struct TextCase {
    const char* name;
    std::wstring text;
    // The profile functions cut blanks around a value and take off one pair of quotes when they
    // read it. A text that would lose something that way is stored inside an extra pair, which is
    // then the one removed.
    bool quoted;  // written wrapped in double quotes
    // Prints as its name in gtest's messages.
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

class TextRoundTripTest : public SettingsFileTest,
                          public ::testing::WithParamInterface<TextCase> {};

// The edits for free text on all three pages; the two number edits are tested apart. The clear
// test fills every edit in this list and the reset test expects each of them to be empty.
const int32_t kTextEdits[] = {ControlId::kFindEdit,         ControlId::kReplaceEdit,
                              ControlId::kAddTextEdit,      ControlId::kSeparatorEdit,
                              ControlId::kRegexPatternEdit, ControlId::kRegexReplacementEdit};
// The round trip test gives all the edits the same text, so it does not rely on these keys
// standing in the order of the edits above.
const wchar_t* const kTextKeys[] = {L"EditFind", L"EditAfter",     L"EditAdd",
                                    L"EditNum",  L"EditRegexFind", L"EditRegexAfter"};

TEST_P(TextRoundTripTest, EditTextsAndHistoryEntriesComeBackUnchanged) {
    const TextCase& c = GetParam();
    OpenMainWindow();
    for (int32_t id : kTextEdits) SetText(id, c.text);
    // Each Save button copies the text of its edit into its history, so the same text also goes
    // through the history sections of the file.
    Click(ControlId::kFindHistorySave);
    Click(ControlId::kReplaceHistorySave);
    Click(ControlId::kRegexPatternHistorySave);
    Click(ControlId::kRegexReplacementHistorySave);
    CloseMainWindow();

    const std::wstring file = SettingsText();
    // For a text of one blank the file must hold the blank between two quotes; a plain abc is
    // stored bare.
    const std::wstring stored = c.quoted ? L"\"" + c.text + L"\"" : c.text;
    for (const wchar_t* key : kTextKeys) {
        SCOPED_TRACE(vexal_test::Utf8(key));
        EXPECT_EQ(stored, IniValue(file, L"EditString", key).value_or(L"<missing>"));
    }
    for (const wchar_t* section : {L"ComboFindString", L"ComboRegexFind", L"ComboRegexAfter"}) {
        SCOPED_TRACE(vexal_test::Utf8(section));
        EXPECT_EQ(stored, IniValue(file, section, L"0").value_or(L"<missing>"));
    }

    OpenMainWindow();
    for (int32_t id : kTextEdits) {
        SCOPED_TRACE(id);
        EXPECT_EQ(c.text, Text(id));
    }
    EXPECT_EQ(std::vector<std::wstring>{c.text}, ComboEntries(ControlId::kFindHistory));
    EXPECT_EQ(std::vector<std::wstring>{c.text}, ComboEntries(ControlId::kReplaceHistory));
    EXPECT_EQ(std::vector<std::wstring>{c.text}, ComboEntries(ControlId::kRegexPatternHistory));
    EXPECT_EQ(std::vector<std::wstring>{c.text}, ComboEntries(ControlId::kRegexReplacementHistory));
}

// A quote inside a text needs no wrapping, as in a"b, but one at its start does, even without a
// partner at the end. The longest case has 1 + 257 + 1 = 259 characters, and the two quotes around
// it take the stored value to 261.
const TextCase kTextCases[] = {
    {"plain", L"abc", false},
    {"inner_blank", L"a b", false},
    {"leading_blanks", L"  lead", true},
    {"trailing_blanks", L"trail  ", true},
    {"only_a_blank", L" ", true},
    {"double_quoted", L"\"quoted\"", true},
    {"single_quoted", L"'single'", true},
    {"one_quote", L"\"", true},
    {"inner_quote", L"a\"b", false},
    {"leading_quote_only", L"\"abc", true},
    {"japanese", L"日本語の名前", false},
    {"half_width_kana", L"ｶﾀｶﾅ", false},
    {"full_width_blank_and_symbols", L"全角　記号※", false},
    {"longest_with_blank", L" " + std::wstring(257, L'x') + L"y", true},
};

INSTANTIATE_TEST_SUITE_P(Texts, TextRoundTripTest, ::testing::ValuesIn(kTextCases),
                         [](const ::testing::TestParamInfo<TextCase>& info) {
                             return std::string(info.param.name);
                         });

// Checks the numbers twice after the restart: as the text of the edits and as the values the
// program works with.
TEST_F(SettingsFileTest, NumberEditsComeBackUnchanged) {
    OpenMainWindow();
    SetText(ControlId::kStartNumberEdit, L"12");
    SetText(ControlId::kDigitCountEdit, L"5");
    CloseMainWindow();
    EXPECT_EQ(L"12", Value(L"EditString", L"EditStartNum"));
    EXPECT_EQ(L"5", Value(L"EditString", L"EditDigitNum"));
    OpenMainWindow();
    EXPECT_EQ(L"12", Text(ControlId::kStartNumberEdit));
    EXPECT_EQ(L"5", Text(ControlId::kDigitCountEdit));
    EXPECT_EQ(12, Gui().GetOptionFlags(OptionGroup::kStartNumber));
    EXPECT_EQ(5, Gui().GetOptionFlags(OptionGroup::kDigitCount));
}

// A file written by hand or by an earlier version, without the quotes,
// reads as the profile functions always read it.
TEST_F(SettingsFileTest, AFileWithoutQuotesReadsAsBefore) {
    // Blanks around an unquoted value are cut, and a pair of double or single quotes is taken off.
    // A stored value therefore means its text without the quotes, whoever wrote it.
    WriteSettingsFile(
        L"[EditString]\nEditFind=  spaced  \nEditAfter=\"quoted\"\nEditAdd='single'\n"
        L"EditNum=plain\n");
    OpenMainWindow();
    EXPECT_EQ(L"spaced", Text(ControlId::kFindEdit));
    EXPECT_EQ(L"quoted", Text(ControlId::kReplaceEdit));
    EXPECT_EQ(L"single", Text(ControlId::kAddTextEdit));
    EXPECT_EQ(L"plain", Text(ControlId::kSeparatorEdit));
}

// ------------------------------------------------------------ Size mode

struct SizeTextCase {
    const char* name;
    const wchar_t* stored;
    // Only the exact text 0 selects the small size. The stored value is not judged as a number:
    // 01, an empty value and a word all select the medium size.
    bool medium;
    // Prints as its name in gtest's messages.
    friend void PrintTo(const SizeTextCase& c, std::ostream* os) { *os << c.name; }
};

class SizeModeTest : public SettingsFileTest, public ::testing::WithParamInterface<SizeTextCase> {};

// The shutdown writes the size in use and not the text that was read, so "2", "01", "small" and an
// empty value all end up as 1.
TEST_P(SizeModeTest, StoredTextSelectsTheSizeAndShutdownWritesItsNumber) {
    const SizeTextCase& c = GetParam();
    WriteSettingsFile(std::wstring(L"[size]\nwindow=") + c.stored + L"\n");
    OpenMainWindow();
    EXPECT_EQ(c.medium ? 740 : 620, ClientSize().cx);
    EXPECT_EQ(c.medium ? 438 : 360, ClientSize().cy);
    EXPECT_EQ(c.medium, MenuChecked(IDM_SIZE_MEDIUM));
    EXPECT_EQ(!c.medium, MenuChecked(IDM_SIZE_SMALL));
    CloseMainWindow();
    EXPECT_EQ(c.medium ? L"1" : L"0", Value(L"size", L"window"));
}

const SizeTextCase kSizeTexts[] = {
    {"zero", L"0", false},     {"one", L"1", true},  {"two", L"2", true},
    {"zero_one", L"01", true}, {"empty", L"", true}, {"word", L"small", true},
};

INSTANTIATE_TEST_SUITE_P(StoredTexts, SizeModeTest, ::testing::ValuesIn(kSizeTexts),
                         [](const ::testing::TestParamInfo<SizeTextCase>& info) {
                             return std::string(info.param.name);
                         });

// The size is chosen from the menu here, so the stored value comes from the running window and not
// from a prepared file.
TEST_F(SettingsFileTest, ChosenSizeSurvivesARestart) {
    OpenMainWindow();
    Menu(IDM_SIZE_MEDIUM);
    RestartMainWindow();
    EXPECT_EQ(740, ClientSize().cx);
    EXPECT_TRUE(MenuChecked(IDM_SIZE_MEDIUM));
    EXPECT_FALSE(MenuChecked(IDM_SIZE_SMALL));
}

// ------------------------------------------------------------ Position

struct PositionCase {
    const char* name;
    int x, y;                // where the window is dragged
    const wchar_t* storedX;  // what the file holds afterwards
    const wchar_t* storedY;
    // Prints as its name in gtest's messages.
    friend void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }
};

class PositionTest : public SettingsFileTest, public ::testing::WithParamInterface<PositionCase> {};

// The file starts with 123 and 45, and each coordinate is judged by itself at shutdown. Dragged to
// -50, 40, the window stores the new y of 40 but leaves x at 123.
TEST_P(PositionTest, AnEdgeOffTheScreenKeepsItsOldValue) {
    const PositionCase& c = GetParam();
    WriteSettingsFile(L"[position]\nx=123\ny=45\n");
    OpenMainWindow();
    RECT r = {};
    GetWindowRect(Window(), &r);
    EXPECT_EQ(123, r.left);
    EXPECT_EQ(45, r.top);
    // SWP_NOSIZE makes the call ignore the two zeros given as the size, so the window only moves.
    SetWindowPos(Window(), nullptr, c.x, c.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CloseMainWindow();
    EXPECT_EQ(c.storedX, Value(L"position", L"x"));
    EXPECT_EQ(c.storedY, Value(L"position", L"y"));
}

// Zero still counts as on the screen: at the origin both old values are replaced.
const PositionCase kPositions[] = {
    {"on_screen", 30, 40, L"30", L"40"},     {"left_of_screen", -50, 40, L"123", L"40"},
    {"above_screen", 30, -20, L"30", L"45"}, {"both_off", -5, -5, L"123", L"45"},
    {"at_origin", 0, 0, L"0", L"0"},
};

INSTANTIATE_TEST_SUITE_P(Drags, PositionTest, ::testing::ValuesIn(kPositions),
                         [](const ::testing::TestParamInfo<PositionCase>& info) {
                             return std::string(info.param.name);
                         });

// A stored position where the title bar would be on no screen opens the
// window at the top left of the work area instead; one that can be seen
// stays as stored. The position shown is what the next shutdown stores.
struct StoredPositionCase {
    const char* name;
    const wchar_t* x;
    const wchar_t* y;
    // Tells which rule the case expects: true keeps the stored position, false moves the window to
    // the corner of the work area.
    bool visible;
    // Prints as its name in gtest's messages.
    friend void PrintTo(const StoredPositionCase& c, std::ostream* os) { *os << c.name; }
};

class StoredPositionTest : public SettingsFileTest,
                           public ::testing::WithParamInterface<StoredPositionCase> {};

TEST_P(StoredPositionTest, OpensWhereItsTitleBarCanBeReached) {
    const StoredPositionCase& c = GetParam();
    WriteSettingsFile(std::wstring(L"[position]\nx=") + c.x + L"\ny=" + c.y + L"\n");
    OpenMainWindow();
    RECT work = {};
    // The corner comes from the system and is not assumed to be 0, 0, since a taskbar at the left
    // or top edge shifts the work area.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const POINT expected = c.visible ? POINT{_wtoi(c.x), _wtoi(c.y)} : POINT{work.left, work.top};
    RECT r = {};
    GetWindowRect(Window(), &r);
    EXPECT_EQ(expected.x, r.left);
    EXPECT_EQ(expected.y, r.top);
    CloseMainWindow();
    // A position that was replaced at start must also be replaced in the file. The case with x =
    // -100 still finds -100 there, since a shutdown does not store a negative edge and leaves the
    // old value, which is the same number.
    EXPECT_EQ(std::to_wstring(expected.x), Value(L"position", L"x"));
    EXPECT_EQ(std::to_wstring(expected.y), Value(L"position", L"y"));
}

// A window may stick out at the left, as at x = -100, because part of its title bar can still be
// seen. Ten pixels above the top edge is already too far. The cases at 5000 and 3000 take for
// granted that the desktop does not reach that far.
const StoredPositionCase kStoredPositions[] = {
    {"on_screen", L"123", L"45", true},
    {"origin", L"0", L"0", true},
    {"partly_left_of_screen", L"-100", L"40", true},
    {"right_of_screen", L"5000", L"40", false},
    {"far_away", L"100000", L"100000", false},
    {"far_left_and_above", L"-5000", L"-5000", false},
    {"title_bar_above_screen", L"40", L"-10", false},
    {"below_screen", L"40", L"3000", false},
};

INSTANTIATE_TEST_SUITE_P(Positions, StoredPositionTest, ::testing::ValuesIn(kStoredPositions),
                         [](const ::testing::TestParamInfo<StoredPositionCase>& info) {
                             return std::string(info.param.name);
                         });

// ------------------------------------------------------------ Histories

TEST_F(SettingsFileTest, HistoriesComeBackWithTheirSelection) {
    // In the file iCount is the number of entries and sCount the index of the selected one.
    // Entries are keyed from 0, so three entries with the last selected give 3 and 2, and "two"
    // stands under key 1.
    OpenMainWindow();
    for (const wchar_t* text : {L"one", L"two", L"three"})
        AddComboEntry(ControlId::kFindHistory, text);
    SendMessageW(Control(ControlId::kFindHistory), CB_SETCURSEL, 2, 0);
    AddComboEntry(ControlId::kReplaceHistory, L"only");
    SendMessageW(Control(ControlId::kReplaceHistory), CB_SETCURSEL, 0, 0);
    CloseMainWindow();
    EXPECT_EQ(L"3", Value(L"ComboFindString", L"iCount"));
    EXPECT_EQ(L"2", Value(L"ComboFindString", L"sCount"));
    EXPECT_EQ(L"two", Value(L"ComboFindString", L"1"));
    EXPECT_EQ(L"1", Value(L"ComboAfterString", L"iCount"));
    OpenMainWindow();
    EXPECT_EQ((std::vector<std::wstring>{L"one", L"two", L"three"}),
              ComboEntries(ControlId::kFindHistory));
    EXPECT_EQ(2, ComboSelection(ControlId::kFindHistory));
    EXPECT_EQ(std::vector<std::wstring>{L"only"}, ComboEntries(ControlId::kReplaceHistory));
    EXPECT_EQ(0, ComboSelection(ControlId::kReplaceHistory));
}

// Key 1 is absent between 0 and 2. Its place is filled with the text "1", so the entries after the
// gap keep their index and sCount still points at the right one.
TEST_F(SettingsFileTest, AMissingEntryReadsAsItsOwnKey) {
    WriteSettingsFile(L"[ComboFindString]\niCount=3\nsCount=0\n0=first\n2=third\n");
    OpenMainWindow();
    EXPECT_EQ((std::vector<std::wstring>{L"first", L"1", L"third"}),
              ComboEntries(ControlId::kFindHistory));
}

// Taken at its word, the count would add two billion entries, each absent one named after its key.
// The list must stop after the stored 0, 1 and 2, and the next shutdown puts the true count of 3
// into the file.
TEST_F(SettingsFileTest, ADamagedCountReadsOnlyTheStoredEntries) {
    WriteSettingsFile(L"[ComboFindString]\niCount=2000000000\nsCount=1\n0=a\n1=b\n2=c\n");
    OpenMainWindow();
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"c"}), ComboEntries(ControlId::kFindHistory));
    EXPECT_EQ(1, ComboSelection(ControlId::kFindHistory));
    CloseMainWindow();
    EXPECT_EQ(L"3", Value(L"ComboFindString", L"iCount"));
    EXPECT_FALSE(IniValue(SettingsText(), L"ComboFindString", L"3").has_value())
        << "no entry beyond the stored ones is written";
}

// Of the 1005 stored entries the first thousand are kept, e0 to e999, and the last five are
// dropped. The shutdown then stores the lowered count.
TEST_F(SettingsFileTest, AHistoryKeepsAtMostAThousandEntries) {
    constexpr int kStored = 1005;
    std::wstring file = L"[ComboAfterString]\niCount=" + std::to_wstring(kStored) + L"\nsCount=0\n";
    for (int i = 0; i < kStored; ++i)
        file += std::to_wstring(i) + L"=e" + std::to_wstring(i) + L"\n";
    WriteSettingsFile(file);
    OpenMainWindow();
    const std::vector<std::wstring> entries = ComboEntries(ControlId::kReplaceHistory);
    ASSERT_EQ(1000u, entries.size());
    EXPECT_EQ(L"e0", entries.front());
    EXPECT_EQ(L"e999", entries.back());
    CloseMainWindow();
    EXPECT_EQ(L"1000", Value(L"ComboAfterString", L"iCount"));
}

// The count of 50 is too high, so the stored keys decide where the list ends. A key with leading
// zeros, a negative one, one past the last allowed index of 999 and a word must not count, which
// leaves the entries 0 and 1.
TEST_F(SettingsFileTest, KeysThatAreNoEntryIndexDoNotLengthenAHistory) {
    WriteSettingsFile(
        L"[ComboFindString]\niCount=50\nsCount=0\n0=a\n1=b\n007=x\n-3=y\n1000=z\nnote=w\n");
    OpenMainWindow();
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b"}), ComboEntries(ControlId::kFindHistory));
}

// CB_ERR is -1, so the combo box's own answer for "nothing selected" is what the file holds, and
// it comes back as the same state. The entry must return although it is not selected.
TEST_F(SettingsFileTest, AHistoryWithoutSelectionIsStoredAsMinusOne) {
    OpenMainWindow();
    AddComboEntry(ControlId::kFindHistory, L"a");
    SendMessageW(Control(ControlId::kFindHistory), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    CloseMainWindow();
    EXPECT_EQ(L"-1", Value(L"ComboFindString", L"sCount"));
    OpenMainWindow();
    EXPECT_EQ(CB_ERR, ComboSelection(ControlId::kFindHistory));
    EXPECT_EQ(std::vector<std::wstring>{L"a"}, ComboEntries(ControlId::kFindHistory));
}

// Two entries allow the indexes 0 and 1, so 5 selects nothing. The bad selection must not cost the
// entries themselves.
TEST_F(SettingsFileTest, ASelectionOutsideTheListSelectsNothing) {
    WriteSettingsFile(L"[ComboAfterString]\niCount=2\nsCount=5\n0=a\n1=b\n");
    OpenMainWindow();
    EXPECT_EQ(CB_ERR, ComboSelection(ControlId::kReplaceHistory));
    EXPECT_EQ(2u, ComboEntries(ControlId::kReplaceHistory).size());
}

// The only entry is selected, so a single press of Del empties the list. The whole section then
// leaves the file, so no old entry can return at the next start.
TEST_F(SettingsFileTest, AnEmptiedHistoryLosesItsSection) {
    WriteSettingsFile(L"[ComboFindString]\niCount=1\nsCount=0\n0=gone\n");
    OpenMainWindow();
    Click(ControlId::kFindHistoryDel);
    EXPECT_TRUE(ComboEntries(ControlId::kFindHistory).empty());
    CloseMainWindow();
    EXPECT_FALSE(HasSection(SettingsText(), L"ComboFindString"));
}

// The old keys 3 and 4 are still in the file after the shutdown, so the reader has to respect
// iCount. If it went by the keys it finds, d and e would come back.
TEST_F(SettingsFileTest, AShrunkHistoryKeepsItsOldKeysButReadsOnlyItsCount) {
    WriteSettingsFile(L"[ComboFindString]\niCount=5\nsCount=4\n0=a\n1=b\n2=c\n3=d\n4=e\n");
    OpenMainWindow();
    Click(ControlId::kFindHistoryDel);  // e: d becomes selected
    Click(ControlId::kFindHistoryDel);  // d
    CloseMainWindow();
    EXPECT_EQ(L"3", Value(L"ComboFindString", L"iCount"));
    EXPECT_EQ(L"d", Value(L"ComboFindString", L"3"));
    EXPECT_EQ(L"e", Value(L"ComboFindString", L"4"));
    OpenMainWindow();
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"c"}), ComboEntries(ControlId::kFindHistory));
}

// The word in iCount reads as 0, so the list stays empty although an entry is stored under key 0.
// The width also reads as 0 and is then raised to the smallest one allowed.
TEST_F(SettingsFileTest, TextWithoutDigitsInANumberKeyCountsAsZero) {
    WriteSettingsFile(L"[ComboFindString]\niCount=many\n0=a\n[ListView]\nColumn1_width=wide\n");
    OpenMainWindow();
    EXPECT_TRUE(ComboEntries(ControlId::kFindHistory).empty());
    EXPECT_EQ(20, ColumnWidth(0)) << "0 is below the narrowest width";
    EXPECT_EQ(L"wide", Value(L"ListView", L"Column1_width")) << "written back unchanged";
}

// ------------------------------------------------------------ Columns

TEST_F(SettingsFileTest, ColumnWidthsComeBack) {
    // The first two columns get widths unlike their defaults of 150 and 400, so the values seen
    // after the restart can only come from the file.
    OpenMainWindow();
    SendMessageW(ListView(), LVM_SETCOLUMNWIDTH, 0, 210);
    SendMessageW(ListView(), LVM_SETCOLUMNWIDTH, 1, 333);
    CloseMainWindow();
    EXPECT_EQ(L"210", Value(L"ListView", L"Column1_width"));
    EXPECT_EQ(L"333", Value(L"ListView", L"Column2_width"));
    OpenMainWindow();
    EXPECT_EQ(210, ColumnWidth(0));
    EXPECT_EQ(333, ColumnWidth(1));
}

struct StoredWidthCase {
    const char* name;
    const wchar_t* stored;
    // The width after the stored one has been limited to the range from 20 to 2000.
    int shown;
    // Prints as its name in gtest's messages.
    friend void PrintTo(const StoredWidthCase& c, std::ostream* os) { *os << c.name; }
};

class StoredWidthTest : public SettingsFileTest,
                        public ::testing::WithParamInterface<StoredWidthCase> {};

// The limited width also replaces the stored one at shutdown: a file with -100 opens with a column
// of 20 and holds 20 afterwards.
TEST_P(StoredWidthTest, AStoredWidthIsKeptWithinTheVisibleRange) {
    const StoredWidthCase& c = GetParam();
    WriteSettingsFile(std::wstring(L"[ListView]\nColumn1_width=") + c.stored + L"\nColumn2_width=" +
                      c.stored + L"\n");
    OpenMainWindow();
    EXPECT_EQ(c.shown, ColumnWidth(0));
    EXPECT_EQ(c.shown, ColumnWidth(1));
    CloseMainWindow();
    EXPECT_EQ(std::to_wstring(c.shown), Value(L"ListView", L"Column1_width"));
}

// Both ends of the range belong to it: 20 and 2000 pass unchanged, while 5 is raised and 99999
// lowered.
const StoredWidthCase kStoredWidths[] = {
    {"negative", L"-100", 20},    {"zero", L"0", 20},     {"narrow", L"5", 20},
    {"narrowest", L"20", 20},     {"usual", L"300", 300}, {"widest", L"2000", 2000},
    {"too_wide", L"99999", 2000},
};

INSTANTIATE_TEST_SUITE_P(Widths, StoredWidthTest, ::testing::ValuesIn(kStoredWidths),
                         [](const ::testing::TestParamInfo<StoredWidthCase>& info) {
                             return std::string(info.param.name);
                         });

// ------------------------------------------------------------ Settings path

TEST_F(SettingsFileTest, SettingsPathNeedsRoomForItsTerminator) {
    OpenMainWindow();
    const std::wstring path = SettingsFile();
    // The buffer really has room for the terminator in both calls, and only the size passed
    // differs. The # marks would show a path that was partly written before the call refused.
    std::vector<vchar> buffer(path.size() + 1, L'#');
    EXPECT_FALSE(Gui().GetSettingsPath(buffer.data(), static_cast<int32_t>(path.size())));
    EXPECT_EQ(std::vector<vchar>(path.size() + 1, L'#'), buffer) << "nothing written";
    // The size counts the terminator, so a path of n characters needs n + 1 and is refused at
    // exactly n.
    EXPECT_TRUE(Gui().GetSettingsPath(buffer.data(), static_cast<int32_t>(path.size() + 1)));
    EXPECT_EQ(path, std::wstring(buffer.data()));
}

// ------------------------------------------------------------ Reset and clear

TEST_F(SettingsFileTest, ResetSetsEveryControlToItsDefaultAndKeepsTheRest) {
    // Gives the controls values other than their defaults, and also changes what a reset must
    // leave alone: the size, the rows, a history and a column width.
    OpenMainWindow();
    Menu(IDM_SIZE_MEDIUM);
    AddRows({{L"a.txt", L"C:\\x\\"}});
    AddComboEntry(ControlId::kFindHistory, L"kept");
    SendMessageW(ListView(), LVM_SETCOLUMNWIDTH, 0, 99);
    SetText(ControlId::kFindEdit, L"f");
    SetText(ControlId::kReplaceEdit, L"r");
    SetText(ControlId::kAddTextEdit, L"a");
    SetText(ControlId::kSeparatorEdit, L"s");
    SetText(ControlId::kDigitCountEdit, L"7");
    SetText(ControlId::kStartNumberEdit, L"8");
    SwitchPage(1);
    // Each box is clicked once, which clears Regex3_All, the one box that starts ticked. The reset
    // has to tick that one again and clear the others.
    for (const OptionKeyCase& option : kOptionKeys) Click(option.controlId);
    Click(ControlId::kAddBackRadio);
    Click(ControlId::kNumberBackRadio);
    SwitchPage(0);
    // Taken after all the changes and just before the command, so the comparison at the end shows
    // that the reset itself does not write to the file.
    const std::vector<unsigned char> before = vexal_test::ReadFileBytes(SettingsFile());

    // The command is given by its key, Ctrl+I, with the find edit as the target, so it must work
    // while an input has the keyboard.
    ASSERT_TRUE(PressKeys('I', vexal_test::kCtrl, Control(ControlId::kFindEdit)));

    for (const OptionKeyCase& option : kOptionKeys) {
        SCOPED_TRACE(vexal_test::Utf8(option.key));
        EXPECT_EQ(option.tickedByDefault, IsChecked(option.controlId));
    }
    EXPECT_TRUE(IsChecked(ControlId::kAddFrontRadio));
    EXPECT_FALSE(IsChecked(ControlId::kAddBackRadio));
    EXPECT_TRUE(IsChecked(ControlId::kNumberFrontRadio));
    EXPECT_FALSE(IsChecked(ControlId::kNumberBackRadio));
    for (int32_t id : kTextEdits) {
        SCOPED_TRACE(id);
        EXPECT_EQ(L"", Text(id));
    }
    EXPECT_EQ(L"3", Text(ControlId::kDigitCountEdit));
    EXPECT_EQ(L"1", Text(ControlId::kStartNumberEdit));
    // Untouched: histories, list, size, column widths, and the file itself.
    EXPECT_EQ(std::vector<std::wstring>{L"kept"}, ComboEntries(ControlId::kFindHistory));
    EXPECT_EQ(1u, Rows().size());
    EXPECT_EQ(740, ClientSize().cx);
    EXPECT_EQ(99, ColumnWidth(0));
    EXPECT_EQ(before, vexal_test::ReadFileBytes(SettingsFile()));
}

struct ClearCase {
    const char* name;
    int page;
    // Together with kept, this lists all six edits of kTextEdits, so a clear that reaches too far
    // is noticed as well as one that does too little.
    std::vector<int32_t> emptied;
    std::vector<int32_t> kept;
    // Prints as its name in gtest's messages.
    friend void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }
};

class ClearInputTest : public SettingsFileTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearInputTest, CtrlEEmptiesTheTextsOfTheShownPage) {
    const ClearCase& c = GetParam();
    OpenMainWindow();
    for (int32_t id : kTextEdits) SetText(id, L"text");
    SetText(ControlId::kDigitCountEdit, L"4");
    SetText(ControlId::kStartNumberEdit, L"9");
    // Gives the find history one entry, to show that clearing the inputs leaves the histories
    // alone.
    Click(ControlId::kFindHistorySave);
    SwitchPage(c.page);
    // The key goes to the find edit in every case, even when page 1 or 2 is shown. The page on
    // show, and not the control that gets the key, decides which texts are emptied.
    ASSERT_TRUE(PressKeys('E', vexal_test::kCtrl, Control(ControlId::kFindEdit)));
    for (int32_t id : c.emptied) {
        SCOPED_TRACE(id);
        EXPECT_EQ(L"", Text(id));
    }
    for (int32_t id : c.kept) {
        SCOPED_TRACE(id);
        EXPECT_EQ(L"text", Text(id));
    }
    // The digit count and the start number are no free texts and keep their values on every page,
    // also when the operations page is the one cleared.
    EXPECT_EQ(L"4", Text(ControlId::kDigitCountEdit));
    EXPECT_EQ(L"9", Text(ControlId::kStartNumberEdit));
    EXPECT_EQ(std::vector<std::wstring>{L"text"}, ComboEntries(ControlId::kFindHistory));
}

// Each page empties its own two edits and keeps the other four. A text edit added to kTextEdits
// needs a place in every record here.
const ClearCase kClearCases[] = {
    {"replace_page",
     0,
     {ControlId::kFindEdit, ControlId::kReplaceEdit},
     {ControlId::kAddTextEdit, ControlId::kSeparatorEdit, ControlId::kRegexPatternEdit,
      ControlId::kRegexReplacementEdit}},
    {"operations_page",
     1,
     {ControlId::kAddTextEdit, ControlId::kSeparatorEdit},
     {ControlId::kFindEdit, ControlId::kReplaceEdit, ControlId::kRegexPatternEdit,
      ControlId::kRegexReplacementEdit}},
    {"regex_page",
     2,
     {ControlId::kRegexPatternEdit, ControlId::kRegexReplacementEdit},
     {ControlId::kFindEdit, ControlId::kReplaceEdit, ControlId::kAddTextEdit,
      ControlId::kSeparatorEdit}},
};

INSTANTIATE_TEST_SUITE_P(Pages, ClearInputTest, ::testing::ValuesIn(kClearCases),
                         [](const ::testing::TestParamInfo<ClearCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vexal_gui_test
