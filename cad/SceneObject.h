// Light-weight scene building blocks: the scene object every entity and palette colour derives
// from (draws directly or through a cached display list), a colour with change notification, and
// the material properties of one face.
#pragma once

#include <cstdint>
#include <functional>

#include "cad/RenderContext.h"

namespace zeth::cad {

// A Windows-style colour $00BBGGRR.
using TColor = uint32_t;
constexpr TColor RGBToColor(uint8_t R, uint8_t G, uint8_t B) { return R | (G << 8) | (uint32_t(B) << 16); }
constexpr TColorF ColorToColorF(TColor C, float Alpha = 1.0f) {
    return {float(C & 0xFF) / 255.0f, float((C >> 8) & 0xFF) / 255.0f, float((C >> 16) & 0xFF) / 255.0f, Alpha};
}

// Object style bits.
enum TObjectStyleBits : uint8_t {
    osDirectDraw = 1,        // BuildList on every render instead of the display list
    osResetStateCache = 2,   // the render context forgets its cached state after drawing
    osNoDepthTest = 4,       // drawn with depth testing off
};

// Change bits; csStructure means the display list must be rebuilt.
constexpr uint8_t csStructure = 8;

class TGLPumoSceneObject {
  public:
    TGLPumoSceneObject() = default;
    virtual ~TGLPumoSceneObject() = default;
    TGLPumoSceneObject(const TGLPumoSceneObject&) = delete;
    TGLPumoSceneObject& operator=(const TGLPumoSceneObject&) = delete;

    uint8_t ObjectStyle = osDirectDraw;
    uint32_t ListHandle = 0;  // display list, 0 while none is compiled
    uint8_t Changes = 15;
    int32_t UpdateCount = 0;

    // From another scene object: the display list is dropped and rebuilt on next use.
    virtual void Assign(const TGLPumoSceneObject& Source);
    // The display list, compiled when missing or structure-changed.
    virtual uint32_t GetHandle(TRenderContext& RC);
    virtual void BeginUpdate() { ++UpdateCount; }
    virtual void EndUpdate() { --UpdateCount; }
    // Issues the geometry; empty here.
    virtual void BuildList(TRenderContext& RC, bool Selected);
    // Nothing unless RenderSelf; directly or through the display list by ObjectStyle.
    virtual void Render(TRenderContext& RC, bool RenderSelf, bool Selected);
    // Called once per structure change; empty here.
    virtual void Changed(const void* Sender);
    // Marks the display list stale and calls Changed, once until the list is rebuilt.
    void StructureChanged();
    void DestroyHandle(TRenderContext* RC);
};

// Draws Object between a push and a pop of the model-view matrix, with depth testing off for
// style bit 4 and the state cache reset afterwards for bit 2.
void RenderWrapped(TGLPumoSceneObject& Object, TRenderContext& RC, bool Selected);

// The nodes (points) of a polyline that belongs to a scene object: every change of the nodes marks
// the owner structure-changed, so a display list built from them is compiled anew.
class TGLPolyLineNodes {
  public:
    explicit TGLPolyLineNodes(TGLPumoSceneObject* Owner = nullptr) : FOwner(Owner) {}

    int32_t Count() const { return static_cast<int32_t>(FNodes.size()); }
    const TPointList& Nodes() const { return FNodes; }
    // The node at Index; false, with P untouched, outside 0..Count-1.
    bool GetNode(int32_t Index, TPoint3D& P) const;
    void AddNode(const TPoint3D& P);
    // Ignored outside 0..Count-1 and for the node's current position.
    void SetNode(int32_t Index, const TPoint3D& P);
    // False outside 0..Count-1.
    bool Delete(int32_t Index);
    void Clear();
    // The nodes as one closed polygon, filled (odd winding) and facing Normal.
    void RenderTesselatedPolygon(TRenderContext& RC, const TPoint3D& Normal) const;

  private:
    void NodesChanged() {
        if (FOwner) FOwner->StructureChanged();
    }
    TGLPumoSceneObject* FOwner;
    TPointList FNodes;
};

// Four colour components 0..1 with a change notification.
class TGLPumoColor {
  public:
    explicit TGLPumoColor(TColorF Initial = {0, 0, 0, 1}) : FColor(Initial) {}
    const TColorF& Color() const { return FColor; }
    float Red() const { return FColor.R; }
    float Green() const { return FColor.G; }
    float Blue() const { return FColor.B; }
    float Alpha() const { return FColor.A; }
    // Index 0..3 (red, green, blue, alpha); stores and notifies only a changed value.
    void SetComponent(int32_t Index, float Value);
    void SetRed(float V) { SetComponent(0, V); }
    void SetGreen(float V) { SetComponent(1, V); }
    void SetBlue(float V) { SetComponent(2, V); }
    void SetAlpha(float V) { SetComponent(3, V); }
    void SetColor(const TColorF& C);
    void SetFromTColor(TColor C) { SetColor(ColorToColorF(C)); }
    void Assign(const TGLPumoColor& Source) {
        FColor = Source.FColor;
        NotifyChange();
    }

    std::function<void()> OnChange;

  private:
    void NotifyChange() {
        if (OnChange) OnChange();
    }
    TColorF FColor;
};

// Material colours, shininess and polygon mode of one face.
class TGLPumoFaceProperties {
  public:
    TGLPumoFaceProperties();
    TGLPumoFaceProperties(const TGLPumoFaceProperties&) = delete;
    TGLPumoFaceProperties& operator=(const TGLPumoFaceProperties&) = delete;

    TGLPumoColor Ambient{{0.2f, 0.2f, 0.2f, 1.0f}};
    TGLPumoColor Diffuse{{0.8f, 0.8f, 0.8f, 1.0f}};
    TGLPumoColor Emission{{0.0f, 0.0f, 0.0f, 1.0f}};
    TGLPumoColor Specular{{0.0f, 0.0f, 0.0f, 1.0f}};
    uint8_t Shininess() const { return FShininess; }
    TPolygonMode GetPolygonMode() const { return FPolygonMode; }
    void SetShininess(uint8_t Value);
    void SetPolygonMode(TPolygonMode Value);
    void SetEmissionColor(TColor C) { Emission.SetFromTColor(C); }
    void Assign(const TGLPumoFaceProperties& Source);
    // The material colours and shininess of Face, then its polygon mode.
    void Apply(TRenderContext& RC, TFace Face) const;

    std::function<void()> OnChange;

  private:
    void NotifyChange() {
        if (OnChange) OnChange();
    }
    uint8_t FShininess = 0;
    TPolygonMode FPolygonMode = TPolygonMode::Fill;
};

}  // namespace zeth::cad
