/*
 * Lays out the project page in two columns: a grid of five text fields bound to project values on
 * the left, and a contact block of fixed width on the right. FBindings pairs each field with a
 * getter and a setter of the document's project data. showEvent refills every field from the
 * document each time the page appears, and a focus-out writes a field's text back only when it
 * differs from the stored text. Memos convert between the LF breaks they show and the CR LF breaks
 * the document stores. TranslateUI, called last in the constructor, sets every caption.
 */
#include "pages/Form_Project.h"

#include "platform/ui/FormTheme.h"
#include "platform/ui/ShellOpener.h"
#include "project/Runtimeparameter.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zeth {

namespace {

// Plain-text format shows translated captions literally, so markup characters in them are not
// interpreted. Heading only makes the font bold.
QLabel* MakeLabel(QWidget* Parent, const char* Name, bool Heading = false) {
    auto* Label = new QLabel(Parent);
    Label->setObjectName(QString::fromLatin1(Name));
    Label->setTextFormat(Qt::PlainText);
    if (Heading) {
        QFont Font = Label->font();
        Font.setBold(true);
        Label->setFont(Font);
    }
    return Label;
}

QPlainTextEdit* MakeMemo(QWidget* Parent, const char* Name) {
    auto* Memo = new QPlainTextEdit(Parent);
    Memo->setObjectName(QString::fromLatin1(Name));
    // Tab moves focus instead of inserting a tab character, so the tab chain set in the
    // constructor also runs through the memos.
    Memo->setTabChangesFocus(true);
    Memo->setFixedHeight(72);
    return Memo;
}

// The page's picture: a ventilated facade in front of a wall, panels on rails and brackets.
QPixmap HomePicture() {
    // The coordinates below assume this 260 by 170 size. For example, the last panel column starts
    // at 100 + 3*38 = 214 and ends at 249, and the last row ends at 22 + 3*33 + 30 = 151.
    QPixmap Picture(260, 170);
    Picture.fill(Qt::white);
    QPainter P(&Picture);
    P.setRenderHint(QPainter::Antialiasing);
    QLinearGradient Sky(0, 0, 0, 170);
    Sky.setColorAt(0, QColor(0xD6, 0xE6, 0xF5));
    Sky.setColorAt(1, QColor(0xF4, 0xF7, 0xFB));
    P.fillRect(Picture.rect(), Sky);
    P.fillRect(QRect(20, 20, 60, 140), QColor(0xB8, 0xB2, 0xA8));  // the wall
    for (int Row = 0; Row < 4; ++Row) {
        P.fillRect(QRect(80, 30 + Row * 33, 16, 4), QColor(0x6E, 0x75, 0x7D));  // brackets
        for (int Column = 0; Column < 4; ++Column) {
            const QRect Panel(100 + Column * 38, 22 + Row * 33, 35, 30);
            QLinearGradient Face(Panel.topLeft(), Panel.bottomRight());
            Face.setColorAt(0, QColor(0x3C, 0x6E, 0x9E));
            Face.setColorAt(1, QColor(0x25, 0x4B, 0x73));
            P.fillRect(Panel, Face);
        }
    }
    P.setPen(QPen(QColor(0x9A, 0xA0, 0xA8), 3));
    // x = 97 lies between the bracket ends (80 + 16 = 96) and the first panel column (x = 100).
    P.drawLine(97, 18, 97, 158);  // the support profile
    P.setPen(QColor(0x80, 0x86, 0x8E));
    P.drawLine(10, 160, 250, 160);
    return Picture;
}

}  // namespace

QString MemoTextFromStored(const std::string& Stored) {
    QString Shown = QString::fromStdString(Stored);
    // Only CR LF pairs are turned into LF, and a lone CR stays as it is. For example, "a\r\nb" is
    // shown as "a\nb".
    Shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return Shown;
}

