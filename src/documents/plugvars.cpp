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

// Merges the column's codes from the current row; empty for a missing column, no current row
// or a column that cannot be read.
void mergeColumn(rtf::RichTextBox &box, db::Recordset *rs, const QString &name) {
    try {
        if (rs && !rs->isBOF() && !rs->isEOF() && rs->Fields().contains(name))
            return MergeColumnCodes(box, rs->Fields(name));
    } catch (const std::exception &) {
        // A field that cannot be read merges empty; the others go on.
    }
    MergeFieldCodes(box, name, QString());
}

} // namespace

void MergeColumnCodes(rtf::RichTextBox &box, const db::Field &field, bool isDate) {
    const QVariant value = field.Value();
    if (value.isNull()) return MergeFieldCodes(box, field.Name(), QString());
    if (!isDate && field.Type() != db::adDate)
        return MergeFieldCodes(box, field.Name(), field.text());
    // A date kept as text ("3/5/2021", "2021-03-05 14:30") is the same date.
    QDate date;
    if (value.typeId() == QMetaType::QDateTime)
        date = value.toDateTime().date();
    else if (const auto typed = VbDateValue(value.toString()))
        date = typed->date();
    MergeFieldCodes(box, field.Name(), Format(value, QStringLiteral("mm/dd/yyyy")), date);
}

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
        mergeColumn(box, gRS, name);
    }
}
