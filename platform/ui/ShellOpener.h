// Opening web links and documents with the desktop's programs. Only two kinds of target are ever
// handed on: an http or https address with a host, and an existing regular file inside a given
// folder of the installation. Everything else is refused before the desktop sees it.
#pragma once

#include <QUrl>

#include <memory>
#include <string>
#include <vector>

namespace zeth {

class IShellOpener {
  public:
    virtual ~IShellOpener() = default;
    // Hands Url to the desktop; false when the desktop could not open it.
    virtual bool OpenUrl(const QUrl& Url) = 0;
};

// The desktop's own opener (QDesktopServices).
class TDesktopShellOpener : public IShellOpener {
  public:
    bool OpenUrl(const QUrl& Url) override;
};

// Records what would have been opened (tests); answers Result.
class TRecordingShellOpener : public IShellOpener {
  public:
    bool OpenUrl(const QUrl& Url) override {
        Opened.push_back(Url);
        return Result;
    }
    std::vector<QUrl> Opened;
    bool Result = true;
};

// The opener in use: the desktop's unless a scoped one replaced it.
IShellOpener& ShellOpener();

// Replaces the opener for the lifetime of the object.
class TScopedShellOpener {
  public:
    explicit TScopedShellOpener(IShellOpener& Opener);
    ~TScopedShellOpener();
    TScopedShellOpener(const TScopedShellOpener&) = delete;
    TScopedShellOpener& operator=(const TScopedShellOpener&) = delete;

  private:
    IShellOpener* FPrevious;
};

// The address as a web link: "http://" is put in front unless it starts with http:// or https://.
// An invalid address, another scheme or one without a host gives an empty QUrl.
QUrl WebAddressUrl(const std::string& Address);

// Opens the web address (see WebAddressUrl); false when refused or not opened.
bool OpenWebAddress(const std::string& Address);

// The file as a local-file link when it is an existing regular file whose real path lies inside
// Folder (links resolved); an empty Folder or any other path gives an empty QUrl.
QUrl InstalledFileUrl(const std::string& Folder, const std::string& FileName);

// Opens FileName from Folder (see InstalledFileUrl); false when refused or not opened.
bool OpenInstalledFile(const std::string& Folder, const std::string& FileName);

}  // namespace zeth