std::string StoredTextFromMemo(const QString& Shown) {
    QString Stored = Shown;
    // Every LF becomes CR LF, so "a\nb" is stored as "a\r\nb". A stored text with lone LF breaks
    // therefore comes back different and counts as changed on the next focus-out.
    Stored.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return Stored.toStdString();
}

TfrmProject::TfrmProject(TRuntimeparameter& Document, TTextLookup Texts, QWidget* Parent)
    : QWidget(Parent), FDocument(Document), FTexts(std::move(Texts)) {
    setObjectName(QStringLiteral("frmProject"));
    auto* PageLayout = new QHBoxLayout(this);
    PageLayout->setContentsMargins(0, 0, 0, 0);
    auto* pnlProject = new QFrame(this);
    pnlProject->setObjectName(QStringLiteral("pnlProject"));
    SetFormTag(pnlProject, TagPanelGrey);
    PageLayout->addWidget(pnlProject);
    auto* Columns = new QHBoxLayout(pnlProject);
    Columns->setContentsMargins(24, 20, 24, 20);
    Columns->setSpacing(32);

    auto* pnlFields = new QFrame(pnlProject);
    pnlFields->setObjectName(QStringLiteral("pnlFields"));
    pnlFields->setProperty("ParentColor", true);
    auto* Grid = new QGridLayout(pnlFields);
    Grid->setColumnMinimumWidth(0, 140);
    Grid->setVerticalSpacing(8);
    lblErsteller = MakeLabel(pnlFields, "lblErsteller");
    EditErsteller = new QLineEdit(pnlFields);
    EditErsteller->setObjectName(QStringLiteral("EditErsteller"));
    lblProjektDaten = MakeLabel(pnlFields, "lblProjektDaten", true);
    lblBezeichnung = MakeLabel(pnlFields, "lblBezeichnung");
    EditProjektbezeichnung = new QLineEdit(pnlFields);
    EditProjektbezeichnung->setObjectName(QStringLiteral("EditProjektbezeichnung"));
    lblAdresseProjekt = MakeLabel(pnlFields, "lblAdresseProjekt");
    MemoAdresseProjekt = MakeMemo(pnlFields, "MemoAdresseProjekt");
    lblPlaner = MakeLabel(pnlFields, "lblPlaner", true);
    lblAdressePlaner = MakeLabel(pnlFields, "lblAdressePlaner");
    MemoAdressePlaner = MakeMemo(pnlFields, "MemoAdressePlaner");
    lblHinweise = MakeLabel(pnlFields, "lblHinweise");
    MemoHinweise = MakeMemo(pnlFields, "MemoHinweise");
    // The notes memo is taller than the two 72-pixel address memos made by MakeMemo.
    MemoHinweise->setFixedHeight(110);
    Grid->addWidget(lblErsteller, 0, 0);
    Grid->addWidget(EditErsteller, 0, 1);
    // The section headings span both grid columns.
    Grid->addWidget(lblProjektDaten, 1, 0, 1, 2);
    Grid->addWidget(lblBezeichnung, 2, 0);
    Grid->addWidget(EditProjektbezeichnung, 2, 1);
    // AlignTop keeps the caption level with the top of the taller memo beside it.
    Grid->addWidget(lblAdresseProjekt, 3, 0, Qt::AlignTop);
    Grid->addWidget(MemoAdresseProjekt, 3, 1);
    Grid->addWidget(lblPlaner, 4, 0, 1, 2);
    Grid->addWidget(lblAdressePlaner, 5, 0, Qt::AlignTop);
    Grid->addWidget(MemoAdressePlaner, 5, 1);
    Grid->addWidget(lblHinweise, 6, 0, Qt::AlignTop);
    Grid->addWidget(MemoHinweise, 6, 1);
    // The empty row 7 takes the leftover height, so the fields stay packed at the top.
    Grid->setRowStretch(7, 1);
    // Stretch 3 against the contact panel's 0 gives this column all the spare width; the contact
    // panel keeps its fixed 300 pixels.
    Columns->addWidget(pnlFields, 3);

    auto* pnlKontakt = new QFrame(pnlProject);
    pnlKontakt->setObjectName(QStringLiteral("pnlKontakt"));
    SetFormTag(pnlKontakt, TagWhite);
    pnlKontakt->setFrameShape(QFrame::StyledPanel);
    auto* Contact = new QVBoxLayout(pnlKontakt);
    Contact->setContentsMargins(16, 16, 16, 16);
    Contact->setSpacing(4);
    imgHome = new QLabel(pnlKontakt);
    imgHome->setObjectName(QStringLiteral("imgHome"));
    lblKontakt = MakeLabel(pnlKontakt, "lblKontakt", true);
    lblKontaktMail = MakeLabel(pnlKontakt, "lblKontaktMail");
    lblKontaktTelefon = MakeLabel(pnlKontakt, "lblKontaktTelefon");
    lblKontaktFax = MakeLabel(pnlKontakt, "lblKontaktFax");
    jvlinklblHome = new QLabel(pnlKontakt);
    jvlinklblHome->setObjectName(QStringLiteral("jvlinklblHome"));
    jvlinklblHome->setTextFormat(Qt::RichText);
    // Qt does not follow the "home" href itself. linkActivated runs jvlinklblHomeLinkClick, which
    // opens text 8 instead.
    jvlinklblHome->setOpenExternalLinks(false);
    jvlinklblHome->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(jvlinklblHome, &QLabel::linkActivated, this, &TfrmProject::jvlinklblHomeLinkClick);
    lblPostanschrift = MakeLabel(pnlKontakt, "lblPostanschrift", true);
    lblPostanschriftDetail = MakeLabel(pnlKontakt, "lblPostanschriftDetail");
    lblLieferanschrift = MakeLabel(pnlKontakt, "lblLieferanschrift", true);
    lblLieferanschriftDetail = MakeLabel(pnlKontakt, "lblLieferanschriftDetail");
    // The detail texts wrap because the contact panel is fixed at 300 pixels wide.
    for (QLabel* Detail : {lblPostanschriftDetail, lblLieferanschriftDetail}) Detail->setWordWrap(true);
    Contact->addWidget(imgHome);
    Contact->addSpacing(10);
    for (QWidget* Item : {static_cast<QWidget*>(lblKontakt), static_cast<QWidget*>(lblKontaktMail),
                          static_cast<QWidget*>(lblKontaktTelefon), static_cast<QWidget*>(lblKontaktFax),
                          static_cast<QWidget*>(jvlinklblHome)})
        Contact->addWidget(Item);
    Contact->addSpacing(12);
    Contact->addWidget(lblPostanschrift);
    Contact->addWidget(lblPostanschriftDetail);
    Contact->addSpacing(8);
    Contact->addWidget(lblLieferanschrift);
    Contact->addWidget(lblLieferanschriftDetail);
    Contact->addStretch(1);
    pnlKontakt->setFixedWidth(300);
    Columns->addWidget(pnlKontakt, 0, Qt::AlignTop);

    // The tab order follows the grid from top to bottom.
    setTabOrder(EditErsteller, EditProjektbezeichnung);
    setTabOrder(EditProjektbezeichnung, MemoAdresseProjekt);
    setTabOrder(MemoAdresseProjekt, MemoAdressePlaner);
    setTabOrder(MemoAdressePlaner, MemoHinweise);
    FBindings = {{
        {EditErsteller, &TProjectParameter::GetErsteller, &TProjectParameter::SetErsteller},
        {EditProjektbezeichnung, &TProjectParameter::GetProjektbezeichnung, &TProjectParameter::SetProjektbezeichnung},
        {MemoAdresseProjekt, &TProjectParameter::GetAdresseProjekt, &TProjectParameter::SetAdresseProjekt},
        {MemoAdressePlaner, &TProjectParameter::GetAdressePlaner, &TProjectParameter::SetAdressePlaner},
        {MemoHinweise, &TProjectParameter::GetHinweise, &TProjectParameter::SetHinweise},
    }};
    // These filters are how focus-out and Enter on the bound fields reach eventFilter.
    for (const TBinding& Binding : FBindings) Binding.Field->installEventFilter(this);

    ApplyFormTheme(this, this, true);
    TranslateUI();
}

