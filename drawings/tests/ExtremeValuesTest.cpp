// Every drawing built from a project whose stored integers hold the ends of their range, as a
// damaged or hostile project file may: no undefined behaviour (the sanitizer build stops at the
// first), every entity finite, and a picture still made of what is left.
#include <QImage>

#include "drawings/Grafik_Einzelduebel.h"
#include "drawings/Grafik_Fassade.h"
#include "drawings/Grafik_Gebaeude.h"
#include "drawings/Grafik_Schiene.h"
#include "drawings/Grafik_Unterkonstruktion.h"
#include "drawings/Grafik_Wandhalter.h"
#include "drawings/tests/DrawingFixture.h"
#include "project/Fassadenteil.h"
#include "project/tests/ExtremeIntegers.h"

namespace zeth::test {
namespace {

using ExtremeValuesTest = ProjectTest;

TEST_F(ExtremeValuesTest, EveryDrawingCopesWithTheEndsOfTheIntegerRange) {
    auto& Bemessung = Doc->Bemessung();
    for (const TIntegerPattern& Pattern : ExtremeIntegerPatterns()) {
        SCOPED_TRACE(Pattern.Name);
        FillIntegers(Doc->List(), Pattern.Value);
        // The kinds of the parts choose which shapes and dimensions exist: each one in turn.
        for (int32_t Kind = 1; Kind <= 8; ++Kind) {
            SCOPED_TRACE(Kind);
            auto& Brackets = Bemessung.GetWandhalterlist();
            for (int32_t i = 0; i < Brackets.GetCount(); ++i)
                Brackets.GetItem(i)->SetBracketType(static_cast<TWandhalterType>((Kind - 1) % 6 + 1));
            auto& Profiles = Bemessung.GetUKlist();
            for (int32_t i = 0; i < Profiles.GetCount(); ++i)
                Profiles.GetItem(i)->SetProfileType(static_cast<TUKProfileType>(Kind));
            auto& Rails = Bemessung.GetSchienenlist();
            for (int32_t i = 0; i < Rails.GetCount(); ++i) Rails.GetItem(i)->SetRailType(1);

            auto Check = [&](std::unique_ptr<TCustomGrafik> G, TFassadenteil* Part, bool Picture = false) {
                if (Part) G->OnGetPart = [Part] { return Part; };
                G->BuildDrawing();
                G->ZoomExtents();
                EXPECT_TRUE(AllFinite(*G));
                // Through projection and rendering too.
                if (Picture) {
                    EXPECT_FALSE(G->ExportMetafile(60, 40).isNull());
                }
            };
            Bemessung.SetBemessungsart(TBemessungsart::Fassade);
            // The facade draws the parts' shapes too; middle and end supports split its rails differently.
            if (Kind <= 2)
                Check(TCustomGrafik::Make<TGrafikFassade>(nullptr, *Doc, {}), nullptr, Kind == 1);
            Check(TCustomGrafik::Make<TGrafikWandhalter>(nullptr, nullptr), Brackets.GetItem(0));
            Check(TCustomGrafik::Make<TGrafikUnterkonstruktion>(nullptr, nullptr), Profiles.GetItem(0));
            Check(TCustomGrafik::Make<TGrafikSchiene>(nullptr, nullptr), Rails.GetItem(0));
            if (Kind == 1) {
                Check(TCustomGrafik::Make<TGrafikGebaeude>(nullptr, *Doc, {}), nullptr);
                Bemessung.SetBemessungsart(TBemessungsart::Einzelduebel);
                Check(TCustomGrafik::Make<TGrafikEinzelduebel>(nullptr, *Doc, {}), nullptr);
            }
        }
    }
}

}  // namespace
}  // namespace zeth::test
