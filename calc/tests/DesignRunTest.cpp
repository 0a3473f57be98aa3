// Design runs end to end through the real calculation modules of the staged installation
// and the sample catalogs, with every expected value worked out by hand from the formulas.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "calc/CalcModuleRunner.h"
#include "calc/CustomCalc.h"
#include "calc/FassadeCalc.h"
#include "objectstore/Stream.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/Format.h"
#include "platform/MessageDialog.h"
#include "platform/tests/TestEnvironment.h"
#include "project/ProjectSession.h"
#include "project/GetResources.h"
#include "project/PartCatalogs.h"
#include "project/Runtimeparameter.h"
#include "project/UGMaterial.h"

using namespace zeth;
namespace fs = std::filesystem;

namespace {

// Sample facade plugs: ZF 10x100 vz (catalog position 2).
constexpr const char* kPlugZF10 = "{14D6AA1F-AF73-4B3F-A862-6C4BF58E207A}";
constexpr const char* kUnknownPlug = "{00000000-0000-0000-0000-000000000000}";

class DesignRun : public ::testing::Test {
  protected:
    void SetUp() override {
        FSession.LoadResources(2, true);
        FSession.LoadCatalogs(true);
        FDocument = &FSession.CreateDocument();
        FDocument->BeginUpdate();
        FDocument->SetDefaults();
        // Concrete C20/25 (f_ck,cube 25), member 240 mm, no tolerance layer, 24/40 °C.
        TMaterialsParameter& m = FDocument->Materials();
        m.SetUntergrund(UGMaterialGUID::Concrete);
        m.SetUntergrundDetail(UGMaterialGUID::C20_25);
        FDocument->Belastung().SetWindsog(1.0);
        FDocument->Belastung().SetWinddruck(0.8);
        // Cladding: density 2000 kg/m³, N_u5% 3 kN, V_u5% 2.5 kN, σ_u5% 12 N/mm², no test date
        // (age factor 1.25, whatever the clock), v 10 %: γ_M = 1.8 × 1.25 × 1 = 2.25.
        TBekleidung& cladding = *FDocument->Bemessung().GetBekleidunglist().GetItem(0);
        cladding.SetDensity(2000);
        cladding.SetNu5(3);
        cladding.SetVu5(2.5);
        cladding.SetSigmaU5(12);
        cladding.SetVariationCoefficient(10);
        FDocument->EndUpdate();
        FDocument->SetModified(false);
    }

    // Runs the design as the main form does: a failure's text goes to the message sink.
    TCalcResult Calculate(bool FolderFlag = true) {
        const TCalcResult result = TCustomCalc::Calculate(Environment(FolderFlag));
        ShowCalcResult(FSession.Resources(), result);
        return result;
    }

    TCalcEnvironment Environment(bool FolderFlag = true) const {
        TCalcEnvironment e = CalcEnvironment(FSession);
        e.FolderFlag = FolderFlag;
        return e;
    }

    // A module file in the user's shared Dll folder, which the folder flag 0 selects.
    fs::path UserModule(const char* Name) const { return FInstallation.UserDllDir() + Name; }

    std::vector<TMessageDialogRequest> FBoxes;
    TScopedMessageDialogHandler FHandler{[this](const TMessageDialogRequest& R) {
        FBoxes.push_back(R);
        return int32_t(mrOk);
    }};
    test::TempInstallation FInstallation{test::TempInstallation::Staged};
    TProjectSession FSession;
    TRuntimeparameter* FDocument = nullptr;
};

}  // namespace

