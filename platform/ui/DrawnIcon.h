// Icons drawn in code: one drawing on a 32 x 32 unit square, rendered sharp at every size asked.
#pragma once

#include <QIcon>

#include <functional>
#include <initializer_list>

class QPainter;

namespace zeth {

// Draw paints on a square of 32 units (antialiased); the icon holds a picture of each size.
QIcon DrawnIcon(const std::function<void(QPainter&)>& Draw, std::initializer_list<int> Sizes);

}  // namespace zeth
