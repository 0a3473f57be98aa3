// The host of one drawing: a borderless widget that owns the drawing (TCAD_Document) and the panel
// its view panel fills. The drawings create one per drawing, place it inside the page, editor or
// report control that shows the drawing, and call InitDocument once.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class QCloseEvent;

namespace zeth::cad {

class TCAD_Document;
class TCAD_View;

class TCADMainForm : public QWidget {
    Q_OBJECT

  public:
    explicit TCADMainForm(QWidget* Parent = nullptr);
    // Frees the drawing (with its view, tree and tables) under the drawing-free lock.
    ~TCADMainForm() override;

    QWidget* CADViewPanel() const { return FPanel; }
    // Null before InitDocument.
    TCAD_Document* Document() const { return FDocument.get(); }
    TCAD_View* View() const { return FView; }

    // Makes the drawing (once), puts its view on the panel, clears it with the default tables and
    // the "Standard" tree, and sets the view's zoom buttons, white client area and scroll bars.
    // Instead of waiting a fixed time, pending layout work is done first so the panel has its size.
    void InitDocument(bool ScrollsVisible, int32_t ZoomButtons);

    // Called with the form when it is closed; *Accept may refuse the close.
    std::function<void(TCADMainForm& Sender, bool* Accept)> OnCloseForm;

  protected:
    void closeEvent(QCloseEvent* Event) override;

  private:
    QWidget* FPanel;
    TCAD_View* FView = nullptr;
    std::unique_ptr<TCAD_Document> FDocument;
};

}  // namespace zeth::cad