TEST_F(DesignRun, SingleAnchor) {
    TBemessungsParameter& b = FDocument->Bemessung();
    b.SetBemessungsart(TBemessungsart::Einzelduebel);
    b.SetDuebelauswahl(std::string(kPlugZF10) + "," + kUnknownPlug);
    FDocument->Geometrie().SetHasRandLinks(true);
    FDocument->Geometrie().SetCLinks(200);
    FDocument->Belastung().SetNd(1.2);
    FDocument->Belastung().SetVd(0.8);
    FDocument->SetModified(true);  // unsaved input

    ASSERT_TRUE(Calculate());
    EXPECT_TRUE(FBoxes.empty());
    EXPECT_TRUE(FDocument->Modified());  // the reload keeps the project unsaved
    ASSERT_EQ(FDocument->Lastfaelle().GetCount(), 2);

    // ZF 10 in C20/25, one anchor N 1200 N, V 800 N, left edge 200 mm:
    // steel 120 / (14.1 / 1.5) = 12.766 %; pull-out 120 / (3 / 1.8) = 72 %;
    // pry-out ψ = min(200 / 140, 1) = 1, N_Rk,c = 3 kN: 72 %; steel shear 80 / (7.1 / 1.25) = 14.085 %;
    // edge left: V_Rk,c = 0.00045 × 3.16228 × 1.47577 × 5 × 2828.43 × 1 × √(240 / 300) = 26.5639 kN,
    // 0.8 × 100 / (26.5639 / 1.8) = 5.4209 %; interaction (0.72 + 0.14085) × 100 / 1.2 = 71.737 %;
    // multiple anchoring sqrt(1200² + 800²) × 0.1 / 4.5 = 32.049 %. Governing: 72 %.
    const TLastfallParameter& c = FDocument->Lastfaelle().GetItem(0);
    EXPECT_FALSE(c.GetHasErrors());
    EXPECT_NEAR(c.GetUtilTension(), 12.765957, 1e-5);
    EXPECT_NEAR(c.GetUtilPullout(), 72, 1e-9);
    EXPECT_NEAR(c.GetUtilPryout(), 72, 1e-9);
    EXPECT_NEAR(c.GetUtilShear(), 14.084507, 1e-5);
    EXPECT_NEAR(c.GetVRkCLeft(), 26.563917, 1e-5);
    EXPECT_NEAR(c.GetUtilEdge(), 5.420887, 1e-5);
    EXPECT_NEAR(c.GetUtilInteraction(), 71.73709, 1e-4);
    EXPECT_NEAR(c.GetUtilMultipleAnchoring(), 32.049345, 1e-5);
    EXPECT_NEAR(c.GetUtilisation(), 72, 1e-9);
    EXPECT_EQ(c.GetEdgeDistanceCalcLeft(), 200);

    // The unknown plug: exactly one message, no results.
    const TLastfallParameter& missing = FDocument->Lastfaelle().GetItem(1);
    EXPECT_TRUE(missing.GetHasErrors());
    EXPECT_EQ(missing.GetMessageList(),
              std::vector<std::string>{"A selected anchor has not been found in the database."});
    EXPECT_EQ(missing.GetUtilisation(), 0);
}

TEST_F(DesignRun, SingleAnchorInMasonry) {
    // ZF 10 in Mz NF 10 N/mm², left edge 150 mm below c_cr 200 mm: resistance near the edge
    // 1.2 kN, γ 2.5. F = sqrt(1200² + 800²) = 1442.22 N. Visible joints: 144.222 / (1.2 / 2.5)
    // = 300.463 %; filled joints: 1.2 × 0.5 = 0.6 kN, 144.222 / min(0.6 / 2.5, 2) = 600.925 %.
    TBemessungsParameter& b = FDocument->Bemessung();
    b.SetBemessungsart(TBemessungsart::Einzelduebel);
    b.SetDuebelauswahl(kPlugZF10);
    FDocument->Materials().SetUntergrund(UGMaterialGUID::MzNF);
    FDocument->Materials().SetUntergrundDetail(UGMaterialGUID::N10);
    FDocument->Geometrie().SetHasRandLinks(true);
    FDocument->Geometrie().SetCLinks(150);
    FDocument->Belastung().SetNd(1.2);
    FDocument->Belastung().SetVd(0.8);
    struct TCase {
        bool Visible;
        double FRk, Util;
    };
    for (const TCase& c : {TCase{true, 1.2, 300.462604}, TCase{false, 0.6, 600.925208}}) {
        FDocument->Materials().SetFugenSichtbar(c.Visible);
        ASSERT_TRUE(Calculate());
        const TLastfallParameter& r = FDocument->Lastfaelle().GetItem(0);
        EXPECT_FALSE(r.GetHasErrors()) << c.Visible;
        EXPECT_NEAR(r.GetFRkObliquePull(), c.FRk, 1e-12);
        EXPECT_NEAR(r.GetGammaObliquePull(), 2.5, 1e-12);
        EXPECT_NEAR(r.GetUtilTension(), c.Util, 1e-5);
        EXPECT_NEAR(r.GetUtilMultipleAnchoring(), 32.049345, 1e-5);
        EXPECT_NEAR(r.GetUtilisation(), c.Util, 1e-5);
    }
}

