// Loads the staged text modules the way the application does (dlopen by absolute path, entries
// bound by name) and checks what they answer.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "textmodule/TextModuleApi.h"

namespace zeth {
namespace {

// The complete id set both modules answer, as ranges of ids.
const std::vector<std::pair<int32_t, int32_t>> kIdRanges = {
    {1, 31},
    {101, 108},
    {1001, 1053},
    {2001, 2036},
    {2038, 2064},
    {2067, 2069},
    {2071, 2071},
    {2074, 2092},
    {3001, 3024},
    {4001, 4024},
    {5001, 5082},
    {6001, 6017},
    {7001, 7048},
    {8001, 8027},
    {8044, 8045},
    {8050, 8057},
    {9001, 9002},
    {10001, 10001},
    {11001, 11002},
    {12001, 12031},
    {13001, 13016},
    {13039, 13039},
    {14001, 14006},
    {15001, 15010},
    {15012, 15012},
    {16001, 16061},
    {17001, 17012},
    {18001, 18009},
    {19001, 19034},
    {20001, 20013},
    {21001, 21033},
    {22001, 22009},
    {23001, 23063},
    {26001, 26008},
    {1000100, 1000116},
    {11043001, 11043020},
    {11043022, 11043034},
    {11043037, 11043040},
    {11043042, 11043047},
    {11043049, 11043051},
    {11043053, 11043100},
    {11044000, 11044036},
    {11044040, 11044066},
    {11044068, 11044092},
};

// Ids in the set whose text is empty in both languages.
const std::set<int32_t> kEmptyIds = {102, 8051};

// Expands each inclusive range, so a pair such as {2071, 2071} adds exactly one id.
std::set<int32_t> ListedIds() {
    std::set<int32_t> ids;
    for (const auto& [first, last] : kIdRanges)
        for (int32_t id = first; id <= last; ++id) ids.insert(id);
    return ids;
}

// Every id the scan looks at: the listed ids and a margin of unknown ids around each block.
std::set<int32_t> ScannedIds() {
    // The extremes, a dense sweep up to 27000 covering every gap between the lower blocks, and
    // three ids beyond each end of every range, which also reaches the blocks above 27000.
    std::set<int32_t> ids = {0, -1, INT32_MIN, INT32_MAX};
    for (int32_t id = -5; id <= 27000; ++id) ids.insert(id);
    for (const auto& [first, last] : kIdRanges)
        for (int32_t id = first - 3; id <= last + 3; ++id) ids.insert(id);
    return ids;
}

// Owns one dlopen handle and the three bound entries; copying is deleted because the destructor
// closes the handle, and a copy would close it a second time.
class TextModule {
  public:
    explicit TextModule(const char* fileName) {
        const std::string path = std::string(ZETH_STAGE_DIR) + "/share/Zeth shared/Dll/" + fileName;
        // RTLD_NOW resolves every symbol at load, so a module with an unresolved reference fails
        // here; RTLD_LOCAL keeps its symbols out of later lookups made for other libraries.
        handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        // On a failed load every entry pointer stays null, so Loaded() is false and SetUp reports
        // dlerror().
        if (handle_ == nullptr) return;
        abiVersion_ =
            reinterpret_cast<ZethTextModuleAbiVersionFn>(dlsym(handle_, "ZethTextModuleAbiVersion"));
        getWRes_ = reinterpret_cast<ZethGetWResFn>(dlsym(handle_, "GetWRes"));
        getWLizenztext_ = reinterpret_cast<ZethGetWLizenztextFn>(dlsym(handle_, "GetWLizenztext"));
    }
    ~TextModule() {
        if (handle_ != nullptr) dlclose(handle_);
    }
    TextModule(const TextModule&) = delete;
    TextModule& operator=(const TextModule&) = delete;

    // The call wrappers below use the pointers without checks, so they rely on SetUp having
    // asserted Loaded() first.
    bool Loaded() const { return abiVersion_ && getWRes_ && getWLizenztext_; }
    void* Handle() const { return handle_; }
    int32_t AbiVersion() const { return abiVersion_(); }
    int32_t GetWRes(int32_t id, char* buffer, int32_t capacity, int32_t* length) const {
        return getWRes_(id, buffer, capacity, length);
    }
    int32_t GetWLizenztext(char* buffer, int32_t capacity, int32_t* length) const {
        return getWLizenztext_(buffer, capacity, length);
    }

