// What a project drawing (facade, building, single anchor) reads besides the document it shows,
// handed in when the drawing is made. Each may be left out; whatever is given must outlive the
// drawing.
#pragma once

#include "project/TextLookup.h"

namespace zeth {

class TDataModuleGeneral;
class TDBUGMateriallist;

struct TDrawingSources {
    // The named materials the view copies; nullptr: plain colours.
    const TDataModuleGeneral* Materials = nullptr;
    // The base-material table that tells whether the project's wall is concrete; nullptr: the
    // wall is drawn as masonry.
    const TDBUGMateriallist* BaseMaterials = nullptr;
    // The texts of the hover hints; empty: the hints are empty.
    TTextLookup Texts = {};
};

}  // namespace zeth
