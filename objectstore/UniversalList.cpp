/*
 * Keeps a tree of nodes and stores it as list files: each list owns its nodes, and a node may own
 * a child list. Each list caches a key span over its whole subtree, holding the highest id page
 * and the lowest id on that page. Appends merge into these caches up the chain of owning lists;
 * removals that could have set a span drop the caches; GetNextFreeKey derives new keys from the
 * root's span. Saving runs WriteListStream (header, then records), then PackStream, then writes to
 * the file or the caller's stream. Loading runs ReadListFile, UnpackStream, CheckHeader, ReadTree
 * and ReadFromStream. FState marks a list as reading or writing so that a save or load that
 * overlaps another is refused.
 */
#include "objectstore/UniversalList.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "objectstore/Packing.h"
#include "objectstore/ListHelpers.h"
#include "platform/FileHelpers.h"
#include "platform/Format.h"
#include "objectstore/TextCodec.h"

namespace zeth {

namespace {

// Reported when a save or load starts while the list is busy.
const char* const kBusy = "Diese Aktion ist zur Zeit nicht möglich, da die Liste beschäftigt ist!";
const char* const kListMessage =
    "Beim Laden des Memory-Streams ist im Tarvexenabschnitt ein Fehler aufgetreten.";

// Deepest nesting of child lists a file may hold; deeper trees are refused as damaged.
constexpr int kMaxReadDepth = 200;
// Per-thread count of ReadFromStream calls in progress; each guard raises it on entry and lowers
// it on exit.
thread_local int gReadDepth = 0;

class TReadDepthGuard {
  public:
    TReadDepthGuard() {
        if (++gReadDepth > kMaxReadDepth) {
            // The count is lowered again before throwing, because a constructor that throws never
            // leads to its destructor.
            --gReadDepth;
            throw std::runtime_error("List nesting too deep");
        }
    }
    ~TReadDepthGuard() { --gReadDepth; }
    TReadDepthGuard(const TReadDepthGuard&) = delete;
    TReadDepthGuard& operator=(const TReadDepthGuard&) = delete;
};

// Sets State for the lifetime of the object and returns it to idle afterwards.
class TStateScope {
  public:
    TStateScope(uint8_t& State, uint8_t Value) : FState(State) { FState = Value; }
    // The state always returns to idle, not to its earlier value, so a nested scope also ends its
    // caller's state; callers therefore set the state again after such calls.
    ~TStateScope() { FState = lsIdle; }
    TStateScope(const TStateScope&) = delete;
    TStateScope& operator=(const TStateScope&) = delete;

