// The one path by which views read and write typed short properties.
#include "project/TypedProperty.h"

#include "objectstore/UniversalObject.h"

namespace zeth::typedvalue {

namespace {

// The value Getter reads into a fresh T, or nothing when the node or the property is missing.
template <typename T, typename Getter>
std::optional<T> Read(const TUniversalObject* Node, Getter&& Get) {
    // The getter fills value and answers non-null only when the property exists and holds this
    // kind; otherwise value is dropped.
    T value{};
    if (Node != nullptr && Get(*Node, value) != nullptr) return value;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FindText(const TUniversalObject* Node, int32_t Id) {
    return Read<std::string>(
        Node, [Id](const TUniversalObject& N, std::string& V) { return N.GetShortText(Id, V); });
}

std::optional<int32_t> FindInt(const TUniversalObject* Node, int32_t Id) {
    return Read<int32_t>(Node,
                         [Id](const TUniversalObject& N, int32_t& V) { return N.GetShortLongInt(Id, V); });
}

std::optional<double> FindDouble(const TUniversalObject* Node, int32_t Id) {
    return Read<double>(Node, [Id](const TUniversalObject& N, double& V) { return N.GetShortDouble(Id, V); });
}

std::optional<bool> FindBool(const TUniversalObject* Node, int32_t Id) {
    return Read<bool>(Node, [Id](const TUniversalObject& N, bool& V) { return N.GetShortBoolean(Id, V); });
}

// The TDateTime is read by its own getter and comes back as its day count in a double.
std::optional<double> FindDate(const TUniversalObject* Node, int32_t Id) {
    return Read<TDateTime>(Node,
                           [Id](const TUniversalObject& N, TDateTime& V) { return N.GetShortDate(Id, V); });
}

// The setters differ in argument order: text, int and bool take the value first, while double and
// date take the id first. Keep each call as written.
void StoreText(TUniversalObject& Node, int32_t Id, const std::string& Value) {
    Node.SetShortText(Value, Id);
}

void StoreInt(TUniversalObject& Node, int32_t Id, int32_t Value) {
    Node.SetShortLongInt(Value, Id);
}

void StoreDouble(TUniversalObject& Node, int32_t Id, double Value) {
    // The id comes first here, as the setter expects.
    Node.SetShortDouble(Id, Value);
}

void StoreBool(TUniversalObject& Node, int32_t Id, bool Value) {
    Node.SetShortBoolean(Value, Id);
}

void StoreDate(TUniversalObject& Node, int32_t Id, double Value) {
    // The date is passed on as the same day count that FindDate returns.
    Node.SetShortDate(Id, Value);
}

}  // namespace zeth::typedvalue
