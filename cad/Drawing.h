// The drawing as its parts see it: what entities, entity lists, the object tree, the tables and
// the interaction controllers may ask of the drawing they belong to. Its tables, object tree and
// header variables, the settings every new entity takes, how picked objects are drawn, and the
// view to repaint. The document implements it and owns every part; the parts include this header
// only, never the document that includes them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "cad/CADKit.h"

namespace zeth::cad {

class TCAD_BlockList;
class TCAD_DimStyle;
class TCAD_DimStyleList;
class TCAD_Globals;
class TCAD_Layer;
class TCAD_LayerList;
class TCAD_LType;
class TCAD_LTypeList;
class TCAD_PaperSpaceList;
class TCAD_Style;
class TCAD_StyleList;
class TCAD_ViewBase;
class TFontManager;
class TUniversalCADList;
class TUniversalCADObject;
struct TTextureImage;

// The record of an index a table refused, sent to the document's error hook.
struct Ttkerrorarray {
    int32_t Index = 0;
    std::string ModuleName;
};

// The side of the pick square in pixels: the aperture of picking and snapping.
inline constexpr uint8_t kPickBox = 10;

class TCAD_Drawing {
  public:
    TCAD_Drawing(const TCAD_Drawing&) = delete;
    TCAD_Drawing& operator=(const TCAD_Drawing&) = delete;

    // The document's own id in the id space of the object tree, and the kind mask every header
    // variable takes.
    static constexpr int32_t ID = idDocument;
    static constexpr int32_t KindMask = kKindMaskAll;

    // ---- the parts ----
    virtual TUniversalCADList& Objects() = 0;
    virtual TCAD_LayerList& Layers() = 0;
    virtual TCAD_StyleList& TextStyles() = 0;
    virtual TCAD_DimStyleList& DimStyles() = 0;
    virtual TCAD_LTypeList& LTypes() = 0;
    virtual TCAD_BlockList& Blocks() = 0;
    virtual TCAD_PaperSpaceList& PaperSpaces() = 0;
    virtual TCAD_Globals& Globals() = 0;
    // The outline fonts of 3D texts; nullptr while the view half has not installed them.
    virtual TFontManager* FontManager() const = 0;
    // The view showing the drawing; nullptr while none is attached.
    virtual TCAD_ViewBase* View() const = 0;
    // Repaints the view, when there is one.
    virtual void Invalidate() = 0;

    // ---- the object tree's ids ----
    // The tree node with this id, depth first; nullptr when none.
    virtual TUniversalCADObject* GetObjectByID(int32_t Id) const = 0;
    // The next id from -100 downwards not used by the document, its tables or a tree node.
    virtual int32_t NextFreeID() = 0;

    // ---- what the header variables keep for the whole drawing ----
    // The handle a new table entry or entity takes: HANDSEED, which then counts up.
    virtual std::string NextHandle() = 0;
    // Every entity of the tree and of every block definition drops its line-type expansion (the
    // line-type scale changed).
    virtual void DropLineTypeCaches() = 0;

    // ---- how picked objects are drawn ----
    virtual bool IsPicked(int32_t Id) const = 0;
    // 0 one pixel wider; 1 picked in HighlightColor1, the others in HighlightColor2; 3 picked in
    // HighlightColor1 and one pixel wider.
    virtual uint8_t HighlightMode() const = 0;
    virtual int32_t HighlightColor1() const = 0;
    virtual int32_t HighlightColor2() const = 0;
    // The reference point of perpendicular snaps, when one is set.
    virtual const TPoint3D* SnapRefPoint() const = 0;

    // ---- settings of new entities and nodes ----
    int16_t CurrentColor = clByLayer;
    TCAD_Layer* CurrentLayer = nullptr;
    TUniversalCADObject* CurrentLevel() const { return FCurrentLevel; }
    TUniversalCADObject* CurrentGroup() const { return FCurrentGroup; }
    TUniversalCADObject* CurrentObject() const { return FCurrentObject; }
    TCAD_LType* CurrentLType() const { return FCurrentLType; }
    TCAD_Style* CurrentTextStyle() const { return FCurrentTextStyle; }
    TCAD_DimStyle* CurrentDimStyle() const { return FCurrentDimStyle; }
    void SetCurrentLevel(TUniversalCADObject* Obj) { FCurrentLevel = Obj; }
    void SetCurrentGroup(TUniversalCADObject* Obj) { FCurrentGroup = Obj; }
    void SetCurrentObject(TUniversalCADObject* Obj) { FCurrentObject = Obj; }
    void SetCurrentLType(TCAD_LType* LType) { FCurrentLType = LType; }
    void SetCurrentTextStyle(TCAD_Style* Style) { FCurrentTextStyle = Style; }
    void SetCurrentDimStyle(TCAD_DimStyle* Style) { FCurrentDimStyle = Style; }
    // The tag every new tree node takes.
    int32_t DefaultTag = 0;

    // ---- hooks ----
    // Receives the record of an index a table refused (in place of a window message).
    std::function<void(const Ttkerrorarray& Error)> OnTableError;
    // Loads a texture by name when no library material has it (a file or a built-in image); the view
    // half installs it.
    std::function<std::shared_ptr<const TTextureImage>(const std::string& Name)> OnLoadTexture;

  protected:
    TCAD_Drawing() = default;
    virtual ~TCAD_Drawing() = default;

  private:
    TUniversalCADObject* FCurrentLevel = nullptr;
    TUniversalCADObject* FCurrentGroup = nullptr;
    TUniversalCADObject* FCurrentObject = nullptr;
    TCAD_LType* FCurrentLType = nullptr;
    TCAD_Style* FCurrentTextStyle = nullptr;
    TCAD_DimStyle* FCurrentDimStyle = nullptr;
};

}  // namespace zeth::cad
