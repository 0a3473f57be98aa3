// The information box (version, the maker, the software developer, the drawing technology and
// the scene-graph library, each with a link) and the licence-agreement viewer it opens.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zeth {

class TGetResources;

// Where the information box puts its blocks, from the top of its content, in pixels.
struct TAboutLayout {
    struct TBlock {
        int PictureTop, MemoTop, MemoHeight, LinkTop;
    };
    std::array<TBlock, 3> Blocks;
    int LibraryPictureTop, LibraryLinkTop, VersionTop, FormHeight;
};

// A memo's height: its lines times the absolute font height, plus 20.
int AboutMemoHeight(int Lines, int FontHeight);
// The layout for memos of the given line counts, starting with the first picture at FirstTop.
TAboutLayout ArrangeAboutBlocks(int FirstTop, const std::array<int, 3>& MemoLines, int FontHeight, int LinkHeight);

class TLizenzFileForm : public QDialog {
    Q_OBJECT

  public:
    // Texts gives the captions and the licence text; it must outlive the viewer.
    explicit TLizenzFileForm(const TGetResources& Texts, QWidget* Parent = nullptr);
    // Fills the viewer with the text module's licence text, or text 11002 when there is none.
    void LoadLicenceText();

    QPushButton* BtnOK = nullptr;
    QPlainTextEdit* RichEdit1 = nullptr;

  private:
    QString Text(int32_t Id) const;

    const TGetResources& FTexts;
};

class TZusatzInfoForm2006 : public QDialog {
    Q_OBJECT

  public:
    // Texts gives the box's texts and the licence viewer's; it must outlive the box.
    explicit TZusatzInfoForm2006(const TGetResources& Texts, QWidget* Parent = nullptr);

    // Theme and texts.
    void LoadResourceString();
    // Texts, pictures and the layout of the blocks; runs each time the box is shown.
    void ArrangeBlocks();

    QPushButton* Button1 = nullptr;
    QPushButton* BtnLizenz = nullptr;
    QLabel* Label_version = nullptr;
    std::array<QLabel*, 3> Pictures{};  // imgCustomer, imgDeveloper, imgTechnology
    std::array<QPlainTextEdit*, 3> Memos{};  // Memo_customer, Memo_developer, Memo_technology
    std::array<QLabel*, 3> Links{};  // JvLinkLabel_Customer, _Developer, _Technology
    QLabel* imgGLScene = nullptr;
    QLabel* JvLinkLabel_GLScene = nullptr;

  protected:
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    QString Text(int32_t Id) const;
    void OpenBlock(int Block);
    void BtnLizenzClick();

    const TGetResources& FTexts;
    QWidget* FContent = nullptr;
};

}  // namespace zeth