void TfrmProject::TranslateUI() {
    const std::pair<QLabel*, int32_t> Captions[] = {
        {lblKontakt, 6},           {lblKontaktMail, 7},          {lblKontaktTelefon, 9},
        {lblKontaktFax, 10},       {lblPostanschrift, 16020},    {lblPostanschriftDetail, 4},
        {lblLieferanschrift, 12009}, {lblLieferanschriftDetail, 5}, {lblErsteller, 5017},
        {lblProjektDaten, 16021},  {lblBezeichnung, 2001},       {lblAdresseProjekt, 1015},
        {lblPlaner, 16022},        {lblAdressePlaner, 1015},     {lblHinweise, 8003},
    };
    // lblAdresseProjekt and lblAdressePlaner both use id 1015, so they show the same caption.
    for (const auto& [Label, Id] : Captions) Label->setText(QString::fromStdString(FTexts(Id)));
    // The text is escaped because it is placed inside rich-text link markup.
    const QString Address = QString::fromStdString(FTexts(8)).toHtmlEscaped();
    jvlinklblHome->setText(QStringLiteral("<a href=\"home\">%1</a>").arg(Address));
}

void TfrmProject::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    FillFields();
    // The picture is painted only on the first show; later shows keep the pixmap already set.
    if (imgHome->pixmap().isNull()) imgHome->setPixmap(HomePicture());
}