    // The text of `id`, asked for the way a caller does: length first, then the copy.
    std::string Text(int32_t id) const {
        // The length-only query must answer ZETH_TEXT_BUFFER_TOO_SMALL even for an empty text,
        // since a capacity of 0 is never larger than a length of 0.
        int32_t length = -1;
        EXPECT_EQ(getWRes_(id, nullptr, 0, &length), ZETH_TEXT_BUFFER_TOO_SMALL);
        // Filling with 0xAA means the NUL check below passes only if the module wrote the
        // terminator; for Zeth the buffer is 5 bytes and text[4] must be NUL.
        std::string text(static_cast<std::size_t>(length) + 1, '\xAA');
        EXPECT_EQ(getWRes_(id, text.data(), length + 1, &length), ZETH_TEXT_OK);
        EXPECT_EQ(text[static_cast<std::size_t>(length)], '\0');
        text.resize(static_cast<std::size_t>(length));
        return text;
    }

  private:
    void* handle_ = nullptr;
    ZethTextModuleAbiVersionFn abiVersion_ = nullptr;
    ZethGetWResFn getWRes_ = nullptr;
    ZethGetWLizenztextFn getWLizenztext_ = nullptr;
};

class TextModules : public ::testing::Test {
  protected:
    TextModule english_{"ZethRes_ENG.so"};
    TextModule german_{"ZethRes_DEU.so"};
    // Both members load during construction; an ASSERT failure here ends the test before any entry
    // is called through a null pointer.
    void SetUp() override {
        ASSERT_TRUE(english_.Loaded()) << dlerror();
        ASSERT_TRUE(german_.Loaded()) << dlerror();
    }
};

TEST_F(TextModules, ExportOnlyTheEntriesOfTheInterface) {
    EXPECT_EQ(english_.AbiVersion(), ZETH_TEXTMODULE_ABI_VERSION);
    EXPECT_EQ(german_.AbiVersion(), ZETH_TEXTMODULE_ABI_VERSION);
    // The table symbols must not resolve through dlsym, so only the interface entries are visible
    // to a caller.
    EXPECT_EQ(dlsym(german_.Handle(), "_ZN4zeth10textmodule12kTextEntriesE"), nullptr);
    EXPECT_EQ(dlsym(german_.Handle(), "_ZN4zeth10textmodule11kLizenztextE"), nullptr);
}

TEST_F(TextModules, AnswerExactlyTheListedIds) {
    const std::set<int32_t> listed = ListedIds();
    // Pins the size of the range list, so an edited range shows up here as well as in the scan.
    ASSERT_EQ(listed.size(), 922u);
    for (const int32_t id : ScannedIds()) {
        // An id counts as answered only when it is listed and is not one of the two empty ids;
        // both modules must agree with that, id by id.
        const bool answered = listed.count(id) == 1 && kEmptyIds.count(id) == 0;
        EXPECT_EQ(!english_.Text(id).empty(), answered) << "English id " << id;
        EXPECT_EQ(!german_.Text(id).empty(), answered) << "German id " << id;
    }
}

TEST(TextTable, HoldsExactlyTheListedIds) {
    // Reads the table the generator uses and takes the number before the first tab on each
    // non-empty, non-comment line, so the range list, the table and the built modules are checked
    // against one another.
    std::ifstream table(std::string(ZETH_TEST_SOURCE_DIR) + "/../texts.tsv");
    ASSERT_TRUE(table.is_open());
    std::set<int32_t> ids;
    std::string line;
    while (std::getline(table, line))
        if (!line.empty() && line[0] != '#') ids.insert(std::stoi(line.substr(0, line.find('\t'))));
    EXPECT_EQ(ids, ListedIds());
}

TEST_F(TextModules, EnglishTextsAsQuoted) {
    // The English texts keep CR LF where the table writes them, as the interface contract says,
    // and id 11 comes back with the product word in front.
    const std::vector<std::pair<int32_t, std::string>> quoted = {
        {1, "German"},
        {2, "English"},
        {3, "Zeth"},
        {6, "Contact"},
        {11, "Zeth Design Software"},
        {12, "Concrete"},
        {13, "Common brick according to DIN EN 771-1 Mz NF"},
        {14, "Lime-sand solid brick DIN EN 771-2 KS NF"},
        {15, "Lime-sand solid brick DIN EN 771-2 KS 2DS"},
        {16, "Vertically perforated brick DIN EN 771-1 HLz 2DS"},
        {17, "Perforated lime-sand brick DIN EN 771-2 KSL 8DF"},
        {19, "12 N/mm²"},
        {21, "C12/15"},
        {29, "C50/60"},
        {101, "vz"},
        {103, "Fassadendübel"},
        {104, "DARV Facade plug"},
        {106, "Countersunk head screw"},
        {108, "Hex head screw"},
        {1001, "Common properties"},
        {1037, "Utilization ratio du to pryout"},
        {2001, "Name"},
        {2059,
         "1.25 if the tests to the lower expectation values have been carried out more than 2 years ago\r\n"
         "1.0 if the tests have been carried out less than 2 years ago"},
        {2064, "according to %s, Annex"},
        {4021, "Use facade anchor \"%s\" yes/no"},
        {5001, "Properties"},
        {5024, "Installation height"},
        {5073, "The horizontal profile is suitable for the selected structure."},
        {8001, "Undercut anchor"},
        {12008,
         "Selection of language for the design software\r\nYou can change the language during the editing of "
         "projects."},
        {13005, "The file is no longer existent!"},
        {16016, "Project"},
        {16025, "The used wall bracket \"%s\" cannot be used in connection with support profile \"%s\"."},
        {16039, "The characteristic load bearing capacity of the cladding \"σRk\" cannot be 0 kN."},
        {17005, "shear force per anchor"},
        {17012,
         "Unless the cross tension stiffness of the reveal panel will be varified it may be simplified "
         "proceeded "
         "from c_q=1.2 MN/m, if\r\n\r\n- angle width: a ≤ 80mm\r\n- angle thickness\r\n  of stainless steel: "
         "t ≤ "
         "6mm\r\n  of aluminium: t ≤ 8,5m"},
        {19011, "Do you really wish to to delete the horizontal mounting profile „%s“?"},
        {23001, "Material"},
        {23041,
         "According to DIN 1055-4 the resulting wind pressure on a penetrable facade cladding may be "
         "calculated "
         "using a coefficient\r\nc_p,net = ±%.1f\r\n, if\r\n\r\n - along the vertical building edges a "
         "durable "
         "vertical air barrier is situated\r\n - the permeability of the cladding is (area of gaps / area of "
         "cladding) ≥%.2f%%\r\n - the area of the gaps is distributed equally over the total area of the "
         "cladding\r\n - the clear thickness of the air layer in the rear ventilation gap is smaller than %d "
         "mm."},
        {26001, "Approval"},
        {1000100, "Warning"},
        {1000104, "&Yes"},
        {1000116, "&Yes to all"},
        {11043001, "100 %"},
        {11043011, "Enter page numbers and/or page ranges separated by commas.  For example, 1,3,5-12."},
        {11043072, "Grand Total"},
        {11044000, "is greater than"},
        {11044092, "Send"},
    };
    for (const auto& [id, text] : quoted) EXPECT_EQ(english_.Text(id), text) << "id " << id;
}

TEST_F(TextModules, GermanTexts) {
    EXPECT_EQ(german_.Text(1), "Deutsch");
    // Id 11 is built from id 3 when the table is generated, so the German composite must start
    // with the German product word.
    EXPECT_EQ(german_.Text(11), german_.Text(3) + " Bemessungssoftware");
    EXPECT_EQ(german_.Text(1000104), "&Ja");
    EXPECT_EQ(german_.Text(103), "Fassadendübel");
    EXPECT_EQ(german_.Text(5024), "Einbauhöhe");
}

// A translation must keep the format placeholders of the English text in their order, or a
// formatted message would show the wrong value in the wrong place.
TEST_F(TextModules, LanguagesShareTheFormatPlaceholders) {
    // A percent sign, optional flags, width and precision, then a letter or a second percent, so
    // %% counts as a placeholder too; comparing vectors checks both the placeholders and their
    // order.
    const std::regex placeholder("%[-+#0]*[0-9]*(\\.[0-9]+)?[a-zA-Z%]");
    const auto placeholders = [&](const std::string& text) {
        std::vector<std::string> found;
        for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it)
            found.push_back(it->str());
        return found;
    };
    // Every listed id, including the empty ones, whose empty text gives an empty vector in both
    // languages.
    for (const int32_t id : ListedIds())
        EXPECT_EQ(placeholders(english_.Text(id)), placeholders(german_.Text(id))) << "id " << id;
}

TEST_F(TextModules, UnknownAndEmptyIdsGiveTheEmptyText) {
    // Ids just outside blocks (32, 100, 1054), a gap inside a block (2037), one between blocks
    // (24000), the extremes, and the listed ids 102 and 8051 whose text is empty; a 4-byte buffer
    // suffices because each answer is the empty text.
    for (const int32_t id : {0, -1, 32, 100, 1054, 2037, 24000, 102, 8051, INT32_MIN, INT32_MAX}) {
        for (const TextModule* module : {&english_, &german_}) {
            char buffer[4] = {'x', 'x', 'x', 'x'};
            int32_t length = -1;
            EXPECT_EQ(module->GetWRes(id, buffer, sizeof buffer, &length), ZETH_TEXT_OK) << id;
            EXPECT_EQ(length, 0) << id;
            EXPECT_EQ(buffer[0], '\0') << id;
        }
    }
}

// Capacities 1, 2 and one short of length plus NUL all take the too-small path because the
// capacity is not larger than the length; the buffer runs 8 bytes past the text, filled with '#',
// so any byte written after buffer[0] is caught.
TEST_F(TextModules, TooSmallBufferIsReportedAndNeverOverrun) {
    const std::string text = english_.Text(16025);
    const auto needed = static_cast<int32_t>(text.size()) + 1;
    for (const int32_t capacity : {1, 2, needed - 1}) {
        std::vector<char> buffer(static_cast<std::size_t>(needed) + 8, '#');
        int32_t length = -1;
        EXPECT_EQ(english_.GetWRes(16025, buffer.data(), capacity, &length), ZETH_TEXT_BUFFER_TOO_SMALL);
        EXPECT_EQ(length, needed - 1);
        EXPECT_EQ(buffer[0], '\0') << "no cut text is left for the caller";
        for (std::size_t i = 1; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], '#') << "byte " << i;
    }
}

