/*
 * Builds the information box and the licence viewer it opens, both as dialogs whose texts come by
 * number from a TGetResources object. ArrangeAboutBlocks is a pure calculation that stacks three
 * picture, memo and link blocks, then the library block and the version line, from the memos' line
 * counts. The box builds its widgets once in the constructor, but texts, pictures and geometry are
 * set in ArrangeBlocks, which showEvent runs on every show. A click on a picture (through the
 * event filter) or on a link ends in OpenBlock, which chooses the address by block index.
 */
#include "shell/AboutBox.h"

#include "platform/ui/FormTheme.h"
#include "platform/ui/ShellOpener.h"
#include "project/GetResources.h"
#include "shell/ShellResources.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zeth {

namespace {

// The box's fixed width; ArrangeBlocks passes it to setFixedSize.
constexpr int ContentWidth = 500;
constexpr int PictureLeft = 12;
// Memos, links and the version line all start at this x; pictures get the 128 px between
// PictureLeft and 10 px short of it (150 - 12 - 10).
constexpr int TextLeft = 150;
constexpr int TextWidth = 330;
// Negative as a pixel-style height; every use takes std::abs, so the memo font is 11 px and each
// memo line counts 11 px.
constexpr int BoxFontHeight = -11;
// Height of each link label and of the version line, also used by ArrangeAboutBlocks to find where
// a block ends.
constexpr int LinkHeight = 18;

// The web addresses of the developer, the drawing technology and the scene-graph library.
constexpr const char* DeveloperAddress = "www.example.org";
constexpr const char* TechnologyAddress = "www.khronos.org/opengl";
constexpr const char* LibraryAddress = "www.mesa3d.org";

// The href is a fixed placeholder; the link handlers ignore it and pick the address from the block
// index. Escaping makes an address with & or < show literally instead of being read as markup.
QString LinkText(const QString& Address) {
    return QStringLiteral("<a href=\"link\">%1</a>").arg(Address.toHtmlEscaped());
}

}  // namespace

// std::abs lets callers pass the negative BoxFontHeight; 20 px is added for the memo's margins, so
// 4 lines at -11 give 64.
int AboutMemoHeight(int Lines, int FontHeight) { return Lines * std::abs(FontHeight) + 20; }

// Each block starts 20 px below the previous link's bottom, its memo shares the picture's top, and
// its link sits 5 px under the memo. With FirstTop 16, lines {4,1,1}, font -11 and link 18: memo
// heights 64, 31, 31; link tops 85, 159, 233; picture tops 16, 123, 197; library at 271, version
// at 271+18+40 = 329, form height 439.
TAboutLayout ArrangeAboutBlocks(int FirstTop, const std::array<int, 3>& MemoLines, int FontHeight, int LinkLabelHeight) {
    TAboutLayout Layout{};
    int PictureTop = FirstTop;
    int LinkBottom = 0;
    for (size_t i = 0; i < Layout.Blocks.size(); ++i) {
        TAboutLayout::TBlock& Block = Layout.Blocks[i];
        Block.PictureTop = PictureTop;
        Block.MemoTop = PictureTop;
        Block.MemoHeight = AboutMemoHeight(MemoLines[i], FontHeight);
        Block.LinkTop = Block.MemoTop + Block.MemoHeight + 5;
        LinkBottom = Block.LinkTop + LinkLabelHeight;
        PictureTop = LinkBottom + 20;
    }
    // Same 20 px gap as between blocks; LinkBottom is that of the last (third) block.
    Layout.LibraryPictureTop = LinkBottom + 20;
    Layout.LibraryLinkTop = Layout.LibraryPictureTop;
    Layout.VersionTop = Layout.LibraryLinkTop + LinkLabelHeight + 40;
    Layout.FormHeight = Layout.VersionTop + 110;
    return Layout;
}

