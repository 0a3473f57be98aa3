/*
 * Sends every open request through one replaceable opener, which defaults to the desktop's.
 * TScopedShellOpener swaps in another opener and puts the previous one back when it ends, so
 * scopes nest. The two Open functions first build a URL with their checking function. An empty
 * QUrl means refused: they return false and the opener is never called.
 */
#include "platform/ui/ShellOpener.h"

#include <QDesktopServices>

#include <algorithm>
#include <filesystem>

namespace zeth {

namespace {

// The default opener lives for the whole program. CurrentOpener is shared by every caller of
// ShellOpener() and always points at the opener now in use.
TDesktopShellOpener DesktopOpener;
IShellOpener* CurrentOpener = &DesktopOpener;

}  // namespace

bool TDesktopShellOpener::OpenUrl(const QUrl& Url) { return QDesktopServices::openUrl(Url); }

IShellOpener& ShellOpener() { return *CurrentOpener; }

// Keeps the opener it replaces so the destructor can restore it. Scopes must end in reverse order
// of creation, and Opener must outlive the scope, because only its address is kept.
TScopedShellOpener::TScopedShellOpener(IShellOpener& Opener) : FPrevious(CurrentOpener) { CurrentOpener = &Opener; }

TScopedShellOpener::~TScopedShellOpener() { CurrentOpener = FPrevious; }

QUrl WebAddressUrl(const std::string& Address) {
    // Whitespace around the address is dropped first, so an address of only blanks counts as empty
    // and is refused.
    QString Text = QString::fromStdString(Address).trimmed();
    if (Text.isEmpty()) return QUrl();
    const bool HasScheme = Text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                           Text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    if (!HasScheme) Text.prepend(QLatin1String("http://"));
    QUrl Url(Text, QUrl::StrictMode);
    if (!Url.isValid() || Url.host().isEmpty() || !Url.userInfo().isEmpty()) return QUrl();
    if (Url.scheme() != QLatin1String("http") && Url.scheme() != QLatin1String("https")) return QUrl();
    return Url;
}

bool OpenWebAddress(const std::string& Address) {
    const QUrl Url = WebAddressUrl(Address);
    // The opener is only reached for a URL that passed every check.
    return Url.isValid() && ShellOpener().OpenUrl(Url);
}

QUrl InstalledFileUrl(const std::string& Folder, const std::string& FileName) {
    namespace fs = std::filesystem;
    if (Folder.empty() || FileName.empty()) return QUrl();
    std::error_code Error;
    // canonical resolves links and ".." and fails when the path does not exist, so both paths
    // compared below are real ones.
    const fs::path Root = fs::canonical(fs::path(Folder), Error);
    if (Error) return QUrl();
    const fs::path File = fs::canonical(fs::path(Folder) / fs::path(FileName), Error);
    if (Error || !fs::is_regular_file(File, Error)) return QUrl();
    // The real path must lie below the folder itself, not merely share its prefix.
    auto RootEnd = std::mismatch(Root.begin(), Root.end(), File.begin(), File.end()).first;
    // The comparison goes by path component. With Root /opt/app/docs and File
    // /opt/app/docs2/a.pdf, "docs" and "docs2" differ, so the file is refused, though a plain
    // string prefix would have passed.
    if (RootEnd != Root.end()) return QUrl();
    // The URL is built from the resolved path, so the desktop gets the checked target and not the
    // given name.
    return QUrl::fromLocalFile(QString::fromStdString(File.string()));
}

bool OpenInstalledFile(const std::string& Folder, const std::string& FileName) {
    const QUrl Url = InstalledFileUrl(Folder, FileName);
    return Url.isValid() && ShellOpener().OpenUrl(Url);
}

}  // namespace zeth
