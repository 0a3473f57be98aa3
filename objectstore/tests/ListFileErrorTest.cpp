// Damaged, foreign and hostile list files: each refusal with its code and message, the list left
// empty and usable, and never a reported success.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "objectstore/PackerErrors.h"
#include "objectstore/UniversalList.h"
#include "objectstore/tests/ByteBuilder.h"
#include "objectstore/tests/StoreFixture.h"

namespace zeth {
namespace {

using testing::ByteBuilder;
namespace fs = std::filesystem;

const std::string kCrLfText = "\r\n";

// Each test gets its own scratch folder, named by process id and test name, so runs in parallel
// processes and reruns do not share files; all paths the tests build come from PathOf.
class ListFileErrors : public testing::StoreTest {
  protected:
    // Leftovers from an earlier run that stopped midway are removed before the folder is made
    // again, so entry counts such as the two expected after a failed save start from an empty
    // folder.
    ListFileErrors() {
        FFolder =
            fs::temp_directory_path() / ("zeth_store_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(FFolder);
        fs::create_directories(FFolder);
    }
    ~ListFileErrors() override { fs::remove_all(FFolder); }

    std::string PathOf(const std::string& Name) const { return (FFolder / Name).string(); }

    // Loads the bytes through CheckHeader and ReadTree as a file load does; the code of the first refusal.
    uint8_t ReadCode(const std::vector<uint8_t>& Bytes, const std::string& Password = "") {
        TMemoryStream stream(Bytes);
        TUniversalList list;
        const uint8_t header = list.CheckHeader(stream, Password);
        if (header != lrOk) return header;
        uint16_t version = 0;
        // The version is only an output of ReadTree and is not checked here; a tree refusal
        // returns its own code.
        return list.ReadTree(stream, version);
    }

    // One node with one short double, saved with packing off so the bytes start with the plain
    // header and tests can damage given offsets; the saved bytes end in a zero filler.
    static std::vector<uint8_t> ValidFile() {
        TUniversalList list;
        list.Add(-2, 0, 0, "Knoten")->SetShortDouble(1, 3.0);
        TMemoryStream stream;
        list.SaveToStream(stream, false);
        return stream.Bytes();
    }

    fs::path FFolder;
};

// Each case is run twice: through ReadCode for the code and message, then through a full
// LoadFromStream, which must also refuse and leave the list empty and back in lsIdle.
TEST_F(ListFileErrors, HeaderAndVersionRefusalsGiveTheirCodesAndMessages) {
    struct Case {
        std::vector<uint8_t> Bytes;
        std::string Password;
        uint8_t Code;
        std::string Message;
    };
    // The version refusals end with the line break and this sentence; the other messages have no
    // such tail.
    const std::string tail = kCrLfText + "Die Datei wird nicht eingelesen.";
    std::vector<uint8_t> wrongMagic = ValidFile();
    // Zeroing one byte near the start of an otherwise valid file must already give lrNotAListFile.
    wrongMagic[2] = 0;
    // A version 17 header followed directly by byte 3 where the list head belongs.
    std::vector<uint8_t> noListMarker = ByteBuilder().header(17).u8(3).bytes();
    // The cases cover a file cut right after its opening bytes, a password asked for without being
    // given, a password given for a file saved without one, versions below 17 (including the
    // negative -3, printed as is), 18 above the highest known 17, and the missing list head.
    const std::vector<Case> cases = {
        {wrongMagic, "", lrNotAListFile, "Diese Datei ist keine gültige UniversalListe !"},
        {ByteBuilder().u8(1).u32(0x4EF4AD45u).bytes(), "", lrNotAListFile,
         "Diese Datei ist keine gültige UniversalListe !"},
        {ByteBuilder().u8(1).u32(0x4EF4AD45u).u8(1).u32(0).i16(17).listHead(0).u8(2).bytes(), "",
         lrPasswordWrong, "Das angegebene Paßwort ist falsch!"},
        {ValidFile(), "geheim", lrPasswordWrong, "Das angegebene Paßwort ist falsch!"},
        {ByteBuilder().header(1).listHead(0).u8(2).bytes(), "", lrVersionTooOld,
         "Die zu öffnende Tarvex-Datei (Version: 1) hat ein älteres Format als benötigt wird (Version: 17)." +
             tail},
        {ByteBuilder().header(-3).listHead(0).u8(2).bytes(), "", lrVersionTooOld,
         "Die zu öffnende Tarvex-Datei (Version: -3) hat ein älteres Format als benötigt wird (Version: "
         "17)." +
             tail},
        {ByteBuilder().header(18).listHead(0).u8(2).bytes(), "", lrVersionUnknown,
         "Die zu öffnende Tarvex-Datei (Version: 18) hat ein nicht bekanntes Format (MaxVersion: 17)." +
             tail},
        {noListMarker, "", lrNoListMarker, "Die zu öffnende Datei ist keine gültige Tarvexe!"},
    };
    for (const Case& c : cases) {
        // Cleared per case so LastMessage shows the message of this case and not one left by the
        // one before.
        Messages.clear();
        EXPECT_EQ(ReadCode(c.Bytes, c.Password), c.Code) << c.Message;
        EXPECT_EQ(LastMessage(), c.Message);
        TUniversalList list;
        TMemoryStream stream(c.Bytes);
        EXPECT_FALSE(list.LoadFromStream(stream, c.Password));
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.State(), lsIdle);
    }
}

// With UseExceptions the refusals raise instead of posting messages; a version that is too new
// raises ETarvexVersionError, while one that is too old and a damaged header raise
// ETarvexReadError.
TEST_F(ListFileErrors, ExceptionModeRaisesTheNamedClasses) {
    UseExceptions();
    std::vector<uint8_t> wrongMagic = ValidFile();
    wrongMagic[1] = 0;
    EXPECT_THROW(ReadCode(ByteBuilder().header(18).listHead(0).u8(2).bytes()), ETarvexVersionError);
    EXPECT_THROW(ReadCode(ByteBuilder().header(1).listHead(0).u8(2).bytes()), ETarvexReadError);
    EXPECT_THROW(ReadCode(wrongMagic), ETarvexReadError);
    // A header without any tree behind it.
    TUniversalList headerOnly;
    // Twelve header bytes without any tree behind them; even after the raise the list must be back
    // in lsIdle.
    TMemoryStream cut(ByteBuilder().header(17).bytes());
    EXPECT_THROW(headerOnly.LoadFromStream(cut), ETarvexReadError);
    EXPECT_EQ(headerOnly.State(), lsIdle);
    try {
        TUniversalList list;
        // The temporary stream lives until the end of the full expression, so it outlives the
        // save; FAIL is reached only when no exception came.
        list.SaveToStream(*std::make_unique<TMemoryStream>(), false, "", 14);
        FAIL();
    } catch (const ETarvexWriteError& e) {
        EXPECT_STREQ(e.what(),
                     "Die angegebene Version 14, unter der die Liste gespeichert werden soll, wird nicht "
                     "unterstützt.");
    }
    // In exception mode no refusal may also post a message.
    EXPECT_TRUE(Messages.empty());
}

// Every prefix of the valid file that ends inside its content must fail; cuts that only drop
// filler zeros are left out, since the tree is already complete there.
TEST_F(ListFileErrors, EveryTruncationFailsCleanlyAndTheListStaysUsable) {
    const std::vector<uint8_t> valid = ValidFile();
    // Without the filler the record tree ends with marker 2.
    size_t end = valid.size();
    while (valid[end - 1] == 0) --end;
    // Lengths run from zero up to one byte short of the content, so each field boundary and each
    // cut inside a field is tried.
    for (size_t length = 0; length < end; ++length) {
        Messages.clear();
        TUniversalList list;
        // The list already holds a node, so a failed load is also shown to remove old content.
        list.Add(-9, 0, 0, "alt");
        TMemoryStream stream(std::vector<uint8_t>(valid.begin(), valid.begin() + length));
        // Fewer than four bytes cannot even be tested for a packing magic: the unpack step raises.
        if (length < 4) {
            EXPECT_THROW(list.LoadFromStream(stream), ETarvexReadError);
            EXPECT_EQ(list.Count(), 0);
            continue;
        }
        // From four bytes on, the load answers false, empties the list and posts at least one
        // message.
        EXPECT_FALSE(list.LoadFromStream(stream)) << length;
        EXPECT_EQ(list.Count(), 0) << length;
        EXPECT_FALSE(Messages.empty()) << length;
        // The same list then loads the whole file, so a failed load leaves nothing that blocks the
        // next one.
        TMemoryStream good(valid);
        EXPECT_TRUE(list.LoadFromStream(good)) << length;
        EXPECT_EQ(list.Count(), 1);
    }
}

TEST_F(ListFileErrors, DamageInsideANodeFailsTheWholeLoad) {
    // A node whose short double is cut short: the node level reports, the load fails, nothing stays.
    ByteBuilder b;
    // The list head declares two nodes, built field by field below with ids -2 and -3.
    b.header(17).listHead(2);
    for (int i = 0; i < 2; ++i) {
        b.u8(3)
            .wide("N")
            .i32(-2 - i)
            .u8(0)
            .i32(0)
            .u32(0)
            .u32(0)
            .u16(0)
            .u16(0)
            .f64(0)
            .u16(0)
            .u32(0)
            .u32(0)
            .u32(0);
        b.i32(0).u8(0).u8(0);
        // Only the first node is closed with marker 4; the second goes on into its short list.
        if (i == 0) b.u8(4);
    }
    // The second node gets a short list (marker 9) with count 1 and one record (marker 11) of kind
    // 14, but the bytes stop before the record's value is complete and nothing closes the list,
    // node or root.
    b.u8(9).u32(1).u8(11).u8(14).i32(1).u8(0).u8(0).f64(0).u16(0).u32(0).u8(0).u32(0);
    TUniversalList list;
    TMemoryStream stream(b.bytes());
    EXPECT_FALSE(list.LoadFromStream(stream));
    EXPECT_EQ(list.Count(), 0);
    // Exactly one message, the short-list level's text, of type mtError: the node level's failure
    // does not add a second one.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text,
              "Beim Laden des Memory-Streams ist in einer Propertylist_Short ein Fehler aufgetreten.");
    EXPECT_EQ(Messages[0].Type, TMsgDlgType::mtError);
}

// Each case puts one property record of a given kind into a node's full list (markers 5 and 7) or
// its short list (markers 9 and 11) and pairs the kind with the first and last message it must
// produce.
TEST_F(ListFileErrors, RetiredAndUnknownKindsAreRefused) {
    struct Case {
        uint8_t ListMarker, RecordMarker, Kind;
        std::string First, Last;
    };
    const std::string fullLevel =
        "Beim Laden des Memory-Streams ist in einer Propertyliste ein Fehler aufgetreten.";
    const std::string unsupported =
        "Die angeforderte Eigenschaftsart wird nicht unterstützt.\r\nBeim Erzeugen eines Eigenschaftswertes "
        "vom Typ "
        "pkError ist ein Fehler aufgetreten.";
    const std::string noUnicode =
        "Die Programmseitige Unterstützung für Unicode ist nicht aktiviert!\r\nBeim Erzeugen einer "
        "Eigenschaft vom Typ "
        "pkWideString ist ein Fehler aufgetreten.";
    const std::string shortLevel =
        "Beim Laden des Memory-Streams ist in einer Propertylist_Short ein Fehler aufgetreten.";
    const std::string unknown =
        "Die angeforderte Eigenschaftsart wird nicht unterstützt.\r\nBeim Erzeugen einer Eigenschaft vom Typ "
        " ist "
        "ein Fehler aufgetreten.";
    // The factory reports first, then the list level; the retired kinds show only the level's text.
    const Case cases[] = {
        {5, 7, 24, fullLevel, fullLevel},    {5, 7, 25, fullLevel, fullLevel},
        {5, 7, 31, noUnicode, fullLevel},    {9, 11, 22, unsupported, shortLevel},
        {9, 11, 25, shortLevel, shortLevel}, {5, 7, 40, unknown, fullLevel},
    };
    for (const Case& c : cases) {
        Messages.clear();
        ByteBuilder b;
        // One root node with id -2, the same fields as in the other tests.
        b.header(17).listHead(1).u8(3).wide("N").i32(-2).u8(0).i32(0).u32(0).u32(0).u16(0).u16(0).f64(0).u16(
            0);
        b.u32(0).u32(0).u32(0).i32(0).u8(0).u8(0);
        // A property list of count 1 holding one record of the case's kind, with the record's
        // remaining fields zero.
        b.u8(c.ListMarker).u32(1).u8(c.RecordMarker).u8(c.Kind).i32(1).u8(0).u8(0).f64(0).u16(0).u32(0).u8(0);
        // List marker plus one closes the property list, as 9 is closed by 10 in ListFileTest; 4
        // then ends the node and 2 the root list.
        b.u8(c.ListMarker + 1).u8(4).u8(2);
        TUniversalList list;
        TMemoryStream stream(b.bytes());
        EXPECT_FALSE(list.LoadFromStream(stream)) << int(c.Kind);
        EXPECT_EQ(list.Count(), 0);
        ASSERT_FALSE(Messages.empty()) << int(c.Kind);
        EXPECT_EQ(Messages.front().Text, c.First) << int(c.Kind);
        // The first message comes from the factory and the last from the list level; for the
        // retired kinds both are the level's text.
        EXPECT_EQ(Messages.back().Text, c.Last) << int(c.Kind);
    }
}

// Markers 15 and 12 stand where a node's lists would begin; only the first message, naming the
// retired list, is checked.
TEST_F(ListFileErrors, RetiredNodeListsAreRefusedWithTheirText) {
    for (const auto& [marker, text] :
         {std::pair<uint8_t, std::string>{15, "ToDoListe wird nicht mehr unterstützt!"},
          {12, "TerminListe wird nicht mehr unterstützt!"}}) {
        Messages.clear();
        ByteBuilder b;
        b.header(17).listHead(1).u8(3).wide("N").i32(-2).u8(0).i32(0).u32(0).u32(0).u16(0).u16(0).f64(0).u16(
            0);
        // After the marker, 4 and 2 close the node and the root, so the refusal comes from the
        // marker alone.
        b.u32(0).u32(0).u32(0).i32(0).u8(0).u8(0).u8(marker).u8(4).u8(2);
        TUniversalList list;
        TMemoryStream stream(b.bytes());
        EXPECT_FALSE(list.LoadFromStream(stream));
        ASSERT_FALSE(Messages.empty());
        EXPECT_EQ(Messages.front().Text, text);
    }
}

TEST_F(ListFileErrors, HostileCountsAndDepthAreRefusedWithoutExhaustingMemory) {
    // A count of four billion nodes in a tiny file, and a string claiming four gigabytes.
    std::vector<std::vector<uint8_t>> files;
    // The head claims 0xFFFFFFFF nodes while only one marker byte follows; the load must refuse
    // without reserving room for that count first.
    files.push_back(ByteBuilder().header(17).listHead(0xFFFFFFFFu).u8(3).bytes());
    // One node whose name length is 0x7FFFFFFF with no characters behind it.
    files.push_back(ByteBuilder().header(17).listHead(1).u8(3).u32(0x7FFFFFFFu).bytes());
    // Child lists nested far deeper than any real tree.
    ByteBuilder deep;
    deep.header(17);
    // Each of the 300 levels is a list head with one node followed by the next list head, so every
    // node owns a child list and none is ever closed.
    for (int i = 0; i < 300; ++i) {
        deep.listHead(1).u8(3).wide("N").i32(-2).u8(0).i32(0).u32(0).u32(0).u16(0).u16(0).f64(0).u16(0);
        deep.u32(0).u32(0).u32(0).i32(0).u8(0).u8(0);
    }
    files.push_back(deep.bytes());
    for (const auto& bytes : files) {
        TUniversalList list;
        TMemoryStream stream(bytes);
        // Each hostile file is refused and leaves the list empty, whichever check stops it.
        EXPECT_FALSE(list.LoadFromStream(stream));
        EXPECT_EQ(list.Count(), 0);
    }
}

// Reading ends at the root list's end marker, so the three appended bytes are never looked at.
TEST_F(ListFileErrors, BytesAfterTheRootListAreIgnored) {
    std::vector<uint8_t> bytes = ValidFile();
    bytes.insert(bytes.end(), {0xFF, 0x13, 0x37});
    TUniversalList list;
    TMemoryStream stream(bytes);
    EXPECT_TRUE(list.LoadFromStream(stream));
    // The short double read back as 3.0 shows the node was loaded completely despite the trailing
    // bytes.
    EXPECT_EQ(list.GetItem(0)->ShortDouble(1), 3.0);
}

TEST_F(ListFileErrors, PackedStreamsAreRefusedUntilTheirCodecIsThere) {
    TUniversalList list;
    // The packing magic followed by a zero size: the packed path is taken and raises even without
    // UseExceptions.
    TMemoryStream stream(ByteBuilder().u8('W').u8('R').u8('Z').u8('L').u32(0).bytes());
    EXPECT_THROW(list.LoadFromStream(stream), ETarvexReadError);
    EXPECT_EQ(list.State(), lsIdle);
    // Two bytes are fewer than the four the magic test needs, which raises as well.
    TMemoryStream tiny(std::vector<uint8_t>{1, 2});
    EXPECT_THROW(list.LoadFromStream(tiny), ETarvexReadError);
    // A few bytes that claim four gigabytes unpacked are refused at once.
    TMemoryStream huge(
        ByteBuilder().u8('W').u8('R').u8('Z').u8('L').u32(0xFFFFFFFFu).u16(3).u8(0x40).u16(0).bytes());
    // ADD_FAILURE instead of FAIL keeps the test running, so the Count check still runs when no
    // exception came.
    try {
        list.LoadFromStream(huge);
        ADD_FAILURE() << "a claim of four gigabytes was accepted";
    } catch (const ETarvexReadError& e) {
        // Only the TooLarge part is required to appear somewhere in the raised text, wherever it
        // stands.
        EXPECT_NE(std::string(e.what()).find(packer_text::TooLarge), std::string::npos) << e.what();
    }
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ListFileErrors, MissingFileAndDamagedFileAreReportedWithTheirName) {
    TUniversalList list;
    const std::string missing = PathOf("fehlt.q_db");
    EXPECT_FALSE(list.LoadFromFile(missing));
    // The path stands between > and < in the message.
    EXPECT_EQ(LastMessage(), "Die Datei >" + missing + "< wurde nicht gefunden!");

    const std::string damaged = PathOf("kaputt.q_db");
    // The packing magic followed by ASCII digits, so loading fails in the unpack step.
    std::ofstream(damaged, std::ios::binary) << "WRZL0000";
    EXPECT_FALSE(list.LoadFromFile(damaged));
    // rfind from position 0 checks a prefix only: the load sentence and line break, followed by
    // whatever cause the unpack step gives.
    EXPECT_EQ(LastMessage().rfind(
                  "Die Daten der Datei >" + damaged + "< wurden nicht ordnungsgemäß geladen.\r\n", 0),
              0u);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.State(), lsIdle);
}

