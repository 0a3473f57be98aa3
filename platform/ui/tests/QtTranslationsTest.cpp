// Qt's own dialogs in the program's language.
#include "platform/ui/QtTranslations.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

namespace zeth {
namespace {

TEST(QtTranslations, QtsOwnDialogsFollowTheProgramsLanguage) {
    struct Case {
        bool English;
        const char* FileName;
        const char* Cancel;
    };
    // German twice: a second switch to the same language keeps the texts.
    const Case Cases[] = {{false, "Datei&name:", "Abbrechen"},
                          {false, "Datei&name:", "Abbrechen"},
                          {true, "File &name:", "Cancel"}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.English ? "English" : "German");
        ASSERT_TRUE(UseQtTranslations(C.English)) << "Qt's German translations are missing (cmake/deps.sh)";
        QFileDialog Dialog;
        Dialog.setOption(QFileDialog::DontUseNativeDialog);
        EXPECT_EQ(Dialog.labelText(QFileDialog::FileName), QString::fromUtf8(C.FileName));
        QDialogButtonBox Buttons(QDialogButtonBox::Cancel);
        EXPECT_EQ(Buttons.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8(C.Cancel));
    }
}

}  // namespace
}  // namespace zeth
