// The prediction of a pass's failing rows: one case per reason, the replay of
// earlier rows (names freed and taken), case-insensitive comparison, and a
// check against a pass carried out on an in-memory disk.
#include "core/rename_conflicts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/case_fold.h"
#include "tests/core/test_text.h"

// Reasons print as their words.
std::ostream& operator<<(std::ostream& out, RenameConflict conflict) {
    const std::string word = RenameConflictWord(conflict);
    // kNone has an empty word, which would leave a gap in a printed list of reasons, so it shows
    // as "none". kMadeInPart and kTooLong share the word "too-long", so a mismatch between those
    // two prints the same word on both sides.
    return out << (word.empty() ? "none" : word);
}

namespace {

using vexal_test::FromUtf8;

// A disk of full paths, which tells names apart exactly (a Linux folder);
// refuses new names that hold a '/'. The folder kShortNames is on a file
// system that takes names of kLongestName units at most; the others set no
// limit. Every question is counted so that a test can see the work per row.
class CFakeDisk : public CRenameProbe {
  public:
    static constexpr const char* kShortNames = "/n/";
    static constexpr std::size_t kLongestName = 16;

    explicit CFakeDisk(std::set<vstring> paths) : paths_(std::move(paths)) {}
    // The two parts are joined as they are, so a directory has to end with its slash: "/d/" and
    // "a" ask for "/d/a".
    bool Exists(std::basic_string_view<vchar> directory,
                std::basic_string_view<vchar> name) override {
        ++questions_;
        return paths_.count(vstring(directory) + vstring(name)) != 0;
    }
    // The paths equal to directory + name but for case.
    uint32_t CountAlike(std::basic_string_view<vchar> directory,
                        std::basic_string_view<vchar> name) override {
        // Counts as one question however many paths match, though the answer walks the whole disk.
        // With "/d/a" and "/d/A" held, asking for "/d/" and "a" gives 2.
        ++questions_;
        return static_cast<uint32_t>(Alike(vstring(directory) + vstring(name)).size());
    }
    // Empty and dot names pass here, so the table rows that expect kInvalid for "" and ".." show
    // that the prediction refuses those without the probe's help.
    bool RefusesName(std::basic_string_view<vchar> newName) override {
        return newName.find(VX_T('/')) != std::basic_string_view<vchar>::npos;
    }
    // Measures the name alone, without its folder: in "/n/" 16 units fit and 17 do not. The limit
    // on the whole path is a separate test in Acceptable.
    bool NameTooLong(std::basic_string_view<vchar> directory,
                     std::basic_string_view<vchar> newName) override {
        return directory == FromUtf8(kShortNames) && newName.size() > kLongestName;
    }
    // Carries out one rename as a never-overwriting rename would: false
    // when it fails.
    bool Rename(const vstring& directory, const vstring& oldName, const vstring& newName) {
        if (!Acceptable(directory, newName)) return false;
        if (paths_.count(directory + oldName) == 0) return false;
        // Has to come before the insert, which would find the file's own path in the set and
        // report the name as taken.
        if (oldName == newName) return true;
        // insert leaves the set alone when the path is already held, so a taken name fails with
        // nothing changed.
        if (!paths_.insert(directory + newName).second) return false;
        paths_.erase(directory + oldName);
        return true;
    }
    // The same rename as Windows makes it in a case-sensitive folder (a
    // Linux folder under Wine): the old name reaches its own file, or else
    // one equal but for case; any file but that one whose name is equal but
    // for case takes the new name.
    bool RenameFoldingCase(const vstring& directory, const vstring& oldName,
                           const vstring& newName) {
        if (!Acceptable(directory, newName)) return false;
        const std::vector<vstring> sources = Alike(directory + oldName);
        if (sources.empty()) return false;
        // The same name moves nothing.
        if (oldName == newName) return true;
        // An exact match wins over its look-alikes: with "a" and "A" held, a row for "a" moves
        // "a". With "A" alone held, the same row moves "A".
        const vstring source =
            paths_.count(directory + oldName) != 0 ? directory + oldName : sources.front();
        // The file being moved may itself hold the new name in another case, so "a" to "A" passes
        // when "a" stands alone. With "A" there as a second file, taken is "A" while source is
        // "a", and the rename fails.
        for (const vstring& taken : Alike(directory + newName)) {
            if (taken != source) return false;
        }
        // The erase goes first because source can be the very path that is inserted. When the disk
        // holds "A" alone and a row renames "a" to "A", source and target are both "A", and
        // erasing last would lose the file.
        paths_.erase(source);
        paths_.insert(directory + newName);
        return true;
    }
    int Questions() const { return questions_; }