// What is no regular file is not opened for reading at all (a FIFO without writer would block, a
// device never end), and what no list file can be is refused before its bulk is read: a file above
// the size limit by its size, a large one of another kind by its first bytes.
TEST_F(ListFileErrors, OnlyRegularFilesOfAListFilesSizeAreReadAndTheirHeaderFirst) {
    const std::string fifo = PathOf("projekt.zeth");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Writes Head and then extends the file with resize_file, so it reports Size while only the
    // head was written.
    auto sparse = [&](const std::string& Name, std::uintmax_t Size, const std::vector<uint8_t>& Head) {
        const std::string path = PathOf(Name);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(Head.data()),
                                                    static_cast<std::streamsize>(Head.size()));
        fs::resize_file(path, Size);
        return path;
    };
    const std::vector<uint8_t> listHead = ValidFile();
    // 2 << 30 is 2147483648 bytes, printed as 2048 MB against the limit of 256 MB.
    const std::string huge = sparse("gross.zeth", std::uintmax_t{2} << 30, listHead);
    // 200 << 20 bytes stays below the limit, so this file is refused by its first bytes instead of
    // its size.
    const std::string foreign = sparse("fremd.zeth", std::uintmax_t{200} << 20, {'%', 'P', 'D', 'F', '-', '1'});
    // 100 MB starting with the packing magic and a claimed size of 0xFFFFFFFF, refused through the
    // unpack step with TooLarge.
    const std::string claims =
        sparse("packt.zeth", std::uintmax_t{100} << 20, {'W', 'R', 'Z', 'L', 0xFF, 0xFF, 0xFF, 0xFF});
    const struct {
        std::string File;
        std::string Message;
    } cases[] = {
        {fifo, "Die Datei >" + fifo + "< ist keine gewöhnliche Datei und wird nicht gelesen!"},
        {FFolder.string(), "Die Datei >" + FFolder.string() + "< ist keine gewöhnliche Datei und wird nicht gelesen!"},
        {"/dev/zero", "Die Datei >/dev/zero< ist keine gewöhnliche Datei und wird nicht gelesen!"},
        {huge, "Die Datei >" + huge + "< ist mit 2048 MB zu groß und wird nicht gelesen (höchstens 256 MB)."},
        {foreign, "Diese Datei ist keine gültige UniversalListe !"},
        {claims, std::string("Die Daten der Datei >") + claims + "< wurden nicht ordnungsgemäß geladen.\r\n" +
                     "Beim entschlüsseln bzw. entpacken des Streams ist ein Fehler aufgetreten.\r\n" +
                     packer_text::TooLarge},
    };
    // ru_maxrss is the process's peak resident size in kilobytes on Linux; a peak never drops, so
    // any file read into memory stays visible in it.
    auto peakKilobytes = [] {
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    const long peakBefore = peakKilobytes();
    for (const auto& c : cases) {
        TUniversalList list;
        Messages.clear();
        EXPECT_FALSE(list.LoadFromFile(c.File)) << c.File;
        ASSERT_EQ(Messages.size(), 1u) << c.File;
        EXPECT_EQ(Messages[0].Text, c.Message);
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.State(), lsIdle);
    }
    // 64 * 1024 kilobytes is 64 MB, well below each of the 100 MB, 200 MB and 2048 MB files.
    EXPECT_LT(peakKilobytes() - peakBefore, 64 * 1024) << "a refused file was read into memory";
    // Exception mode names the same refusal.
    UseExceptions();
    TUniversalList list;
    // The FIFO has no writer, so this passes only if it is refused without being opened.
    EXPECT_THROW(list.LoadFromFile(fifo), ETarvexReadError);
}