// FTexts is kept by reference, so Texts must stay alive as long as the dialog.
TLizenzFileForm::TLizenzFileForm(const TGetResources& Texts, QWidget* Parent) : QDialog(Parent), FTexts(Texts) {
    setObjectName(QStringLiteral("LizenzFileForm"));
    resize(640, 480);
    auto* Layout = new QVBoxLayout(this);
    RichEdit1 = new QPlainTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Layout->addWidget(RichEdit1, 1);
    auto* Bottom = new QHBoxLayout;
    Bottom->addStretch(1);
    BtnOK = new QPushButton(this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    Bottom->addWidget(BtnOK);
    Layout->addLayout(Bottom);
    // Called last because it writes BtnOK's caption and RichEdit1's text, which must exist by
    // then.
    LoadLicenceText();
}

QString TLizenzFileForm::Text(int32_t Id) const { return QString::fromStdString(FTexts.Text(Id)); }

void TLizenzFileForm::LoadLicenceText() {
    // Theme first, so the captions set below are shown in the themed form.
    ApplyFormTheme(this, this, true);
    setWindowTitle(Text(12003));
    BtnOK->setText(Text(15001));
    RichEdit1->clear();
    const std::optional<std::string> Licence = FTexts.LicenceText();
    // An absent licence and an empty one are treated alike: both show text 11002 instead.
    RichEdit1->setPlainText(Licence && !Licence->empty() ? QString::fromStdString(*Licence) : Text(11002));
}

// Only creates and names the widgets and wires clicks; no text, picture or position is set until
// ArrangeBlocks runs on show.
TZusatzInfoForm2006::TZusatzInfoForm2006(const TGetResources& Texts, QWidget* Parent)
    : QDialog(Parent), FTexts(Texts) {
    setObjectName(QStringLiteral("ZusatzInfoForm2006"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    FContent = new QFrame(this);
    FContent->setObjectName(QStringLiteral("pnlContent"));
    SetFormTag(FContent, TagWhite);
    Layout->addWidget(FContent, 1);
    // Object names per block index, in the order OpenBlock uses: 0 customer, 1 developer, 2
    // technology.
    const char* PictureNames[] = {"imgCustomer", "imgDeveloper", "imgTechnology"};
    const char* MemoNames[] = {"Memo_customer", "Memo_developer", "Memo_technology"};
    const char* LinkNames[] = {"JvLinkLabel_Customer", "JvLinkLabel_Developer", "JvLinkLabel_Technology"};
    QFont BoxFont = font();
    BoxFont.setPixelSize(std::abs(BoxFontHeight));
    for (size_t i = 0; i < Pictures.size(); ++i) {
        Pictures[i] = new QLabel(FContent);
        Pictures[i]->setObjectName(QString::fromLatin1(PictureNames[i]));
        Pictures[i]->setCursor(Qt::PointingHandCursor);
        // Plain labels do not emit clicks, so the box filters their mouse releases in eventFilter.
        Pictures[i]->installEventFilter(this);
        Memos[i] = new QPlainTextEdit(FContent);
        Memos[i]->setObjectName(QString::fromLatin1(MemoNames[i]));
        Memos[i]->setReadOnly(true);
        Memos[i]->setFrameShape(QFrame::NoFrame);
        Memos[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Memos[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Memos[i]->setFont(BoxFont);
        SetFormTag(Memos[i], 0);
        Links[i] = new QLabel(FContent);
        Links[i]->setObjectName(QString::fromLatin1(LinkNames[i]));
        Links[i]->setTextFormat(Qt::RichText);
        // i is captured by value, so each link opens its own block even though the loop variable
        // changes.
        connect(Links[i], &QLabel::linkActivated, this, [this, i] { OpenBlock(static_cast<int>(i)); });
    }
    imgGLScene = new QLabel(FContent);
    imgGLScene->setObjectName(QStringLiteral("imgGLScene"));
    imgGLScene->setCursor(Qt::PointingHandCursor);
    imgGLScene->installEventFilter(this);
    JvLinkLabel_GLScene = new QLabel(FContent);
    JvLinkLabel_GLScene->setObjectName(QStringLiteral("JvLinkLabel_GLScene"));
    JvLinkLabel_GLScene->setTextFormat(Qt::RichText);
    // Index 3 reaches OpenBlock's default branch, the library address.
    connect(JvLinkLabel_GLScene, &QLabel::linkActivated, this, [this] { OpenBlock(3); });
    Label_version = new QLabel(FContent);
    Label_version->setObjectName(QStringLiteral("Label_version"));
    // Plain text, so whatever the version string contains is shown as is and never read as markup.
    Label_version->setTextFormat(Qt::PlainText);

    auto* Bottom = new QHBoxLayout;
    Bottom->setContentsMargins(10, 8, 10, 10);
    BtnLizenz = new QPushButton(this);
    BtnLizenz->setObjectName(QStringLiteral("BtnLizenz"));
    // Keeps Enter from triggering the licence button; Button1 is the default and closes the box.
    BtnLizenz->setAutoDefault(false);
    connect(BtnLizenz, &QPushButton::clicked, this, &TZusatzInfoForm2006::BtnLizenzClick);
    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    Bottom->addWidget(BtnLizenz);
    Bottom->addStretch(1);
    Bottom->addWidget(Button1);
    Layout->addLayout(Bottom);
}

QString TZusatzInfoForm2006::Text(int32_t Id) const { return QString::fromStdString(FTexts.Text(Id)); }

void TZusatzInfoForm2006::LoadResourceString() {
    ApplyFormTheme(this, this, true);
    // The version line reads "<text 22003>: <control library version>".
    Label_version->setText(Text(22003) + QStringLiteral(": ") + QString::fromStdString(GetControlLibraryVersion()));
    setWindowTitle(Text(26003));
    // Four entries joined by line breaks, so the customer memo has four lines unless a text itself
    // holds a line break; ArrangeBlocks reads that count for the layout.
    const QStringList Maker = {Text(16020) + QLatin1Char(':'), Text(4), Text(20002) + QStringLiteral(": ") + Text(9),
                               Text(20003) + QStringLiteral(": ") + Text(10)};
    Memos[0]->setPlainText(Maker.join(QLatin1Char('\n')));
    Memos[1]->setPlainText(Text(19007));
    Memos[2]->setPlainText(Text(15002));
    Button1->setText(Text(15001));
    BtnLizenz->setText(Text(12003));
}

void TZusatzInfoForm2006::ArrangeBlocks() {
    // Must run before the line counts are read below, since the memo heights depend on the texts
    // just set.
    LoadResourceString();
    Pictures[0]->setPixmap(LogoPicture());
    Pictures[1]->setPixmap(ShellIcon(TShellIcon::Calculate).pixmap(48));
    Pictures[2]->setPixmap(ShellIcon(TShellIcon::Shaded).pixmap(48));
    imgGLScene->setPixmap(ShellIcon(TShellIcon::WireFrame).pixmap(48));

    std::array<int, 3> Lines{};
    // blockCount counts paragraphs, not wrapped lines, so a paragraph wider than TextWidth is not
    // given extra height.
    for (size_t i = 0; i < Memos.size(); ++i) Lines[i] = Memos[i]->document()->blockCount();
    const TAboutLayout Layout = ArrangeAboutBlocks(16, Lines, BoxFontHeight, LinkHeight);
    for (size_t i = 0; i < Memos.size(); ++i) {
        const TAboutLayout::TBlock& Block = Layout.Blocks[i];
        // A picture taller than its memo keeps its full height instead of being cut to the memo's
        // height.
        const int PictureHeight = std::max(Block.MemoHeight, Pictures[i]->pixmap().height());
        Pictures[i]->setGeometry(PictureLeft, Block.PictureTop, TextLeft - PictureLeft - 10, PictureHeight);
        Pictures[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Memos[i]->setGeometry(TextLeft, Block.MemoTop, TextWidth, Block.MemoHeight);
        Links[i]->setGeometry(TextLeft, Block.LinkTop, TextWidth, LinkHeight);
    }
    Links[0]->setText(LinkText(Text(8)));
    Links[1]->setText(LinkText(QString::fromLatin1(DeveloperAddress)));
    Links[2]->setText(LinkText(QString::fromLatin1(TechnologyAddress)));
    // The library block has no memo, so its picture is fixed at the 48 px icon height.
    imgGLScene->setGeometry(PictureLeft, Layout.LibraryPictureTop, TextLeft - PictureLeft - 10, 48);
    JvLinkLabel_GLScene->setGeometry(TextLeft, Layout.LibraryLinkTop, TextWidth, LinkHeight);
    JvLinkLabel_GLScene->setText(LinkText(QString::fromLatin1(LibraryAddress)));
    Label_version->setGeometry(TextLeft, Layout.VersionTop, TextWidth, LinkHeight);
    // The form's height counts from the content's top; the button row lies inside it.
    setFixedSize(ContentWidth, Layout.FormHeight);
}

// Rearranging on every show picks up texts, theme or line counts that changed since the last show.
void TZusatzInfoForm2006::showEvent(QShowEvent* Event) {
    ArrangeBlocks();
    QDialog::showEvent(Event);
}

// Does not consume the release: the base filter's result is returned, so the label still gets the
// event.
bool TZusatzInfoForm2006::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::MouseButtonRelease) {
        for (size_t i = 0; i < Pictures.size(); ++i)
            if (Watched == Pictures[i]) OpenBlock(static_cast<int>(i));
        if (Watched == imgGLScene) OpenBlock(3);
    }
    return QDialog::eventFilter(Watched, Event);
}

// Any index other than 0 to 2 opens the library address; the customer address is resource text 8,
// the same text Links[0] shows.
void TZusatzInfoForm2006::OpenBlock(int Block) {
    switch (Block) {
        case 0:
            OpenWebAddress(FTexts.Text(8));
            break;
        case 1:
            OpenWebAddress(DeveloperAddress);
            break;
        case 2:
            OpenWebAddress(TechnologyAddress);
            break;
        default:
            OpenWebAddress(LibraryAddress);
            break;
    }
}

// Modal and on the stack, so the viewer is destroyed as soon as exec returns.
void TZusatzInfoForm2006::BtnLizenzClick() {
    TLizenzFileForm Viewer(FTexts, this);
    Viewer.exec();
}

}  // namespace zeth
