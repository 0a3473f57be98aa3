// The session owns the document, the catalogs and the texts, made in the start-up's order.
#include "project/ProjectSession.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "objectstore/Stream.h"
#include "objectstore/StoreErrorPolicy.h"
#include "platform/tests/TestEnvironment.h"
#include "project/CurrentCatalogs.h"
#include "project/Runtimeparameter.h"

namespace zeth {
namespace {

TEST(TProjectSession, OwnsWhatItMadeAndRefusesWhatItHasNot) {
    test::ScopedEnv env{{"ZETH_PREFIX", ZETH_STAGE_DIR}};
    {
        TProjectSession Session;
        EXPECT_THROW(Session.CurrentRuntimeparameter(), std::logic_error);
        EXPECT_THROW(Session.Resources(), std::logic_error);
        EXPECT_THROW(Session.CurrentDuebellist(), std::logic_error);

        EXPECT_TRUE(Session.LoadResources(2, true).English());
        Session.LoadCatalogs(true);
        Session.LoadCatalogs(true);  // a second start-up replaces the catalogs
        TRuntimeparameter& Document = Session.CreateDocument();
        EXPECT_EQ(&Session.CurrentRuntimeparameter(), &Document);
        EXPECT_EQ(&Session.CurrentUGMateriallist(), &Session.Catalogs()->UGMateriallist());
        EXPECT_EQ(Session.CurrentUGMateriallist().GetGroupCount(), 6);
        EXPECT_GE(Session.CurrentDuebellist().GetCount(), 8);
        EXPECT_GE(Session.CurrentHinterschnittduebellist().GetCount(), 2);
    }
}

// The session's texts name the base materials and word the document's load error, also after
// the texts were loaded anew in another language.
TEST(TProjectSession, LinksItsTextsToTheCatalogsAndTheDocument) {
    test::ScopedEnv env{{"ZETH_PREFIX", ZETH_STAGE_DIR}};
    TProjectSession Session;
    Session.LoadResources(2, true);
    Session.LoadCatalogs(true);
    TRuntimeparameter& Document = Session.CreateDocument();
    EXPECT_EQ(Session.CurrentUGMateriallist().GetGroup(0)->Name, "Concrete");
    const auto LoadError = [&Document] {
        TMemoryStream Damaged;
        Damaged.Write("not a list file", 15);
        const TScopedStoreErrorPolicy Policy({.MessageMode = false});
        try {
            Document.LoadFromStream(Damaged);
        } catch (const EProjectLoadError& Error) {
            return std::string(Error.what());
        }
        return std::string();
    };
    EXPECT_EQ(LoadError().rfind("An error occurred while opening the project!", 0), 0u);
    Session.LoadResources(1, true);
    EXPECT_EQ(Document.Texts(), &Session.Resources());
    EXPECT_EQ(LoadError().rfind("Beim Öffnen des Projekts ist ein Fehler aufgetreten!", 0), 0u);
}

}  // namespace
}  // namespace zeth
