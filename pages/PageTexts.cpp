#include "pages/PageTexts.h"

namespace zeth {

QString PageText(const TTextLookup& Texts, int32_t Id) {
    QString Text = QString::fromStdString(Texts(Id));
    Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return Text;
}

}  // namespace zeth
