// Qt's own texts (the file dialogs, the standard buttons and context menus Qt draws itself) in
// the program's language, from the translations Qt ships for German.
#pragma once

namespace zeth {

// Installs Qt's German translations, or removes them for English. True when the texts of the
// language are in use afterwards (English always; German when the translations are installed).
bool UseQtTranslations(bool English);

}  // namespace zeth
