/*
 * Converts text-module strings for Qt pages and shows message boxes with captions from those
 * texts.
 */
#include "pages/PageTexts.h"

#include "project/GetResources.h"

namespace zeth {

QString PageText(const TTextLookup& Texts, int32_t Id) {
    QString Text = QString::fromStdString(Texts(Id));
    // Only CR LF pairs become LF; a lone CR stays.
    Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return Text;
}

int32_t PageMessageDlg(const TTextLookup& Texts, const QString& Text, TMsgDlgType Type, TMsgDlgButtons Buttons) {
    return AppMessageDlg(MessageCaptionsOf(Texts), Text.toStdString(), Type, Buttons);
}

}  // namespace zeth
