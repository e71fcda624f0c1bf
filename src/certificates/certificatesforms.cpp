/*
 * Ties each form name to its window class in the ui::Forms registry.
 */
#include "certificates/certificatesforms.h"

#include "certificates/caffidavits.h"
#include "certificates/ccertificates.h"
#include "platform/ui/forms.h"

void registerCertificatesForms() {
    ui::Forms::registerForm<CCertificates>(QStringLiteral("CCertificates"));
    ui::Forms::registerForm<CAffidavits>(QStringLiteral("CAffidavits"));
}
