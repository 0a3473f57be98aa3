// Texts of the application's text module as the pages show them.
#pragma once

#include <QString>

#include <cstdint>

#include "platform/MessageDialog.h"
#include "project/TextLookup.h"

namespace zeth {

// Text Id of Texts with its line breaks as single line feeds.
QString PageText(const TTextLookup& Texts, int32_t Id);

// The application's message box as the main form shows it: its title and buttons in the language
// of Texts.
int32_t PageMessageDlg(const TTextLookup& Texts, const QString& Text, TMsgDlgType Type, TMsgDlgButtons Buttons);

}  // namespace zeth
