// Texts of the application's text module as the pages show them.
#pragma once

#include <QString>

#include <cstdint>

#include "project/TextLookup.h"

namespace zeth {

// Text Id of Texts with its line breaks as single line feeds.
QString PageText(const TTextLookup& Texts, int32_t Id);

}  // namespace zeth
