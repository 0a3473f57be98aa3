// zeth_fuzz_seeds FOLDER: writes the seed inputs of the object store's fuzz targets below FOLDER,
// one subfolder per target. To renew the stored seeds, give the corpus folder of the sources:
//   build/dev/tools/zeth_fuzz_seeds objectstore/fuzz/corpus
#include <iostream>
#include <string>

#include "objectstore/StoreErrorPolicy.h"
#include "tools/FuzzSeeds.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: zeth_fuzz_seeds FOLDER\n";
        return 2;
    }
    const zeth::TScopedStoreErrorPolicy policy(zeth::TStoreErrorPolicy::Exceptions());
    std::string error;
    try {
        if (zeth::WriteFuzzSeeds(argv[1], error)) return 0;
    } catch (const std::exception& e) {
        error = e.what();
    }
    std::cerr << "zeth_fuzz_seeds: " << error << "\n";
    return 1;
}
