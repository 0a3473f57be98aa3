// A picture from an SVG resource, drawn to fit the widget with its proportions kept.
#pragma once

#include <QWidget>

class QSvgRenderer;

namespace zeth {

class TSvgPicture : public QWidget {
    Q_OBJECT

  public:
    TSvgPicture(const QString& Resource, QWidget* Parent = nullptr);
    bool IsValid() const;

  protected:
    void paintEvent(QPaintEvent* Event) override;

  private:
    QSvgRenderer* FRenderer;
};

}  // namespace zeth
