/*
 * Holds the single process-wide set of drawing factories, created on first use.
 */
#include "pages/PageGrafik.h"

namespace zeth {

TPageGrafikFactories& PageGrafikFactories() {
    static TPageGrafikFactories Factories;
    return Factories;
}

}  // namespace zeth
