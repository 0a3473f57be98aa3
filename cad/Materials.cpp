/*
 * Implements materials and their named library. Apply sets both faces, blending and texture on the
 * render context, and UnApply undoes the texture state. The two are therefore called as a pair
 * around drawing with the same material. The library owns its materials and finds them by exact
 * name.
 */
#include "cad/Materials.h"

namespace zeth::cad {

void TCAD_Material::Assign(const TCAD_Material& Source) {
    // Everything except Name is copied, and the texture image is shared rather than duplicated.
    Front.Assign(Source.Front);
    Back.Assign(Source.Back);
    Blending = Source.Blending;
    Texture = Source.Texture;
    TextureScale = Source.TextureScale;
    TextureMode = Source.TextureMode;
}

void TCAD_Material::ApplyBlending(TRenderContext& RC, TBlendingMode Mode) {
    if (Mode == TBlendingMode::Opaque) {
        RC.Disable(TCapability::Blend);
        RC.Disable(TCapability::AlphaTest);
        return;
    }
    RC.Enable(TCapability::Blend);
    RC.Enable(TCapability::AlphaTest);
    // Transparency blends with one minus source alpha; additive adds the alpha-weighted source
    // onto the target.
    RC.BlendFunc(TBlendFactor::SrcAlpha,
                 Mode == TBlendingMode::Additive ? TBlendFactor::One : TBlendFactor::OneMinusSrcAlpha);
}

void TCAD_Material::Apply(TRenderContext& RC) const {
    Front.Apply(RC, TFace::Front);
    Back.Apply(RC, TFace::Back);
    if (!RC.IgnoreBlendingRequests()) ApplyBlending(RC, Blending);
    if (Texture) {
        RC.Enable(TCapability::Texture2D);
        RC.BindTexture(Texture);
        RC.TextureMode(TextureMode);
        // The texture matrix is pushed only for a scale other than 1, and UnApply pops under the
        // same test, so the scale must not change between the two calls.
        if (TextureScale.X != 1.0 || TextureScale.Y != 1.0 || TextureScale.Z != 1.0) {
            RC.MatrixMode(TMatrixMode::Texture);
            RC.PushMatrix();
            RC.Scale(TextureScale.X, TextureScale.Y, TextureScale.Z);
            // Leaving ModelView current makes later matrix calls act on geometry again.
            RC.MatrixMode(TMatrixMode::ModelView);
        }
    }
}

bool TCAD_Material::UnApply(TRenderContext& RC) const {
    if (Texture) {
        if (TextureScale.X != 1.0 || TextureScale.Y != 1.0 || TextureScale.Z != 1.0) {
            RC.MatrixMode(TMatrixMode::Texture);
            RC.PopMatrix();
            RC.MatrixMode(TMatrixMode::ModelView);
        }
        RC.BindTexture(nullptr);
        RC.Disable(TCapability::Texture2D);
    }
    return false;
}

TCAD_Material* TCAD_MaterialLibrary::Item(int32_t Index) const {
    return Index >= 0 && Index < Count() ? FItems[static_cast<size_t>(Index)].get() : nullptr;
}

TCAD_Material* TCAD_MaterialLibrary::FindByName(const std::string& Name) const {
    for (const auto& M : FItems)
        if (M->Name == Name) return M.get();
    return nullptr;
}

TCAD_Material* TCAD_MaterialLibrary::Add(const std::string& Name) {
    if (TCAD_Material* M = FindByName(Name)) return M;
    FItems.push_back(std::make_unique<TCAD_Material>(Name));
    return FItems.back().get();
}

TCAD_Material* TCAD_MaterialLibrary::AddTextureMaterial(const std::string& Name,
                                                        std::shared_ptr<const TTextureImage> Image) {
    TCAD_Material* M = Add(Name);
    M->Texture = std::move(Image);
    return M;
}

void TCAD_MaterialLibrary::AssignMaterials(const TCAD_MaterialLibrary* Source) {
    if (!Source || Source == this) return;
    // Add returns any existing material of the same name, which Assign then overwrites while it
    // keeps its place in the list.
    for (const auto& M : Source->FItems) Add(M->Name)->Assign(*M);
}

}  // namespace zeth::cad
