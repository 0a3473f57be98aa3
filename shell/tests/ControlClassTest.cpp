// The control's C class table: properties by dispatch id, their kinds and limits, and events.
#include "shell/ControlClass.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/ClassRegistry.h"
#include "shell/tests/ShellFixture.h"

namespace zeth {
namespace {

struct ControlClassTest : testing::Test {
    test::FreshUser User;
    QWidget Host;
    const ZethControlClass* Class = nullptr;
    ZethControl* Control = nullptr;

    // The control is created inside Host, which gets a vertical layout first; the destructor hands
    // the control back to Destroy.
    ControlClassTest() {
        new QVBoxLayout(&Host);
        EXPECT_EQ(GetControlClassObject(ControlClassId, ZETH_CONTROL_ABI_VERSION, &Class), ZETH_CONTROL_OK);
        EXPECT_EQ(Class->Create(&Host, nullptr, &Control), ZETH_CONTROL_OK);
    }
    ~ControlClassTest() override { Class->Destroy(Control); }

    // Only the number travels, with no text pointer, so this helper fits integer and boolean
    // properties.
    int32_t Set(int32_t DispId, int32_t Kind, int32_t Number) {
        ZethValue Value{Kind, Number, nullptr, 0, 0};
        return Class->SetProperty(Control, DispId, &Value);
    }
    // A 256-byte buffer goes along so that reading a text property also succeeds; only the status
    // and the integer field come back.
    std::pair<int32_t, int32_t> Get(int32_t DispId) {
        char Buffer[256];
        ZethValue Value{0, 0, Buffer, sizeof Buffer, 0};
        const int32_t Status = Class->GetProperty(Control, DispId, &Value);
        return {Status, Value.Int};
    }
};

// An unknown class id, a newer version and a null out-pointer are each refused with their own
// status, and the refused version leaves Other null.
TEST_F(ControlClassTest, TheFactoryAnswersOnlyItsClassAndVersion) {
    const ZethControlClass* Other = nullptr;
    EXPECT_EQ(GetControlClassObject("{00000000-0000-0000-0000-000000000000}", ZETH_CONTROL_ABI_VERSION, &Other),
              ZETH_CONTROL_CLASS_NOT_AVAILABLE);
    EXPECT_EQ(GetControlClassObject(ControlClassId, ZETH_CONTROL_ABI_VERSION + 1, &Other), ZETH_CONTROL_WRONG_VERSION);
    EXPECT_EQ(Other, nullptr);
    EXPECT_EQ(GetControlClassObject(ControlClassId, ZETH_CONTROL_ABI_VERSION, nullptr), ZETH_CONTROL_INVALID_ARGUMENT);
    EXPECT_EQ(CanUnloadControlLibrary(), ZETH_CONTROL_CANNOT_UNLOAD);
}

// The property reads 1 at first; any written value but 1, including 2 and -1, reads back as 0, and
// writing 0 right after 1 clears it again.
TEST_F(ControlClassTest, IsLocalIsTrueOnlyForOne) {
    EXPECT_EQ(Get(ZETH_DISPID_ISLOCAL), std::make_pair(ZETH_CONTROL_OK, 1));
    for (const auto& [Written, Read] : {std::pair{2, 0}, {-1, 0}, {1, 1}, {0, 0}}) {
        EXPECT_EQ(Set(ZETH_DISPID_ISLOCAL, ZETH_VALUE_INT, Written), ZETH_CONTROL_OK);
        EXPECT_EQ(Get(ZETH_DISPID_ISLOCAL).second, Read) << Written;
    }
}

// All 32 listed ids answer a read with OK, and an unknown id fails both reading and writing with
// UNKNOWN_MEMBER.
TEST_F(ControlClassTest, EveryPropertyReadsAndWritesByItsRules) {
    const int32_t All[] = {201, 202, 203, 204, -518, -501, -512, 205, 206, 207, 208, 209, 210, 211, 212, 213,
                           214, 215, 216, 217, 218, 219, 220, 221, -514, 222, 223, 224, 225, 226, 227, 228};
    for (int32_t DispId : All) EXPECT_EQ(Get(DispId).first, ZETH_CONTROL_OK) << DispId;
    EXPECT_EQ(Get(999).first, ZETH_CONTROL_UNKNOWN_MEMBER);
    EXPECT_EQ(Set(999, ZETH_VALUE_INT, 1), ZETH_CONTROL_UNKNOWN_MEMBER);

    struct Case {
        int32_t DispId, Kind, Value, Status;
    };
    const Case Writes[] = {
        {209, ZETH_VALUE_BOOL, 1, ZETH_CONTROL_READ_ONLY},       {224, ZETH_VALUE_INT, 5, ZETH_CONTROL_READ_ONLY},
        {228, ZETH_VALUE_BOOL, 1, ZETH_CONTROL_TYPE_MISMATCH},   {201, ZETH_VALUE_INT, 1, ZETH_CONTROL_TYPE_MISMATCH},
        {204, ZETH_VALUE_INT, 4, ZETH_CONTROL_INVALID_ARGUMENT}, {204, ZETH_VALUE_INT, 3, ZETH_CONTROL_OK},
        {214, ZETH_VALUE_INT, 25, ZETH_CONTROL_OK},              {-514, ZETH_VALUE_BOOL, 0, ZETH_CONTROL_OK},
    };
    // Each write's status is checked in turn: 204 refuses 4 but takes 3, and 224 refuses any write
    // yet reads 265 further down.
    for (const Case& c : Writes) EXPECT_EQ(Set(c.DispId, c.Kind, c.Value), c.Status) << c.DispId;
    EXPECT_EQ(Get(204).second, 3);
    EXPECT_EQ(Get(214).second, 25);
    EXPECT_EQ(Get(-514).second, 0);   // Enabled reaches the form
    EXPECT_EQ(Get(208).second, 1);    // Scaled keeps its default
    EXPECT_EQ(Get(-501).second, 0x221800);  // the form colour as the class library writes it
    EXPECT_EQ(Get(224).second, 265);
}

// A Length of 4 stores only the first four characters, "Zeth". Reading into 4 bytes fails with
// BUFFER_TOO_SMALL, reports the needed 4 in Length and leaves an empty string; 5 bytes hold the
// four characters and the terminator.
TEST_F(ControlClassTest, TextsCrossIntoTheCallersBuffer) {
    char Text[] = "Zeth Design";
    ZethValue Caption{ZETH_VALUE_TEXT, 0, Text, 0, 4};
    ASSERT_EQ(Class->SetProperty(Control, -518, &Caption), ZETH_CONTROL_OK);
    char Small[4];
    ZethValue Short{0, 0, Small, sizeof Small, 0};
    EXPECT_EQ(Class->GetProperty(Control, -518, &Short), ZETH_CONTROL_BUFFER_TOO_SMALL);
    EXPECT_EQ(Short.Length, 4);
    EXPECT_EQ(Small[0], '\0');
    char Room[5];
    ZethValue Enough{0, 0, Room, sizeof Room, 0};
    EXPECT_EQ(Class->GetProperty(Control, -518, &Enough), ZETH_CONTROL_OK);
    EXPECT_STREQ(Room, "Zeth");
    ZethValue Negative{ZETH_VALUE_TEXT, 0, Text, 0, -1};
    // A negative length is refused before anything is stored.
    EXPECT_EQ(Class->SetProperty(Control, 211, &Negative), ZETH_CONTROL_INVALID_ARGUMENT);
}

// The sink's first callback records each event id; the second overwrites the key it is handed with
// Replacement, here 0.
TEST_F(ControlClassTest, EventsReachTheSinkWithTheirIds) {
    struct Received {
        std::vector<int32_t> Events;
        int16_t Replacement = 0;
    } Sink;
    const ZethEventSink Callbacks{&Sink, [](void* C, int32_t Id) { static_cast<Received*>(C)->Events.push_back(Id); },
                                  [](void* C, int16_t* Key) { *Key = static_cast<Received*>(C)->Replacement; }};
    ASSERT_EQ(Class->ConnectEvents(Control, &Callbacks), ZETH_CONTROL_OK);
    // Create places a child named ZethCalcForm in Host, and the inputs below go to it.
    QWidget* Form = Host.findChild<QWidget*>(QStringLiteral("ZethCalcForm"));
    ASSERT_NE(Form, nullptr);
    QEvent Enter(QEvent::Enter);
    QCoreApplication::sendEvent(Form, &Enter);
    QTest::mouseClick(Form, Qt::LeftButton);
    QTest::keyClick(Form, Qt::Key_A);
    // Of the enter, the click and the key, exactly two ids arrive, 208 then 202.
    EXPECT_EQ(Sink.Events, (std::vector<int32_t>{208, 202}));
    // Connecting nullptr disconnects the sink: a later click adds no event.
    ASSERT_EQ(Class->ConnectEvents(Control, nullptr), ZETH_CONTROL_OK);
    QTest::mouseClick(Form, Qt::LeftButton);
    EXPECT_EQ(Sink.Events.size(), 2u);
}

}  // namespace
}  // namespace zeth
