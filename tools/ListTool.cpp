/*
 * Converts parsed table records into a universal list and prints a list as indented text.
 * WriteTableFile reads the table file, parses it with ParseRecordTable, fills a fresh list with
 * FillList, saves it to a memory stream and writes the bytes atomically. FillList turns each
 * record's typed values into short properties through SetValue. DumpNodes walks child lists
 * recursively.
 */
#include "tools/ListTool.h"

#include <map>
#include <string_view>

#include "objectstore/Stream.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "platform/AtomicFile.h"
#include "platform/FileHelpers.h"

namespace zeth {

namespace {

// The setters differ in argument order: SetShortDouble takes the property id first, while the
// others take the value first.
void SetValue(TUniversalObject& Node, const TTableValue& v) {
    switch (v.Kind) {
        case TTableKind::Text:
            Node.SetShortText(v.Text, v.PropertyId);
            break;
        case TTableKind::Int:
            Node.SetShortLongInt(v.Int, v.PropertyId);
            break;
        case TTableKind::Double:
            Node.SetShortDouble(v.PropertyId, v.Double);
            break;
        case TTableKind::Bool:
            Node.SetShortBoolean(v.Bool, v.PropertyId);
            break;
    }
}

void DumpNodes(const TUniversalList& List, std::ostream& Out, const std::string& Indent) {
    for (int32_t i = 0; i < List.Count(); ++i) {
        const TUniversalObject& node = *List.GetItem(i);
        // IdPage is cast to int so it prints as a number.
        Out << Indent << "node " << node.Id() << " page " << int(node.IdPage()) << " type " << node.NodeType()
            << " \"" << node.Name() << "\"\n";
        if (const TPropertyList_Short* props = node.ShortPropertyList()) {
            for (int32_t p = 0; p < props->Count(); ++p) {
                const TPropertyObject_Short& prop = *props->GetItem(p);
                Out << Indent << "  " << prop.Id() << " " << GetPropertyKindName(prop.Kind()) << " "
                    << prop.GetAsText() << "\n";
            }
        }
        // Each level of children is indented four spaces more, and properties sit two spaces
        // beyond their node.
        if (const TUniversalList* children = node.ChildList()) DumpNodes(*children, Out, Indent + "    ");
    }
}

}  // namespace

void FillList(const std::vector<TTableRecord>& Records, TUniversalList& List) {
    // Each key may stand once: lookups by id would find only one of two nodes. A record without id
    // takes the next free key, which is below every key so far, so only a given id can collide,
    // with an earlier given one or with a key the list chose.
    std::map<int32_t, TCellPosition> keys;  // where each key was given; column 0: chosen by the list
    // Keys already in the list get position {0,0}, so an error about them names no place.
    for (int32_t i = 0; i < List.Count(); ++i) keys.emplace(List.GetItem(i)->Id(), TCellPosition{});
    for (const TTableRecord& r : Records) {
        if (r.Id) {
            if (const auto taken = keys.find(*r.Id); taken != keys.end()) {
                const TCellPosition first = taken->second;
                // The message names the earlier holder. It gives a cell (column above 0) for a
                // given id, a record line for a key the list chose, and nothing for a node that
                // was in the list before.
                throw TTableError(CellPlace(r.IdPosition) + " (\"id\"): node id " + std::to_string(*r.Id) +
                                  " is taken already" +
                                  (first.Column > 0   ? " at " + CellPlace(first)
                                   : first.Line > 0 ? " by the record of line " + std::to_string(first.Line)
                                                    : ""));
            }
        }
        TUniversalObject* node =
            r.Id ? List.Add(*r.Id, 0, r.NodeType, r.Name) : List.AddNew(nullptr, r.NodeType, r.Name);
        // A key the list chose is recorded with the record's line and column 0.
        keys.emplace(node->Id(), r.Id ? r.IdPosition : TCellPosition{r.Line, 0});
        for (const TTableValue& v : r.Values) SetValue(*node, v);
    }
}

void DumpList(const TUniversalList& List, std::ostream& Out) {
    Out << List.Count() << " top-level nodes\n";
    DumpNodes(List, Out, "");
}

bool WriteTableFile(const std::string& TableFile, const std::string& ListFile, std::string& Error) {
    std::string text;
    // The table is read only up to kMaxListFileSize.
    switch (ReadRegularFile(TableFile, kMaxListFileSize, text)) {
        case TFileOpenResult::Opened:
            break;
        case TFileOpenResult::NotRegular:
            Error = TableFile + ": is not a regular file";
            return false;
        case TFileOpenResult::TooLarge:
            Error = TableFile + ": is too large for a table";
            return false;
        default:
            Error = TableFile + ": cannot be read";
            return false;
    }
    try {
        TUniversalList list;
        FillList(ParseRecordTable(text), list);
        TMemoryStream stream;
        if (!list.SaveToStream(stream)) {
            Error = ListFile + ": the list could not be written";
            return false;
        }
        const std::vector<uint8_t>& bytes = stream.Bytes();
        if (!WriteFileAtomically(
                ListFile, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), Error))
            return false;
    } catch (const TTableError& e) {
        // Table errors are prefixed with the table file; any other exception, from saving or
        // writing, is prefixed with the list file.
        Error = TableFile + ": " + e.what();
        return false;
    } catch (const std::exception& e) {
        Error = ListFile + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace zeth
