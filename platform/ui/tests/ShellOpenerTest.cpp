// The shell opener: only http/https addresses with a host, only existing files inside a folder.
#include "platform/ui/ShellOpener.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/tests/TestEnvironment.h"

namespace zeth {
namespace {

TEST(ShellOpener, WebAddressesBecomeHttpLinksWithAHost) {
    // Spaces are trimmed, a bare host gets http, scheme and host come back lower case; an empty
    // text, a user part, a space or no host give an empty string.
    const std::pair<const char*, const char*> Cases[] = {
        {"www.example.com", "http://www.example.com"},
        {"  www.example.com/de ", "http://www.example.com/de"},
        {"https://example.org/a?b=1", "https://example.org/a?b=1"},
        {"HTTP://Example.com", "http://example.com"},
        {"", ""},
        {"user:secret@example.com", ""},
        {"exa mple.com", ""},
        {"http://", ""},
    };
    for (const auto& [Address, Expected] : Cases)
        EXPECT_EQ(WebAddressUrl(Address).toString().toStdString(), Expected) << Address;
    // Whatever the text says, nothing but http or https leaves here.
    for (const char* Address : {"javascript:alert(1)", "file:///etc/passwd", "ftp://example.com", "mailto:a@b.c"}) {
        // Either an invalid result or one with the http scheme passes; no other scheme may come
        // back.
        const QUrl Url = WebAddressUrl(Address);
        if (Url.isValid()) {
            EXPECT_EQ(Url.scheme(), QStringLiteral("http")) << Address;
        }
    }
}

TEST(ShellOpener, OpensThroughTheReplaceableOpener) {
    TRecordingShellOpener Recorder;
    // Recorder stands in as the opener while Scope lives; the refused address returns false and is
    // not recorded, hence one entry.
    TScopedShellOpener Scope(Recorder);
    EXPECT_TRUE(OpenWebAddress("www.example.com"));
    EXPECT_FALSE(OpenWebAddress("user:pw@example.com"));
    ASSERT_EQ(Recorder.Opened.size(), 1u);
    EXPECT_EQ(Recorder.Opened[0], QUrl("http://www.example.com"));
}

TEST(ShellOpener, InstalledFilesMustBeRegularFilesInsideTheFolder) {
    namespace fs = std::filesystem;
    test::TempDir Temp;
    const fs::path Products = Temp.path() / "Products";
    fs::create_directories(Products / "sub");
    std::ofstream(Products / "approval.pdf") << "%PDF";
    std::ofstream(Products / "sub" / "inner.pdf") << "%PDF";
    std::ofstream(Temp.path() / "outside.pdf") << "%PDF";
    // A link inside the folder that points outside it; it must be refused as "link.pdf".
    fs::create_symlink(Temp.path() / "outside.pdf", Products / "link.pdf");
    // A sibling whose name starts with "Products", so its path shares the folder's text up to the
    // slash.
    fs::create_directories(Temp.path() / "Products2");
    std::ofstream(Temp.path() / "Products2" / "x.pdf") << "%PDF";
    const std::string Folder = Products.string() + "/";

    EXPECT_EQ(InstalledFileUrl(Folder, "approval.pdf"), QUrl::fromLocalFile(QString::fromStdString((Products / "approval.pdf").string())));
    EXPECT_TRUE(InstalledFileUrl(Folder, "sub/inner.pdf").isValid());
    // Refused: a missing file, a directory, a climb out, the outward link, the sibling, an
    // absolute path and an empty name.
    for (const char* Refused : {"missing.pdf", "sub", "../outside.pdf", "link.pdf", "../Products2/x.pdf", "/etc/hostname", ""})
        EXPECT_FALSE(InstalledFileUrl(Folder, Refused).isValid()) << Refused;
    // A non-local installation has no products folder: nothing opens, not even a bare name.
    EXPECT_FALSE(InstalledFileUrl("", "approval.pdf").isValid());

    TRecordingShellOpener Recorder;
    TScopedShellOpener Scope(Recorder);
    // Only the existing file reaches the recorder.
    EXPECT_TRUE(OpenInstalledFile(Folder, "approval.pdf"));
    EXPECT_FALSE(OpenInstalledFile(Folder, "missing.pdf"));
    EXPECT_EQ(Recorder.Opened.size(), 1u);
}

}  // namespace
}  // namespace zeth
