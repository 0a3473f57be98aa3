/*
 * Keeps at most one German translator for Qt's own texts, owned by a function-local static, so
 * that switching to English removes exactly the one installed and asking for German twice installs
 * it once.
 */
#include "platform/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace zeth {

namespace {

std::unique_ptr<QTranslator>& German() {
    static std::unique_ptr<QTranslator> Translator;
    return Translator;
}

}  // namespace

bool UseQtTranslations(bool English) {
    std::unique_ptr<QTranslator>& Translator = German();
    if (English) {
        if (Translator) QCoreApplication::removeTranslator(Translator.get());
        Translator.reset();
        return true;
    }
    if (Translator) return true;
    auto Loaded = std::make_unique<QTranslator>();
    // A failed load installs nothing and leaves the static empty, so a later call tries again.
    if (!Loaded->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
    QCoreApplication::installTranslator(Loaded.get());
    Translator = std::move(Loaded);
    return true;
}

}  // namespace zeth
