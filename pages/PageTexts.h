// Texts of the application's text module as the pages show them.
#pragma once

#include <QString>

#include <cstdint>

namespace zeth {

// Text Id with its line breaks as single line feeds.
QString PageText(int32_t Id);

}  // namespace zeth
