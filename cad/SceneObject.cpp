/*
 * Scene objects either issue their geometry on every render through BuildList or replay a display
 * list that GetHandle compiles lazily, with the csStructure change bit marking that list stale.
 * Polyline nodes report edits by calling their owner's StructureChanged, so the next GetHandle
 * recompiles. Colours report through OnChange callbacks, which face properties chain into their
 * own OnChange.
 */
#include "cad/SceneObject.h"

namespace zeth::cad {

void TGLPumoSceneObject::Assign(const TGLPumoSceneObject&) {
    // The list belongs to a context; it is recompiled on the next render.
    Changes = csStructure;
}

uint32_t TGLPumoSceneObject::GetHandle(TRenderContext& RC) {
    // The handle is generated once and later recompiled in place under the same number.
    if (ListHandle != 0 && !(Changes & csStructure)) return ListHandle;
    if (ListHandle == 0) ListHandle = RC.GenLists(1);
    RC.NewList(ListHandle);
    // EndList also runs on failure so the context does not keep recording; csStructure then stays
    // set and the next call compiles again.
    try {
        BuildList(RC, false);
    } catch (...) {
        RC.EndList();
        throw;
    }
    RC.EndList();
    // Only the structure bit is cleared; the other change bits are left as they were.
    Changes &= static_cast<uint8_t>(~csStructure);
    return ListHandle;
}

void TGLPumoSceneObject::BuildList(TRenderContext&, bool) {}

void TGLPumoSceneObject::Render(TRenderContext& RC, bool RenderSelf, bool Selected) {
    if (!RenderSelf) return;
    // osDirectDraw is the default style, and only on that path does Selected reach BuildList; the
    // compiled list is always built with Selected false.
    if (ObjectStyle & osDirectDraw)
        BuildList(RC, Selected);
    else
        RC.CallList(GetHandle(RC));
}

void TGLPumoSceneObject::Changed(const void*) {}

void TGLPumoSceneObject::StructureChanged() {
    // When the list is already stale, Changed is skipped, so several edits before a rebuild
    // produce one notification.
    if (Changes & csStructure) return;
    Changes |= csStructure;
    Changed(this);
}

void TGLPumoSceneObject::DestroyHandle(TRenderContext* RC) {
    // Without a context the list is only forgotten, not deleted; the handle becomes 0 so the next
    // GetHandle generates a new one.
    if (ListHandle != 0 && RC) RC->DeleteLists(ListHandle, 1);
    ListHandle = 0;
}

void RenderWrapped(TGLPumoSceneObject& Object, TRenderContext& RC, bool Selected) {
    RC.PushMatrix();
    if (Object.ObjectStyle & osNoDepthTest) {
        // Depth testing is enabled again after drawing, whatever its state was before.
        RC.Disable(TCapability::DepthTest);
        Object.Render(RC, true, Selected);
        RC.Enable(TCapability::DepthTest);
    } else {
        Object.Render(RC, true, Selected);
    }
    if (Object.ObjectStyle & osResetStateCache) RC.ResetStateCache();
    RC.PopMatrix();
}

bool TGLPolyLineNodes::GetNode(int32_t Index, TPoint3D& P) const {
    if (Index < 0 || Index >= Count()) return false;
    P = FNodes[static_cast<size_t>(Index)];
    return true;
}

void TGLPolyLineNodes::AddNode(const TPoint3D& P) {
    FNodes.push_back(P);
    NodesChanged();
}

void TGLPolyLineNodes::SetNode(int32_t Index, const TPoint3D& P) {
    // An unchanged position returns early, so the owner is not marked structure-changed.
    if (Index < 0 || Index >= Count() || FNodes[static_cast<size_t>(Index)] == P) return;
    FNodes[static_cast<size_t>(Index)] = P;
    NodesChanged();
}

bool TGLPolyLineNodes::Delete(int32_t Index) {
    if (Index < 0 || Index >= Count()) return false;
    FNodes.erase(FNodes.begin() + Index);
    NodesChanged();
    return true;
}

void TGLPolyLineNodes::Clear() {
    if (FNodes.empty()) return;
    FNodes.clear();
    NodesChanged();
}

void TGLPolyLineNodes::RenderTesselatedPolygon(TRenderContext& RC, const TPoint3D& Normal) const {
    // Fewer than three nodes draw nothing; the nodes become the single contour.
    if (FNodes.size() >= 3) RC.TessPolygon({FNodes}, TWindingRule::Odd, Normal);
}

void TGLPumoColor::SetComponent(int32_t Index, float Value) {
    float* Components[4] = {&FColor.R, &FColor.G, &FColor.B, &FColor.A};
    // Out-of-range indices or unchanged values return before any notification.
    if (Index < 0 || Index > 3 || *Components[Index] == Value) return;
    *Components[Index] = Value;
    NotifyChange();
}

void TGLPumoColor::SetColor(const TColorF& C) {
    if (FColor == C) return;
    FColor = C;
    NotifyChange();
}

TGLPumoFaceProperties::TGLPumoFaceProperties() {
    // Each colour's change is forwarded as a change of these face properties.
    for (TGLPumoColor* C : {&Ambient, &Diffuse, &Emission, &Specular}) C->OnChange = [this] { NotifyChange(); };
}

void TGLPumoFaceProperties::SetShininess(uint8_t Value) {
    FShininess = Value;
    NotifyChange();
}

void TGLPumoFaceProperties::SetPolygonMode(TPolygonMode Value) {
    FPolygonMode = Value;
    NotifyChange();
}

void TGLPumoFaceProperties::Assign(const TGLPumoFaceProperties& Source) {
    // One notification for the whole copy.
    auto Saved = std::move(OnChange);
    // With OnChange parked, the colour forwards reach a NotifyChange that finds nothing to call.
    OnChange = nullptr;
    Ambient.SetColor(Source.Ambient.Color());
    Diffuse.SetColor(Source.Diffuse.Color());
    Specular.SetColor(Source.Specular.Color());
    Emission.SetColor(Source.Emission.Color());
    FShininess = Source.FShininess;
    FPolygonMode = Source.FPolygonMode;
    OnChange = std::move(Saved);
    NotifyChange();
}

void TGLPumoFaceProperties::Apply(TRenderContext& RC, TFace Face) const {
    RC.Material(Face, TMaterialParam::Emission, Emission.Color());
    RC.Material(Face, TMaterialParam::Ambient, Ambient.Color());
    RC.Material(Face, TMaterialParam::Diffuse, Diffuse.Color());
    RC.Material(Face, TMaterialParam::Specular, Specular.Color());
    RC.Shininess(Face, FShininess);
    RC.PolygonMode(Face, FPolygonMode);
}

}  // namespace zeth::cad
