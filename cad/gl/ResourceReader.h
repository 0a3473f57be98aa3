// Lists resources kept in Qt's resource format. A compiled resource file is read into memory,
// checked, registered as data under a private root, listed and unregistered again; nothing in it
// is ever run. The program's compiled-in resources are listed the same way. A resource sits in a
// top-level folder named by its numeric type id (":/2/ZOOMALLES" is a bitmap, ":/10/101" raw data);
// any other folder gives the type index for unknown types. Material textures fall back on the
// program's bitmap and raw-data resources through LoadTexturePicture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cad/RenderContext.h"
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

// The picture a material name stands for: the file of that name in the shared pictures folder
// when one exists, else the program's bitmap or raw-data resource of that name; null when there is
// neither or it is no picture. Names come from drawing files, so only a plain file name counts:
// one with a folder separator, or "." or "..", is never looked up anywhere, and the working
// directory is never searched. Rows from the bottom up, as textures take them. Suits
// TCAD_Document's texture hook.
std::shared_ptr<const TTextureImage> LoadTexturePicture(const std::string& Name);
// The same, looking for files in ImagesDir (ends with a separator) instead of the shared folder.
std::shared_ptr<const TTextureImage> LoadTexturePicture(const std::string& Name, const std::string& ImagesDir);

// Installs TPumoResourceReader as the reader the core's CreateResourceReader makes.
void InstallResourceReader();

}  // namespace zeth::cad