TEST_F(ListFileErrors, SaveRefusesEmptyNamesReadOnlyFilesAndWrongVersions) {
    TUniversalList list;
    list.Add(-2, 0, 0, "N");
    EXPECT_FALSE(list.SaveToFile(""));
    EXPECT_EQ(LastMessage(), "Ein Dateiname muß mindestens aus einem Buchstaben bestehen!");
    // Arguments are the name, no packing, an empty password, no folder creation and version 14.
    EXPECT_FALSE(list.SaveToFile(PathOf("a.q_db"), false, "", false, 14));
    EXPECT_EQ(
        LastMessage(),
        "Die angegebene Version 14, unter der die Liste gespeichert werden soll, wird nicht unterstützt.");

    const std::string locked = PathOf("schreibgeschuetzt.q_db");
    std::ofstream(locked) << "alt";
    ::chmod(locked.c_str(), 0444);
    EXPECT_FALSE(list.SaveToFile(locked, false));
    EXPECT_EQ(LastMessage(), "Die Datei >" + locked +
                                 "< ist schreibgeschützt vorhanden und kann nicht überschrieben werden.");
    std::ifstream in(locked);
    // The file still holds its old three bytes, so the refused save did not truncate it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "alt");
}

TEST_F(ListFileErrors, AFailedSaveLeavesThePreviousFileAndNoTemporaryFile) {
    TUniversalList list;
    list.Add(-2, 0, 0, "N");
    const std::string target = PathOf("projekt.zeth");
    ASSERT_TRUE(list.SaveToFile(target, false));
    const auto before = fs::file_size(target);
    list.Add(-3, 0, 0, "M");
    // A throw from OnBeforeSave stands for a failure in the middle of the save; its text follows
    // the save sentence after a line break.
    list.OnBeforeSave = [](TUniversalList&) { throw std::runtime_error("Datenträger voll"); };
    EXPECT_FALSE(list.SaveToFile(target, false));
    EXPECT_EQ(LastMessage(), "Die Daten der Universalliste wurden nicht ordnungsgemäß in die Datei " +
                                 target + " gespeichert.\r\nDatenträger voll");
    // Same size as before the second node was added, so the previous file was left untouched.
    EXPECT_EQ(fs::file_size(target), before);
    // A folder in the way of the file: the write fails and nothing is left behind.
    list.OnBeforeSave = nullptr;
    fs::create_directory(PathOf("ordner.zeth"));
    EXPECT_FALSE(list.SaveToFile(PathOf("ordner.zeth"), false));
    // Only projekt.zeth and the folder ordner.zeth remain, so the failed saves left no temporary
    // file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(FFolder), fs::directory_iterator()), 2);
}

