// libFuzzer target: resource file bytes. Data the check passes is registered with Qt and listed,
// so a hole in the check shows as a read outside the buffer.
#include <QDirIterator>
#include <QResource>

#include "cad/gl/ResourceReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<uint8_t> Bytes(data, data + size);
    if (!zeth::cad::ResourceDataIsSound(Bytes)) return 0;
    const QString Root = QStringLiteral("/fuzz");
    if (!QResource::registerResource(Bytes.data(), Root)) return 0;
    for (QDirIterator It(":" + Root, QDirIterator::Subdirectories); It.hasNext();) It.next();
    QResource::unregisterResource(Bytes.data(), Root);
    return 0;
}
