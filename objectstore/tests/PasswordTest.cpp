// The password layer of list files: the right password loads, a wrong or missing one gives
// the wrong-password result, and a changed byte makes the file fail to load.
#include "objectstore/Password.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "objectstore/tests/StoreFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace zeth {
namespace {

using testing::StoreTest;
using Bytes = std::vector<std::uint8_t>;

const char* const kWrongPassword = "Das angegebene Paßwort ist falsch!";
const char* const kDamaged = "Die verschlüsselten Daten sind beschädigt oder wurden verändert.";

class Password : public StoreTest {
  protected:
    // Enciphering derives a key on purpose slowly: one file serves every test.
    static const Bytes& Enciphered() {
        static const Bytes bytes = [] {
            TUniversalList list;
            list.AddNew(nullptr, 1, "Projekt")->SetShortText("Geheime Fassade", 1);
            TMemoryStream stream;
            EXPECT_TRUE(list.SaveToStream(stream, true, "Kennwort ä"));
            return stream.Bytes();
        }();
        return bytes;
    }
};

TEST_F(Password, RightPasswordLoadsTheTree) {
    const Bytes& file = Enciphered();
    // The clear header carries the password flag and a check of 0; the rest is enciphered.
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 16),
              (Bytes{0x01, 0x45, 0xAD, 0xF4, 0x4E, 0x01, 0, 0, 0, 0, 0x11, 0x00, 'P', 'W', 'L', '1'}));
    const std::string secret = "Geheime";
    EXPECT_EQ(std::search(file.begin(), file.end(), secret.begin(), secret.end()), file.end());

    TMemoryStream stream(file);
    TUniversalList loaded;
    ASSERT_TRUE(loaded.LoadFromStream(stream, "Kennwort ä")) << LastMessage();
    EXPECT_EQ(loaded.GetItem(0)->ShortText(1), "Geheime Fassade");
    EXPECT_TRUE(Messages.empty());
}

TEST_F(Password, WrongOrMissingPasswordIsRefusedWithCode249) {
    for (const std::string password : {"Kennwort a", ""}) {
        Messages.clear();
        TMemoryStream stream(Enciphered());
        TUniversalList loaded;
        EXPECT_FALSE(loaded.LoadFromStream(stream, password));
        EXPECT_EQ(LastMessage(), kWrongPassword) << password;
        EXPECT_EQ(loaded.Count(), 0);
    }
    // A password given for a file without one is refused the same way.
    TUniversalList plain;
    TMemoryStream stream;
    ASSERT_TRUE(plain.SaveToStream(stream));
    Messages.clear();
    EXPECT_FALSE(plain.LoadFromStream(stream, "Kennwort"));
    EXPECT_EQ(LastMessage(), kWrongPassword);
    // The header check itself answers 249.
    TMemoryStream header(Enciphered());
    EXPECT_EQ(plain.CheckHeader(header, "falsch"), lrPasswordWrong);
}

TEST_F(Password, ChangedBytesMakeTheLoadFail) {
    const std::size_t size = Enciphered().size();
    // Nonce, enciphered data and authentication tag; an impossible iteration count.
    for (std::size_t offset : {std::size_t{52}, std::size_t{70}, size - 1, std::size_t{19}}) {
        Bytes changed = Enciphered();
        changed[offset] ^= 0x40;
        TMemoryStream stream(changed);
        TUniversalList loaded;
        try {
            loaded.LoadFromStream(stream, "Kennwort ä");
            ADD_FAILURE() << offset;
        } catch (const ETarvexReadError& e) {
            EXPECT_NE(std::string(e.what()).find(kDamaged), std::string::npos) << offset;
        }
        EXPECT_EQ(stream.Bytes(), changed);
        EXPECT_EQ(loaded.Count(), 0);
    }
}

TEST_F(Password, ChangedFileFailsToLoadWithTheLoadMessage) {
    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / "zeth_password_test.zeth";
    Bytes changed = Enciphered();
    changed[80] ^= 1;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(changed.data()), static_cast<std::streamsize>(changed.size()));
    TUniversalList loaded;
    EXPECT_FALSE(loaded.LoadFromFile(path.string(), "Kennwort ä"));
    EXPECT_NE(LastMessage().find("wurden nicht ordnungsgemäß geladen."), std::string::npos);
    EXPECT_NE(LastMessage().find(kDamaged), std::string::npos);
    std::filesystem::remove(path);
}

TEST_F(Password, StreamsWithoutTheLayerAreLeftAlone) {
    TMemoryStream stream(Bytes{'W', 'R', 'Z', 'L', 0, 0, 0, 0, 1, 0, 0x80});
    EXPECT_EQ(DecipherStream(stream, "x"), TDecipherResult::NotEnciphered);
    EXPECT_EQ(stream.GetSize(), 11);
}

}  // namespace
}  // namespace zeth
