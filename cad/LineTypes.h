// Line types: the table of a drawing with its five built-in dash patterns. The expansion that draws
// an entity with one is in LineTypeExpansion.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cad/CADKit.h"
#include "cad/Tables.h"
#include "objectstore/NumberLists.h"

namespace zeth::cad {

class TCAD_Drawing;
class TCAD_LTypeList;

// One element of a complex line type: a text placed in a gap of the pattern.
class TComplexLineType {
  public:
    uint8_t Flags = 0;  // bit 0: absolute rotation; bit 1: a text in the gap
    double Scale = 0.0;
    double YOffset = 0.0;
    double XOffset = 0.0;
    double Rotation = 0.0;  // degrees
    int32_t Reserved = 0;
    std::string StyleName;
    std::string Text;
    void Clear() { *this = TComplexLineType(); }
    void Assign(const TComplexLineType& Source) { *this = Source; }
};

class TComplexLineTypeList {
  public:
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    TComplexLineType* Add();
    void Clear() { FItems.clear(); }
    // Null outside the list.
    TComplexLineType* GetElement(int32_t Index) const;
    void Assign(const TComplexLineTypeList& Source);

  private:
    std::vector<std::unique_ptr<TComplexLineType>> FItems;
};

// A dash pattern: dash lengths > 0 draw, 0 places a dot, < 0 leaves a gap (drawing units).
class TLinestyle {
  public:
    TComplexLineTypeList Elements;
    uint8_t DashCount = 0;
    double PatternLength = 0.0;
    TDoubleList Dashes;
    void Assign(const TLinestyle& Source);
};

class TCAD_LType {
  public:
    TCAD_LType(std::string Name, TCAD_LTypeList* Owner);
    TCAD_LTypeList* Owner() const { return FOwner; }
    const std::string& Name() const { return FName; }
    int32_t Number() const { return FNumber; }
    uint8_t Flags() const { return FFlags; }
    const std::string& Description() const { return FDescription; }
    const std::string& Handle() const { return FHandle; }
    TLinestyle& Style() { return FStyle; }
    const TLinestyle& Style() const { return FStyle; }
    void SetName(const std::string& Value);
    void SetNumber(int32_t Value);
    void SetFlags(uint8_t Value);
    void SetDescription(const std::string& Value);
    void SetHandle(const std::string& Value);
    // Drawn through the expansion: a pattern and a handle.
    bool IsDashed() const { return FStyle.DashCount != 0 && !FHandle.empty(); }

  private:
    void Modified();
    TCAD_LTypeList* FOwner;
    std::string FName;
    int32_t FNumber = 0;
    uint8_t FFlags = 0;
    std::string FDescription;
    TLinestyle FStyle;
    std::string FHandle;
};

class TCAD_LTypeList : public TTableState {
  public:
    explicit TCAD_LTypeList(TCAD_Drawing* Document);
    ~TCAD_LTypeList();
    static constexpr int32_t ID = idLTypeList;
    TCAD_Drawing* Document() const { return FDocument; }
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // With Defaults: the built-ins, line type 0 current; without: no current line type.
    void Clear(bool Defaults);
    // Gives a handle when it has none and the next free number; the table takes it.
    TCAD_LType* Add(std::unique_ptr<TCAD_LType> LType);
    // The line type of that name (any case), created when missing.
    TCAD_LType* AddNew(const std::string& Name);
    // Frees one line type (its number becomes free again); false when it is not in the table.
    bool Remove(TCAD_LType* LType);
    int32_t IndexOfName(const std::string& Name) const;
    TCAD_LType* FindByName(const std::string& Name) const;
    int32_t IndexOfNumber(int32_t Number) const;
    int32_t NextFreeNumber() const;
    // Null, after the error message "Ungültiger Index in Modul > LTypeList <", for a bad index.
    TCAD_LType* GetLType(int32_t Index) const;
    bool CheckIndex(int32_t Index) const;
    // Without a message.
    TCAD_LType* Items(int32_t Index) const;
    void AddDefaults();

  private:
    TCAD_Drawing* FDocument;
    std::vector<std::unique_ptr<TCAD_LType>> FItems;
};

}  // namespace zeth::cad
