// How code below the program's forms asks for a user-visible text: a function from a text id to
// the text in the language in use. Whoever owns the text source hands one down; tests hand in a
// table of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zeth {

using TTextLookup = std::function<std::string(int32_t Id)>;

}  // namespace zeth
