// One look for every form, following the screen's resolution: the dialog font, fixed sizes of
// grid layouts and tree columns scaled from the 96 dpi the forms are laid out at, and the colours
// and fonts of the common widget kinds. Every form calls ApplyFormTheme once when it is made.
//
// Forms mark the colour of a panel (a plain QFrame or a scroll area) with the integer property
// "Tag": 0 the button face, 2 white, 3 panel grey; any other Tag keeps the panel's own colour.
// A panel whose property "ParentColor" is true takes its parent's colour and is left alone.
#pragma once

#include <QColor>
#include <QString>

class QAction;
class QObject;
class QWidget;

namespace zeth {

inline constexpr int DesignDpi = 96;
inline constexpr int ThemedHeaderHeight = 25;
inline constexpr int ThemedTreeRowHeight = 21;
inline constexpr QRgb PanelGrey = 0xEEEEEE;
inline constexpr QRgb FrameGrey = 0x9B9EA0;  // red 0x9B, green 0x9E, blue 0xA0

// Tags of panels.
inline constexpr int TagButtonFace = 0;
inline constexpr int TagWhite = 2;
inline constexpr int TagPanelGrey = 3;

// A fixed size of a grid layout at Dpi: rounded up.
int ScaleGridSize(int Size, int Dpi);
// A tree column width or header height at Dpi: rounded to the nearest, halves to even.
int ScaleTreeSize(int Size, int Dpi);

// The Tag of a widget (0 when it has none) and setting it.
int FormTag(const QObject* Object);
void SetFormTag(QObject* Object, int Tag);

// The system colours of the button face and of the selection.
QColor ButtonFaceColor();
QColor HighlightColor();
// The colour a panel with Tag gets; an invalid colour for a Tag that keeps the panel's own.
QColor PanelColorOfTag(int Tag);

// Always true: the dialog font of a current desktop is used.
bool IsWindowsVistaOrLater();
// The desktop's general font family, used for both classic dialog font names.
QString DialogFontName();

// Gives every widget below Component that carries a font of its own the family FontName.
void SetFontNameRecursive(QWidget* Component, const QString& FontName);

// The rich tool tip of an action or widget: Header in bold above Description (plain texts, shown
// as such). ShowFooter adds the help footer line.
void UpdateScreenTip(QObject* Target, const QString& Header, bool ShowFooter, const QString& Description);
// The tool tip text UpdateScreenTip builds.
QString ScreenTipText(const QString& Header, bool ShowFooter, const QString& Description);

// Themes the children of Control (Form is the form they belong to); SetFont first sets the
// form's dialog font. Callers pass the form as both Control and Form with SetFont true. The form
// shows its tips also while its window is not the active one.
void ApplyFormTheme(QWidget* Control, QWidget* Form, bool SetFont);

// True for a widget themed as a form (ApplyFormTheme was called with it as Form).
bool IsThemedForm(const QWidget* Widget);

}  // namespace zeth
