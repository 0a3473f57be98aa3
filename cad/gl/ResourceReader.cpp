#include "cad/gl/ResourceReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QResource>

#include "platform/Folders.h"

namespace zeth::cad {

namespace {

// Layout of a compiled resource file: "qres", version, tree, data and name offsets (big-endian
// 32-bit), and from version 3 a flag word. Tree nodes are 14 bytes (22 from version 2): name
// offset, flags, then a folder's child count and first child index, or a file's locale and data
// offset. A name is a 16-bit length, a 32-bit hash and UTF-16 characters; a data block a 32-bit
// size and the bytes.
constexpr uint16_t kDirectoryFlag = 0x02;
constexpr uint64_t kHeaderSize = 20;

uint64_t Read32(const std::vector<uint8_t>& D, uint64_t At) {
    return uint64_t(D[At]) << 24 | uint64_t(D[At + 1]) << 16 | uint64_t(D[At + 2]) << 8 | uint64_t(D[At + 3]);
}

uint16_t Read16(const std::vector<uint8_t>& D, uint64_t At) { return uint16_t(D[At] << 8 | D[At + 1]); }

// A node's name must be one path element: not empty, not "." or "..", no separator and no
// NUL. Otherwise a folder could resolve to itself or its parent and a walk of the tree would
// never end.
bool NameIsPlain(const std::vector<uint8_t>& D, uint64_t Name) {
    const uint64_t Length = Read16(D, Name);
    if (Length == 0) return false;
    bool AllDots = Length <= 2;
    for (uint64_t i = 0; i < Length; ++i) {
        const uint16_t C = Read16(D, Name + 6 + 2 * i);
        if (C == 0 || C == '/' || C == '\\') return false;
        AllDots = AllDots && C == '.';
    }
    return !AllDots;
}

std::string TrimBlanks(const std::string& S) {
    const size_t First = S.find_first_not_of(' ');
    if (First == std::string::npos) return {};
    return S.substr(First, S.find_last_not_of(' ') - First + 1);
}

// A private root per registration, so a file never shows up among the program's own resources.
QString PrivateRoot() {
    static uint64_t Counter = 0;
    return QStringLiteral("/zeth-resource-reader/%1").arg(++Counter);
}

}  // namespace

bool ResourceDataIsSound(const std::vector<uint8_t>& Data) {
    const uint64_t Size = Data.size();
    if (Size < kHeaderSize || Data[0] != 'q' || Data[1] != 'r' || Data[2] != 'e' || Data[3] != 's') return false;
    const uint64_t Version = Read32(Data, 4);
    if (Version < 1 || Version > 3 || (Version >= 3 && Size < kHeaderSize + 4)) return false;
    const uint64_t Tree = Read32(Data, 8);
    const uint64_t Blobs = Read32(Data, 12);
    const uint64_t Names = Read32(Data, 16);
    if (Tree >= Size || Blobs >= Size || Names >= Size) return false;
    const uint64_t NodeSize = Version >= 2 ? 22 : 14;
    const uint64_t MaxNodes = (Size - Tree) / NodeSize;
    if (MaxNodes == 0) return false;
    std::vector<bool> Seen(MaxNodes, false);
    std::vector<uint64_t> Todo{0};
    Seen[0] = true;
    while (!Todo.empty()) {
        const uint64_t Node = Todo.back();
        Todo.pop_back();
        const uint64_t At = Tree + Node * NodeSize;
        if (Node != 0) {
            const uint64_t Name = Names + Read32(Data, At);
            if (Name + 6 > Size || Name + 6 + 2 * uint64_t(Read16(Data, Name)) > Size) return false;
            if (!NameIsPlain(Data, Name)) return false;
        }
        const bool Directory = (Read16(Data, At + 4) & kDirectoryFlag) != 0;
        if (Node == 0 && !Directory) return false;
        if (Directory) {
            const uint64_t Count = Read32(Data, At + 6);
            const uint64_t First = Read32(Data, At + 10);
            // Children come after their folder and inside the tree; each node has one parent.
            if (Count == 0) continue;
            if (First <= Node || First + Count > MaxNodes) return false;
            for (uint64_t Child = First; Child < First + Count; ++Child) {
                if (Seen[Child]) return false;
                Seen[Child] = true;
                Todo.push_back(Child);
            }
        } else {
            const uint64_t Blob = Blobs + Read32(Data, At + 10);
            if (Blob + 4 > Size || Blob + 4 + Read32(Data, Blob) > Size) return false;
        }
    }
    return true;
}

void TPumoResourceReader::ListTypes(const std::string& Root) {
    const QDir Base(QString::fromStdString(Root));
    for (const QString& Folder : Base.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        bool Numeric = false;
        const qlonglong TypeId = Folder.toLongLong(&Numeric);
        const uint8_t TypeIndex = Numeric ? ResourceTypeIndex(TypeId) : kOtherResourceType;
        for (const QString& Entry : QDir(Base.filePath(Folder)).entryList(QDir::Files, QDir::Name)) {
            auto Resource = std::make_unique<TPumoResource>();
            Resource->Name = TrimBlanks(Entry.toStdString());
            Resource->TypeIndex = TypeIndex;
            FResources.Add(std::move(Resource));
        }
    }
}

void TPumoResourceReader::ReadModule(const std::string& FileName) {
    FResources.Clear();
    QFile File(QString::fromStdString(FileName));
    if (!File.open(QIODevice::ReadOnly)) return;
    const QByteArray Bytes = File.readAll();
    // Qt trusts the offsets of registered data, so only data that passed the check is registered;
    // it is a private copy, so the file cannot change between the check and the listing.
    const std::vector<uint8_t> Data(Bytes.begin(), Bytes.end());
    if (!ResourceDataIsSound(Data)) return;
    const QString Root = PrivateRoot();
    if (!QResource::registerResource(Data.data(), Root)) return;
    ListTypes(":" + Root.toStdString());
    QResource::unregisterResource(Data.data(), Root);
}

void TPumoResourceReader::ReadProgram() {
    FResources.Clear();
    ListTypes(":/");
}

std::shared_ptr<const TTextureImage> LoadTexturePicture(const std::string& Name) {
    return LoadTexturePicture(Name, GetImagesDir(true));
}

std::shared_ptr<const TTextureImage> LoadTexturePicture(const std::string& Name, const std::string& ImagesDir) {
    if (Name.empty() || Name == "." || Name == ".." || Name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        return nullptr;
    QString Path = QString::fromStdString(ImagesDir + Name);
    if (ImagesDir.empty() || !QFileInfo(Path).isFile()) {
        Path = QString::fromStdString(Name);
        TPumoResourceReader Reader;
        Reader.ReadProgram();
        const TPumoResource* Resource = Reader.Resources().FindByName(Name);
        if (Resource == nullptr) return nullptr;
        if (Resource->TypeIndex == kBitmapResourceType)
            Path = QStringLiteral(":/2/") + Path;
        else if (Resource->TypeIndex == kRawDataResourceType)
            Path = QStringLiteral(":/10/") + Path;
        else
            return nullptr;
    }
    const QImage Picture(Path);
    if (Picture.isNull()) return nullptr;
    const QImage Rows = Picture.convertToFormat(QImage::Format_RGBA8888).mirrored(false, true);
    auto Image = std::make_shared<TTextureImage>();
    Image->Width = Rows.width();
    Image->Height = Rows.height();
    Image->RGBA.resize(size_t(Rows.width()) * size_t(Rows.height()) * 4);
    for (int y = 0; y < Rows.height(); ++y)
        std::copy_n(Rows.constScanLine(y), size_t(Rows.width()) * 4, Image->RGBA.data() + size_t(y) * size_t(Rows.width()) * 4);
    return Image;
}

void InstallResourceReader() {
    SetResourceReaderFactory([]() -> std::unique_ptr<TResourceReaderIntf> {
        return std::make_unique<TPumoResourceReader>();
    });
}

}  // namespace zeth::cad
