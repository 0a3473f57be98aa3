#include "platform/ModuleLoader.h"

#include "platform/Folders.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace zeth {

namespace {

namespace fs = std::filesystem;

bool LiesInside(const fs::path& File, const fs::path& Root) {
    auto FileIt = File.begin();
    for (auto RootIt = Root.begin(); RootIt != Root.end(); ++RootIt, ++FileIt) {
        if (RootIt->empty()) continue;  // the trailing delimiter of a folder
        if (FileIt == File.end() || *FileIt != *RootIt) return false;
    }
    return true;
}

// What this process can load: its own ELF class, byte order and machine.
constexpr unsigned char kNativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kNativeData = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;
#if defined(__x86_64__)
constexpr uint16_t kNativeMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr uint16_t kNativeMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr uint16_t kNativeMachine = EM_386;
#elif defined(__arm__)
constexpr uint16_t kNativeMachine = EM_ARM;
#elif defined(__riscv)
constexpr uint16_t kNativeMachine = EM_RISCV;
#elif defined(__powerpc64__)
constexpr uint16_t kNativeMachine = EM_PPC64;
#elif defined(__s390x__)
constexpr uint16_t kNativeMachine = EM_S390;
#else
#error "the ELF machine of this processor is not known to the module loader"
#endif

// Why File must not reach the dynamic loader, or empty when it may. The loader maps the file's
// segments straight into memory, so a segment that ends beyond a truncated file is only noticed
// when the program touches it, and kills the process with a bus error; a library for another
// machine or a file of another kind is refused here with a reason the user can act on.
std::string ModuleFileDefect(const fs::path& File) {
    std::ifstream In(File, std::ios::binary | std::ios::ate);
    if (!In) return "it cannot be read";
    const std::streamoff End = In.tellg();
    if (End < 0) return "it cannot be read";
    const auto Size = static_cast<uint64_t>(End);
    In.seekg(0);
    ElfW(Ehdr) Header{};
    if (Size < sizeof Header || !In.read(reinterpret_cast<char*>(&Header), sizeof Header) ||
        std::memcmp(Header.e_ident, ELFMAG, SELFMAG) != 0)
        return "it is not a library";
    if (Header.e_ident[EI_CLASS] != kNativeClass || Header.e_ident[EI_DATA] != kNativeData ||
        Header.e_machine != kNativeMachine)
        return "it is a library for another kind of machine";
    if (Header.e_ident[EI_VERSION] != EV_CURRENT || Header.e_type != ET_DYN)
        return "it is not a shared library";
    if (Header.e_phentsize != sizeof(ElfW(Phdr)) || Header.e_phnum == 0 || Header.e_phnum == PN_XNUM ||
        Header.e_phoff > Size || uint64_t{Header.e_phnum} * sizeof(ElfW(Phdr)) > Size - Header.e_phoff)
        return "it is damaged or cut short";
    std::vector<ElfW(Phdr)> Segments(Header.e_phnum);
    In.seekg(static_cast<std::streamoff>(Header.e_phoff));
    if (!In.read(reinterpret_cast<char*>(Segments.data()),
                 static_cast<std::streamsize>(Segments.size() * sizeof(ElfW(Phdr)))))
        return "it is damaged or cut short";
    bool Loadable = false;
    for (const ElfW(Phdr) & Segment : Segments) {
        if (Segment.p_type == PT_LOAD) Loadable = true;
        // Every part the loader reads or maps from the file must be in it.
        if (Segment.p_filesz != 0 && (Segment.p_offset > Size || Segment.p_filesz > Size - Segment.p_offset))
            return "it is damaged or cut short";
    }
    if (!Loadable) return "it is damaged or cut short";
    return {};
}

}  // namespace

std::vector<std::string> ModuleRoots() {
    return {InstallPrefix(), GetSharedDir(false)};
}

std::unique_ptr<TModule> TModule::Load(const std::string& File, std::string& Error) {
    return Load(File, ModuleRoots(), Error);
}

std::unique_ptr<TModule> TModule::Load(const std::string& File, const std::vector<std::string>& AllowedRoots,
                                       std::string& Error) {
    const fs::path Path(File);
    if (!Path.is_absolute()) {
        Error = "The module \"" + File + "\" is not given with its full path.";
        return nullptr;
    }
    std::error_code Failure;
    const fs::path Real = fs::canonical(Path, Failure);
    if (Failure || !fs::is_regular_file(Real, Failure)) {
        Error = "The module \"" + File + "\" was not found.";
        return nullptr;
    }
    bool Allowed = false;
    for (const std::string& Root : AllowedRoots) {
        const fs::path RealRoot = fs::canonical(Root, Failure);
        if (!Failure && LiesInside(Real, RealRoot)) Allowed = true;
    }
    if (!Allowed) {
        Error = "The module \"" + File + "\" lies outside the installation and is not loaded.";
        return nullptr;
    }
    if (const std::string Defect = ModuleFileDefect(Real); !Defect.empty()) {
        Error = "The module \"" + File + "\" could not be loaded: " + Defect + ".";
        return nullptr;
    }
    // The resolved path holds a '/', so the loader opens exactly this file and searches nowhere.
    void* Handle = dlopen(Real.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (Handle == nullptr) {
        const char* Reason = dlerror();
        Error = "The module \"" + File + "\" could not be loaded" +
                (Reason != nullptr ? std::string(": ") + Reason : "") + ".";
        return nullptr;
    }
    Error.clear();
    return std::unique_ptr<TModule>(new TModule(Handle, Real.string()));
}

TModule::~TModule() {
    dlclose(handle_);
}

void* TModule::Symbol(const char* Name) const {
    dlerror();
    return dlsym(handle_, Name);
}

}  // namespace zeth