  private:
    uint8_t& FState;
};

uint8_t Refuse(const std::string& Text, uint8_t Code) {
    // Reports the failure and returns Code, so a caller can report and return in one statement.
    ReportStoreFailure<ETarvexReadError>(Text);
    return Code;
}

}  // namespace

uint32_t PasswordCheck(const std::string& Password) {
    uint32_t sum = 0;
    uint32_t position = 1;
    // Positions count UTF-16 units from 1, and the sum wraps modulo 2^32. For example, "ab" gives
    // 1*97 + 2*98 = 293, and an empty password gives 0.
    for (const char16_t unit : Utf8ToUtf16(Password)) sum += position++ * static_cast<uint32_t>(unit);
    return sum;
}

bool CheckSaveVersion(int32_t& Version) {
    // 0 asks for the current version, and the chosen value is written back through the reference.
    if (Version == 0) Version = kListFileVersion;
    // Only versions from 15 up to the current one can be saved.
    if (Version >= 15 && Version <= kListFileVersion) return true;
    ReportStoreFailure<ETarvexWriteError>(Format(
        "Die angegebene Version %d, unter der die Liste gespeichert werden soll, wird nicht unterstützt.",
        {Version}));
    return false;
}

TUniversalList::TUniversalList(TUniversalObject* Owner) : FOwner(Owner) {}

TUniversalList::~TUniversalList() {
    // The items are released while the state reads destroying.
    FState = lsDestroying;
    FItems.clear();
}

// ---- container ----

void TUniversalList::ResetValues() {
    Date = kStoreStartDate;
    UserWord = 0;
    UserByte = 0;
    UserLong = 0;
}

void TUniversalList::Clear() {
    ClearItems(FItems);
    ResetValues();
    // Ancestors are marked unknown first, because their spans may rest on the removed keys; the
    // span of this now-empty list is then set to empty and known.
    KeysChanged();
    FKeys = {};
    FKeysKnown = true;
}

TUniversalObject* TUniversalList::GetItem(int32_t Index) const {
    // Valid indexes run from 0 to Count - 1.
    if (!CheckListIndex(Index, Count() - 1)) return nullptr;
    return FItems[static_cast<size_t>(Index)].get();
}

TUniversalObject* TUniversalList::AppendNode(std::unique_ptr<TUniversalObject> Node) {
    try {
        FItems.push_back(std::move(Node));
    } catch (const std::exception& e) {
        ReportStoreFailure<ETarvexError>(e.what());
        return nullptr;
    }
    TUniversalObject* node = FItems.back().get();
    // The node records its list and position, so IndexOf can usually answer without a search.
    node->FOwnerList = this;
    node->FCachedIndex = Count() - 1;
    // Only a known span is widened; an unknown one is rebuilt by Keys() when next asked for.
    if (FKeysKnown) KeysAdded(SubtreeKeys(*node));
    return node;
}

TUniversalObject* TUniversalList::Add(int32_t Id, uint8_t IdPage, int32_t NodeType, const std::string& Name) {
    return AppendNode(
        std::make_unique<TUniversalObject>(Id, IdPage, NodeType, GetOwnerId(), GetOwnerIdPage(), Name, this));
}

TUniversalObject* TUniversalList::AddNew(TUniversalList* Root, int32_t NodeType, const std::string& Name) {
    // The key comes from the root's span, which covers the whole tree, so it lies below every id
    // on the highest page in use.
    const TUniversalList* root = Root ? Root : GetRootList();
    int32_t id = -1;
    uint8_t page = 0;
    root->GetNextFreeKey(id, page);
    return Add(id, page, NodeType, Name);
}

TUniversalObject* TUniversalList::AddNode(std::unique_ptr<TUniversalObject> Node) {
    if (!Node) return nullptr;
    return AppendNode(std::move(Node));
}

TUniversalObject* TUniversalList::AddCopy(const TUniversalObject* Source, bool WithProperties,
                                          bool WithChildren, uint16_t Levels) {
    if (!Source) return nullptr;
    // The node is added with id 0 on page 0 and then takes Source's data through Assign.
    TUniversalObject* node = Add(0, 0, 0, "");
    if (node) node->Assign(Source, WithProperties, WithChildren, Levels);
    return node;
}

void TUniversalList::AssignNodes(const TUniversalList& Source, bool TopLevelOnly, bool WithProperties,
                                 uint16_t Levels, bool Append) {
    // Copying from this list or from a list inside this list's tree goes through a snapshot.
    for (const TUniversalList* list = &Source; list;
         list = list->FOwner ? list->FOwner->FOwnerList : nullptr) {
        if (list != this) continue;
        TUniversalList snapshot;
        // The snapshot has no owner, so the second call copies straight from it.
        snapshot.AssignNodes(Source, TopLevelOnly, WithProperties, Levels, false);
        AssignNodes(snapshot, TopLevelOnly, WithProperties, Levels, Append);
        return;
    }
    if (!Append) Clear();
    if (Source.Count() > 0) Reserve(Source.Count());
    // Levels 1 copies top-level nodes only. Each copy gets Levels - 1, so Levels 3 passes 2, while
    // 0 and 1 both pass 0.
    const bool withChildren = !TopLevelOnly && Levels != 1;
    const uint16_t levels = Levels > 1 ? static_cast<uint16_t>(Levels - 1) : 0;
    for (const auto& node : Source.FItems) AddCopy(node.get(), WithProperties, withChildren, levels);
}

std::unique_ptr<TUniversalObject> TUniversalList::Extract(int32_t Index) {
    if (!CheckListIndex(Index, Count() - 1)) return nullptr;
    // The node's keys are withdrawn while it is still in the list.
    if (FKeysKnown) KeysRemoved(SubtreeKeys(*FItems[static_cast<size_t>(Index)]));
    std::unique_ptr<TUniversalObject> node = std::move(FItems[static_cast<size_t>(Index)]);
    FItems.erase(FItems.begin() + Index);
    // The nodes after the removed one move up one place, so their cached positions are renewed.
    for (int32_t i = Index; i < Count(); ++i) FItems[static_cast<size_t>(i)]->FCachedIndex = i;
    node->FOwnerList = nullptr;
    node->FCachedIndex = -1;
    return node;
}

bool TUniversalList::Delete(int32_t Index) {
    return Extract(Index) != nullptr;
}

int32_t TUniversalList::Remove(TUniversalObject* Node) {
    const int32_t index = IndexOf(Node);
    if (index >= 0) Delete(index);
    return index;
}

int32_t TUniversalList::IndexOf(const TUniversalObject* Node) const {
    if (!Node) return -1;
    const int32_t cached = Node->FCachedIndex;
    // A cached position is used only if that slot really holds Node; otherwise a linear search
    // finds the node and refreshes the cache.
    if (cached >= 0 && cached < Count() && FItems[static_cast<size_t>(cached)].get() == Node) return cached;
    for (int32_t i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)].get() == Node) {
            const_cast<TUniversalObject*>(Node)->FCachedIndex = i;
            return i;
        }
    return -1;
}

