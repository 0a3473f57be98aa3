// The mouse wheel steps a list, a tab bar, a spin box or a slider only while that control has the
// keyboard focus. A wheel turned to zoom or scroll with the pointer merely passing over such a
// control would otherwise change a design input the user never looked at. Over a control without
// the focus the wheel goes on to the widgets around it as if the control did not take wheels: a
// scroll area scrolls, the main window zooms its drawing, a dialog does nothing.
#pragma once

class QWidget;

namespace zeth {

// Installs the application-wide filter that does this, once per application object; later calls
// do nothing, and so does a call without an application object. Controls that already exist are
// covered as well as those made later.
void InstallWheelFocusGuard();

// Whether the wheel would step Widget's choice or value: lists (combo boxes), tab bars, spin boxes
// and date or time edits, sliders and dials. Scroll bars only scroll and do not count.
bool StepsOnTheWheel(const QWidget& Widget);

}  // namespace zeth
