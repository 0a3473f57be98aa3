// Loading of the program's own modules (text modules, calculation modules) by file name.
//
// Only absolute paths that lie inside the installation are loaded: the install prefix or the
// user's shared folder of a non-local installation (after resolving links). The library search
// path is never consulted. Before the dynamic loader sees a file, it must be an ELF shared object
// for this machine whose loadable segments all lie within the file; a damaged or truncated file
// is refused with a message instead of crashing the process. Entries are plain extern "C"
// functions bound by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zeth {

class TModule {
  public:
    // Loads File. On failure answers nullptr and sets Error to a message naming the file.
    static std::unique_ptr<TModule> Load(const std::string& File, std::string& Error);

    // As Load, with the folders a module may lie in given by the caller.
    static std::unique_ptr<TModule> Load(const std::string& File,
                                         const std::vector<std::string>& AllowedRoots, std::string& Error);

    ~TModule();
    TModule(const TModule&) = delete;
    TModule& operator=(const TModule&) = delete;

    // The export Name, or nullptr when the module has none.
    void* Symbol(const char* Name) const;

    // The export Name as a function of type F, or nullptr when the module has none.
    template <typename F>
    F* Entry(const char* Name) const {
        return reinterpret_cast<F*>(Symbol(Name));
    }

    const std::string& FileName() const { return fileName_; }

  private:
    TModule(void* Handle, std::string FileName) : handle_(Handle), fileName_(std::move(FileName)) {}

    void* handle_;
    std::string fileName_;
};

// The folders modules may be loaded from: the install prefix and the user's shared folder.
std::vector<std::string> ModuleRoots();

}  // namespace zeth