TEST_F(DesignRun, CaseTheChecksCannotEvaluateIsFaultyNotPassed) {
    // A concrete member with a masonry grade as its class: the input checks pass (any class of
    // concrete is described), but the module has no cube strength to compute with.
    TBemessungsParameter& b = FDocument->Bemessung();
    b.SetBemessungsart(TBemessungsart::Einzelduebel);
    b.SetDuebelauswahl(kPlugZF10);
    FDocument->Materials().SetUntergrundDetail(UGMaterialGUID::N10);
    FDocument->Belastung().SetNd(1.2);

    ASSERT_TRUE(Calculate());
    const TLastfallParameter& c = FDocument->Lastfaelle().GetItem(0);
    EXPECT_TRUE(c.GetHasErrors());
    EXPECT_EQ(c.GetUtilisation(), 0);
    EXPECT_EQ(c.GetMessageList(),
              std::vector<std::string>{"The concrete class is not known, so the check cannot be evaluated."});
}

TEST_F(DesignRun, InputChecksOfPlugCases) {
    // C12/15: ZR 10 is not described there; ZF 10 needs 100 mm to the edge and 100 mm thickness.
    TBemessungsParameter& b = FDocument->Bemessung();
    b.SetBemessungsart(TBemessungsart::Einzelduebel);
    b.SetDuebelauswahl(std::string(kPlugZF10) + ",{2FDDC90A-1B0F-4D2D-AB95-773910E54E8F}");
    FDocument->Materials().SetUntergrundDetail(UGMaterialGUID::C12_15);
    FDocument->Materials().SetDickeUntergrund(80);
    FDocument->Geometrie().SetHasRandOben(true);
    FDocument->Geometrie().SetCOben(60);
    FDocument->Belastung().SetNd(1.0);

    ASSERT_TRUE(Calculate());
    EXPECT_EQ(
        FDocument->Lastfaelle().GetItem(0).GetMessageList(),
        (std::vector<std::string>{
            "The existing edge distance of 60 mm is smaller than the necessary edge distance of 100 mm.",
            "The existing anchorage thickness of 80 mm is smaller than the necessary anchorage thickness "
            "of 100 mm."}));
    const std::vector<std::string> notDescribed = FDocument->Lastfaelle().GetItem(1).GetMessageList();
    ASSERT_FALSE(notDescribed.empty());
    EXPECT_EQ(notDescribed.back(), "The anchorage is not described for this facade anchor.");
    EXPECT_EQ(FDocument->Lastfaelle().GetItem(0).GetUtilisation(), 0);  // skipped by the module
}

