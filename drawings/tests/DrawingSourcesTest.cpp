// What a project drawing is handed besides its document: the base-material table decides whether
// the wall is drawn as concrete or masonry, and the texts fill the hover hints.
#include <gtest/gtest.h>

#include "drawings/Grafik_Einzelduebel.h"
#include "drawings/Grafik_Fassade.h"
#include "drawings/tests/DrawingFixture.h"
#include "project/UGMaterial.h"

namespace zeth::test {
namespace {

class DrawingSourcesTest : public ProjectTest {
  protected:
    // The facade and the single anchor, built from the document with Sources.
    std::vector<std::unique_ptr<TCustomGrafik>> Build(const TDrawingSources& Sources) {
        std::vector<std::unique_ptr<TCustomGrafik>> Drawings;
        Drawings.push_back(TCustomGrafik::Make<TGrafikFassade>(nullptr, *Doc, Sources));
        Drawings.push_back(TCustomGrafik::Make<TGrafikEinzelduebel>(nullptr, *Doc, Sources));
        for (const auto& G : Drawings) G->BuildDrawing();
        return Drawings;
    }
};

// The material of the wall's open sides; every side that has one must have the same.
std::string WallMaterial(const TCustomGrafik& G) {
    std::string Material;
    for (TCAD_Entity* E : Entities(Find(G, "Wand1"))) {
        if (E->MaterialName().empty()) continue;
        if (!Material.empty() && E->MaterialName() != Material) return "mixed";
        Material = E->MaterialName();
    }
    return Material;
}

TEST_F(DrawingSourcesTest, TheWallIsConcreteOnlyForAConcreteGroupOfTheGivenTable) {
    PlainFacade();  // no member edge: the wall's four sides are open and show its material
    const TDBUGMateriallist Table{TTextLookup()};
    const struct {
        const char* Base;
        const TDBUGMateriallist* Table;
        const char* Material;
    } Cases[] = {{UGMaterialGUID::Concrete, &Table, "Beton"},
                 {UGMaterialGUID::KsNF, &Table, "Mauerwerk"},
                 {UGMaterialGUID::Concrete, nullptr, "Mauerwerk"},
                 {"{00000000-0000-0000-0000-000000000000}", &Table, "Mauerwerk"}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::string(C.Base) + (C.Table ? " with table" : " without table"));
        Mat().SetUntergrund(C.Base);
        for (const auto& G : Build({.BaseMaterials = C.Table})) EXPECT_EQ(WallMaterial(*G), C.Material);
    }
}

TEST_F(DrawingSourcesTest, HintsComeFromTheGivenTextsAndStayEmptyWithoutThem) {
    PlainFacade();
    const TTextLookup Texts = [](int32_t Id) { return "text " + std::to_string(Id); };
    const auto Hint = [](TCustomGrafik& G, int32_t Tag) {
        std::string Text = "unchanged";
        if (TUniversalCADObject* Obj = G.Document()->Objects().FindByTag(Tag, false)) G.GetObjectHint(*Obj, Text);
        return Text;
    };
    auto Given = Build({.Texts = Texts});
    EXPECT_EQ(Hint(*Given[0], 4), "text 4017");   // facade: the dimension of the base thickness
    EXPECT_EQ(Hint(*Given[1], 1), "text 12011");  // single anchor: the tension load
    for (const auto& G : Build({})) EXPECT_EQ(Hint(*G, 4), "");
}

}  // namespace
}  // namespace zeth::test
