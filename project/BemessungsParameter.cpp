// The design section, including the sub-nodes that carry the project's part
// lists and their binding when a project is loaded or reset.
#include "project/ProjectSections.h"

#include <array>

#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "platform/CommaText.h"
#include "project/DuebelCatalogs.h"
#include "project/PartCatalogs.h"

namespace zeth {

namespace {

struct TPartSubNode {
    int32_t NodeType;
    const char* Name;
};

// The sub-nodes of the part lists, in attaching order.
constexpr std::array<TPartSubNode, 4> PartSubNodes = {{
    {TBemessungsParameter::WandhalterNodeType, "Wandhalterheader"},
    {TBemessungsParameter::UKNodeType, "Unterkonstruktion"},
    {TBemessungsParameter::SchienenNodeType, "Schienen"},
    {TBemessungsParameter::BekleidungNodeType, "Bekleidung"},
}};

// The child list of the sub-node of the given kind below Section, added with
// the next free key of the section's child list when missing.
TUniversalList* PartList(TUniversalObject& Section, const TPartSubNode& Sub) {
    TUniversalList& Children = Section.GetChildList();
    TUniversalObject* Node = Children.FindByType(Sub.NodeType, true);
    if (!Node) {
        int32_t Id = 0;
        uint8_t IdPage = 0;
        Children.GetNextFreeKey(Id, IdPage);
        Node = Children.Add(Id, IdPage, Sub.NodeType, Sub.Name);
    }
    return &Node->GetChildList();
}

}  // namespace

TBemessungsParameter::TBemessungsParameter(TUniversalObject* Node)
    : TTypedView(Node),
      FWandhalterlist(std::make_unique<TInternalWandhalterlist>()),
      FUKlist(std::make_unique<TInternalUKlist>()),
      FSchienenlist(std::make_unique<TInternalSchienenlist>()),
      FBekleidunglist(std::make_unique<TInternalBekleidunglist>()) {
    AttachPartLists();
}

// The part lists go in reverse order of creation.
TBemessungsParameter::~TBemessungsParameter() {
    FBekleidunglist.reset();
    FSchienenlist.reset();
    FUKlist.reset();
    FWandhalterlist.reset();
}

void TBemessungsParameter::Bind(TUniversalObject* Node) {
    FWandhalterlist->Detach();
    FUKlist->Detach();
    FSchienenlist->Detach();
    FBekleidunglist->Detach();
    TCustomParameter::Bind(Node);
    AttachPartLists();
}

void TBemessungsParameter::AttachPartLists() {
    if (!Node()) return;
    FWandhalterlist->Attach(PartList(*Node(), PartSubNodes[0]));
    FUKlist->Attach(PartList(*Node(), PartSubNodes[1]));
    FSchienenlist->Attach(PartList(*Node(), PartSubNodes[2]));
    FBekleidunglist->Attach(PartList(*Node(), PartSubNodes[3]));
}

void TBemessungsParameter::SetDefaults() {
    SetBemessungsart(TBemessungsart::Fassade);
    FWandhalterlist->Clear();
    FUKlist->Clear();
    FSchienenlist->Clear();
    FBekleidunglist->Clear();
    std::vector<std::string> CatalogGUIDs;
    if (FPlugCatalog)
        for (int32_t Index = 0; Index < FPlugCatalog->GetCount(); ++Index)
            CatalogGUIDs.push_back(FPlugCatalog->GetItem(Index)->GetGUID());
    SetDuebelauswahl(DefaultDuebelauswahl(CatalogGUIDs));
    AttachPartLists();
}

bool TBemessungsParameter::IsEinzelduebel() const {
    return Get(Bemessungsart) == 2;
}

void TBemessungsParameter::SetBemessungsart(TBemessungsart Value) {
    Change(Bemessungsart, Value == TBemessungsart::Einzelduebel ? 2 : 1);
}

std::string TBemessungsParameter::DefaultDuebelauswahl(const std::vector<std::string>& CatalogGUIDs) {
    std::vector<std::string> Selection;
    for (const size_t Position : {2u, 3u, 6u, 7u})
        if (Position < CatalogGUIDs.size()) Selection.push_back(CatalogGUIDs[Position]);
    return JoinCommaText(Selection);
}

}  // namespace zeth
