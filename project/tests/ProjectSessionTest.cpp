// The session owns the document, the catalogs and the texts, made in the start-up's order.
#include "project/ProjectSession.h"

#include <gtest/gtest.h>

#include <stdexcept>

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

        // While the program-wide pointer remains, it points into the session.
        EXPECT_EQ(Resources, &Session.Resources());
    }
    EXPECT_EQ(Resources, nullptr);
}

}  // namespace
}  // namespace zeth