TUniversalObject* TUniversalList::FindById(int32_t Id, uint8_t IdPage, bool TopLevelOnly) const {
    for (const auto& node : FItems) {
        // Depth-first: each node is tested before its children, and the first match wins.
        if (node->FId == Id && node->FIdPage == IdPage) return node.get();
        if (!TopLevelOnly && node->HasChildren())
            if (TUniversalObject* found = node->FChildren->FindById(Id, IdPage, false)) return found;
    }
    return nullptr;
}

TUniversalObject* TUniversalList::FindByType(int32_t NodeType, bool TopLevelOnly) const {
    for (const auto& node : FItems) {
        if (node->FNodeType == NodeType) return node.get();
        if (!TopLevelOnly && node->HasChildren())
            if (TUniversalObject* found = node->FChildren->FindByType(NodeType, false)) return found;
    }
    return nullptr;
}

void TKeySpan::Merge(const TKeySpan& Other) {
    if (!Other.Any) return;
    // A span keeps the highest page and the lowest id on it. For example, (page 0, -5) merged with
    // (page 1, -2) gives (1, -2); merging (1, -7) after that gives (1, -7).
    if (!Any || Other.Page > Page) {
        *this = Other;
    } else if (Other.Page == Page) {
        MinId = std::min(MinId, Other.MinId);
    }
}

bool TKeySpan::RestsOn(const TKeySpan& Part) const {
    // True when Part could have set this span: Part is on a higher page, or on the same page with
    // an id at or below MinId. For example, span (1, -7) rests on (1, -7) and on (2, -1), but not
    // on (1, -3) or (0, -100).
    return Any && Part.Any && Part.Page >= Page && (Part.Page > Page || Part.MinId <= MinId);
}

TKeySpan TUniversalList::KeyOf(const TUniversalObject& Node) {
    return {true, Node.FIdPage, Node.FId};
}

TKeySpan TUniversalList::SubtreeKeys(const TUniversalObject& Node) {
    TKeySpan span = KeyOf(Node);
    // The node's own key merged with its child list's span covers the node's whole subtree.
    if (Node.FChildren) span.Merge(Node.FChildren->Keys());
    return span;
}

