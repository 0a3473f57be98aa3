/*
 * Gives a form's whole widget tree one look. ApplyFormTheme first sets the desktop's general font
 * family on the form and on every descendant that has a font of its own. It then visits each
 * non-window child recursively, scaling fixed grid minimums (rounded up) and tree header sections
 * (rounded half to even) from 96 dpi to the form's vertical logical dpi, and colouring each child
 * by its kind. Panel colours come from the integer Tag property through PanelColorOfTag. Screen
 * tips are built separately as escaped rich text and stored on the action or widget.
 */
#include "platform/ui/FormTheme.h"

#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBox>
#include <QTreeView>

namespace zeth {

namespace {

// These are dynamic property names shared with the forms; an absent Tag reads as 0, which is the
// button face.
constexpr const char* TagProperty = "Tag";
constexpr const char* ParentColorProperty = "ParentColor";
constexpr const char* ThemedFormProperty = "zethThemedForm";

// Text and field colours for enabled controls only: the disabled group keeps the style's colours,
// so a disabled edit or label still looks disabled.
void SetEnabledColor(QPalette& Palette, QPalette::ColorRole Role, const QColor& Color) {
    Palette.setColor(QPalette::Active, Role, Color);
    Palette.setColor(QPalette::Inactive, Role, Color);
}

void SetTextColor(QWidget* Widget, QPalette::ColorRole Role, const QColor& Color) {
    QPalette Palette = Widget->palette();
    SetEnabledColor(Palette, Role, Color);
    Widget->setPalette(Palette);
}

// Backgrounds of panels and forms are the same in every state.
void SetBackground(QWidget* Widget, const QColor& Color) {
    QPalette Palette = Widget->palette();
    Palette.setColor(QPalette::Window, Color);
    Widget->setPalette(Palette);
    // Without auto fill a child widget does not paint its Window colour, so the palette change
    // alone would not show.
    Widget->setAutoFillBackground(true);
}

void SetEditColors(QPalette& Palette) {
    SetEnabledColor(Palette, QPalette::Base, Qt::white);
    SetEnabledColor(Palette, QPalette::Text, Qt::black);
}

void SetEditColors(QWidget* Widget) {
    QPalette Palette = Widget->palette();
    SetEditColors(Palette);
    Widget->setPalette(Palette);
}

void SetPointSize(QWidget* Widget, int PointSize) {
    QFont Font = Widget->font();
    Font.setPointSize(PointSize);
    Widget->setFont(Font);
}

// A panel: a plain frame or a scroll area; a label or an edit is a frame too, but not a panel.
bool IsPanel(const QWidget* Widget) {
    // The match is on the exact class: QLabel, tree views, text edits and other QFrame subclasses
    // report their own meta-object and are handled by the later kinds in ThemeByKind.
    return Widget->metaObject() == &QFrame::staticMetaObject || qobject_cast<const QScrollArea*>(Widget) != nullptr;
}

void ScaleGridLayout(QGridLayout& Grid, int Dpi) {
    // Rows and columns without a minimum (0) are left untouched.
    for (int Row = 0; Row < Grid.rowCount(); ++Row)
        if (Grid.rowMinimumHeight(Row) > 0) Grid.setRowMinimumHeight(Row, ScaleGridSize(Grid.rowMinimumHeight(Row), Dpi));
    for (int Column = 0; Column < Grid.columnCount(); ++Column)
        if (Grid.columnMinimumWidth(Column) > 0)
            Grid.setColumnMinimumWidth(Column, ScaleGridSize(Grid.columnMinimumWidth(Column), Dpi));
}

void ThemeTree(QTreeView& Tree, int Dpi) {
    QHeaderView* Header = Tree.header();
    // Each section is rescaled from its current width, so theming the same tree twice scales it
    // twice.
    for (int Section = 0; Section < Header->count(); ++Section)
        Header->resizeSection(Section, ScaleTreeSize(Header->sectionSize(Section), Dpi));
    QPalette Palette = Tree.palette();
    SetEditColors(Palette);
    Palette.setColor(QPalette::Active, QPalette::Highlight, HighlightColor());
    // An unfocused tree draws its selection white with black text, so it shows no coloured
    // selection; the focused tree keeps the system highlight.
    Palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::white);
    Palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    Tree.setPalette(Palette);
    // Fonts are set to 8 points, and the header height to 25 pixels, without any dpi scaling.
    SetPointSize(&Tree, 8);
    SetPointSize(Header, 8);
    Header->setFixedHeight(ThemedHeaderHeight);
    // Row height and grid-line colour for the delegates that draw the rows.
    Tree.setProperty("DefaultRowHeight", ThemedTreeRowHeight);
    Tree.setProperty("GridLineColor", QColor(FrameGrey));
}

// The colours and fonts of one child by its kind; the first matching kind wins.
void ThemeByKind(QWidget* Child) {
    if (auto* Toolbox = qobject_cast<QToolBox*>(Child)) {
        SetBackground(Toolbox, QColor(PanelGrey));
        SetTextColor(Toolbox, QPalette::ButtonText, Qt::black);
    } else if (IsPanel(Child)) {
        // A panel marked ParentColor keeps what it inherits, and returning here also skips every
        // remaining kind.
        if (Child->property(ParentColorProperty).toBool()) return;
        // An untagged panel reads Tag 0 and gets the button face. A Tag other than 0, 2 or 3
        // yields an invalid colour and leaves the panel unpainted.
        const QColor Color = PanelColorOfTag(FormTag(Child));
        if (!Color.isValid()) return;
        SetBackground(Child, Color);
        // A scroll area paints its content through its viewport, which needs the same colour, or
        // the content area would differ from the frame.
        if (auto* Scroll = qobject_cast<QScrollArea*>(Child)) SetBackground(Scroll->viewport(), Color);
    } else if (IsThemedForm(Child) || qobject_cast<QSplitter*>(Child) != nullptr) {
        SetBackground(Child, QColor(FrameGrey));
    } else if (qobject_cast<QLabel*>(Child) != nullptr) {
        SetTextColor(Child, QPalette::WindowText, Qt::black);
    } else if (qobject_cast<QLineEdit*>(Child) != nullptr) {
        SetEditColors(Child);
    } else if (qobject_cast<QDateTimeEdit*>(Child) != nullptr) {
        // A date field keeps its readable text: white on the white field would hide it.
    } else if (auto* Pages = qobject_cast<QTabWidget*>(Child)) {
        Pages->tabBar()->setMinimumHeight(ThemedHeaderHeight);
        SetPointSize(Pages->tabBar(), 10);
    } else if (qobject_cast<QPlainTextEdit*>(Child) != nullptr || qobject_cast<QTextEdit*>(Child) != nullptr) {
        // Only text edits with Tag 0 (or no Tag) get the white field and black text; any other Tag
        // keeps their palette.
        if (FormTag(Child) == 0) SetEditColors(Child);
    } else if (qobject_cast<QGroupBox*>(Child) != nullptr) {
        SetPointSize(Child, 8);
    }
}

}  // namespace

