// Registers the control library for the user (or, with -u, removes the registration): loads the
// library given by its path inside the installation and calls its registration entry.
#include "platform/ModuleLoader.h"
#include "shell/ZethCalcApi.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    const bool Unregister = argc == 3 && std::strcmp(argv[1], "-u") == 0;
    if (argc != 2 && !Unregister) {
        std::fprintf(stderr, "usage: %s [-u] <path of ZethCalcX.so>\n", argv[0]);
        return 2;
    }
    std::error_code Failure;
    const std::string Path = std::filesystem::absolute(argv[argc - 1], Failure).string();
    std::string Error;
    auto Module = zeth::TModule::Load(Path, Error);
    if (!Module) {
        std::fprintf(stderr, "%s\n", Error.c_str());
        return 1;
    }
    auto* Entry = Module->Entry<int32_t()>(Unregister ? "ZethUnregisterServer" : "ZethRegisterServer");
    if (Entry == nullptr) {
        std::fprintf(stderr, "%s is not the control library.\n", Path.c_str());
        return 1;
    }
    if (Entry() != ZETH_CONTROL_OK) {
        std::fprintf(stderr, "The registration of %s could not be written.\n", Path.c_str());
        return 1;
    }
    return 0;
}