TUniversalList* TUniversalList::ParentList() const {
    return FOwner ? FOwner->FOwnerList : nullptr;
}

const TKeySpan& TUniversalList::Keys() const {
    // Rebuilt on demand from each node's subtree span; an empty list gives a span with Any false.
    if (!FKeysKnown) {
        FKeys = {};
        for (const auto& node : FItems) FKeys.Merge(SubtreeKeys(*node));
        FKeysKnown = true;
    }
    return FKeys;
}

void TUniversalList::KeysAdded(const TKeySpan& Span) {
    // A list whose span is unknown has ancestors whose spans are unknown too.
    for (TUniversalList* list = this; list && list->FKeysKnown; list = list->ParentList()) list->FKeys.Merge(Span);
}

void TUniversalList::KeysRemoved(const TKeySpan& Span) {
    // Keys that do not make up this list's span make up none of its ancestors' spans either.
    if (!FKeysKnown || !FKeys.RestsOn(Span)) return;
    // The caches are invalidated rather than recomputed; the next Keys() call rebuilds them.
    KeysChanged();
}

void TUniversalList::KeysReplaced(const TKeySpan& Old, const TKeySpan& New) {
    KeysRemoved(Old);
    KeysAdded(New);
}

void TUniversalList::KeysChanged() {
    // Climbs until a list is already unknown, because that list's ancestors are unknown as well.
    for (TUniversalList* list = this; list && list->FKeysKnown; list = list->ParentList()) list->FKeysKnown = false;
}

void TUniversalList::GetNextFreeKey(int32_t& Id, uint8_t& IdPage) const {
    const TKeySpan& keys = Keys();
    // Ids on page 0 start below -1; on a higher page below the lowest id found there.
    IdPage = keys.Any ? keys.Page : 0;
    // Examples: no keys give -2 on page 0; page 0 with lowest id -5 gives -6; page 0 whose ids all
    // lie above -1 gives -2; page 3 with lowest id -40 gives -41 on page 3.
    Id = !keys.Any ? -1 : keys.Page == 0 ? std::min(-1, keys.MinId) : keys.MinId;
    // A page whose ids run out continues on the next page (never below the smallest 32-bit value).
    if (Id <= -2147483646 && IdPage < 255) {
        ++IdPage;
        Id = -1;
    } else if (Id > -2147483647 - 1) {
        --Id;
    }
}

int32_t TUniversalList::GetNextFreeId() const {
    int32_t id = -1;
    uint8_t page = 0;
    GetNextFreeKey(id, page);
    return id;
}

bool TUniversalList::Reserve(int32_t Count) {
    return ReserveItems<ETarvexError>(FItems, Count);
}

int32_t TUniversalList::GetOwnerId() const {
    return FOwner ? FOwner->FId : 0;
}

uint8_t TUniversalList::GetOwnerIdPage() const {
    return FOwner ? FOwner->FIdPage : 0;
}

TUniversalList* TUniversalList::GetRootList() {
    TUniversalList* list = this;
    while (list->FOwner && list->FOwner->FOwnerList) list = list->FOwner->FOwnerList;
    return list;
}

// ---- records ----

int32_t TUniversalList::GetStreamSize() const {
    // 21 bytes for the list itself: begin marker 1, date 8, UserWord 2, UserByte 1, UserLong 4,
    // node count 4, end marker 1.
    int32_t size = 21;
    for (const auto& node : FItems) size += node->GetStreamSize();
    return size;
}

void TUniversalList::WriteToStream(TStream& Stream, int32_t Version) {
    TStateScope state(FState, lsWriting);
    // ReadFromStream starts after this begin marker, which its caller reads.
    Stream.WriteByte(smListBegin);
    Stream.WriteDouble(Date);
    Stream.WriteU16(UserWord);
    Stream.WriteByte(UserByte);
    Stream.WriteU32(UserLong);
    Stream.WriteU32(static_cast<uint32_t>(FItems.size()));
    for (const auto& node : FItems) node->WriteToStream(Stream, Version);
    Stream.WriteByte(smListEnd);
}

