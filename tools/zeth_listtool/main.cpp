// zeth_listtool: writes list files from readable tables and prints list files as text.
//
//   zeth_listtool write <table.csv> <file.q_db>   build a packed list file from a table
//   zeth_listtool dump <file.q_db>                print the nodes and properties of a list file
#include <iostream>
#include <string>

#include "objectstore/StoreErrorPolicy.h"
#include "objectstore/UniversalList.h"
#include "tools/ListTool.h"

namespace {

int Usage() {
    std::cerr << "usage: zeth_listtool write <table.csv> <file.q_db>\n"
                 "       zeth_listtool dump <file.q_db>\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Failures are reported here, never in a message box.
    const zeth::TScopedStoreErrorPolicy policy(zeth::TStoreErrorPolicy::Exceptions());
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "write" && argc == 4) {
        std::string error;
        if (!zeth::WriteTableFile(argv[2], argv[3], error)) {
            std::cerr << "zeth_listtool: " << error << "\n";
            return 1;
        }
        return 0;
    }
    if (command == "dump" && argc == 3) {
        zeth::TUniversalList list;
        try {
            list.LoadFromFile(argv[2]);
        } catch (const std::exception& e) {
            std::cerr << "zeth_listtool: " << argv[2] << ": " << e.what() << "\n";
            return 1;
        }
        zeth::DumpList(list, std::cout);
        return 0;
    }
    return Usage();
}