TEST_F(ListFileErrors, BusyListRefusesNestedSavesAndLoads) {
    TUniversalList list;
    list.Add(-2, 0, 0, "N");
    const std::string target = PathOf("b.q_db");
    ASSERT_TRUE(list.SaveToFile(target, false));
    bool nestedSave = true, nestedLoad = true;
    // OnBeforeSave runs while SaveToFile holds the list busy; the nested save and load on the same
    // list must both be refused.
    list.OnBeforeSave = [&](TUniversalList& Sender) {
        TMemoryStream stream;
        nestedSave = Sender.SaveToStream(stream);
        nestedLoad = Sender.LoadFromFile(target);
    };
    // The outer save still succeeds, and afterwards the list keeps its node and is back in lsIdle.
    EXPECT_TRUE(list.SaveToFile(target, false));
    EXPECT_FALSE(nestedSave);
    EXPECT_FALSE(nestedLoad);
    EXPECT_EQ(LastMessage(), "Diese Aktion ist zur Zeit nicht möglich, da die Liste beschäftigt ist!");
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.State(), lsIdle);
}

TEST_F(ListFileErrors, SaveCreatesMissingFoldersAndStoresTheName) {
    TUniversalList list;
    list.Add(-2, 0, 0, "N");
    const std::string target = PathOf("a/b/c/liste.q_db");
    // The fourth argument lets the save create the missing folders a, b and c.
    ASSERT_TRUE(list.SaveToFile(target, false, "", true));
    EXPECT_EQ(list.FileName(), target);
    TUniversalList loaded;
    uint16_t version = 0;
    ASSERT_TRUE(loaded.LoadFromFileEx(target, "", version, false));
    EXPECT_EQ(version, 17);
    EXPECT_EQ(loaded.Count(), 1);
}

}  // namespace
}  // namespace zeth