void TUniversalList::ReadFromStream(TStream& Stream, int32_t Version) {
    try {
        // Each nested list read on this thread counts toward kMaxReadDepth.
        TReadDepthGuard depth;
        TStateScope state(FState, lsReading);
        // The cached spans of this list and its ancestors are dropped, because the read replaces
        // the nodes.
        KeysChanged();
        Date = Stream.ReadDouble();
        UserWord = Stream.ReadU16();
        UserByte = Stream.ReadByte();
        UserLong = Stream.ReadU32();
        const uint32_t count = Stream.ReadU32();
        // A node record takes at least 40 bytes.
        const int64_t room = std::min<int64_t>(count, Stream.Remaining() / 40);
        if (room > 0) Reserve(static_cast<int32_t>(room));
        // The stored count only sizes the reservation. The loop reads node records until the end
        // marker and skips any byte that is not a node marker.
        for (uint8_t b = Stream.ReadByte(); b != smListEnd; b = Stream.ReadByte()) {
            if (b != smNodeBegin) continue;
            TUniversalObject* node = Add(0, 0, 0, "");
            if (!node) throw ETarvexReportedError();
            node->ReadFromStream(Stream, Version);
        }
    } catch (const std::exception& e) {
        // Any failure leaves the list empty and idle before FailReadLevel handles the report.
        Clear();
        FState = lsIdle;
        FailReadLevel(kListMessage, e);
    }
}

void TUniversalList::WriteHeader(TStream& Stream, const std::string& Password, int32_t Version) const {
    // 12 bytes in all: a leading 1, the magic number, the password flag, the password check and
    // the 16-bit version. CheckHeader reads the first eleven bytes and ReadTree reads the version.
    Stream.WriteByte(1);
    Stream.WriteU32(kListFileMagic);
    Stream.WriteByte(Password.empty() ? 0 : 1);
    Stream.WriteU32(PasswordCheck(Password));
    Stream.WriteI16(static_cast<int16_t>(Version));
}

uint8_t TUniversalList::CheckHeader(TStream& Stream, const std::string& Password) {
    // Reads from the start, wherever the stream stood before.
    Stream.SetPosition(0);
    // A stream too short for the header is no list file either.
    if (Stream.GetSize() < 12)
        return Refuse("Diese Datei ist keine gültige UniversalListe !", lrNotAListFile);
    Stream.ReadByte();
    if (Stream.ReadU32() != kListFileMagic)
        return Refuse("Diese Datei ist keine gültige UniversalListe !", lrNotAListFile);
    const bool flag = Stream.ReadByte() != 0;
    const uint32_t check = Stream.ReadU32();
    // Refused when the flag does not match whether a password was given, or when the checks
    // differ; an empty password needs a cleared flag and a check of 0.
    if (flag == Password.empty() || check != PasswordCheck(Password))
        return Refuse("Das angegebene Paßwort ist falsch!", lrPasswordWrong);
    return lrOk;
}

