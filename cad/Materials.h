// Named materials of a drawing: front and back face properties, a blending mode and an optional
// texture (a plain RGBA image with a scale). The view owns one library; entities bind a material
// by name and apply it through the render context.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cad/SceneObject.h"

namespace zeth::cad {

enum class TBlendingMode : uint8_t { Opaque, Transparency, Additive };

class TCAD_Material {
  public:
    explicit TCAD_Material(std::string AName) : Name(std::move(AName)) {}
    std::string Name;
    TGLPumoFaceProperties Front;
    TGLPumoFaceProperties Back;
    TBlendingMode Blending = TBlendingMode::Opaque;
    std::shared_ptr<const TTextureImage> Texture;
    TPoint3D TextureScale{1.0, 1.0, 1.0};
    // A texture shows its own colours, not shaded by the lights: a section hatch reads as drawn
    // on every face, lit or turned away.
    TTextureMode TextureMode = TTextureMode::Decal;

    void Assign(const TCAD_Material& Source);
    // Face properties, blending (unless the context ignores blending requests) and texture.
    void Apply(TRenderContext& RC) const;
    // Undoes what Apply switched on; true would ask the caller for one more pass (never here).
    bool UnApply(TRenderContext& RC) const;
    // Sets blending by a mode: opaque switches blending and alpha test off, the others on.
    static void ApplyBlending(TRenderContext& RC, TBlendingMode Mode);
};

class TCAD_MaterialLibrary {
  public:
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    TCAD_Material* Item(int32_t Index) const;
    // Exact name; null when none.
    TCAD_Material* FindByName(const std::string& Name) const;
    // The material of that name, created when missing.
    TCAD_Material* Add(const std::string& Name);
    // A texture material of that name from an RGBA image.
    TCAD_Material* AddTextureMaterial(const std::string& Name, std::shared_ptr<const TTextureImage> Image);
    // Copies every material of Source into this library (same names are overwritten).
    void AssignMaterials(const TCAD_MaterialLibrary* Source);
    void Clear() { FItems.clear(); }

  private:
    std::vector<std::unique_ptr<TCAD_Material>> FItems;
};

}  // namespace zeth::cad