int ScaleGridSize(int Size, int Dpi) {
    // The product is taken in 64 bits so that Size times Dpi cannot overflow an int.
    const long long Scaled = static_cast<long long>(Size) * Dpi;
    // Ceiling of Scaled / 96, also for negative sizes.
    long long Result = Scaled / DesignDpi;
    // C++ division truncates toward zero, which is already the ceiling for a negative quotient, so
    // only a positive remainder rounds up. For example, 10 at 120 dpi is 1200/96 = 12 remainder
    // 48, giving 13, while -10 gives -1200/96 = -12.
    if (Scaled % DesignDpi != 0 && Scaled > 0) ++Result;
    return static_cast<int>(Result);
}

int ScaleTreeSize(int Size, int Dpi) {
    const long long Scaled = static_cast<long long>(Size) * Dpi;
    long long Quotient = Scaled / DesignDpi;
    long long Twice = 2 * (Scaled % DesignDpi);
    // Truncation leaves a negative remainder for a negative product. Moving to the floor quotient
    // with a remainder in 0..95 lets the comparison below work for both signs.
    if (Twice < 0) {
        --Quotient;
        Twice += 2 * DesignDpi;
    }
    // Twice the remainder compared with 96 compares the fraction with one half, and on an exact
    // half an odd quotient moves up to even. For example, 2 at 120 dpi is 2.5 and stays 2; 6 at
    // 120 dpi is 7.5 and becomes 8; -2 gives floor -3 with a half and becomes -2.
    if (Twice > DesignDpi || (Twice == DesignDpi && Quotient % 2 != 0)) ++Quotient;
    return static_cast<int>(Quotient);
}

// A missing property gives an invalid variant, whose toInt is 0.
int FormTag(const QObject* Object) { return Object->property(TagProperty).toInt(); }

void SetFormTag(QObject* Object, int Tag) { Object->setProperty(TagProperty, Tag); }

// The colour is read from the application palette on each call, so a palette changed later is
// followed.
QColor ButtonFaceColor() { return QApplication::palette().color(QPalette::Active, QPalette::Button); }

