/*
 * Tests the login flags for commands that change data; a failed check shows its reason through
 * refuse before returning false, so callers need no message of their own.
 */
#include "core/rights.h"

#include "core/globals.h"
#include "core/userprompt.h"

#include <QCoreApplication>

namespace {

void refuse(const char *why) {
    userPrompt(QCoreApplication::translate("Rights", why) + '\n' +
                   QCoreApplication::translate("Rights", "Nothing was changed."),
               ui::vbOKOnly | ui::vbExclamation,
               QCoreApplication::translate("Rights", " Access Denied"));
}

} // namespace

bool mayChangeDatabases() {
    if (!gIsUserOnly) return true;
    refuse(QT_TRANSLATE_NOOP("Rights", "Your user rights allow viewing records only."));
    return false;
}

bool mayAdminister() {
    // Both flags count: an administrator who is also user-only is refused.
    if (gIsAdmin && !gIsUserOnly) return true;
    refuse(QT_TRANSLATE_NOOP("Rights", "This operation is reserved for an administrator."));
    return false;
}