  private:
    // The rules on a new name that both renames share. They depend on the name and its folder, not
    // on which files are there, and they count no question.
    bool Acceptable(const vstring& directory, const vstring& newName) {
        if (RefusesName(newName) || newName.empty()) return false;
        if (NameTooLong(directory, newName)) return false;
        // Strictly less: a path of 259 units passes and one of 260 fails, as in the two table rows
        // about that limit.
        return directory.size() + newName.size() < static_cast<std::size_t>(kMaxPath);
    }
    // Returns copies, in the order of the set, so a caller can erase from paths_ and still use the
    // result.
    std::vector<vstring> Alike(const vstring& path) const {
        std::vector<vstring> alike;
        for (const vstring& held : paths_) {
            if (EqualIgnoringCase(held, path)) alike.push_back(held);
        }
        return alike;
    }

    std::set<vstring> paths_;
    // Raised by Exists and CountAlike; the checks of a name's form and length are not counted.
    int questions_ = 0;
};

struct Row {
    std::string directory;
    std::string oldName;
    std::string newName;
};

// A row in the program's own text type. It owns the strings that the plan is built from, so the
// tests keep the vector in a local variable until the prediction is done.
struct Texts {
    vstring directory, oldName, newName;
};

std::vector<Texts> Convert(const std::vector<Row>& rows) {
    std::vector<Texts> texts;
    for (const Row& row : rows) {
        texts.push_back({FromUtf8(row.directory), FromUtf8(row.oldName), FromUtf8(row.newName)});
    }
    return texts;
}

// Leaves out the fourth field, the mark for a name made in part, which PlanMarkingPartlyMade fills
// in.
std::vector<PlannedRow> PlanOf(const std::vector<Texts>& texts) {
    std::vector<PlannedRow> plan;
    for (const Texts& t : texts) plan.push_back({t.directory, t.oldName, t.newName});
    return plan;
}

// Rows whose new name is made in part carry a '+' in front of it.
std::vector<PlannedRow> PlanMarkingPartlyMade(const std::vector<Texts>& texts) {
    std::vector<PlannedRow> plan;
    for (const Texts& t : texts) {
        // "+b" gives the name "b" with the mark set, and "b" gives "b" without it. An empty new
        // name has no first character to look at and passes through unmarked.
        const bool inPart = !t.newName.empty() && t.newName[0] == VX_T('+');
        // Taken as a view so that substr(1) points into t.newName, which lives on in texts. On the
        // string itself it would make a temporary that is gone at the end of the statement.
        const std::basic_string_view<vchar> newName(t.newName);
        plan.push_back({t.directory, t.oldName, inPart ? newName.substr(1) : newName, inPart});
    }
    return plan;
}

std::set<vstring> Paths(const std::vector<std::string>& paths) {
    std::set<vstring> converted;
    for (const std::string& path : paths) converted.insert(FromUtf8(path));
    return converted;
}

using Reasons = std::vector<RenameConflict>;
// Short forms for the tables. kDuplicate is a path that an earlier row of the plan took; kExists
// is one held by a file that was on the disk from the start and has not left.
constexpr RenameConflict kOk = RenameConflict::kNone;
constexpr RenameConflict kDuplicate = RenameConflict::kDuplicate;
constexpr RenameConflict kExists = RenameConflict::kExists;
constexpr RenameConflict kInvalid = RenameConflict::kInvalid;
constexpr RenameConflict kTooLong = RenameConflict::kTooLong;
constexpr RenameConflict kMissing = RenameConflict::kMissing;
constexpr RenameConflict kMadeInPart = RenameConflict::kMadeInPart;

// A starting disk, a plan, and one expected reason per row, in plan order. The title also becomes
// the test's name, so it has to stay unique once its punctuation has turned into underscores.
struct ConflictCase {
    const char* title;
    std::vector<std::string> disk;
    std::vector<Row> plan;
    bool ignoreCase;
    Reasons expected;
};

// gtest finds this through the argument's type; without it a failing case would be printed as raw
// bytes.
void PrintTo(const ConflictCase& c, std::ostream* os) { *os << c.title; }

// "/d/" + "x" + 252 + ".txt" make 260 units; one less makes 259.
const std::string kLong(252, 'n');

// A row sees what the earlier ones did. With a and b on the disk, the plan "b to c, a to b"
// succeeds twice, as b has left by the second row. The plan "a to b, b to c" gives kExists first,
// as b is still there, and then succeeds. Without regard to case a name can have several files:
// with a, A and y, moving a away still leaves A, so y to a fails until A has moved too.
const ConflictCase kConflictCases[] = {
    {"a free name", {"/d/a"}, {{"/d/", "a", "b"}}, false, {kOk}},
    {"duplicate: an earlier row takes the path",
     {"/d/a", "/d/b"},
     {{"/d/", "a", "x"}, {"/d/", "b", "x"}},
     false,
     {kOk, kDuplicate}},
    {"exists: a file of that name is there",
     {"/d/a", "/d/x"},
     {{"/d/", "a", "x"}},
     false,
     {kExists}},
    {"invalid: the front end refuses the name", {"/d/a"}, {{"/d/", "a", "x/y"}}, false, {kInvalid}},
    {"invalid: an empty name", {"/d/a"}, {{"/d/", "a", ""}}, false, {kInvalid}},
    {"invalid: a dot name", {"/d/a"}, {{"/d/", "a", ".."}}, false, {kInvalid}},
    {"too-long: the path reaches 260",
     {"/d/a"},
     {{"/d/", "a", "x" + kLong + ".txt"}},
     false,
     {kTooLong}},
    {"just below 260 is not too long", {"/d/a"}, {{"/d/", "a", kLong + ".txt"}}, false, {kOk}},
    {"missing: the row's file is not there", {}, {{"/d/", "a", "b"}}, false, {kMissing}},
    {"the same name succeeds when the file is there", {"/d/a"}, {{"/d/", "a", "a"}}, false, {kOk}},
    {"a name freed by an earlier row is free",
     {"/d/a", "/d/b"},
     {{"/d/", "b", "c"}, {"/d/", "a", "b"}},
     false,
     {kOk, kOk}},
    {"a name freed only by a later row is taken",
     {"/d/a", "/d/b"},
     {{"/d/", "a", "b"}, {"/d/", "b", "c"}},
     false,
     {kExists, kOk}},
    {"a failed row frees nothing and takes nothing",
     {"/d/a", "/d/b", "/d/c"},
     {{"/d/", "a", "c"}, {"/d/", "b", "c"}, {"/d/", "a", "c"}},
     false,
     {kExists, kExists, kExists}},
    {"a row whose file an earlier row moved away is missing",
     {"/d/a"},
     {{"/d/", "a", "b"}, {"/d/", "a", "c"}},
     false,
     {kOk, kMissing}},
    {"a file an earlier row put there can be renamed",
     {"/d/a"},
     {{"/d/", "a", "b"}, {"/d/", "b", "c"}},
     false,
     {kOk, kOk}},
    {"a duplicate whose first row failed is no duplicate",
     {"/d/b"},
     {{"/d/", "a", "x"}, {"/d/", "b", "x"}},
     false,
     {kMissing, kOk}},
    {"the same name in two folders",
     {"/d/a", "/e/a"},
     {{"/d/", "a", "x"}, {"/e/", "a", "x"}},
     false,
     {kOk, kOk}},
    {"exact comparison tells case apart",
     {"/d/a", "/d/b"},
     {{"/d/", "a", "X"}, {"/d/", "b", "x"}},
     false,
     {kOk, kOk}},
    {"case-insensitive comparison does not",
     {"/d/a", "/d/b"},
     {{"/d/", "a", "X"}, {"/d/", "b", "x"}},
     true,
     {kOk, kDuplicate}},
    {"case-insensitive: a case-only rename is the file itself",
     {"/d/a"},
     {{"/d/", "a", "A"}},
     true,
     {kOk}},
    {"case-insensitive: folders differing in case are one",
     {"/d/a", "/D/b"},
     {{"/d/", "a", "x"}, {"/D/", "b", "X"}},
     true,
     {kOk, kDuplicate}},
    {"the first reason wins: invalid before missing", {}, {{"/d/", "a", ""}}, false, {kInvalid}},
    {"exact comparison: a case-only rename onto another file is taken",
     {"/d/a", "/d/A"},
     {{"/d/", "a", "A"}},
     false,
     {kExists}},
    {"too-long: longer than the folder's file system takes",
     {"/n/a", "/d/a"},
     {{"/n/", "a", std::string(CFakeDisk::kLongestName + 1, 'x')},
      {"/d/", "a", std::string(CFakeDisk::kLongestName + 1, 'x')}},
     false,
     {kTooLong, kOk}},
    {"the file system's longest name fits",
     {"/n/a"},
     {{"/n/", "a", std::string(CFakeDisk::kLongestName, 'x')}},
     false,
     {kOk}},
    {"a name too long for the file system frees nothing",
     {"/n/a", "/n/b"},
     {{"/n/", "a", std::string(CFakeDisk::kLongestName + 1, 'x')}, {"/n/", "b", "a"}},
     false,
     {kTooLong, kExists}},
    {"case-insensitive in a case-sensitive folder: each file is a row of its own",
     {"/d/readme.txt", "/d/ReadMe.txt", "/d/README.TXT"},
     {{"/d/", "readme.txt", "notes.txt"},
      {"/d/", "ReadMe.txt", "notes.txt"},
      {"/d/", "README.TXT", "notes.TXT"}},
     true,
     {kOk, kDuplicate, kDuplicate}},
    {"case-insensitive: a name stays taken while a file of it is left",
     {"/d/a", "/d/A", "/d/y"},
     {{"/d/", "a", "x"}, {"/d/", "y", "a"}},
     true,
     {kOk, kExists}},
    {"case-insensitive: a name is free once every file of it has left",
     {"/d/a", "/d/A", "/d/y"},
     {{"/d/", "a", "x"}, {"/d/", "A", "z"}, {"/d/", "y", "a"}},
     true,
     {kOk, kOk, kOk}},
    {"case-insensitive: a case-only rename onto another file is taken",
     {"/d/a", "/d/A"},
     {{"/d/", "a", "A"}},
     true,
     {kExists}},
};

// Operations rows whose new name lacks a step that was too long ('+' in
// front of the new name): the file moves all the same, and the row fails.
const ConflictCase kPartlyMadeCases[] = {
    {"a name made in part moves the file and fails",
     {"/d/a"},
     {{"/d/", "a", "+b"}, {"/d/", "c", "b"}},
     false,
     {kMadeInPart, kMissing}},
    {"a name made in part whose rename fails is too long and moves nothing",
     {"/d/a", "/d/b", "/d/c"},
     {{"/d/", "a", "+b"}, {"/d/", "c", "a"}},
     false,
     {kTooLong, kExists}},
    {"a name made in part that is the old name keeps the file and fails",
     {"/d/a"},
     {{"/d/", "a", "+a"}},
     false,
     {kMadeInPart}},
    {"a name made in part whose file is missing is too long",
     {},
     {{"/d/", "a", "+b"}},
     false,
     {kTooLong}},
};

class ConflictTest : public ::testing::TestWithParam<ConflictCase> {};

TEST_P(ConflictTest, PredictsEachRow) {
    const ConflictCase& c = GetParam();
    CFakeDisk disk(Paths(c.disk));
    const std::vector<Texts> texts = Convert(c.plan);
    // The whole vector is compared, so a missing or extra answer fails as well as a wrong one.
    EXPECT_EQ(c.expected, PredictRenameConflicts(PlanOf(texts), disk, {c.ignoreCase}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ConflictTest, ::testing::ValuesIn(kConflictCases),
                         [](const ::testing::TestParamInfo<ConflictCase>& info) {
                             // gtest takes only letters, digits and underscores in a parameter's
                             // name and wants no name twice. Other characters become '_', so "a
                             // free name" runs as "a_free_name".
                             std::string name;
                             for (const char* p = info.param.title; *p != 0; ++p) {
                                 // isalnum is undefined for negative values other than EOF, and a
                                 // plain char can be negative, hence the cast.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

class PartlyMadeTest : public ::testing::TestWithParam<ConflictCase> {};

// The reason tells whether the file moved. With a alone on the disk, a marked row from a to b goes
// through, gives kMadeInPart and leaves b behind. Were b taken, the row would give kTooLong and a
// would stay, so a later row onto a gives kExists.
TEST_P(PartlyMadeTest, FailsAndReplaysTheRename) {
    const ConflictCase& c = GetParam();
    CFakeDisk disk(Paths(c.disk));
    const std::vector<Texts> texts = Convert(c.plan);
    EXPECT_EQ(c.expected, PredictRenameConflicts(PlanMarkingPartlyMade(texts), disk, {false}));
}

INSTANTIATE_TEST_SUITE_P(Cases, PartlyMadeTest, ::testing::ValuesIn(kPartlyMadeCases),
                         [](const ::testing::TestParamInfo<ConflictCase>& info) {
                             std::string name;
                             for (const char* p = info.param.title; *p != 0; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

// kTooLong and kMadeInPart have one word between them, so code that has to know whether the file
// moved must look at the value and not at the word.
TEST(ConflictWordTest, NamesEachReason) {
    const std::vector<std::pair<RenameConflict, std::string>> words = {{kOk, ""},
                                                                       {kDuplicate, "duplicate"},
                                                                       {kExists, "exists"},
                                                                       {kInvalid, "invalid"},
                                                                       {kTooLong, "too-long"},
                                                                       {kMissing, "missing"},
                                                                       {kMadeInPart, "too-long"}};
    for (const auto& [conflict, word] : words) EXPECT_EQ(word, RenameConflictWord(conflict));
}

// Random passes over a small folder: the prediction must say of each row
// exactly whether carrying the pass out renames it.
TEST(ConflictTest, AgreesWithThePassCarriedOut) {
    // A fixed seed, used with plain remainders instead of the library's distributions, whose
    // results differ between implementations. The round named in a failure message is thus the
    // same on another run or platform.
    std::mt19937 random(20240610);
    const std::vector<std::string> names = {"a", "b", "c", "d", "e", "f"};
    for (int round = 0; round < 500; ++round) {
        std::vector<std::string> disk;
        for (const std::string& name : names) {
            // About half of the six names are there, which gives a mix of missing files, taken
            // names and free ones.
            if (random() % 2 == 0) disk.push_back("/d/" + name);
        }
        std::vector<Texts> texts;
        // One to eight rows over six names, so a row often meets a name that an earlier row freed
        // or took.
        const int rows = 1 + static_cast<int>(random() % 8);
        for (int k = 0; k < rows; ++k) {
            // Elements in braces are evaluated from left to right, so the old name is drawn before
            // the new one whatever the compiler.
            texts.push_back({FromUtf8("/d/"), FromUtf8(names[random() % names.size()]),
                             FromUtf8(names[random() % names.size()])});
        }
        CFakeDisk predicted(Paths(disk));
        const Reasons reasons = PredictRenameConflicts(PlanOf(texts), predicted, {false});
        // A second disk with the same start, since the renames change it from row to row while the
        // prediction has to work from the state before the pass.
        CFakeDisk carried(Paths(disk));
        for (std::size_t k = 0; k < texts.size(); ++k) {
            const bool renamed =
                carried.Rename(texts[k].directory, texts[k].oldName, texts[k].newName);
            // Compares success alone, as Rename gives no reason; the tables check which reason it
            // is. The test stops at the first disagreement, because from there on the two passes
            // stand on different disks.
            ASSERT_EQ(renamed, reasons[k] == kOk) << "round " << round << ", row " << k;
        }
    }
}

// The same without regard to case, over a folder that tells case apart (a
// Linux folder under Wine), so that names equal but for case stand side by
// side; a name too long for the folder now and then.
TEST(ConflictTest, AgreesWithThePassCarriedOutFoldingCase) {
    std::mt19937 random(20240611);
    // Two pairs that differ in case alone, one name without a partner, and last a name of 17
    // units, one more than the folder takes.
    const std::vector<std::string> names = {
        "a", "A", "b", "B", "c", std::string(CFakeDisk::kLongestName + 1, 'l')};
    for (int round = 0; round < 1000; ++round) {
        std::vector<std::string> disk;
        // Leaves out the last name, which the folder could not hold.
        for (std::size_t i = 0; i + 1 < names.size(); ++i) {
            if (random() % 2 == 0) disk.push_back(std::string(CFakeDisk::kShortNames) + names[i]);
        }
        std::vector<Texts> texts;
        const int rows = 1 + static_cast<int>(random() % 8);
        for (int k = 0; k < rows; ++k) {
            // The old name comes from the first five and the new one from all six, so about one
            // row in six is refused for its length.
            texts.push_back({FromUtf8(CFakeDisk::kShortNames),
                             FromUtf8(names[random() % (names.size() - 1)]),
                             FromUtf8(names[random() % names.size()])});
        }
        CFakeDisk predicted(Paths(disk));
        // The disk still holds "a" and "A" as two files, so the prediction has to follow how many
        // files stand behind a name, not just whether it is taken.
        const Reasons reasons = PredictRenameConflicts(PlanOf(texts), predicted, {true});
        CFakeDisk carried(Paths(disk));
        for (std::size_t k = 0; k < texts.size(); ++k) {
            const bool renamed =
                carried.RenameFoldingCase(texts[k].directory, texts[k].oldName, texts[k].newName);
            ASSERT_EQ(renamed, reasons[k] == kOk) << "round " << round << ", row " << k;
        }
    }
}

// A row needs one question about its old name and one about its new name. 10000 rows may therefore
// cost 20000 questions, a bound that asking again about earlier rows would soon break.
TEST(ConflictTest, AsksTheDiskAtMostTwicePerRow) {
    std::vector<std::string> disk;
    std::vector<Texts> texts;
    constexpr int kRows = 10000;
    for (int k = 0; k < kRows; ++k) {
        disk.push_back("/d/f" + std::to_string(k));
        texts.push_back({FromUtf8("/d/"), FromUtf8("f" + std::to_string(k)),
                         FromUtf8("g" + std::to_string(k))});
    }
    CFakeDisk probe(Paths(disk));
    const Reasons reasons = PredictRenameConflicts(PlanOf(texts), probe, {false});
    // The f files are all there and the g names are free and distinct, so no row ends early with a
    // reason that would save a question.
    EXPECT_EQ(Reasons(kRows, kOk), reasons);
    EXPECT_LE(probe.Questions(), 2 * kRows);
}

// A disk that gives the search up at its first question, as a window does
// when the inputs change while the search runs.
class CAbandoningDisk : public CFakeDisk {
  public:
    // The flag has to outlive the probe, which keeps a reference. The test hands the same flag to
    // the prediction by pointer, and so the probe can stop the search from within.
    CAbandoningDisk(std::set<vstring> paths, std::atomic<bool>& abandon)
        : CFakeDisk(std::move(paths)), abandon_(abandon) {}
    bool Exists(std::basic_string_view<vchar> directory,
                std::basic_string_view<vchar> name) override {
        // Raised before the question is answered. CountAlike is inherited as it is and does not
        // raise the flag.
        abandon_ = true;
        return CFakeDisk::Exists(directory, name);
    }

  private:
    std::atomic<bool>& abandon_;
};

// The flag goes up inside the search's own call to the probe, so the test needs no second thread
// and no timing.
TEST(ConflictTest, AGivenUpSearchStopsEarlyAndAnswersNothing) {
    std::vector<std::string> disk;
    std::vector<Texts> texts;
    constexpr int kRows = 100000;
    for (int k = 0; k < kRows; ++k) {
        disk.push_back("/d/f" + std::to_string(k));
        texts.push_back({FromUtf8("/d/"), FromUtf8("f" + std::to_string(k)),
                         FromUtf8("g" + std::to_string(k))});
    }
    std::atomic<bool> abandon{false};
    CAbandoningDisk probe(Paths(disk), abandon);
    // The answer is empty rather than the rows done so far, so for a plan with rows its size tells
    // a given-up search from a finished one.
    EXPECT_EQ(Reasons{}, PredictRenameConflicts(PlanOf(texts), probe, {false}, &abandon));
    // Stopped within a few thousand rows, not at the end of the plan.
    EXPECT_LT(probe.Questions(), kRows / 10);
}

}  // namespace
