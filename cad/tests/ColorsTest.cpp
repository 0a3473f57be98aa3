/*
 * Tests the palette function, the reference-counted colour table, the display-list and
 * change-notification behaviour of TGLPumoSceneObject and TGLPolyLineNodes, RenderWrapped's style
 * bits, face properties, and the material library. Every drawing call goes to a
 * TRecordingRenderContext, so the tests can count builds, display-list calls and state changes and
 * inspect the state stored with each primitive.
 */
#include <gtest/gtest.h>

#include <functional>

#include "cad/Colors.h"
#include "cad/Materials.h"
#include "cad/RecordingRenderContext.h"

namespace zeth::cad {
namespace {

TEST(Colors, PaletteRowsFollowTheScheme) {
    struct Case {
        int32_t Index;
        uint8_t R, G, B;
    } Cases[] = {
        {0, 255, 255, 255}, {1, 255, 0, 0},     {2, 255, 255, 0},   {5, 0, 0, 255},     {7, 0, 0, 0},
        {8, 128, 128, 128}, {9, 192, 192, 192}, {10, 255, 0, 0},    {11, 255, 128, 128}, {12, 166, 0, 0},
        {13, 166, 83, 83},  {18, 38, 0, 0},     {19, 38, 19, 19},   {90, 0, 255, 0},    {170, 0, 0, 255},
        {250, 84, 84, 84},  {255, 255, 255, 255}, {256, 255, 255, 255},
    };
    for (const auto& c : Cases) EXPECT_EQ(PaletteColor(c.Index), RGBToColor(c.R, c.G, c.B)) << c.Index;
}

TEST(Colors, AcquireOutsideTheTableGivesTheDefaultEntry) {
    TPumoCADColors Table;
    Table.FillFromPalette();
    // FillFromPalette fills indices 0..256, which is 257 entries.
    ASSERT_EQ(Table.Count(), 257);
    for (const int32_t Index : {-1, 257, -5}) EXPECT_EQ(Table.Acquire(Index), &Table.DefaultColor());
    // Each out-of-range Acquire counts against the default entry, so three calls give a count of
    // 3.
    EXPECT_EQ(Table.DefaultColor().RefCount, 3);
    TPumoCADColor* Red = Table.Acquire(1);
    EXPECT_EQ(Red->Front.Emission.Color(), ColorToColorF(0x0000FF));
    Table.Release(Red);
    // This release has no matching Acquire, but the count stops at 0 and the palette entry stays
    // in the table.
    Table.Release(Red);  // a palette entry stays, at count 0
    EXPECT_EQ(Red->RefCount, 0);
    EXPECT_EQ(Table.Item(1), Red);
}

TEST(Colors, TemporaryEntryLivesWhileAcquired) {
    TPumoCADColors Table;
    // The second argument marks the entry temporary, so it leaves the table when its last
    // reference is released.
    Table.AddColor(0x123456, true);
    TPumoCADColor* Entry = Table.Acquire(0);
    Table.Acquire(0);
    Table.Release(Entry);
    // The entry was acquired twice, so after one release it is still there.
    EXPECT_EQ(Table.Count(), 1);
    Table.Release(Entry);
    EXPECT_EQ(Table.Count(), 0);
}

// This object counts Changed and BuildList calls. Each build records exactly one point.
class CountingObject : public TGLPumoSceneObject {
  public:
    int ChangedCalls = 0;
    int Builds = 0;
    void Changed(const void*) override { ++ChangedCalls; }
    void BuildList(TRenderContext& RC, bool) override {
        ++Builds;
        RC.Begin(TPrimitive::Points);
        RC.Vertex({1, 2, 3});
        RC.End();
    }
};

TEST(SceneObject, StructureChangeNotifiesOnceUntilTheListIsRebuilt) {
    CountingObject Obj;
    // Changes is set to 0 so that the first StructureChanged is the one that notifies.
    Obj.Changes = 0;
    Obj.StructureChanged();
    Obj.StructureChanged();
    // The second call adds no notification, because the list has not been rebuilt since the first.
    EXPECT_EQ(Obj.ChangedCalls, 1);
    // Drawn through the display list: compiled once, then only called.
    TRecordingRenderContext RC;
    Obj.ObjectStyle = 0;
    // With the display list in use, the first Render compiles the list and both Render calls call
    // it.
    Obj.Render(RC, true, false);
    Obj.Render(RC, true, false);
    EXPECT_EQ(Obj.Builds, 1);
    EXPECT_EQ(RC.CountCalls("CallList"), 2);
    // Passing false for the second argument draws without calling the list.
    Obj.Render(RC, false, false);
    EXPECT_EQ(RC.CountCalls("CallList"), 2);
}

TEST(SceneObject, PolyLineNodeChangesRebuildTheOwnersList) {
    CountingObject Owner;
    Owner.ObjectStyle = 0;
    TRecordingRenderContext RC;
    Owner.Render(RC, true, false);
    TGLPolyLineNodes Nodes(&Owner);
    const int Before = Owner.ChangedCalls;
    Nodes.AddNode({0, 0, 0});
    Nodes.AddNode({10, 0, 0});
    // Two node changes before a rebuild tell the owner only once.
    EXPECT_EQ(Owner.ChangedCalls, Before + 1);  // once until the list is rebuilt
    Owner.Render(RC, true, false);
    EXPECT_EQ(Owner.Builds, 2);
    // A node set to where it is, or outside the list, changes nothing.
    Nodes.SetNode(1, {10, 0, 0});
    // Index 5 is outside the list and Delete(-1) fails, so neither triggers a rebuild.
    Nodes.SetNode(5, {1, 1, 1});
    EXPECT_FALSE(Nodes.Delete(-1));
    Owner.Render(RC, true, false);
    EXPECT_EQ(Owner.Builds, 2);
    // Moving a node, deleting one and clearing the list each cause exactly one new build.
    for (auto Change : std::initializer_list<std::function<void()>>{[&] { Nodes.SetNode(1, {10, 5, 0}); },
                                                                   [&] { Nodes.Delete(0); }, [&] { Nodes.Clear(); }}) {
        const int Builds = Owner.Builds;
        Change();
        Owner.Render(RC, true, false);
        EXPECT_EQ(Owner.Builds, Builds + 1);
    }
    EXPECT_EQ(Nodes.Count(), 0);
    // Three nodes fill one polygon facing the normal given; fewer draw nothing.
    for (const TPoint3D& P : {TPoint3D{0, 0, 0}, TPoint3D{10, 0, 0}, TPoint3D{10, 10, 0}}) Nodes.AddNode(P);
    RC.ClearRecording();
    Nodes.RenderTesselatedPolygon(RC, {0, 0, -1});
    ASSERT_EQ(RC.Primitives.size(), 1u);
    EXPECT_EQ(RC.Primitives[0].Source, "TessPolygon");
    // The polygon takes the normal that was passed in, here -Z, whatever the winding of its nodes.
    EXPECT_EQ(RC.Primitives[0].Normals[0], (TPoint3D{0, 0, -1}));
    Nodes.Delete(2);
    RC.ClearRecording();
    Nodes.RenderTesselatedPolygon(RC, kZAxis);
    EXPECT_TRUE(RC.Primitives.empty());
}

TEST(SceneObject, RenderWrappedHonoursTheStyleBits) {
    CountingObject Obj;
    // osNoDepthTest turns depth testing off only while the object draws, and osResetStateCache
    // asks for one cache reset.
    Obj.ObjectStyle = osDirectDraw | osNoDepthTest | osResetStateCache;
    TRecordingRenderContext RC;
    RC.Enable(TCapability::DepthTest);
    RC.ClearRecording();
    RenderWrapped(Obj, RC, false);
    ASSERT_EQ(RC.Primitives.size(), 1u);
    EXPECT_FALSE(RC.Primitives[0].State.IsEnabled(TCapability::DepthTest));
    // The depth test is enabled again after the draw, and the whole call is wrapped in PushMatrix
    // and PopMatrix.
    EXPECT_TRUE(RC.IsEnabled(TCapability::DepthTest));
    EXPECT_EQ(RC.CountCalls("ResetStateCache"), 1);
    EXPECT_EQ(RC.Calls.front().Name, "PushMatrix");
    EXPECT_EQ(RC.Calls.back().Name, "PopMatrix");
}

TEST(SceneObject, ColourNotifiesOnlyRealChanges) {
    TGLPumoFaceProperties Face;
    int Notes = 0;
    Face.OnChange = [&] { ++Notes; };
    Face.Ambient.SetRed(0.2f);  // its current value
    EXPECT_EQ(Notes, 0);
    Face.Ambient.SetRed(0.3f);
    EXPECT_EQ(Notes, 1);
    TGLPumoFaceProperties Other;
    Other.Emission.SetFromTColor(0x00FF00);
    Other.SetShininess(20);
    // Assign copies several properties but sends a single notification.
    Face.Assign(Other);
    EXPECT_EQ(Notes, 2);
    EXPECT_EQ(Face.Emission.Color(), ColorToColorF(0x00FF00));
    TRecordingRenderContext RC;
    Face.Apply(RC, TFace::Back);
    // Apply writes to the back face state only.
    EXPECT_EQ(RC.State().BackEmission, ColorToColorF(0x00FF00));
    EXPECT_EQ(RC.State().BackShininess, 20);
}

TEST(Materials, ApplySetsBlendingAndTextureAndLibraryCopies) {
    TCAD_MaterialLibrary Lib;
    TCAD_Material* Glass = Lib.Add("Glas");
    Glass->Blending = TBlendingMode::Transparency;
    Glass->Front.Diffuse.SetAlpha(0.5f);
    auto Image = std::make_shared<TTextureImage>();
    Image->Width = Image->Height = 1;
    Image->RGBA = {1, 2, 3, 4};
    Lib.AddTextureMaterial("Holz", Image);
    TRecordingRenderContext RC;
    Glass->Apply(RC);
    // A transparency material turns on blending with the source-alpha and one-minus-source-alpha
    // factors.
    EXPECT_TRUE(RC.IsEnabled(TCapability::Blend));
    EXPECT_EQ(RC.State().BlendDestination, TBlendFactor::OneMinusSrcAlpha);
    EXPECT_EQ(RC.State().FrontDiffuse.A, 0.5f);
    // With this flag set, applying the textured material leaves the earlier blend state in place,
    // and it binds the texture image.
    RC.IgnoreBlendingFlag = true;
    Lib.FindByName("Holz")->Apply(RC);
    EXPECT_TRUE(RC.IsEnabled(TCapability::Blend));  // the request was ignored
    EXPECT_EQ(RC.BoundTexture(), Image);
    // UnApply returns false here and switches 2D texturing off.
    EXPECT_FALSE(Lib.FindByName("Holz")->UnApply(RC));
    EXPECT_FALSE(RC.IsEnabled(TCapability::Texture2D));
    TCAD_MaterialLibrary Copy;
    Copy.AssignMaterials(&Lib);
    // Passing nullptr leaves the copied materials alone, and names still match only with their
    // case.
    Copy.AssignMaterials(nullptr);
    ASSERT_EQ(Copy.Count(), 2);
    EXPECT_EQ(Copy.FindByName("Glas")->Blending, TBlendingMode::Transparency);
    EXPECT_EQ(Copy.FindByName("glas"), nullptr);
}

}  // namespace
}  // namespace zeth::cad
