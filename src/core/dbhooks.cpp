/*
 * Gives the database layer two callbacks, one that formats query values and one that shows error
 * text in a message box.
 */
#include "core/dbhooks.h"

#include "core/userprompt.h"
#include "core/vbformat.h"
#include "platform/db/datacontrol.h"
#include "platform/db/jetsql.h"

void InstallDatabaseHooks() {
    db::JetSql::setFormatHook(
        [](const QVariant &value, const QString &picture) { return Format(value, picture); });
    // The integer argument is ignored, so the user sees the description alone.
    db::DataControl::setDisplayHook([](int, const QString &description) {
        userPrompt(description, ui::vbOKOnly | ui::vbExclamation);
    });
}