uint8_t TUniversalList::ReadTree(TStream& Stream, uint16_t& Version) {
    try {
        const int16_t version = Stream.ReadI16();
        // Version is set even when the file is then refused, so the caller sees the version the
        // file claims.
        Version = static_cast<uint16_t>(version);
        const std::string tail = std::string(kCrLf) + "Die Datei wird nicht eingelesen.";
        // Version 1 and below are refused as too old; a version above kListFileVersion is reported
        // as unknown.
        if (version <= 1)
            return Refuse(
                Format("Die zu öffnende Tarvex-Datei (Version: %d) hat ein älteres Format als benötigt wird "
                       "(Version: %d).",
                       {version, kListFileVersion}) +
                    tail,
                lrVersionTooOld);
        if (version > kListFileVersion) {
            ReportStoreFailure<ETarvexVersionError>(Format("Die zu öffnende Tarvex-Datei (Version: %d) hat "
                                                           "ein nicht bekanntes Format (MaxVersion: %d).",
                                                           {version, kListFileVersion}) +
                                                    tail);
            return lrVersionUnknown;
        }
        // The list begin marker is consumed here, and ReadFromStream starts after it.
        if (Stream.ReadByte() != smListBegin)
            return Refuse("Die zu öffnende Datei ist keine gültige Tarvexe!", lrNoListMarker);
        ReadFromStream(Stream, version);
        return lrOk;
    } catch (const ETarvexReportedError&) {
        // A failure that has already been reported only clears the list.
        Clear();
        return lrDataError;
    } catch (const ETarvexError& e) {
        Clear();
        // Outside message mode, the exception passes on to the caller after the list is cleared.
        if (!MessageMode()) throw;
        ShowStoreMessage(std::string(e.what()) + kCrLf + "Die Daten wurden nicht ordnungsgemäß geladen.",
                         TMsgDlgType::mtError, TMsgDlgButtons::OK, 0);
        return lrDataError;
    } catch (const std::exception& e) {
        // Failures outside the record levels (a cut-off version or marker) join the store's family.
        Clear();
        ReportStoreFailure<ETarvexReadError>(std::string(e.what()) + kCrLf +
                                             "Die Daten wurden nicht ordnungsgemäß geladen.");
        return lrDataError;
    }
}

// ---- list files ----

bool TUniversalList::WriteListStream(TMemoryStream& Stream, const std::string& Password, int32_t Version) {
    TStateScope state(FState, lsWriting);
    // The records go into zeroed room for their computed size plus ten; what is left beyond five
    // bytes after the last record is cut, so a file ends in up to five zero bytes. The room lies
    // in memory kept from the last save, so it is neither fresh nor copied.
    Stream.Rewind();
    Stream.SetSize(GetStreamSize() + 10);
    WriteHeader(Stream, Password, Version);
    WriteToStream(Stream, Version);
    // WriteToStream's own state scope has just returned the state to idle, so writing is set again
    // for the rest of the save.
    FState = lsWriting;
    const int64_t written = Stream.GetPosition();
    if (Stream.GetSize() > written + 5) Stream.SetSize(written + 5);
    return true;
}

namespace {

// Memory kept between saves on this thread, so that saving a large tree again neither asks for
// fresh pages nor clears them. A save takes it (a nested save finds it empty) and leaves the
// caller's old buffer in its place.
thread_local TMemoryStream SaveMemory;

}  // namespace

bool TUniversalList::SaveToFile(const std::string& FileName, bool Compress, const std::string& Password,
                                bool StoreName, int32_t Version) {
    if (FState == lsWriting) {
        ReportStoreFailure<ETarvexWriteError>(kBusy);
        return false;
    }
    if (FileName.empty()) {
        ReportStoreFailure<ETarvexWriteError>("Ein Dateiname muß mindestens aus einem Buchstaben bestehen!");
        return false;
    }
    if (!CheckSaveVersion(Version)) return false;
    if (IsFileReadOnly(FileName)) {
        ReportStoreFailure<ETarvexWriteError>(
            Format("Die Datei >%s< ist schreibgeschützt vorhanden und kann nicht überschrieben werden.",
                   {FileName}));
        return false;
    }
    const std::string folder = FolderOf(FileName);
    // Missing folders on the target path are created first.
    if (!folder.empty() && !DirectoryExists(folder)) ForceDirectories(folder);
    try {
        // The name is stored before writing, so it stays even when the save fails.
        if (StoreName) FFileName = FileName;
        // This save takes the kept memory; a nested save on the same thread finds it empty and
        // starts from fresh memory.
        TMemoryStream stream = std::move(SaveMemory);
        WriteListStream(stream, Password, Version);
        // Set again because WriteListStream's scope left the state idle.
        FState = lsWriting;
        PackStream(stream, Compress, Password);
        // Called after packing, just before the bytes reach the file.
        if (OnBeforeSave) OnBeforeSave(*this);
        stream.SaveToFile(FileName);
        stream.Rewind();
        // The buffer goes back to the kept memory only after a successful write.
        SaveMemory = std::move(stream);
    } catch (const std::exception& e) {
        FState = lsIdle;
        ReportStoreFailure<ETarvexWriteError>(
            Format("Die Daten der Universalliste wurden nicht ordnungsgemäß in die Datei %s gespeichert.",
                   {FileName}) +
            kCrLf + e.what());
        return false;
    }
    FState = lsIdle;
    return true;
}