TEST_F(DesignRun, Facade) {
    // Default project: panels 1000 × 1000 × 30 mm with uniform bearing, anchors a_L 500, a_rL and
    // a_rH 250 mm, brackets 600 × 600 mm, profiles 3000 mm (n = 3 panels, 4 bracket spaces),
    // gap 1 mm, no reveal or lintel panel, no member edge; plug ZF 10 only.
    FDocument->Bemessung().SetDuebelauswahl(kPlugZF10);
    ASSERT_TRUE(Calculate());
    EXPECT_TRUE(FBoxes.empty());

    // g_M = 2000 × 0.001 × 30 × 0.001 × 9.81 = 0.5886 kN/m².
    // Undercut-anchor cases: per anchor of the catalog (3) positions 0-3 under suction and,
    // with the gap, under pressure: 24 cases.
    const TLastfaelleParameter& hs = FDocument->LastfaelleHS();
    ASSERT_EQ(hs.GetCount(), 24);
    // ZH M6x10: N_Rd = 13.4 / 1.87 = 7.1658, V_Rd = 8.2 / 1.56 = 5.2564; panel N_Rd = 3 / 2.25,
    // V_Rd = 2.5 / 2.25.
    // Position 0, suction: W = 1 × 1 / 4 = 0.25, restraint 0.1: N = 0.375 + 0.135 = 0.51 kN;
    // G = 0.5886 / 2 = 0.2943: V = 1.35 × 0.2943 = 0.397305 kN. Tension 0.51 / 1.3333 = 38.25 %,
    // shear 0.397305 / 1.1111 = 35.757 %, interaction (0.3825 + 0.357575) / 1.2 = 61.673 %.
    const TLastfallParameter& top = hs.GetItem(0);
    EXPECT_EQ(top.GetPosition(), 0);
    EXPECT_EQ(top.GetLoadCombination(), 1);
    EXPECT_NEAR(top.GetUtilTension(), 38.25, 1e-9);
    EXPECT_NEAR(top.GetUtilShear(), 35.75745, 1e-9);
    EXPECT_NEAR(top.GetUtilisation(), 61.672875, 1e-9);
    // Position 2, suction: N = 1.5 × 0.25 = 0.375 kN, no shear: 28.125 %.
    EXPECT_NEAR(hs.GetItem(2).GetUtilisation(), 28.125, 1e-9);
    // Position 0, pressure: W = -0.8 / 4 = -0.2, restraint -0.1: N = -0.435 kN, factor -1.0
    // (2 × 10 mm < 30 mm): tension 32.625 %; interaction
    // max(|0.0607 + 0.0756|, |0.32625 + 0.357575|) / 1.2 = 56.985 %.
    const TLastfallParameter& pressure = hs.GetItem(4);
    EXPECT_EQ(pressure.GetLoadCombination(), 2);
    EXPECT_EQ(pressure.GetTensionFactor(), -1.0);
    EXPECT_NEAR(pressure.GetUtilTension(), 32.625, 1e-9);
    EXPECT_NEAR(pressure.GetUtilisation(), 56.985375, 1e-9);
    for (int32_t i = 0; i < hs.GetCount(); ++i) EXPECT_FALSE(hs.GetItem(i).GetHasErrors()) << i;

    // Panel bending (position 12): m = 1.35 × 0.0528 + 1.5 × 0.086 = 0.20028;
    // σ = 0.20028 × 6000 / 30² = 1.3352 N/mm² against 12 / 2.25: 25.035 %.
    ASSERT_EQ(FDocument->LastfaelleBekleidung().GetCount(), 1);
    EXPECT_NEAR(FDocument->LastfaelleBekleidung().GetItem(0).GetUtilisation(), 25.035, 1e-9);

    // Agraffe cases: design weight 0.397305 kN; min I_T = 0.397305 × 1 × 600 / 20 × 6.5 / 270
    // = 0.2869425 cm⁴ against the rail's 1 cm⁴.
    ASSERT_EQ(FDocument->LastfaelleAgraffe().GetCount(), 2);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_NEAR(FDocument->LastfaelleAgraffe().GetItem(i).GetUtilisation(), 28.69425, 1e-9);

    // Plug cases, one per bracket.
    const TLastfaelleParameter& plugs = FDocument->Lastfaelle();
    ASSERT_EQ(plugs.GetCount(), 4);
    // Sliding brackets (slots 2, 3): N = 1500 × 0.36 × 1 = 540 N; pull-out and pry-out
    // 54 / (3 / 1.8) = 32.4 % govern.
    for (int32_t slot : {2, 3}) {
        EXPECT_EQ(plugs.GetItem(slot).GetSchnittkraft(0).GetN(), 540);
        EXPECT_NEAR(plugs.GetItem(slot).GetUtilisation(), 32.4, 1e-9) << slot;
    }
    // Fixed point (slot 0), anchors 100 mm apart. Outline centroids: bracket 57.4645 mm,
    // profile 45.5068 mm, rail 12.9225 mm; depths 130, 80, 30 mm; T 3 mm.
    // Lever arms: cladding 15 + 1 + 30 + 80 + 130 - 1.5 = 254.5; rails 80 + 12.9225 + 130 - 1.5
    // = 221.4225; profiles 130 + 45.5068 - 1.5 = 174.0068; brackets 57.4645 - 1.5 = 55.9645.
    // G panels 600 × 1000 × 3 × 10⁻⁶ × 0.5886 = 1.05948; rails 7 × 9.81e-6 × 3600 = 0.247212;
    // profiles 5 × 9.81e-6 × 3000 = 0.14715; brackets 0.02943 + 3 × 0.00981 × 4 = 0.14715.
    // Design moment 1.35 × (1.05948 × 254.5 + 0.247212 × 221.4225 + 0.14715 × 174.0068
    // + 0.14715 × 55.9645) = 483.5919 kN·mm: upper N = 4835.919 + 750 × 0.36 = 5105.919 N;
    // lower N = 270 - 3582.16 < 0: 0. Vz = 1.35 × 1.600992 × 500 = 1080.6696 N each.
    const TLastfallParameter& fixed = plugs.GetItem(0);
    ASSERT_EQ(fixed.GetSchnittkraftCount(), 2);
    EXPECT_NEAR(fixed.GetSchnittkraft(0).GetN(), 5105.919242, 1e-5);
    EXPECT_EQ(fixed.GetSchnittkraft(1).GetN(), 0);
    EXPECT_NEAR(fixed.GetSchnittkraft(1).GetVz(), 1080.6696, 1e-9);
    // Pull-out 510.5919 / (3 / 1.8) = 306.355 %; shear 108.067 / 5.68 = 19.026 %.
    EXPECT_NEAR(fixed.GetUtilPullout(), 306.355154, 1e-5);
    EXPECT_NEAR(fixed.GetUtilShear(), 19.025873, 1e-5);
    EXPECT_NEAR(fixed.GetUtilisation(), 306.355154, 1e-5);
    EXPECT_FALSE(fixed.GetHasErrors());
}

