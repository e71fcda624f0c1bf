// The module's form registration, called by start-up.
#include "certificates/caffidavits.h"
#include "certificates/ccertificates.h"
#include "certificates/certificatesforms.h"
#include "core/globals.h"
#include "platform/db/templates.h"
#include "platform/ui/forms.h"
#include "support/tempfolder.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(CertificatesForms, BothWindowsOpenByName) {
    kalvotest::TempFolder tmp;
    // The globals outlive a single test, so they are reset before this one sets its own data path;
    // a later reset would undo that.
    ResetGlobals();
    gDataPath = tmp.file(QStringLiteral("databases"));
    QDir().mkpath(gDataPath);
    db::ensureTemplateDatabases(gDataPath);
    registerCertificatesForms();
    // The connection strings are in place before byName opens the windows.
    for (int m : {Module::Certificates, Module::Affidavits})
        gConnStr[m] = jetConnStr(moduleDbPath(m));
    QWidget &affidavits = ui::Forms::byName(QStringLiteral("CAffidavits"));
    // byName can hand back a placeholder, so getting a widget proves little; this check and the
    // cast confirm the real class.
    EXPECT_FALSE(ui::Forms::isPlaceholder(affidavits));
    EXPECT_NE(dynamic_cast<CAffidavits *>(&affidavits), nullptr);
    EXPECT_NE(dynamic_cast<CCertificates *>(&ui::Forms::byName(QStringLiteral("CCertificates"))),
              nullptr);
    ui::Forms::unloadAll();
}
