// The resources a drawing may take its pictures from when no file of a material's name exists:
// a resource is a name and the index of its numeric type in the kit's type table. The reader that
// fills a list lives in the OpenGL half (it reads Qt resource data, never loading code); the core
// reaches it through TResourceReaderIntf and the program-wide hook below.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zeth::cad {

// Index given to a type the table does not hold (also to types given by name).
constexpr uint8_t kOtherResourceType = 21;
// Indices of the two types a picture can come from.
constexpr uint8_t kBitmapResourceType = 1;  // type id 2
constexpr uint8_t kRawDataResourceType = 9; // type id 10

// The table position of a numeric resource type id; kOtherResourceType when the id is not in it.
uint8_t ResourceTypeIndex(int64_t TypeId);

class TPumoResource {
  public:
    std::string Name;
    uint8_t TypeIndex = kOtherResourceType;
    void Assign(const TPumoResource& Source) {
        Name = Source.Name;
        TypeIndex = Source.TypeIndex;
    }
};

// An owning list of resources in the order they were read.
class TPumoResourceList {
  public:
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // Null outside 0..Count-1.
    TPumoResource* Items(int32_t Index) const;
    // Appends and returns the new index; -1 for null.
    int32_t Add(std::unique_ptr<TPumoResource> Resource);
    void Clear();
    // The first resource named exactly Name (case counts); -1 / null when none.
    int32_t IndexOfName(const std::string& Name) const;
    TPumoResource* FindByName(const std::string& Name) const;

  private:
    std::vector<std::unique_ptr<TPumoResource>> FItems;
};

// Lists the resources of a resource file or of the program itself.
class TResourceReaderIntf {
  public:
    virtual ~TResourceReaderIntf() = default;
    // Replaces the list by the resources of the file; a file that holds none (or is no resource
    // file) leaves it empty.
    virtual void ReadModule(const std::string& FileName) = 0;
    // Replaces the list by the program's own compiled-in resources.
    virtual void ReadProgram() = 0;
    virtual const TPumoResourceList& Resources() const = 0;
};

// Makes a reader of the program's resources; the OpenGL half installs it at start. Null while none
// is installed, and then no resource exists.
using TResourceReaderFactory = std::unique_ptr<TResourceReaderIntf> (*)();
void SetResourceReaderFactory(TResourceReaderFactory Factory);
std::unique_ptr<TResourceReaderIntf> CreateResourceReader();

}  // namespace zeth::cad