TEST_F(DesignRun, FacadeCasesPerGeometry) {
    // Prepared cases per section (the sample catalog has 3 undercut anchors), without modules.
    struct TCase {
        bool NonUniform, Lintel, Reveal;
        int32_t Gap;
        int32_t PerAnchor, Cladding;
    };
    const TCase cases[] = {
        {false, false, false, 1, 8, 1},          // positions 0-3 under suction and pressure
        {true, false, false, 1, 6, 1},           // non-uniform: positions 0, 1, 4
        {false, false, false, 0, 4, 1},          // no gap: suction only
        {false, true, false, 1, 8 + 4, 1 + 6},   // lintel: 5, 6 twice; panel cases 20, 22, 15, 18 twice
        {false, false, true, 1, 8 + 8, 1 + 10},  // reveal: 7-10 twice; 19, 21, 13, 14, 16, 17 twice
    };
    for (const TCase& c : cases) {
        TGeometrieParameter& g = FDocument->Geometrie();
        g.SetLagerung(c.NonUniform ? TLagerungsart::Ungleichmaessig : TLagerungsart::Gleichmaessig);
        g.SetHasSturzPlatte(c.Lintel);
        g.SetHasLeibungLinks(c.Reveal);
        g.SetSpalt(c.Gap);
        TFassadeCalc run(Environment());
        EXPECT_EQ(run.Prepare(), TCustomCalc::ResultOk);
        EXPECT_EQ(FDocument->LastfaelleHS().GetCount(), 3 * c.PerAnchor)
            << c.NonUniform << c.Lintel << c.Reveal;
        EXPECT_EQ(FDocument->LastfaelleBekleidung().GetCount(), c.Cladding);
        EXPECT_EQ(FDocument->LastfaelleAgraffe().GetCount(), 2);
    }
    EXPECT_EQ(FDocument->LastfaelleHS().GetItem(0).GetGroupNo(), 1);
    EXPECT_EQ(FDocument->LastfaelleHS().GetItem(16).GetGroupNo(), 2);
}

TEST_F(DesignRun, FacadePlugCasesAndTheirInputChecks) {
    // Two plugs: plug-major, one case per bracket slot. Bracket 0 gets a hole of 12 mm and
    // anchors 40 mm apart, below the necessary 50 mm and above ZF 10's 10.5 mm.
    FDocument->Bemessung().SetDuebelauswahl(std::string(kPlugZF10) + "," + kUnknownPlug);
    TWandhalter& bracket = *FDocument->Bemessung().GetWandhalterlist().GetItem(0);
    bracket.SetDFloat(12);
    bracket.SetE(40);
    TFassadeCalc run(Environment());
    ASSERT_EQ(run.Prepare(), TCustomCalc::ResultOk);
    const TLastfaelleParameter& cases = FDocument->Lastfaelle();
    ASSERT_EQ(cases.GetCount(), 8);
    for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(cases.GetItem(i).GetGroupNo(), i / 4 + 1);
    EXPECT_EQ(cases.GetItem(0).GetAnchorArrangement(), 3);
    EXPECT_EQ(cases.GetItem(0).GetMessageList(),
              (std::vector<std::string>{
                  "The existing spacing of 40 mm is smaller than the necessary spacing of 50 mm.",
                  "The hole diameter in the attachment part (12.0 mm) is larger than the maximum allowed "
                  "diameter (10.5 mm)."}));
    EXPECT_FALSE(cases.GetItem(2).GetHasErrors());  // sliding bracket, arrangement 1: no spacing test
    // Without a member edge the bracket's edge distances do not matter; they are the entered
    // ones shifted by the bracket distances: slot 3 left c + aX, bottom c.
    EXPECT_EQ(cases.GetItem(3).GetEdgeDistanceLeft(), 1000 + 600);
    EXPECT_EQ(cases.GetItem(3).GetEdgeDistanceBottom(), 1000);
    // The unknown plug: one message on each of its cases, and no section forces.
    for (int32_t i = 4; i < 8; ++i) {
        EXPECT_EQ(cases.GetItem(i).GetMessageList().size(), 1u);
        EXPECT_EQ(cases.GetItem(i).GetSchnittkraftCount(), 0);
    }
}

