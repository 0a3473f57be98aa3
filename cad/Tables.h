// The drawing's named tables: layers, text styles, model spaces and layouts (paper spaces, which hold
// entities, are in PaperSpaces.h). Each is owned by the document, carries a fixed id of the
// document's id space and is emptied and refilled with its defaults by the document's Clear. Entities refer to layers by number and ask the layer
// table whether a layer is visible.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cad/CADKit.h"

namespace zeth::cad {

class TCAD_Drawing;
class TCAD_LayerList;

// The modified mark every table keeps: bit 3 of its state byte, set when the table is made, and
// of a second byte that only ever gets set.
class TTableState {
  public:
    static constexpr uint8_t tfModified = 1u << 3;
    bool IsModified() const { return (FState & tfModified) != 0; }
    void SetModified(bool Value) {
        if (Value) {
            FState |= tfModified;
            FState2 |= tfModified;
        } else {
            FState &= static_cast<uint8_t>(~tfModified);
        }
    }

  private:
    uint8_t FState = tfModified, FState2 = 0;
};

class TCAD_Layer {
  public:
    TCAD_Layer(std::string Name, TCAD_LayerList* List);
    const std::string& Name() const { return FName; }
    int32_t Number() const { return FNumber; }
    bool Visible() const { return FVisible; }
    uint8_t Color() const { return FColor; }
    // Index into the line-type table.
    int32_t LType() const { return FLType; }
    TCAD_LayerList* List() const { return FList; }
    void SetName(const std::string& Value);
    void SetNumber(int32_t Value);
    void SetVisible(bool Value);
    void SetColor(uint8_t Value);
    void SetLType(int32_t Value);

  private:
    void Modified();
    std::string FName;
    int32_t FNumber = 0;
    bool FVisible = true;
    uint8_t FColor = clBlack;
    int32_t FLType = 0;
    TCAD_LayerList* FList;
};

class TCAD_LayerList : public TTableState {
  public:
    explicit TCAD_LayerList(TCAD_Drawing* Document);
    ~TCAD_LayerList();
    static constexpr int32_t ID = idLayerList;
    TCAD_Drawing* Document() const { return FDocument; }
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // Null outside 0..Count-1.
    TCAD_Layer* Items(int32_t Index) const;
    // Null with the index message (through the document's error hook) for a bad index.
    TCAD_Layer* GetLayer(int32_t Index) const;
    void Clear(bool Defaults);
    // The index of the new layer, or -1: an empty name warns "Invalid layer name", an existing name
    // (any case) adds nothing silently.
    int32_t Add(const std::string& Name);
    int32_t IndexOfName(const std::string& Name) const;
    int32_t IndexOfNumber(int32_t Number) const;
    // False when no layer has the number.
    bool IsLayerVisible(int32_t Number) const;

  private:
    TCAD_Drawing* FDocument;
    std::vector<std::unique_ptr<TCAD_Layer>> FItems;
};

class TCAD_StyleList;

class TCAD_Style {
  public:
    TCAD_Style(std::string AName, TCAD_StyleList* AList) : Name(std::move(AName)), List(AList) {}
    std::string Name;
    int32_t Number = 0;
    // 0: not fixed.
    double TextHeight = 0.0;
    TCAD_StyleList* List;
};

class TCAD_StyleList : public TTableState {
  public:
    explicit TCAD_StyleList(TCAD_Drawing* Document);
    ~TCAD_StyleList();
    static constexpr int32_t ID = idTextStyleList;
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    TCAD_Style* Items(int32_t Index) const;
    void Clear(bool Defaults);
    // The index of the new style; -1 when the name exists (any case). Empty names are accepted.
    int32_t Add(const std::string& Name);
    int32_t IndexOfName(const std::string& Name) const;
    TCAD_Style* FindByName(const std::string& Name) const;

  private:
    TCAD_Drawing* FDocument;
    std::vector<std::unique_ptr<TCAD_Style>> FItems;
};

class TCAD_ModelSpace {
  public:
    explicit TCAD_ModelSpace(std::string AName) : FName(std::move(AName)) {}
    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value);
    std::function<void(TCAD_ModelSpace& Sender)> OnChange;

  private:
    std::string FName;
};

// A table that only holds, clears and reports changes.
template <class TItem, int32_t TableId>
class TCAD_SpaceTable {
  public:
    explicit TCAD_SpaceTable(TCAD_Drawing* Document) : FDocument(Document) {}
    static constexpr int32_t ID = TableId;
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    TItem* Items(int32_t Index) const {
        return Index >= 0 && Index < Count() ? FItems[static_cast<size_t>(Index)].get() : nullptr;
    }
    std::function<void(const void* Sender)> OnChange;

  protected:
    void Changed() {
        if (OnChange) OnChange(this);
    }
    TCAD_Drawing* FDocument;
    std::vector<std::unique_ptr<TItem>> FItems;
};

constexpr const char* kDefaultModelSpaceName = "Modellbereich";

class TCAD_ModelSpaceList : public TCAD_SpaceTable<TCAD_ModelSpace, idModelSpaceList> {
  public:
    // Creates the default model space "Modellbereich".
    explicit TCAD_ModelSpaceList(TCAD_Drawing* Document);
    // The last model space when one exists, else a new one; fires OnChange in both cases.
    TCAD_ModelSpace* Add(const std::string& Name);
    // Frees all, creates the default one again.
    void Clear();
};

struct TCAD_Layout {
    std::string Name;
};

class TCAD_LayoutList : public TCAD_SpaceTable<TCAD_Layout, idLayoutList> {
  public:
    using TCAD_SpaceTable::TCAD_SpaceTable;
    TCAD_Layout* Add(const std::string& Name);
    void Clear();
};

}  // namespace zeth::cad
