/*
 * Exchanges facade parts between installations through files of universal-object nodes.
 * TUserPartCatalogs loads the four user catalogs and dispatches on TPartKind to the matching list.
 * Export copies each given part's node into a new list under its kind and saves it. Import reads
 * such a file and wraps each node in a part object of its kind to read and check its GUID and
 * values. It appends unknown parts to the matching catalog while keeping that catalog's own keys,
 * and then saves every catalog. PartPropertyName turns the property ids in refusals into labels.
 */
#include "pages/PartExchange.h"

#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

#include <cctype>
#include <cmath>

namespace zeth {

TUserPartCatalogs::TUserPartCatalogs() {
    Wandhalter.LoadFromFile(UserCatalogPath(TWandhalterlist::FileName));
    UK.LoadFromFile(UserCatalogPath(TUnterkonstruktionList::FileName));
    Schienen.LoadFromFile(UserCatalogPath(TSchienenList::FileName));
    Bekleidung.LoadFromFile(UserCatalogPath(TBekleidunglist::FileName));
}

TUserPartCatalogs::~TUserPartCatalogs() = default;

int32_t TUserPartCatalogs::Count(TPartKind Kind) const {
    switch (Kind) {
        case pkWandhalter:
            return Wandhalter.GetItemCount();
        case pkUK:
            return UK.GetItemCount();
        case pkSchiene:
            return Schienen.GetItemCount();
        // The default branch covers pkBekleidung and any value outside the enum.
        default:
            return Bekleidung.GetItemCount();
    }
}

TFassadenteil* TUserPartCatalogs::Item(TPartKind Kind, int32_t Index) const {
    switch (Kind) {
        case pkWandhalter:
            return Wandhalter.GetItem(Index);
        case pkUK:
            return UK.GetItem(Index);
        case pkSchiene:
            return Schienen.GetItem(Index);
        default:
            return Bekleidung.GetItem(Index);
    }
}

TBaseList& TUserPartCatalogs::List(TPartKind Kind) {
    switch (Kind) {
        case pkWandhalter:
            return Wandhalter;
        case pkUK:
            return UK;
        case pkSchiene:
            return Schienen;
        default:
            return Bekleidung;
    }
}

bool IsRegistryGUID(const std::string& Text) {
    static constexpr char Pattern[] = "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}";
    // sizeof counts the terminating null, hence the - 1: a GUID text must be exactly 38
    // characters.
    if (Text.size() != sizeof(Pattern) - 1) return false;
    for (size_t i = 0; i < Text.size(); ++i) {
        // Positions marked 'x' accept a hexadecimal digit of either case, and every other position
        // must match the pattern exactly. The cast keeps isxdigit defined for bytes above 127.
        const bool Ok = Pattern[i] == 'x' ? std::isxdigit(static_cast<unsigned char>(Text[i])) != 0
                                          : Text[i] == Pattern[i];
        if (!Ok) return false;
    }
    return true;
}

bool WritePartExchangeFile(const std::string& FileName,
                           const std::vector<std::pair<TPartKind, const TFassadenteil*>>& Parts) {
    TUniversalList List;
    for (const auto& [Kind, Part] : Parts) {
        // Parts without a node are skipped without notice.
        if (Part == nullptr || Part->GetNode() == nullptr) continue;
        TUniversalObject* Node = List.AddNew(nullptr, Kind, Part->GetName());
        Node->Assign(Part->GetNode(), true, false, 1);
        // The kind is set after Assign, so the node type in the file is the kind, whatever Assign
        // copied.
        Node->SetNodeType(Kind);
    }
    // With no usable part, no file is written and the answer is false.
    if (List.Count() == 0) return false;
    return List.SaveToFile(FileName, true);
}

namespace {

// A catalog part of Kind with GUID, or nullptr.
TFassadenteil* FindInCatalog(TUserPartCatalogs& Catalogs, TPartKind Kind, const std::string& GUID) {
    switch (Kind) {
        case pkWandhalter:
            return Catalogs.Wandhalter.FindByGUID(GUID);
        case pkUK:
            return Catalogs.UK.FindByGUID(GUID);
        case pkSchiene:
            return Catalogs.Schienen.FindByGUID(GUID);
        default:
            return Catalogs.Bekleidung.FindByGUID(GUID);
    }
}

// A view of Kind's part class, so that the kind's own rules judge the node.
std::unique_ptr<TFassadenteil> ViewOfKind(TPartKind Kind) {
    switch (Kind) {
        case pkWandhalter:
            return std::make_unique<TWandhalter>();
        case pkUK:
            return std::make_unique<TUnterkonstruktion>();
        case pkSchiene:
            return std::make_unique<TSchiene>();
        default:
            return std::make_unique<TBekleidung>();
    }
}

std::string ValueText(double Value) {
    if (std::isnan(Value)) return "NaN";
    if (std::isinf(Value)) return Value > 0 ? "INF" : "-INF";
    // Finite values are truncated toward zero, for example 12.7 gives "12" and -3.9 gives "-3".
    return std::to_string(static_cast<int64_t>(Value));
}

TFassadenteil* AddToCatalog(TUserPartCatalogs& Catalogs, TPartKind Kind) {
    switch (Kind) {
        case pkWandhalter:
            return Catalogs.Wandhalter.Add();
        case pkUK:
            return Catalogs.UK.Add();
        case pkSchiene:
            return Catalogs.Schienen.Add();
        default:
            return Catalogs.Bekleidung.Add();
    }
}

}  // namespace

TPartImportResult ImportPartExchangeFile(const std::string& FileName, TUserPartCatalogs& Catalogs) {
    TPartImportResult Result;
    TUniversalList List;
    // For an unreadable file Loaded stays false and no catalog is saved.
    if (!List.LoadFromFile(FileName)) return Result;
    Result.Loaded = true;
    for (int32_t i = 0; i < List.Count(); ++i) {
        TUniversalObject* Source = List.GetItem(i);
        if (Source == nullptr) continue;
        const int32_t Type = Source->NodeType();
        // Nodes outside the four kinds are neither counted in Parts nor refused.
        if (Type < pkWandhalter || Type > pkBekleidung) continue;
        ++Result.Parts;
        const auto Kind = static_cast<TPartKind>(Type);
        const std::unique_ptr<TFassadenteil> Working = ViewOfKind(Kind);
        // The kind's own class reads the file's node, so GetGUID, GetName and FindFault apply that
        // kind's rules.
        Working->SetNode(Source);
        const std::string GUID = Working->GetGUID();
        if (!IsRegistryGUID(GUID)) {
            // The refusal carries property id 6 and the GUID text as found.
            Result.Refused.push_back({Working->GetName(), 6, GUID});
            continue;
        }
        // A GUID the catalog already holds is counted in Parts but neither added nor refused. The
        // GUID form is checked first, then duplicates, then value faults.
        if (FindInCatalog(Catalogs, Kind, GUID) != nullptr) continue;
        if (const std::optional<TPartFault> Fault = Working->FindFault()) {
            Result.Refused.push_back({Working->GetName(), Fault->PropertyId, ValueText(Fault->Value)});
            continue;
        }
        TFassadenteil* Part = AddToCatalog(Catalogs, Kind);
        TUniversalObject* Node = Part->GetNode();
        // The catalog's own key and node type stay: ids from another installation may clash.
        const int32_t Id = Node->Id();
        const uint8_t IdPage = Node->IdPage();
        const int32_t ParentId = Node->ParentId();
        const uint8_t ParentIdPage = Node->ParentIdPage();
        const int32_t NodeType = Node->NodeType();
        Node->Assign(Source, true, false, 1);
        // Children of the file's node are dropped, so a part is imported without them.
        if (Node->ChildList() != nullptr) Node->ChildList()->Clear();
        Node->SetId(Id);
        Node->SetIdPage(IdPage);
        Node->SetParentKey(ParentId, ParentIdPage);
        Node->SetNodeType(NodeType);
        ++Result.Added;
    }
    Result.Saved = true;
    // Save is called before the &&, so every catalog is saved even after one fails. Saved then
    // stays false, and the saves run even when nothing was added.
    for (TPartKind Kind : PartKinds) Result.Saved = Catalogs.List(Kind).Save() && Result.Saved;
    return Result;
}

std::string PartPropertyName(const TTextLookup& Texts, int32_t PropertyId) {
    // Dimensions and symbols as the editors label them; words from the text module.
    static constexpr const char* Letters = "ABCDEFGH";
    // Ids 159 to 166 map to the letters A to H, for example 159 gives "A" and 162 gives "D".
    if (PropertyId >= 159 && PropertyId <= 166) return std::string(1, Letters[PropertyId - 159]);
    switch (PropertyId) {
        case 1:
            return Texts(20001);
        case 6:
            return "GUID";
        case 167:
            return "D";
        case 168:
            return "T";
        case 169:
            return Texts(7022);
        case 175:
            return Texts(19023);
        case 179:
            return Texts(2051);
        case 181:
            return "N_u5%";
        case 182:
            return "V_u5%";
        case 183:
            return "σ_u5%";
        case 184:
            return "σ_Rum";
        case 185:
            return "σ_Rum,exp";
        case 189:
            return Texts(12014);
        case 190:
            return "v";
        case 191:
        case 192:
            return Texts(16054);
        case 193:
            return "e";
        case 194:
            return "I_T";
        default:
            // Unknown ids are shown as "#" plus the number, for example 200 gives "#200".
            return "#" + std::to_string(PropertyId);
    }
}

}  // namespace zeth
