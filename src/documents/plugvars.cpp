#include "documents/plugvars.h"

#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/vbformat.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "documents/templatemerge.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"

#include <exception>

namespace {

// The column's value in the current row as the template shows it: text, dates as
// "mm/dd/yyyy" from their date value; empty for Null, a missing column or no current row.
QString columnText(db::Recordset *rs, const QString &name) {
    if (!rs || rs->isBOF() || rs->isEOF() || !rs->Fields().contains(name)) return {};
    const db::Field field = rs->Fields(name);
    if (field.isNull()) return {};
    if (field.Type() == db::adDate) return Format(field.Value(), QStringLiteral("mm/dd/yyyy"));
    return field.text();
}

} // namespace

void PlugVars(rtf::RichTextBox &box) {
    LoadPermitFieldCatalogue();
    MergeDateCodes(box);
    ReplaceCodes(QStringLiteral("%mh"), QString(gHeaderRTF), mergeAsIs, box);
    ReplaceCodes(QStringLiteral("%sh"), QString(gPassText), mergeAsIs, box);
    MergeAddressCodes(box);

    mdb &form = ui::Forms::get<mdb>();
    gRS = form.datPrimaryRS.hasOpenRecordset() ? &form.datPrimaryRS.Recordset() : nullptr;
    QString key = QStringLiteral("0-0-0-0-0-0-0-0");
    try {
        if (gRS) key = currentSBL(*gRS);
    } catch (const std::exception &) {
    }
    ReplaceCodes(QStringLiteral("%sbl"), mysbl2SBL(key), mergeAsIs, box);

    for (int i = 1; i <= 66; ++i) {
        const QString &name = gFieldName[i];
        if (name.isEmpty()) continue;
        QString value;
        try {
            value = columnText(gRS, name);
        } catch (const std::exception &) {
            // A field that cannot be read merges empty; the others go on.
        }
        for (const char *prefix : {"%", "%$", "%@", "%&"})
            ReplaceCodes(QString::fromLatin1(prefix) + name, QString(value), mergeAsIs, box);
    }
}
