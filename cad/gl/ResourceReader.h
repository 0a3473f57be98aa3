// Lists resources kept in Qt's resource format. A compiled resource file is read into memory,
// checked, registered as data under a private root, listed and unregistered again; nothing in it
// is ever run. The program's compiled-in resources are listed the same way. A resource sits in a
// top-level folder named by its numeric type id (":/2/ZOOMALLES" is a bitmap, ":/10/101" raw data);
// any other folder gives the type index for unknown types.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cad/Resources.h"

namespace zeth::cad {

class TPumoResourceReader : public TResourceReaderIntf {
  public:
    void ReadModule(const std::string& FileName) override;
    void ReadProgram() override;
    const TPumoResourceList& Resources() const override { return FResources; }

  private:
    // Lists the type folders below Root (a path of the resource file system, ":/..." form).
    void ListTypes(const std::string& Root);
    TPumoResourceList FResources;
};

// True when Data holds a complete compiled resource file whose every tree node, name and data
// block lies inside it and whose folders nest without loops, so Qt may walk it safely.
bool ResourceDataIsSound(const std::vector<uint8_t>& Data);

// Installs TPumoResourceReader as the reader the core's CreateResourceReader makes.
void InstallResourceReader();

}  // namespace zeth::cad
