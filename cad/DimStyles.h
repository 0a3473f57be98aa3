// Dimension styles: named records of dimension settings, one field per dimension variable with
// metric defaults. The document's table starts with "Standard"; the header variables own one more
// style of that name. Only leaders read two of the variables (arrowhead size and text gap).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cad/CADKit.h"
#include "cad/Drawing.h"
#include "cad/Tables.h"

namespace zeth::cad {

class TCAD_DimStyleList;

// Every dimension variable with its default; the list drives the fields, the reset and the setters.
#define ZETH_CAD_DIM_VARIABLES(X)        \
    X(int16_t, DIMADEC, 0)               \
    X(int16_t, DIMALT, 0)                \
    X(int16_t, DIMALTD, 4)               \
    X(double, DIMALTF, 0.0394)           \
    X(double, DIMALTRND, 0.0)            \
    X(int16_t, DIMALTTD, 4)              \
    X(int16_t, DIMALTTZ, 0)              \
    X(int16_t, DIMALTU, 8)               \
    X(int16_t, DIMALTZ, 0)               \
    X(std::string, DIMAPOST, "")         \
    X(double, DIMASZ, 2.5)               \
    X(int16_t, DIMATFIT, 3)              \
    X(int16_t, DIMAUNIT, 0)              \
    X(int16_t, DIMAZIN, 0)               \
    X(std::string, DIMBLK, "00")         \
    X(std::string, DIMBLK1, "00")        \
    X(std::string, DIMBLK2, "00")        \
    X(double, DIMCEN, 2.5)               \
    X(int16_t, DIMCLRD, 0)               \
    X(int16_t, DIMCLRE, 0)               \
    X(int16_t, DIMCLRT, 0)               \
    X(int16_t, DIMDEC, 4)                \
    X(double, DIMDLE, 0.0)               \
    X(double, DIMDLI, 3.75)              \
    X(int16_t, DIMDSEP, 44)              \
    X(double, DIMEXE, 1.25)              \
    X(double, DIMEXO, 0.625)             \
    X(int16_t, DIMFRAC, 0)               \
    X(double, DIMGAP, 0.625)             \
    X(int16_t, DIMJUST, 0)               \
    X(std::string, DIMLDRBLK, "00")      \
    X(double, DIMLFAC, 1.0)              \
    X(int16_t, DIMLIM, 0)                \
    X(int16_t, DIMLWD, -2)               \
    X(int16_t, DIMLWE, -2)               \
    X(std::string, DIMPOST, "")          \
    X(double, DIMRND, 0.0)               \
    X(int16_t, DIMSAH, 0)                \
    X(double, DIMSCALE, 1.0)             \
    X(int16_t, DIMSD1, 0)                \
    X(int16_t, DIMSD2, 0)                \
    X(int16_t, DIMSE1, 0)                \
    X(int16_t, DIMSE2, 0)                \
    X(int16_t, DIMSOXD, 0)               \
    X(int16_t, DIMTAD, 1)                \
    X(int16_t, DIMTDEC, 4)               \
    X(double, DIMTFAC, 1.0)              \
    X(int16_t, DIMTIH, 0)                \
    X(int16_t, DIMTIX, 0)                \
    X(double, DIMTM, 0.0)                \
    X(int16_t, DIMTMOVE, 0)              \
    X(int16_t, DIMTOFL, 1)               \
    X(int16_t, DIMTOH, 0)                \
    X(int16_t, DIMTOL, 0)                \
    X(int16_t, DIMTOLJ, 1)               \
    X(double, DIMTP, 0.0)                \
    X(double, DIMTSZ, 0.0)               \
    X(double, DIMTVP, 0.0)               \
    X(std::string, DIMTXSTY, "STANDARD") \
    X(double, DIMTXT, 2.5)               \
    X(int16_t, DIMTZIN, 0)               \
    X(int16_t, DIMUPT, 0)                \
    X(int16_t, DIMZIN, 8)

class TCAD_DimStyle {
  public:
    // With a table: its next free number and a new handle; without: number -1 and no handle.
    TCAD_DimStyle(std::string Name, TCAD_DimStyleList* Owner);

    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value);
    const std::string& Handle() const { return FHandle; }
    void SetHandle(const std::string& Value) { FHandle = Value; }
    int32_t Number() const { return FNumber; }
    TCAD_DimStyleList* Owner() const { return FOwner; }
    // Every variable back to its default (without marking the table modified).
    void ResetDimVars();
    // Every variable to its default through the setters.
    void SetDefaults();

#define ZETH_CAD_DIM_ACCESSORS(Type, Name, Default) \
    const Type& Name() const { return F##Name; }    \
    void Set##Name(const Type& Value);
    ZETH_CAD_DIM_VARIABLES(ZETH_CAD_DIM_ACCESSORS)
#undef ZETH_CAD_DIM_ACCESSORS

  private:
    void Modified();
    std::string FName;
    std::string FHandle;
    int32_t FNumber = -1;
    TCAD_DimStyleList* FOwner;
#define ZETH_CAD_DIM_FIELD(Type, Name, Default) Type F##Name = Default;
    ZETH_CAD_DIM_VARIABLES(ZETH_CAD_DIM_FIELD)
#undef ZETH_CAD_DIM_FIELD
};

class TCAD_DimStyleList : public TTableState {
  public:
    explicit TCAD_DimStyleList(TCAD_Drawing* Document);
    ~TCAD_DimStyleList();
    static constexpr int32_t ID = idDimStyleList;
    TCAD_Drawing* Document() const { return FDocument; }
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // With AddStandard: a style "Standard" that becomes current; without: no current style.
    void Clear(bool AddStandard);
    // False when the name exists (any case).
    bool Add(const std::string& Name);
    // The index of the new style, or -1.
    int32_t AddNew(const std::string& Name);
    int32_t IndexOfName(const std::string& Name) const;
    TCAD_DimStyle* FindByHandle(const std::string& Handle) const;
    // Null, after the error record went to the document's hook, for a bad index.
    TCAD_DimStyle* GetDimStyle(int32_t Index) const;
    bool CheckDimIndex(int32_t Index) const;
    TCAD_DimStyle* Items(int32_t Index) const;
    int32_t NextFreeNumber() const;

  private:
    TCAD_Drawing* FDocument;
    std::vector<std::unique_ptr<TCAD_DimStyle>> FItems;
};

}  // namespace zeth::cad
