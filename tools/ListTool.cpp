#include "tools/ListTool.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include "objectstore/Stream.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "platform/AtomicFile.h"

namespace zeth {

namespace {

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
        Out << Indent << "node " << node.Id() << " page " << int(node.IdPage()) << " type " << node.NodeType()
            << " \"" << node.Name() << "\"\n";
        if (const TPropertyList_Short* props = node.ShortPropertyList()) {
            for (int32_t p = 0; p < props->Count(); ++p) {
                const TPropertyObject_Short& prop = *props->GetItem(p);
                Out << Indent << "  " << prop.Id() << " " << GetPropertyKindName(prop.Kind()) << " "
                    << prop.GetAsText() << "\n";
            }
        }
        if (const TUniversalList* children = node.ChildList()) DumpNodes(*children, Out, Indent + "    ");
    }
}

}  // namespace

void FillList(const std::vector<TTableRecord>& Records, TUniversalList& List) {
    for (const TTableRecord& r : Records) {
        TUniversalObject* node =
            r.Id ? List.Add(*r.Id, 0, r.NodeType, r.Name) : List.AddNew(nullptr, r.NodeType, r.Name);
        for (const TTableValue& v : r.Values) SetValue(*node, v);
    }
}

void DumpList(const TUniversalList& List, std::ostream& Out) {
    Out << List.Count() << " top-level nodes\n";
    DumpNodes(List, Out, "");
}

bool WriteTableFile(const std::string& TableFile, const std::string& ListFile, std::string& Error) {
    std::ifstream in(TableFile, std::ios::binary);
    if (!in) {
        Error = TableFile + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        TUniversalList list;
        FillList(ParseRecordTable(text.str()), list);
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
        Error = TableFile + ": " + e.what();
        return false;
    } catch (const std::exception& e) {
        Error = ListFile + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace zeth