namespace {

// The field's text in the form the document keeps it.
std::string FieldText(const QWidget* Field) {
    // Any bound field that is not a QLineEdit is taken to be a QPlainTextEdit, which holds for the
    // five bindings set in the constructor.
    if (auto* Edit = qobject_cast<const QLineEdit*>(Field)) return Edit->text().toStdString();
    return StoredTextFromMemo(static_cast<const QPlainTextEdit*>(Field)->toPlainText());
}

}  // namespace

void TfrmProject::FillFields() {
    const TProjectParameter& Project = FDocument.Project();
    for (const TBinding& Binding : FBindings) {
        const std::string Stored = (Project.*Binding.Get)();
        // Line edits show the stored text unchanged, while memos get their CR LF breaks turned
        // into LF.
        if (auto* Edit = qobject_cast<QLineEdit*>(Binding.Field))
            Edit->setText(QString::fromStdString(Stored));
        else
            static_cast<QPlainTextEdit*>(Binding.Field)->setPlainText(MemoTextFromStored(Stored));
    }
}

void TfrmProject::StoreField(QObject* Field) {
    TProjectParameter& Project = FDocument.Project();
    for (const TBinding& Binding : FBindings) {
        // Only the binding of the watched widget is written; a widget with no binding changes
        // nothing.
        if (Binding.Field != Field) continue;
        const std::string Typed = FieldText(Binding.Field);
        // The setter runs only when the text really differs, so leaving an unchanged field does
        // not touch the document.
        if (Typed != (Project.*Binding.Get)()) (Project.*Binding.Set)(Typed);
    }
}

bool TfrmProject::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::FocusOut) {
        StoreField(Watched);
    } else if (Event->type() == QEvent::KeyPress && (Watched == EditErsteller || Watched == EditProjektbezeichnung)) {
        const int Key = static_cast<QKeyEvent*>(Event)->key();
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
            focusNextChild();
            // Returning true consumes the key, so the line edit does not handle it as well.
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

void TfrmProject::jvlinklblHomeLinkClick() {
    // This opens text 8, the same text the link shows, rather than the "home" href.
    OpenWebAddress(FTexts(8));
}

}  // namespace zeth