// The long multi-line text of id 23041 is written first, then the 4-byte Zeth; EXPECT_STREQ shows
// that the new NUL cuts off every leftover byte of the earlier text.
TEST_F(TextModules, ReusedBufferTakesTheNewTextWhole) {
    char buffer[512];
    int32_t length = 0;
    ASSERT_EQ(english_.GetWRes(23041, buffer, sizeof buffer, &length), ZETH_TEXT_OK);
    ASSERT_EQ(english_.GetWRes(3, buffer, sizeof buffer, &length), ZETH_TEXT_OK);
    EXPECT_STREQ(buffer, "Zeth");
    EXPECT_EQ(length, 4);
}

TEST_F(TextModules, InvalidArgumentsWriteNothing) {
    // Each call breaks exactly one argument rule; the unchanged "keep" and 77 afterwards show that
    // no failing call wrote to the buffer or to the length.
    char buffer[8] = "keep";
    int32_t length = 77;
    EXPECT_EQ(english_.GetWRes(3, buffer, sizeof buffer, nullptr), ZETH_TEXT_INVALID_ARGUMENT);
    EXPECT_EQ(english_.GetWRes(3, buffer, -1, &length), ZETH_TEXT_INVALID_ARGUMENT);
    EXPECT_EQ(english_.GetWRes(3, nullptr, 8, &length), ZETH_TEXT_INVALID_ARGUMENT);
    EXPECT_EQ(german_.GetWLizenztext(buffer, sizeof buffer, nullptr), ZETH_TEXT_INVALID_ARGUMENT);
    EXPECT_EQ(english_.GetWLizenztext(nullptr, 8, &length), ZETH_TEXT_INVALID_ARGUMENT);
    EXPECT_STREQ(buffer, "keep");
    EXPECT_EQ(length, 77);
}

