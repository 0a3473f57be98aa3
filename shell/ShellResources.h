// The shell's pictures: the application and ribbon icons, drawn as simple vector pictograms, the
// splash picture of the control and the maker's logo of the information box.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace zeth {

enum class TShellIcon {
    Icon,
    IconMain,
    New,
    Open,
    Save,
    Exit,
    Facade,
    SingleAnchor,
    LanguageGerman,
    LanguageEnglish,
    Update,
    Home,
    Info,
    Joints,
    Anchor,
    AnchorAll,
    Calculate,
    PrintPreview,
    Shaded,
    WireFrame,
    Cladding,
    WallBracket,
    SupportProfile,
    Rail,
    Agraffe,
    Document,
    Import,
    Export,
    Select,
};

// The icon in 16 and 32 pixels.
QIcon ShellIcon(TShellIcon Kind);

// The 265 x 265 picture of the control's splash.
QPixmap SplashPicture();
// The maker's logo shown in the information box.
QPixmap LogoPicture();

}  // namespace zeth