TEST_F(DesignRun, TheCalculatedProjectFileIsTheSameWhateverTheLocale) {
    // A hole of 12.5 mm, above ZF 10's largest 10.5 mm: the message kept in the load case
    // carries fractional numbers.
    if (!test::LocaleInstalled(test::GermanLocale)) GTEST_SKIP() << test::MissingLocale(test::GermanLocale);
    FDocument->Bemessung().SetDuebelauswahl(kPlugZF10);
    FDocument->Bemessung().GetWandhalterlist().GetItem(0)->SetDFloat(12.5);
    TMemoryStream Input;
    ASSERT_TRUE(FDocument->SaveToStream(Input));
    std::vector<std::vector<uint8_t>> Saved;
    for (const char* Locale : {"C", test::GermanLocale}) {
        SCOPED_TRACE(Locale);
        const test::ScopedProcessLocale Started(Locale);
        UseSystemFormatSettings();
        ASSERT_TRUE(FDocument->LoadFromStream(Input));
        ASSERT_TRUE(Calculate());
        EXPECT_EQ(FDocument->Lastfaelle().GetItem(0).GetMessageList().back(),
                  "The hole diameter in the attachment part (12.5 mm) is larger than the maximum allowed "
                  "diameter (10.5 mm).");
        TMemoryStream Output;
        ASSERT_TRUE(FDocument->SaveToStream(Output));
        Saved.push_back(Output.Bytes());
    }
    EXPECT_EQ(FormatSettings().DecimalSeparator, '.');  // the tests' own settings are back
    EXPECT_TRUE(Saved[0] == Saved[1]);
}

TEST_F(DesignRun, EmptyPlugSelectionStillRunsTheModules) {
    FDocument->Bemessung().SetDuebelauswahl("");
    ASSERT_TRUE(Calculate());
    EXPECT_EQ(FDocument->Lastfaelle().GetCount(), 0);
    EXPECT_GT(FDocument->LastfaelleBekleidung().GetItem(0).GetUtilisation(), 0);
}

TEST_F(DesignRun, ProjectWithoutItsPartsCannotBePrepared) {
    // A damaged project file may lack parts: no case can be formed and no module runs.
    FDocument->Bemessung().SetDuebelauswahl(kPlugZF10);
    FDocument->Bemessung().GetWandhalterlist().Clear();
    EXPECT_FALSE(Calculate());
    ASSERT_EQ(FBoxes.size(), 1u);
    EXPECT_EQ(FBoxes[0].Text, "An error occurred during the initialisation of the calculation");
    EXPECT_EQ(FDocument->Lastfaelle().GetCount(), 0);
}

