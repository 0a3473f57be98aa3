// The chapters that restate the input: page header and footer, project data, the substrate, and
// the input of the single-anchor design or of the facade design with its part tables.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/Version.h"
#include "project/CurrentCatalogs.h"
#include "project/GetResources.h"
#include "project/PartCatalogs.h"
#include "reports/ReportChapterHelpers.h"

namespace zeth {

using namespace report;

namespace {

// The version the footer prints: that of the registered control library, else this build's.
std::string ReportVersionText() {
    // An empty registered version string falls back to the program's own version formatted as
    // text.
    const std::string Registered = GetControlLibraryVersion();
    return Registered.empty() ? VersionText(ProgramVersion()) : Registered;
}

// The four edge-distance rows of the fastening, each only where the member has that edge; false
// when it has none.
bool AddEdgeDistanceRows(const TRuntimeparameter& Doc, const TReportContext& Context, TJITPipe& Pipe) {
    const TGeometrieParameter& g = Doc.Geometrie();
    // The edges in a fixed order (left, right, bottom, top), each with its caption text id and its
    // distance; the rows come out in this order.
    const struct {
        bool Exists;
        int32_t TextId;
        int32_t Distance;
    } Edges[] = {{g.HasRandLinks(), 3010, g.GetCLinks()},
                 {g.HasRandRechts(), 3009, g.GetCRechts()},
                 {g.HasRandUnten(), 3012, g.GetCUnten()},
                 {g.HasRandOben(), 3011, g.GetCOben()}};
    // Any stays false when the member has none of the four edges, so that callers can write their
    // own fallback row instead.
    bool Any = false;
    for (const auto& Edge : Edges) {
        if (!Edge.Exists) continue;
        // The distance is written in whole millimetres, e.g. 50 becomes "50 mm".
        AddLine(Pipe, Context.Text(Edge.TextId), "c =", std::to_string(Edge.Distance) + " mm");
        Any = true;
    }
    return Any;
}

// A multi-line text of the part tables: lines joined with line breaks.
std::string JoinLines(const std::vector<std::string>& Lines) {
    // A break goes only between lines, so nothing trails: {"a", "b"} gives "a\nb", and an empty
    // list gives an empty string.
    std::string Result;
    for (size_t i = 0; i < Lines.size(); ++i) {
        if (i > 0) Result += '\n';
        Result += Lines[i];
    }
    return Result;
}

std::string Dimension(const char* Label, int32_t Value) {
    // A tab separates the label from the value, e.g. ("A", 40) gives "A\t40 mm".
    return ReportFormat("%s\t%d mm", {Label, Value});
}

// The head of a part's text: its name, the note that it occurs several times, and the caption of
// the cross-section values.
std::vector<std::string> PartHead(const TReportContext& Context, const TFassadenteil& Part,
                                  int32_t Occurrences) {
    // The first line puts the name caption and the part's name apart by a tab. The note about
    // several occurrences is added only above one, and a blank line sits on each side of the
    // cross-section caption.
    std::vector<std::string> Lines{ReportFormat("%s\t%s", {Context.Text(2001), Part.GetName()})};
    if (Occurrences > 1) Lines.push_back("\t" + Context.Text(13016));
    Lines.insert(Lines.end(), {"", Context.Text(17002), ""});
    return Lines;
}

// For each part of a project list at its first occurrence (by GUID): its index and how often its
// GUID occurs from there on.
template <class TList>
void ForEachDistinctPart(const TList& List, const std::function<void(int32_t, int32_t)>& Visit) {
    const int32_t Count = List.GetCount();
    // The GUIDs are gathered first, so that each comparison below works on strings instead of
    // fetching items again.
    std::vector<std::string> GUIDs;
    for (int32_t i = 0; i < Count; ++i) GUIDs.push_back(List.GetItem(i)->GetGUID());
    for (int32_t i = 0; i < Count; ++i) {
        // A part whose GUID already occurs at a lower index is skipped, so each GUID is visited
        // once, at its first index.
        if (std::find(GUIDs.begin(), GUIDs.begin() + i, GUIDs[static_cast<size_t>(i)]) != GUIDs.begin() + i) continue;
        // The count starts at i itself, so it is at least 1. Example: GUIDs X, Y, X visit (0, 2)
        // and (1, 1), and index 2 is skipped.
        Visit(i, static_cast<int32_t>(std::count(GUIDs.begin() + i, GUIDs.end(), GUIDs[static_cast<size_t>(i)])));
    }
}

}  // namespace

std::string ReportDateText(const TReportContext& Context) {
    // The date comes from the context's Now, so the context decides which date the report shows.
    return FormatShortDate(Context.Now());
}

void BuildFrontMatter(const TRuntimeparameter& Doc, const TReportContext& Context, TReportContent& Content) {
    const TProjectParameter& p = Doc.Project();
    // The project name fills both the page header and the project-data row.
    const std::string Name = p.GetProjektbezeichnung();
    Content.Labels.pplabelHeaderProjektbezeichnungValue = Name;
    Content.Memos.ppMemoKontakt1.Clear();
    // The memos are cleared before lines are added, so a repeated build does not append the
    // contact lines twice; the first memo takes texts 9, 10, 7 and 8 in that order.
    for (int32_t Id : {9, 10, 7, 8}) Content.Memos.ppMemoKontakt1.Add(Context.Text(Id));
    Content.Memos.ppMemoKontakt2.Clear();
    Content.Memos.ppMemoKontakt2.Add(Context.Text(4));
    Content.Labels.pplabelVersion = Context.Text(22003) + ":" + ReportVersionText();

    Content.Labels.ppLabelProjektinfo = Context.Text(16017);
    Content.Labels.pplabelErsteller = Context.Text(5017);
    Content.Labels.pplabelName = Context.Text(14004);
    Content.Labels.pplabelErstellerValue = p.GetErsteller();
    Content.Labels.pplabelDatum = Context.Text(16018);
    Content.Labels.pplabelDatumValue = ReportDateText(Context);

    const std::string Address = p.GetAdresseProjekt();
    Content.Labels.pplabelProjektdaten = Context.Text(16021);
    Content.Labels.pplabelBezeichnung = Context.Text(2001);
    Content.Labels.pplabelBezeichnungValue = Name;
    Content.Labels.pplabelProjektdatenAdresse = Context.Text(1015);
    Content.Memos.ppMemoProjetAdresseValue.SetText(Address);
    // The project-data region shows only when the name or the address has text; the designer and
    // notes regions below follow the same rule with their own text.
    Content.Visible.ppRegionProjektdaten2 = !Name.empty() || !Address.empty();

    const std::string Designer = p.GetAdressePlaner();
    Content.Labels.pplabelPlaner = Context.Text(16022);
    Content.Labels.pplabelPlanerAdresse = Context.Text(1015);
    Content.Memos.ppMemoPlanerAdresseValue.SetText(Designer);
    Content.Visible.ppRegionProjektdaten3 = !Designer.empty();

    const std::string Notes = p.GetHinweise();
    Content.Labels.pplabelHinweise = Context.Text(8003);
    Content.Memos.ppMemoProjectHinweise.SetText(Notes);
    Content.Visible.ppRegionHinweise = !Notes.empty();
}

void BuildSubstrateChapter(const TRuntimeparameter& Doc, const TReportContext& Context,
                           TReportContent& Content) {
    TJITPipe& Pipe = Content.Pipes.ppJITPipeUntergrund;
    // Every table pipe is handled the same way: cleared, given its rows with AddLine, then
    // published once at the end.
    Pipe.Clear();
    Content.Labels.pplabelUntergrund = Context.Text(21002);
    const TMaterialsParameter& m = Doc.Materials();
    const TCurrentCatalogs* Catalogs = Context.Catalogs();
    // Without catalogs, or when the substrate's group is not found, the group, detail, thickness
    // and joint rows are left out; the tolerance and temperature rows are written in any case.
    const TDBUGMaterialItem* Group =
        Catalogs != nullptr ? Catalogs->UGMateriallist().FindGroup(m.GetUntergrund()) : nullptr;
    if (Group != nullptr) {
        AddLine(Pipe, Context.Text(13001), "", Group->Name);
        // The detail row has empty caption and symbol columns, so it reads as a continuation under
        // the group's name.
        if (const TDBUGMaterialDetailItem* Detail = Catalogs->UGMateriallist().FindDetail(m.GetUntergrundDetail()))
            AddLine(Pipe, "", "", Detail->Name);
        AddLine(Pipe, Context.Text(4017), "d = ", ReportFormat("%d mm", {m.GetDickeUntergrund()}));
        // Only a group that is not concrete gets a joint row: text 6010 when the joints are
        // visible, 6011 when they are not.
        if (!Group->IsConcrete) AddLine(Pipe, "", "", Context.Text(m.GetFugenSichtbar() ? 6010 : 6011));
    }
    AddLine(Pipe, Context.Text(4018), "d = ", ReportFormat("%d mm", {m.GetDickeToleranz()}));
    // Only short-term temperatures of 40 and 80 write a row; any other value adds nothing.
    switch (Doc.Belastung().GetKurzzeitTemperatur()) {
        case 40:
            AddLine(Pipe, Context.Text(20004), "", Context.Text(20006));
            break;
        case 80:
            AddLine(Pipe, Context.Text(20004), "", Context.Text(20007));
            break;
        default:
            break;
    }
    Pipe.Publish();
}

void BuildSingleAnchorChapter(const TRuntimeparameter& Doc, const TReportContext& Context,
                              TReportContent& Content) {
    Content.Labels.pplabelEinzelduebelHeader = Context.Text(5020);
    Content.Labels.pplabelGeometrie = Context.Text(7011);
    TJITPipe& Geometry = Content.Pipes.ppJITPipeEinzelduebelGeometrie;
    Geometry.Clear();
    // When the member has no edge at all, a single row with text 3020 stands in for the distances.
    if (!AddEdgeDistanceRows(Doc, Context, Geometry)) AddLine(Geometry, Context.Text(3020), "", "");
    Geometry.Publish();

    Content.Labels.pplabelBelastung = Context.Text(2007);
    TJITPipe& Loads = Content.Pipes.ppJITPipeEinzelduebelBelastung;
    Loads.Clear();
    const TBelastungsParameter& b = Doc.Belastung();
    AddLine(Loads, Context.Text(14003), "Nd =", ReportFormat("%.2f kN", {b.GetNd()}));
    AddLine(Loads, Context.Text(17001), "Vd =", ReportFormat("%.2f kN", {b.GetVd()}));
    Loads.Publish();

    // The chapter only requests the drawing, giving its kind and its frame size for the page's
    // drawing area; no image is made here.
    Content.Drawings.ppImageEinzelduebel =
        TReportDrawingRequest{TReportDrawing::SingleAnchor, ReportFrameSize(PageDrawingWidthMM, PageDrawingHeightMM)};
}

void BuildFacadeInputChapters(const TRuntimeparameter& Doc, const TReportContext& Context,
                              TReportContent& Content) {
    // The facade input is a series of tables, each filling its own pipe, labels and memos in the
    // content.
    BuildWindLoadTable(Doc, Context, Content);
    BuildBuildingTable(Doc, Context, Content);
    BuildMemberTable(Doc, Context, Content);
    BuildFacadeGeometryTable(Doc, Context, Content);
    BuildCladdingTable(Doc, Context, Content);
    BuildRailTable(Doc, Context, Content);
    BuildProfileTable(Doc, Context, Content);
    BuildWallBracketTables(Doc, Context, Content);
}

void BuildWindLoadTable(const TRuntimeparameter& Doc, const TReportContext& Context,
                        TReportContent& Content) {
    TJITPipe& Pipe = Content.Pipes.ppJITPipeWindlast;
    Pipe.Clear();
    // The facade chapter's header label is set here, together with the wind-load table.
    Content.Labels.pplabelFassadeHeader = Context.Text(5020);
    Content.Labels.pplabelWindlastHeader = Context.Text(23004);
    Content.Memos.ppMemoWindlast.Clear();
    Content.Memos.ppMemoWindlast.Add(Context.Text(23043));
    Content.Memos.ppMemoWindlast.Add("");
    const TBelastungsParameter& b = Doc.Belastung();
    // The zone, terrain, height and low-cp rows are written only when the wind is not entered by
    // hand; the suction and pressure rows follow in both cases.
    if (!b.IsWindManuell()) {
        AddLine(Pipe, Context.Text(23013), "", "");
        const int32_t Zone = b.GetWindlastzone();
        // Zones 1 to 4 choose texts 23008 to 23011; any other zone falls back to 23008, the same
        // text as zone 1.
        AddLine(Pipe, Context.Text(23007), "", Context.Text(Zone >= 1 && Zone <= 4 ? 23007 + Zone : 23008));
        AddLine(Pipe, Context.Text(7023), "",
                Context.Text(7024 + static_cast<int32_t>(b.GetGelaendekategorie())));
        AddLine(Pipe, Context.Text(23012), "h =", ReportFormat("%d m", {b.GetHoeheNN()}));
        if (b.GetGeringesCp()) AddLine(Pipe, Context.Text(23044), "", Context.Text(23045));
    }
    AddLine(Pipe, Context.Text(23005), "w,s =", ReportFormat("%.2f kN/m²", {b.GetWindsog()}));
    AddLine(Pipe, Context.Text(23051), "w,d =", ReportFormat("%.2f kN/m²", {b.GetWinddruck()}));
    Pipe.Publish();
}

void BuildBuildingTable(const TRuntimeparameter& Doc, const TReportContext& Context,
                        TReportContent& Content) {
    TJITPipe& Pipe = Content.Pipes.ppJITPipeGebaeude;
    Pipe.Clear();
    Content.Labels.pplabelFassadeGebaeude = Context.Text(7012);
    const TGeometrieParameter& g = Doc.Geometrie();
    AddLine(Pipe, Context.Text(7013), "b =", ReportFormat("%.2f m", {g.GetGebaeudebreite()}));
    AddLine(Pipe, Context.Text(7014), "h =", ReportFormat("%.2f m", {g.GetGebaeudehoehe()}));
    AddLine(Pipe, Context.Text(7015), "d =", ReportFormat("%.2f m", {g.GetGebaeudetiefe()}));
    // The empty row at the end leaves space below the table.
    AddLine(Pipe, "", "", "");
    Pipe.Publish();
}

void BuildMemberTable(const TRuntimeparameter& Doc, const TReportContext& Context, TReportContent& Content) {
    TJITPipe& Pipe = Content.Pipes.ppJITPipeBauteil;
    Pipe.Clear();
    Content.Labels.pplabelBauteilHeader = Context.Text(2043);
    const TBelastungsParameter& b = Doc.Belastung();
    // The facade area's enum value is an offset from text 6013.
    AddLine(Pipe, Context.Text(6012), "", Context.Text(6013 + static_cast<int32_t>(b.GetFassadenbereich())));
    AddLine(Pipe, Context.Text(5024), "h =", ReportFormat("%.2f m", {b.GetEinbauhoehe()}));
    AddLine(Pipe, "", "", "");
    Pipe.Publish();
}

void BuildFacadeGeometryTable(const TRuntimeparameter& Doc, const TReportContext& Context,
                              TReportContent& Content) {
    TJITPipe& Pipe = Content.Pipes.ppJITPipeFassadeGeometrie;
    Pipe.Clear();
    Content.Labels.pplabelFassadeGeometrieHeader = Context.Text(7011);
    if (!AddEdgeDistanceRows(Doc, Context, Pipe)) AddLine(Pipe, Context.Text(3007), "", Context.Text(3020));
    Pipe.Publish();
    Content.Drawings.ppImageFassadeGeometrie =
        TReportDrawingRequest{TReportDrawing::Facade, ReportFrameSize(PageDrawingWidthMM, PageDrawingHeightMM)};
}

void BuildCladdingTable(const TRuntimeparameter& Doc, const TReportContext& Context,
                        TReportContent& Content) {
    TJITPipe& Pipe = Content.Pipes.ppJITPipeBekleidung;
    Pipe.Clear();
    Content.Labels.pplabelBekleidungHeader = Context.Text(2017);
    const TBekleidung& c = ProjectCladding(Doc);
    const TGeometrieParameter& g = Doc.Geometrie();
    // Existent gives text 22009 for a part that is present and 14006 for one that is not.
    auto Existent = [&Context](bool Exists) { return Context.Text(Exists ? 22009 : 14006); };
    AddLine(Pipe, Context.Text(2001), "", c.GetName());
    AddLine(Pipe, Context.Text(2012), "d = ", ReportFormat("%d mm", {g.GetDickeBekleidung()}));
    // The density is divided by 1000 for kg/dm³, e.g. 2000 becomes "2.00".
    AddLine(Pipe, Context.Text(2051), "ρ = ", ReportFormat("%.2f kg/dm³", {c.GetDensity() / 1000.0}));
    // The symbol columns are raw strings, so the backslashes and braces reach AddLine unchanged.
    AddLine(Pipe, Context.Text(1045), R"(N\\{|Rk} = )", ReportFormat("%.2f kN", {c.GetNRk()}));
    AddLine(Pipe, "", R"(N\\{|u5%} = )", ReportFormat("%.2f kN", {c.GetNu5()}));
    AddLine(Pipe, "", R"(V\\{|Rk} = )", ReportFormat("%.2f kN", {c.GetVRk()}));
    AddLine(Pipe, "", R"(V\\{|u5%} = )", ReportFormat("%.2f kN", {c.GetVu5()}));
    AddLine(Pipe, Context.Text(2052), R"(σ\\{|Rk} = )", ReportFormat("%.2f N/mm²", {c.GetSigmaRk()}));
    AddLine(Pipe, "", R"(σ\\{|u5%} = )", ReportFormat("%.2f N/mm²", {c.GetSigmaU5()}));
    AddLine(Pipe, Context.Text(5043), R"(α\\{|exp} = )", ReportFormat("%.2f", {c.GetAlphaExp()}));
    AddLine(Pipe, "", R"(σ\\{|Rum} = )", ReportFormat("%.2f N/mm²", {c.GetSigmaRum()}));
    AddLine(Pipe, "", R"(σ\\{|Rum,exp} = )", ReportFormat("%.2f N/mm²", {c.GetSigmaRumExp()}));
    AddLine(Pipe, Context.Text(20009), R"(γ\\{|M} = )", ReportFormat("%.2f", {c.GetGammaM()}));
    AddLine(Pipe, "", R"(γ\\{|1} = )", ReportFormat("%.2f", {c.GetTestAgeFactor()}));
    AddLine(Pipe, "", Context.Text(12014) + ":", FormatShortDate(c.GetTestDate()));
    AddLine(Pipe, "", R"(γ\\{|2} = )", ReportFormat("%.2f", {c.GetVariationFactor()}));
    AddLine(Pipe, "", "v = ", ReportFormat("%.1f%%", {c.GetVariationCoefficient()}));
    AddLine(Pipe, Context.Text(2025), "L = ", ReportFormat("%d mm", {g.GetBreiteBekleidung()}));
    AddLine(Pipe, Context.Text(2026), "H = ", ReportFormat("%d mm", {g.GetHoeheBekleidung()}));
    AddLine(Pipe, Context.Text(2031), R"(a\\{|rL} = )", ReportFormat("%d mm", {g.GetArL()}));
    AddLine(Pipe, Context.Text(2033), R"(a\\{|rH} = )", ReportFormat("%d mm", {g.GetArH()}));
    // The anchorage depth is one of two fixed values, 15 mm or 10 mm, chosen by the cladding.
    AddLine(Pipe, Context.Text(19023), "hs = ", c.IsAnchorageDepth15() ? "15 mm" : "10 mm");
    AddLine(Pipe, Context.Text(19034), "", Existent(g.HasSturzPlatte()));
    AddLine(Pipe, Context.Text(12023), "", Existent(g.HasLeibungLinks()));
    AddLine(Pipe, Context.Text(12024), "", Existent(g.HasLeibungRechts()));
    // The reveal depth and thickness rows appear only when the facade has a reveal or a lintel.
    if (g.HasLeibungOderSturz()) {
        AddLine(Pipe, Context.Text(12020), R"(B\\{L} = )", std::to_string(g.GetLeibungTiefe()) + " mm");
        AddLine(Pipe, Context.Text(12021), R"(d\\{L} = )", std::to_string(g.GetLeibungDicke()) + " mm");
    }
    AddLine(Pipe, Context.Text(12027), "", Context.Text(g.IsLagerungUngleichmaessig() ? 12026 : 12025));
    Pipe.Publish();
}

void BuildRailTable(const TRuntimeparameter& Doc, const TReportContext& Context, TReportContent& Content) {
    TJITPipe& Pipe = Content.Pipes.ppJITPipeSchienen;
    Pipe.Clear();
    Content.Labels.pplabelSchienenHeader = Context.Text(19010);
    // With no rail in the list, ProjectRail is not called and the pipe is published without rows,
    // so only the header shows.
    if (Doc.Bemessung().GetSchienenlist().GetCount() > 0) {
        const TSchiene& r = ProjectRail(Doc);
        // A rail is reported once, so its head never carries the note about several occurrences.
        std::vector<std::string> Lines = PartHead(Context, r, 1);
        const int32_t Values[] = {r.GetA(), r.GetB(), r.GetC(), r.GetD(), r.GetE(), r.GetF(), r.GetG(), r.GetH()};
        const char* Names[] = {"A", "B", "C", "D", "E", "F", "G", "H"};
        // Names and Values line up by index, giving eight rows A to H.
        for (size_t i = 0; i < 8; ++i) Lines.push_back(Dimension(Names[i], Values[i]));
        Lines.push_back(ReportFormat("T\t%.1f mm", {r.GetT()}));
        Lines.push_back(ReportFormat("%s\t%.1f kg/m", {Context.Text(7022), r.GetWeight()}));
        // The whole rail becomes one record whose first column holds the multi-line text.
        AddPipeRecord(Pipe.Rows, JoinLines(Lines), "", "", "", 0, 0);
    }
    Pipe.Publish();
}

void BuildProfileTable(const TRuntimeparameter& Doc, const TReportContext& Context, TReportContent& Content) {
    TJITPipe& Pipe = Content.Pipes.ppJITPipeProfile;
    Pipe.Clear();
    Content.Labels.pplabelProfileHeader = Context.Text(21020);
    const TInternalUKlist& List = Doc.Bemessung().GetUKlist();
    ForEachDistinctPart(List, [&](int32_t Index, int32_t Occurrences) {
        const TUnterkonstruktion& p = *List.GetItem(Index);
        std::vector<std::string> Lines = PartHead(Context, p, Occurrences);
        Lines.push_back(Dimension("A", p.GetA()));
        Lines.push_back(Dimension("B", p.GetB()));
        const auto Type = static_cast<int32_t>(p.GetProfileType());
        // Dimension C is listed only for profile types 3 to 6.
        if (Type >= 3 && Type <= 6) Lines.push_back(Dimension("C", p.GetC()));
        Lines.push_back(Dimension("E", p.GetE()));
        Lines.push_back(ReportFormat("T\t%.1f mm", {p.GetT()}));
        Lines.push_back(ReportFormat("%s\t%.1f kg/m", {Context.Text(7022), p.GetWeight()}));
        // The record carries the list index of the profile's first occurrence.
        AddPipeRecord(Pipe.Rows, JoinLines(Lines), "", "", "", Index, 0);
    });
    Pipe.Publish();
}

void BuildWallBracketTables(const TRuntimeparameter& Doc, const TReportContext& Context,
                            TReportContent& Content) {
    TJITPipe& Fixed = Content.Pipes.ppJITPipeWandhalter;
    TJITPipe& Sliding = Content.Pipes.ppJITPipeWandhalterGleitpkt;
    Fixed.Clear();
    Sliding.Clear();
    Content.Labels.pplabelWandhalterHeader = Context.Text(23038);
    Content.Labels.pplabelWandhalterGleitpktHeader = Context.Text(23039);
    const TInternalWandhalterlist& List = Doc.Bemessung().GetWandhalterlist();
    ForEachDistinctPart(List, [&](int32_t Index, int32_t Occurrences) {
        const TWandhalter& w = *List.GetItem(Index);
        std::vector<std::string> Lines = PartHead(Context, w, Occurrences);
        Lines.push_back(Dimension("A", w.GetA()));
        Lines.push_back(Dimension("B", w.GetB()));
        Lines.push_back(Dimension("C", w.GetC()));
        // Dimension E is listed only for fixed-point brackets.
        if (w.IsFixedPoint()) Lines.push_back(Dimension("E", w.GetE()));
        Lines.push_back(Dimension("F", w.GetF()));
        Lines.push_back(ReportFormat("L\t%.1f mm", {w.GetDFloat()}));
        Lines.push_back(ReportFormat("T\t%.1f mm", {w.GetT()}));
        Lines.push_back(ReportFormat("%s\t%.1f kg", {Context.Text(7022), w.GetWeight()}));
        // Each bracket goes to the fixed-point or the sliding-point pipe according to
        // IsFixedPoint; both pipes are published even when one stays empty.
        AddPipeRecord((w.IsFixedPoint() ? Fixed : Sliding).Rows, JoinLines(Lines), "", "", "", Index, 0);
    });
    Fixed.Publish();
    Sliding.Publish();
}

}  // namespace zeth
