#include "pages/PageTexts.h"

#include "project/GetResources.h"

namespace zeth {

QString PageText(int32_t Id) {
    QString Text = QString::fromStdString(ResText(Id));
    Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return Text;
}

}  // namespace zeth