TEST_F(DesignRun, MissingModuleOrEntryFailsAndSaysSo) {
    FDocument->Bemessung().SetBemessungsart(TBemessungsart::Einzelduebel);
    FDocument->Bemessung().SetDuebelauswahl(kPlugZF10);
    // Folder flag 0 looks in the user's shared folder, where no module is installed. The run
    // itself shows nothing; its caller shows the text it hands back.
    const TCalcResult result = TCustomCalc::Calculate(Environment(false));
    EXPECT_TRUE(FBoxes.empty());
    EXPECT_EQ(result.Code, TCustomCalc::ResultModuleNotLoaded);
    ShowCalcResult(FSession.Resources(), result);
    ASSERT_EQ(FBoxes.size(), 1u);
    EXPECT_EQ(FBoxes[0].Text, result.ErrorText);
    EXPECT_EQ(FBoxes[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(FBoxes[0].Buttons, TMsgDlgButtons::OK);
    EXPECT_EQ(FBoxes[0].Caption, "Error");
    EXPECT_EQ(FBoxes[0].Text.rfind("An error occurred while initialising the calculation dll.", 0), 0u);
    EXPECT_NE(FBoxes[0].Text.find("was not found"), std::string::npos);
    // The prepared case was never checked: it carries the error instead of passing with 0 %.
    EXPECT_TRUE(FDocument->Lastfaelle().GetItem(0).GetHasErrors());
    EXPECT_EQ(FDocument->Lastfaelle().GetItem(0).GetMessageList().back(),
              FBoxes[0].Text.substr(0, FBoxes[0].Text.find("\n\n")));

    // A library without the entry "calc".
    fs::copy_file(GetDllDir(true) + TGetResources::EnglishModule, UserModule(TCustomCalc::PlugModule));
    FBoxes.clear();
    EXPECT_FALSE(Calculate(false));
    ASSERT_EQ(FBoxes.size(), 1u);
    EXPECT_NE(FBoxes[0].Text.find("has no entry \"calc\""), std::string::npos);
}

TEST_F(DesignRun, FacadeWithoutTheUndercutModuleStillChecksThePlugs) {
    // The user's shared folder holds the plug module, its catalog and the German texts, but no
    // undercut-anchor module: the plug cases are computed, and the panel cases keep the error
    // through the plug module's run.
    FDocument->Bemessung().SetDuebelauswahl(kPlugZF10);
    for (const char* module : {TCustomCalc::PlugModule, TGetResources::GermanModule})
        fs::copy_file(GetDllDir(true) + module, UserModule(module));
    fs::create_directories(GetDataDir(false));
    fs::copy_file(GetDataDir(true) + FassadenDuebelFileName, GetDataDir(false) + FassadenDuebelFileName);

    const TCalcResult result = TCustomCalc::Calculate(Environment(false));
    EXPECT_EQ(result.Code, TCustomCalc::ResultModuleNotLoaded);
    ASSERT_EQ(FDocument->Lastfaelle().GetCount(), 4);
    EXPECT_GT(FDocument->Lastfaelle().GetItem(0).GetUtilisation(), 0);
    const std::string notLoaded = result.ErrorText.substr(0, result.ErrorText.find("\n\n"));
    for (TLastfaelleParameter* section :
         {&FDocument->LastfaelleHS(), &FDocument->LastfaelleBekleidung(), &FDocument->LastfaelleAgraffe()}) {
        ASSERT_GT(section->GetCount(), 0);
        for (int32_t i = 0; i < section->GetCount(); ++i) {
            EXPECT_TRUE(section->GetItem(i).GetHasErrors()) << i;
            EXPECT_EQ(section->GetItem(i).GetMessageList(), std::vector<std::string>{notLoaded}) << i;
        }
    }
}

TEST_F(DesignRun, FailingModuleLeavesNoCaseLookingPassed) {
    // The module of the user's folder reads its catalog from the user's Data folder, where a
    // damaged file lies: the module fails as a whole.
    FDocument->Bemessung().SetBemessungsart(TBemessungsart::Einzelduebel);
    FDocument->Bemessung().SetDuebelauswahl(kPlugZF10);
    fs::copy_file(GetDllDir(true) + TCustomCalc::PlugModule, UserModule(TCustomCalc::PlugModule));
    fs::copy_file(GetDllDir(true) + TGetResources::GermanModule, UserModule(TGetResources::GermanModule));
    fs::create_directories(GetDataDir(false));
    TMemoryStream damaged(std::vector<uint8_t>(64, 0xAB));
    damaged.SaveToFile(GetDataDir(false) + FassadenDuebelFileName);

    EXPECT_FALSE(Calculate(false));
    ASSERT_EQ(FBoxes.size(), 1u);
    EXPECT_EQ(FBoxes[0].Text.rfind("An error occurred during the calculation", 0), 0u);
    const TLastfallParameter& c = FDocument->Lastfaelle().GetItem(0);
    EXPECT_TRUE(c.GetHasErrors());
    EXPECT_EQ(c.GetMessageList(), std::vector<std::string>{"An error occurred during the calculation"});
}