QColor HighlightColor() { return QApplication::palette().color(QPalette::Active, QPalette::Highlight); }

QColor PanelColorOfTag(int Tag) {
    switch (Tag) {
        case TagButtonFace:
            return ButtonFaceColor();
        case TagWhite:
            return QColor(Qt::white);
        case TagPanelGrey:
            return QColor(PanelGrey);
        default:
            return QColor();
    }
}

bool IsWindowsVistaOrLater() { return true; }

QString DialogFontName() { return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(); }

// Only descendants with an explicitly set font need this; the rest inherit the family from the
// form's font, which ApplyFormTheme sets first. A null Component does nothing.
void SetFontNameRecursive(QWidget* Component, const QString& FontName) {
    if (Component == nullptr) return;
    // findChildren searches all descendants, not only direct children.
    for (QWidget* Child : Component->findChildren<QWidget*>()) {
        if (!Child->testAttribute(Qt::WA_SetFont)) continue;
        QFont Font = Child->font();
        Font.setFamily(FontName);
        Child->setFont(Font);
    }
}

QString ScreenTipText(const QString& Header, bool ShowFooter, const QString& Description) {
    // Header and Description are HTML-escaped, so any markup in them shows as text; the qt tag
    // makes Qt treat the tip as rich text.
    QString Html = QStringLiteral("<qt><b>") + Header.toHtmlEscaped() + QStringLiteral("</b>");
    if (!Description.isEmpty()) {
        QString Body = Description.toHtmlEscaped();
        // CRLF is replaced before LF, since the other order would leave a stray CR before each
        // break. For example, Header "A&B" with Description "x\ny" and no footer gives
        // <qt><b>A&amp;B</b><br/>x<br/>y</qt>.
        Body.replace(QLatin1String("\r\n"), QLatin1String("<br/>"));
        Body.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
        Html += QStringLiteral("<br/>") + Body;
    }
    if (ShowFooter) Html += QStringLiteral("<hr/>");
    return Html + QStringLiteral("</qt>");
}

void UpdateScreenTip(QObject* Target, const QString& Header, bool ShowFooter, const QString& Description) {
    if (Target == nullptr) return;
    const QString Tip = ScreenTipText(Header, ShowFooter, Description);
    // The raw texts are kept on the target as properties next to the built tip. A target that is
    // neither an action nor a widget gets only these properties.
    Target->setProperty("ScreenTipHeader", Header);
    Target->setProperty("ScreenTipDescription", Description);
    if (auto* Action = qobject_cast<QAction*>(Target))
        Action->setToolTip(Tip);
    else if (auto* Widget = qobject_cast<QWidget*>(Target))
        Widget->setToolTip(Tip);
}

bool IsThemedForm(const QWidget* Widget) { return Widget->property(ThemedFormProperty).toBool(); }

void ApplyFormTheme(QWidget* Control, QWidget* Form, bool SetFont) {
    // A null Control or Form makes the call do nothing.
    if (Control == nullptr || Form == nullptr) return;
    // Qt shows tips only in the active window unless told otherwise; a window that is not active
    // (with no window manager none is until it is clicked) would show none.
    Form->setAttribute(Qt::WA_AlwaysShowToolTips);
    if (SetFont) {
        // The mark lets this form, when it sits inside another themed form, be recognised by
        // ThemeByKind and given the frame grey background.
        Form->setProperty(ThemedFormProperty, true);
        // Both classic dialog font names stand for the desktop's general font here.
        const QString FontName = DialogFontName();
        QFont Font = Form->font();
        Font.setFamily(FontName);
        Form->setFont(Font);
        SetFontNameRecursive(Form, FontName);
    }
    // The vertical logical dpi scales heights and widths alike.
    const int Dpi = Form->logicalDpiY();
    for (QObject* Object : Control->children()) {
        auto* Child = qobject_cast<QWidget*>(Object);
        // Non-widget children and children that are windows of their own are skipped together with
        // their subtrees.
        if (Child == nullptr || Child->isWindow()) continue;
        // Sizes are scaled before colouring, and the recursion passes SetFont false, so the font
        // work happens only once, at the top call.
        if (auto* Grid = qobject_cast<QGridLayout*>(Child->layout())) ScaleGridLayout(*Grid, Dpi);
        if (auto* Tree = qobject_cast<QTreeView*>(Child)) ThemeTree(*Tree, Dpi);
        ThemeByKind(Child);
        ApplyFormTheme(Child, Form, false);
    }
}

}  // namespace zeth