bool TUniversalList::SaveToStream(TMemoryStream& Stream, bool Compress, const std::string& Password,
                                  int32_t Version) {
    if (FState == lsWriting) {
        ReportStoreFailure<ETarvexWriteError>(kBusy);
        return false;
    }
    if (!CheckSaveVersion(Version)) return false;
    try {
        TMemoryStream stream = std::move(SaveMemory);
        WriteListStream(stream, Password, Version);
        PackStream(stream, Compress, Password);
        // After the swap, the caller's stream holds the list file and stands at its end; the
        // caller's old buffer, rewound, becomes the kept memory.
        Stream.Swap(stream);
        Stream.Seek(0, TSeekOrigin::soEnd);
        stream.Rewind();
        SaveMemory = std::move(stream);
    } catch (const std::exception& e) {
        FState = lsIdle;
        const std::string text =
            "Die Daten der Universalliste wurden nicht ordnungsgemäß in den externen MemoryStream "
            "gespeichert.";
        // In message mode the underlying error text is left out of the report.
        ReportStoreFailure<ETarvexWriteError>(MessageMode() ? text : text + kCrLf + e.what());
        return false;
    }
    FState = lsIdle;
    return true;
}

bool TUniversalList::LoadListStream(TMemoryStream& Stream, const std::string& Password, uint16_t& Version) {
    Stream.SetPosition(0);
    // The stream is unpacked first, because the header can only be read after that.
    UnpackStream(Stream, Password);
    // The header is checked before the tree is read, and a refusal by either clears the list; both
    // report their own failures.
    if (CheckHeader(Stream, Password) != lrOk || ReadTree(Stream, Version) != lrOk) {
        Clear();
        return false;
    }
    return true;
}

bool TUniversalList::LoadFromFile(const std::string& FileName, const std::string& Password, bool StoreName) {
    uint16_t version = 0;
    return LoadFromFileEx(FileName, Password, version, StoreName);
}

namespace {

// Reads an opened list file into Stream, its first bytes before the rest: a packed container whose
// claim cannot be true, and (without a password, which may encipher the header) a file that does
// not begin as a list file, are refused from them with the very report the whole file would have
// given, so a large file of another kind costs no more than its first bytes. False when the header
// was refused (and reported); read failures raise.
bool ReadListFile(TUniversalList& List, TRegularFile& File, const std::string& Password,
                  TMemoryStream& Stream) {
    constexpr size_t kHeadSize = 12;  // the list-file header up to the format version
    const size_t size = static_cast<size_t>(File.Size());
    // The head is the file's first 12 bytes, or the whole file when it is shorter.
    std::vector<uint8_t> head(std::min(size, kHeadSize));
    if (File.Read(head.data(), head.size()) != head.size()) throw EReadError("Stream read error");
    // A password may encipher the header, so the early checks run only without one. For example,
    // an unpacked 8-byte file passes the four-byte test but fails CheckHeader's 12-byte minimum
    // and is refused.
    if (Password.empty()) {
        TMemoryStream first(head);
        if (IsPackedStream(first)) {
            // A packed stream's claim is checked against the file's real size before the rest of
            // the file is read.
            CheckPackedClaim(first, static_cast<int64_t>(size));
        } else if (head.size() >= 4 && List.CheckHeader(first, Password) != lrOk) {
            // A stream of fewer than four bytes fails on unpacking; it is left to that.
            return false;
        }
    }
    std::vector<uint8_t> bytes(size);
    // The head already read goes in front, so the whole file lies in one buffer in its original
    // order.
    std::copy(head.begin(), head.end(), bytes.begin());
    const size_t rest = size - head.size();
    if (File.Read(bytes.data() + head.size(), rest) != rest) throw EReadError("Stream read error");
    Stream.Assign(std::move(bytes));
    return true;
}

}  // namespace