TEST_F(TextModules, LicenceTextOnlyInTheGermanModule) {
    int32_t length = -1;
    // A length-only query answers ZETH_TEXT_BUFFER_TOO_SMALL for any non-empty text and gives the
    // size for the second call's buffer.
    ASSERT_EQ(german_.GetWLizenztext(nullptr, 0, &length), ZETH_TEXT_BUFFER_TOO_SMALL);
    ASSERT_GT(length, 0);
    std::string licence(static_cast<std::size_t>(length) + 1, '\0');
    ASSERT_EQ(german_.GetWLizenztext(licence.data(), length + 1, &length), ZETH_TEXT_OK);
    licence.resize(static_cast<std::size_t>(length));
    // rfind with start position 0 can match only at the beginning, so this is a prefix check.
    EXPECT_EQ(licence.rfind("Lizenzvertrag", 0), 0u);

    char buffer[4] = {'x', 'x', 'x', 'x'};
    length = -1;
    // Without a licence the English module still sets length 0 and an empty buffer, and it answers
    // ZETH_TEXT_NO_RESOURCE for the length-only query too, instead of the too-small status an
    // empty copy would give.
    EXPECT_EQ(english_.GetWLizenztext(buffer, sizeof buffer, &length), ZETH_TEXT_NO_RESOURCE);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(english_.GetWLizenztext(nullptr, 0, &length), ZETH_TEXT_NO_RESOURCE);
}

}  // namespace
}  // namespace zeth
