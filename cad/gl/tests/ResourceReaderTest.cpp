/*
 * Tests the resource reader with two compiled resource files from the test resource folder. It
 * checks the names and type indices listed, how one file's list replaces the last, refusal of
 * damaged copies, listing program resources through the installed factory, and texture pictures
 * taken from a folder or from registered resources. Damaged copies are made by patching the good
 * file's big-endian header words and name bytes in place.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QResource>
#include <QTemporaryDir>

#include <fstream>
#include <iterator>

#include "cad/gl/ResourceReader.h"

namespace zeth::cad {
namespace {

const std::string kResourceDir = ZETH_TEST_RESOURCE_DIR;

// A file that cannot be opened reads as no bytes.
std::vector<uint8_t> ReadBytes(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// Writes V big-endian over four bytes from At, which must leave room for them: 0x01020304 becomes
// 01 02 03 04.
void Put32(std::vector<uint8_t>& D, size_t At, uint32_t V) {
    for (int i = 0; i < 4; ++i) D[At + size_t(i)] = uint8_t(V >> (24 - 8 * i));
}

TEST(ResourceReader, ListsNamesAndTypeIndicesOfAResourceFile) {
    TPumoResourceReader Reader;
    Reader.ReadModule(kResourceDir + "/TestResources.rcc");
    const TPumoResourceList& List = Reader.Resources();
    ASSERT_EQ(List.Count(), 4);
    struct Expected {
        const char* Name;
        uint8_t TypeIndex;
    } Cases[] = {
        {"101", kRawDataResourceType},   // folder 10
        {"PADDED", kOtherResourceType},  // folder 13 is no table type; the blanks are trimmed
        {"ZOOMALLES", kBitmapResourceType},
        {"NAMED", kOtherResourceType},   // a folder with a name instead of a number
    };
    for (const Expected& e : Cases) {
        const TPumoResource* R = List.FindByName(e.Name);
        ASSERT_NE(R, nullptr) << e.Name;
        EXPECT_EQ(R->TypeIndex, e.TypeIndex) << e.Name;
    }
    // Lookups by name are case-sensitive, in FindByName and IndexOfName alike.
    EXPECT_EQ(List.FindByName("zoomalles"), nullptr);
    EXPECT_EQ(List.IndexOfName("Zoomalles"), -1);

    // A second file replaces the first one's list, and nothing of either stays registered.
    Reader.ReadModule(kResourceDir + "/SecondResources.rcc");
    ASSERT_EQ(Reader.Resources().Count(), 1);
    EXPECT_EQ(Reader.Resources().Items(0)->Name, "MAINICON");
    EXPECT_EQ(Reader.Resources().Items(0)->TypeIndex, 12);
    EXPECT_EQ(Reader.Resources().FindByName("ZOOMALLES"), nullptr);
    // ReadProgram finds MAINICON only while its file is registered, as the installed-reader test
    // shows, so its absence here means ReadModule unregistered the file.
    Reader.ReadProgram();
    EXPECT_EQ(Reader.Resources().FindByName("MAINICON"), nullptr);
}

TEST(ResourceReader, FilesThatAreNoSoundResourceFilesGiveAnEmptyList) {
    const std::vector<uint8_t> Good = ReadBytes(kResourceDir + "/TestResources.rcc");
    // The undamaged file must pass, so each failure below comes from its one change.
    ASSERT_TRUE(ResourceDataIsSound(Good));
    struct Damage {
        const char* Name;
        std::vector<uint8_t> Data;
    };
    std::vector<Damage> Cases = {{"empty", {}}, {"text", {'h', 'e', 'l', 'l', 'o', '\n'}}};
    Cases.push_back({"truncated", std::vector<uint8_t>(Good.begin(), Good.begin() + long(Good.size() / 2))});
    auto Bad = Good;
    Put32(Bad, 8, uint32_t(Good.size() + 100));  // tree beyond the end
    Cases.push_back({"tree offset", Bad});
    // Reads the big-endian word at offset 8 of the good file, the tree offset the previous case
    // overwrote.
    const uint32_t Tree = uint32_t(Good[8]) << 24 | uint32_t(Good[9]) << 16 | uint32_t(Good[10]) << 8 | Good[11];
    Bad = Good;
    Put32(Bad, Tree + 10, 0);  // the root folder names itself as its first child
    Cases.push_back({"folder loop", Bad});
    Bad = Good;
    Put32(Bad, Tree + 6, 0x7FFFFFFF);  // more children than the file holds
    Cases.push_back({"child count", Bad});
    Bad = Good;
    Put32(Bad, 12, uint32_t(Good.size() - 2));  // data blocks that run past the end
    Cases.push_back({"data offset", Bad});
    // The first stored name becomes "..", a folder that would lead back to its parent.
    const uint32_t Names = uint32_t(Good[16]) << 24 | uint32_t(Good[17]) << 16 | uint32_t(Good[18]) << 8 | Good[19];
    Bad = Good;
    // A 16-bit length of 2 goes in the name's first two bytes. Its UTF-16 characters start six
    // bytes in, and both become '.' with a zero high byte.
    Bad[Names] = 0;
    Bad[Names + 1] = 2;
    for (uint32_t i = 0; i < 2; ++i) {
        Bad[Names + 6 + 2 * i] = 0;
        Bad[Names + 7 + 2 * i] = '.';
    }
    Cases.push_back({"name dot-dot", Bad});
    Bad = Good;
    // Turns the low byte of the first character into '/', leaving the length as it was.
    Bad[Names + 7] = '/';
    Cases.push_back({"name with separator", Bad});

    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    TPumoResourceReader Reader;
    for (const Damage& c : Cases) {
        EXPECT_FALSE(ResourceDataIsSound(c.Data)) << c.Name;
        const std::string Path = Dir.filePath(c.Name).toStdString();
        std::ofstream(Path, std::ios::binary).write(reinterpret_cast<const char*>(c.Data.data()), long(c.Data.size()));
        // Loading a good file first shows that a damaged one empties a full list rather than
        // leaving it unchanged.
        Reader.ReadModule(kResourceDir + "/SecondResources.rcc");
        Reader.ReadModule(Path);
        EXPECT_EQ(Reader.Resources().Count(), 0) << c.Name;
    }
    Reader.ReadModule(Dir.filePath("missing").toStdString());
    EXPECT_EQ(Reader.Resources().Count(), 0);
}

TEST(ResourceReader, ProgramResourcesAreListedThroughTheInstalledReader) {
    // No factory is installed at the start, so the core makes no reader.
    EXPECT_EQ(CreateResourceReader(), nullptr);
    InstallResourceReader();
    const QString File = QString::fromStdString(kResourceDir + "/SecondResources.rcc");
    // Registered at run time under the default root, the file's resources are among the program's
    // that ReadProgram lists.
    ASSERT_TRUE(QResource::registerResource(File));
    auto Reader = CreateResourceReader();
    ASSERT_NE(Reader, nullptr);
    Reader->ReadProgram();
    const TPumoResource* Icon = Reader->Resources().FindByName("MAINICON");
    ASSERT_NE(Icon, nullptr);
    EXPECT_EQ(Icon->TypeIndex, 12);
    QResource::unregisterResource(File);
    // Restores the empty factory so later tests start as this one did.
    SetResourceReaderFactory(nullptr);
}

TEST(ResourceReader, TexturePicturesComeFromFilesThenFromBitmapOrRawDataResources) {
    const QString File = QString::fromStdString(kResourceDir + "/TestResources.rcc");
    // Registers the file so LoadTexturePicture can fall back on its bitmap and raw-data resources.
    ASSERT_TRUE(QResource::registerResource(File));
    struct Pixel {
        int32_t X, Y;
        uint8_t R, G, B;
    };
    const auto ExpectPixels = [](const std::shared_ptr<const TTextureImage>& Image, int32_t W, int32_t H,
                                 std::vector<Pixel> Pixels, const char* Name) {
        ASSERT_NE(Image, nullptr) << Name;
        ASSERT_EQ(Image->Width, W) << Name;
        ASSERT_EQ(Image->Height, H) << Name;
        for (const Pixel& p : Pixels) {
            // Four bytes per pixel, rows one after another: pixel (0, 1) of a 1-wide image starts
            // at byte 4.
            const uint8_t* At = Image->RGBA.data() + size_t(p.Y * W + p.X) * 4;
            EXPECT_EQ(At[0], p.R) << Name;
            EXPECT_EQ(At[1], p.G) << Name;
            EXPECT_EQ(At[2], p.B) << Name;
        }
    };
    ExpectPixels(LoadTexturePicture("ZOOMALLES"), 2, 1, {{0, 0, 255, 0, 0}, {1, 0, 0, 0, 255}}, "bitmap");
    // Rows from the bottom up: the white bottom row comes first.
    ExpectPixels(LoadTexturePicture("101"), 1, 2, {{0, 0, 255, 255, 255}, {0, 1, 0, 255, 0}}, "raw data");
    EXPECT_EQ(LoadTexturePicture("PADDED"), nullptr);  // a type that holds no pictures
    EXPECT_EQ(LoadTexturePicture("zoomalles"), nullptr);
    EXPECT_EQ(LoadTexturePicture(""), nullptr);
    QResource::unregisterResource(File);
    EXPECT_EQ(LoadTexturePicture("ZOOMALLES"), nullptr);

    // A file of that name in the pictures folder comes first; names from a drawing file never
    // reach outside that folder, so paths and dots are refused.
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    // ImagesDir must end with a separator, as the declaration asks.
    const std::string Images = Dir.path().toStdString() + "/Images/";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Images)));
    QImage Picture(3, 1, QImage::Format_RGB32);
    Picture.fill(QColor(10, 20, 30));
    ASSERT_TRUE(Picture.save(QString::fromStdString(Images + "wall.png")));
    ASSERT_TRUE(Picture.save(Dir.filePath("outside.png")));
    ExpectPixels(LoadTexturePicture("wall.png", Images), 3, 1, {{2, 0, 10, 20, 30}}, "file");
    // Refused in turn: an absent file, an absolute path outside the folder, parent-folder steps
    // with either separator, a bare "..", and the full path of the very file that loads by plain
    // name.
    for (const std::string& Name : {std::string("missing.png"), Dir.filePath("outside.png").toStdString(),
                                    std::string("../outside.png"), std::string("..\\outside.png"), std::string(".."),
                                    Images + "wall.png"})
        EXPECT_EQ(LoadTexturePicture(Name, Images), nullptr) << Name;
    // The working directory is never searched.
    const QString Before = QDir::currentPath();
    // With outside.png in the working directory, neither a given folder nor an empty one makes it
    // found.
    ASSERT_TRUE(QDir::setCurrent(Dir.path()));
    EXPECT_EQ(LoadTexturePicture("outside.png", Images), nullptr);
    EXPECT_EQ(LoadTexturePicture("outside.png", ""), nullptr);
    // Returns to the previous working directory for later tests.
    QDir::setCurrent(Before);
}

}  // namespace
}  // namespace zeth::cad