bool TUniversalList::LoadFromFileEx(const std::string& FileName, const std::string& Password,
                                    uint16_t& Version, bool StoreName) {
    // Only a regular file of a size a list file can have is read: a FIFO or device would block or
    // never end, and a huge file would freeze the window while it is read.
    TRegularFile file(FileName, kMaxListFileSize);
    // Missing, non-regular and oversized files are refused before the busy check. An unreadable
    // file goes on to the try block, where it raises an open error carrying the system's reason.
    switch (file.Result()) {
        case TFileOpenResult::Missing:
            ReportStoreFailure<ETarvexReadError>(Format("Die Datei >%s< wurde nicht gefunden!", {FileName}));
            return false;
        case TFileOpenResult::NotRegular:
            ReportStoreFailure<ETarvexReadError>(
                Format("Die Datei >%s< ist keine gewöhnliche Datei und wird nicht gelesen!", {FileName}));
            return false;
        case TFileOpenResult::TooLarge: {
            // Sizes are rounded up to whole megabytes: a file of 3 MB plus one byte is reported as
            // 4.
            constexpr uint64_t mb = uint64_t{1} << 20;
            ReportStoreFailure<ETarvexReadError>(
                Format("Die Datei >%s< ist mit %d MB zu groß und wird nicht gelesen (höchstens %d MB).",
                       {FileName, static_cast<int64_t>((file.Size() + mb - 1) / mb),
                        static_cast<int64_t>(kMaxListFileSize / mb)}));
            return false;
        }
        case TFileOpenResult::Opened:
        case TFileOpenResult::Unreadable:
            break;
    }
    // A load is refused while the list is reading or writing.
    if (FState == lsWriting || FState == lsReading) {
        ReportStoreFailure<ETarvexReadError>(kBusy);
        return false;
    }
    TStateScope state(FState, lsReading);
    // The name is stored before the load and stays even if the load fails.
    if (StoreName) FFileName = FileName;
    // The list is emptied before reading, so a failed load leaves it empty.
    Clear();
    try {
        if (!file.IsOpen())
            throw EFOpenError("Cannot open file \"" + FileName + "\". " + std::strerror(file.Error()));
        TMemoryStream stream;
        if (!ReadListFile(*this, file, Password, stream)) {
            Clear();
            return false;
        }
        FState = lsReading;
        const bool ok = LoadListStream(stream, Password, Version);
        return ok;
    } catch (const std::exception& e) {
        Clear();
        FState = lsIdle;
        ReportStoreFailure<ETarvexReadError>(
            Format("Die Daten der Datei >%s< wurden nicht ordnungsgemäß geladen.", {FileName}) + kCrLf +
            e.what());
        return false;
    }
}

bool TUniversalList::LoadFromStream(TMemoryStream& Stream, const std::string& Password, bool InPlace) {
    if (FState == lsWriting || FState == lsReading) {
        ReportStoreFailure<ETarvexReadError>(kBusy);
        return false;
    }
    TStateScope state(FState, lsReading);
    Clear();
    try {
        uint16_t version = 0;
        // With InPlace, the caller's stream itself is unpacked and read; otherwise a separate
        // stream built from its bytes is used.
        if (InPlace) return LoadListStream(Stream, Password, version);
        TMemoryStream copy(Stream.Bytes());
        return LoadListStream(copy, Password, version);
    } catch (...) {
        // An exception from the load leaves the list empty and passes on to the caller.
        Clear();
        throw;
    }
}

}  // namespace zeth
