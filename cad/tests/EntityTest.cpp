/*
 * Tests of a single entity's colour, material and render state, its object coordinate system,
 * extents, thickness walls and assignment from another entity. How a colour resolves depends on
 * two things: the highlight mode set on Fang() and the highlight state of the list that owns the
 * entity. Rendering goes into a recording render context, whose primitives, calls and final state
 * are inspected afterwards.
 */
#include <gtest/gtest.h>

#include "cad/Colors.h"
#include "cad/Materials.h"
#include "cad/RecordingRenderContext.h"
#include "cad/tests/DrawingFixture.h"

namespace zeth::cad {
namespace {

using testing::DrawingTest;

// Each row adds a fresh line, sets its colour, the list state and the mode, and then reads
// ResolveColor. ByLayer resolves to clBlack, the colour of layer "0", in modes 0, 1 and 3, and
// ByBlock inside a block insert takes the block colour 3. Mode 1 draws picked entities as 1 and
// others-picked or initial ones as 9, both unlit. Mode 3 changes only picked ones, and mode 0
// ignores the state.
TEST_F(DrawingTest, ColourResolutionByHighlightModeAndState) {
    TCAD_EntityList Block(&Doc, lkBlockInsert);
    Block.SetBlockColor(3);
    struct Case {
        uint8_t Mode, State;
        int16_t Color;
        bool InBlock;
        int32_t Result;
        bool Lit;
    } Cases[] = {
        {0, hsNormal, clByLayer, false, clBlack, true},  {0, hsPicked, 5, false, -2, true},
        {0, hsNormal, clByBlock, true, 3, true},         {0, hsNormal, clByBlock, false, -2, true},
        {1, hsNormal, clByLayer, false, clBlack, true},  {1, hsNormal, clByBlock, false, clBlack, true},
        {1, hsNormal, clByBlock, true, 3, true},         {1, hsNormal, 5, false, -2, true},
        {1, hsPicked, 5, false, 1, false},               {1, hsOthersPicked, 5, false, 9, false},
        {1, hsInitial, 5, false, 9, false},              {3, hsNormal, clByLayer, false, clBlack, true},
        {3, hsOthersPicked, 5, false, -2, true},         {3, hsPicked, 5, false, 1, false},
        {3, hsInitial, 5, false, -2, true},              {2, hsPicked, clByLayer, false, -2, true},
    };
    for (const auto& c : Cases) {
        // ByBlock rows that must find a block colour go into the block-insert list, whose colour
        // is 3.
        TCAD_EntityList& L = c.InBlock ? Block : List();
        TLine_* E = L.AddLine(1, false, 1, kZAxis, 0, kOrigin, kXAxis);
        E->SetColor(c.Color);
        L.SetHighlightState(c.State);
        Doc.Fang().SetHighlightMode(c.Mode);
        // Lit starts true, so each row shows whether ResolveColor clears it.
        bool Lit = true;
        EXPECT_EQ(E->ResolveColor(Lit), c.Result) << int(c.Mode) << "/" << int(c.State) << "/" << c.Color;
        EXPECT_EQ(Lit, c.Lit) << int(c.Mode) << "/" << int(c.State) << "/" << c.Color;
    }
}

// ApplyColor puts the palette colour into the front emission. A lit entity gets a 0.8 grey
// diffuse, while an unlit one gets black diffuse and black back ambient.
TEST_F(DrawingTest, ColourIsAppliedAsEmissionLitOrUnlit) {
    TLine_* E = Line(kOrigin, kXAxis);
    E->SetColor(5);
    List().SetHighlightState(hsNormal);
    TRecordingRenderContext RC;
    E->ApplyColor(RC);
    EXPECT_EQ(RC.State().FrontEmission, ColorToColorF(PaletteColor(5)));
    EXPECT_EQ(RC.State().FrontDiffuse, (TColorF{0.8f, 0.8f, 0.8f, 1}));
    E->SetLighted(false);
    E->ApplyColor(RC);
    EXPECT_EQ(RC.State().FrontDiffuse, (TColorF{0, 0, 0, 1}));
    EXPECT_EQ(RC.State().BackAmbient, (TColorF{0, 0, 0, 1}));
    List().SetHighlightState(hsPicked);  // mode 1: picked draws in colour index 1
    E->ApplyColor(RC);
    EXPECT_EQ(RC.State().FrontEmission, ColorToColorF(PaletteColor(1)));
    RC.IgnoreMaterialsFlag = true;
    RC.ClearRecording();
    E->ApplyColor(RC);
    // With IgnoreMaterialsFlag set, ApplyColor makes no Material calls.
    EXPECT_EQ(RC.CountCalls("Material"), 0);
}

// With its own colour, the entity draws the material's emission and enables blending. With
// ByLayer, it draws the palette colour, takes the material's 0.4 alpha on emission and diffuse,
// and enables blending again. The shared palette entry still has alpha 1 afterwards.
TEST_F(DrawingTest, MaterialsDrawOwnColoursAndLendTheirAlphaWithoutChangingThePalette) {
    TCAD_Material* Glass = View.MaterialLibrary().Add("Glas");
    Glass->Blending = TBlendingMode::Transparency;
    Glass->Front.Diffuse.SetAlpha(0.4f);
    Glass->Front.Emission.SetColor({0.1f, 0.2f, 0.3f, 0.4f});
    TLine_* E = Line(kOrigin, kXAxis);
    E->SetColor(5);
    E->SetMaterialName("Glas");
    ASSERT_EQ(E->Material(), Glass);
    List().SetHighlightState(hsNormal);
    TRecordingRenderContext RC;
    E->ApplyColor(RC);  // its own colour: the material
    EXPECT_EQ(RC.State().FrontEmission, (TColorF{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_TRUE(RC.IsEnabled(TCapability::Blend));
    E->SetColor(clByLayer);  // a palette colour with the material's alphas
    RC.Disable(TCapability::Blend);
    E->ApplyColor(RC);
    EXPECT_EQ(RC.State().FrontEmission.A, 0.4f);
    EXPECT_EQ(RC.State().FrontDiffuse.A, 0.4f);
    EXPECT_TRUE(RC.IsEnabled(TCapability::Blend));
    EXPECT_EQ(View.Colors().Item(clBlack)->Front.Diffuse.Alpha(), 1.0f);
    // A name the library lacks asks the document's loader once.
    int Loads = 0;
    Doc.OnLoadTexture = [&](const std::string&) {
        ++Loads;
        // The loader returns an empty pointer, so no material is set.
        return std::shared_ptr<const TTextureImage>();
    };
    E->SetMaterialName("Holz.bmp");
    EXPECT_EQ(Loads, 1);
    EXPECT_EQ(E->Material(), nullptr);
}

// Render draws with the entity's width 3 and filled polygons, then restores width 1 and a
// model-view depth of 1. It also leaves blending disabled even though blending was on before.
TEST_F(DrawingTest, RenderBracketsLineStateAndSwitchesBlendingOff) {
    TLine_* E = List().AddLine(3, false, 1, kZAxis, 0, kOrigin, kXAxis);
    TRecordingRenderContext RC;
    RC.Enable(TCapability::Blend);
    List().Render(RC, hsNormal, false);
    ASSERT_EQ(RC.Primitives.size(), 1u);
    EXPECT_EQ(RC.Primitives[0].State.LineWidth, 3.0f);
    EXPECT_EQ(RC.Primitives[0].State.FrontMode, TPolygonMode::Fill);
    EXPECT_EQ(RC.State().LineWidth, 1.0f);  // popped
    EXPECT_FALSE(RC.IsEnabled(TCapability::Blend));
    EXPECT_EQ(RC.MatrixDepth(TMatrixMode::ModelView), 1);
    Doc.Globals().SetFillMode(0);
    RC.ClearRecording();
    E->Render(RC, true, false);
    // Fill mode 0 switches the front polygon mode to lines.
    EXPECT_EQ(RC.Primitives[0].State.FrontMode, TPolygonMode::Line);
}

TEST_F(DrawingTest, ObjectCoordinateSystems) {
    // The point is given the extrusion (0, 0, -1), yet it reports the Z axis.
    TPoint_* P = List().AddPoint(false, {0, 0, -1}, 1, 0, TDegrees(0), {1, 2, 3});
    EXPECT_EQ(P->DrawnPlace(), (TPoint3D{1, 2, 3}));  // points keep the world system
    EXPECT_EQ(P->Extrusion(), kZAxis);
    struct Case {
        TPoint3D N, Base;
    } Cases[] = {{{0.01, 0, 1}, kYAxis}, {{0.1, 0, 1}, kZAxis}};
    for (const auto& c : Cases) {
        P->SetObjectCoords(c.N);
        const TPoint3D Ax = VectorNormalize(VectorCross(c.Base, c.N));
        EXPECT_NEAR(P->GetObjectCoords()[0][0], Ax.X, 1e-12);
        EXPECT_NEAR(P->GetObjectCoords()[0][1], Ax.Y, 1e-12);
    }
    P->SetObjectCoords(kZAxis);
    EXPECT_EQ(P->GetObjectCoords(), kIdentityMatrix);
    TLine_* L = Line(kOrigin, kXAxis);
    int Events = 0;
    L->OnChange = [&](TCAD_Entity&) { ++Events; };
    // A difference of 1e-11 from the current extrusion counts as no change, so OnChange does not
    // fire. (0, 3, 4) is normalised to (0, 0.6, 0.8) and fires once.
    L->SetExtrusion({0, 0, 1 + 1e-11});
    EXPECT_EQ(Events, 0);
    L->SetExtrusion({0, 3, 4});
    EXPECT_EQ(Events, 1);
    EXPECT_NEAR(L->Extrusion().Y, 0.6, 1e-15);
    EXPECT_NEAR(L->Extrusion().Z, 0.8, 1e-15);
    EXPECT_EQ(L->GetObjectCoords(), kIdentityMatrix);  // lines keep world coordinates
}

TEST_F(DrawingTest, ExtentsOfHiddenEntitiesAndOfUnknownLayers) {
    TLine_* L = Line({1, 2, 3}, {4, 5, 6});
    TPoint3D Max{-1e9, -1e9, -1e9}, Min{1e9, 1e9, 1e9};
    // GetExtents widens the given Max and Min and returns true. It returns false, leaving both
    // untouched, when the layer does not exist or the entity is hidden.
    EXPECT_TRUE(L->GetExtents(Max, Min));
    EXPECT_EQ(Max, (TPoint3D{4, 5, 6}));
    L->Layer = 7;
    TPoint3D Max2{-1e9, -1e9, -1e9}, Min2 = Max2;
    EXPECT_FALSE(L->GetExtents(Max2, Min2));
    EXPECT_EQ(Max2.X, -1e9);
    L->Layer = 0;
    L->SetVisible(false);
    EXPECT_FALSE(L->GetExtents(Max2, Min2));
}

TEST_F(DrawingTest, ThicknessWallsTurnWithTheSignOfTheThickness) {
    TLine_* L = Line(kOrigin, kXAxis, -5);
    TRecordingRenderContext RC;
    // Thickness -5 puts the wall under the segment, and two primitives are drawn with opposite
    // normals.
    L->DrawThickness(RC, {0, 0, 0}, {1, 0, 0}, true);
    ASSERT_EQ(RC.Primitives.size(), 2u);
    // The wall lies below; (B - A) x (A' - A) points along +Y, reversed for the negative thickness.
    EXPECT_EQ(RC.Primitives[0].Vertices[0], (TPoint3D{0, 0, -5}));
    EXPECT_EQ(RC.Primitives[0].Normals[0].Y, -1);
    EXPECT_EQ(RC.Primitives[1].Normals[0].Y, 1);
    L->SetMaterialName("Holz");
    RC.ClearRecording();
    L->DrawThickness(RC, {0, 0, 0}, {1, 0, 0}, false);
    // With a material set, each wall calls TexGenObjectPlane once, and texture generation is
    // switched off again afterwards.
    EXPECT_EQ(RC.CountCalls("TexGenObjectPlane"), 2);
    EXPECT_FALSE(RC.IsEnabled(TCapability::TextureGenS));
}

TEST_F(DrawingTest, AssignedCopyTakesTheSourceColourButKeepsItsWeight) {
    TLine_* A = List().AddLine(4, false, 1, kZAxis, 0, kOrigin, kXAxis);
    A->SetColor(6);
    A->SetFlags(efFilled);
    TLine_* B = Line({5, 5, 0}, {6, 6, 0});
    // AssignEntity takes A's colour and geometry, but B keeps its own weight 1 and flags 0.
    B->AssignEntity(*A);
    EXPECT_EQ(B->Color(), 6);
    EXPECT_EQ(B->LineWeight(), 1);
    EXPECT_EQ(B->Flags(), 0);
    EXPECT_EQ(B->StartPoint(), kOrigin);
}

}  // namespace
}  // namespace zeth::cad
