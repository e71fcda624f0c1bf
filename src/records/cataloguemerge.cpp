#include "records/cataloguemerge.h"

#include "core/globals.h"
#include "core/sidefiles.h"
#include "core/vbformat.h"
#include "data/sblkey.h"
#include "documents/templatemerge.h"
#include "platform/db/datacontrol.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/events.h"
#include "platform/ui/msgbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace records {

QString mergedValue(db::Recordset *rs, const QString &name) {
    if (!rs || !rs->isOpen() || rs->isBOF() || rs->isEOF() || !rs->Fields().contains(name))
        return {};
    const db::Field field = rs->Fields(name);
    if (field.isNull()) return {};
    if (field.Type() == db::adDate) return Format(field.Value(), QStringLiteral("mm/dd/yyyy"));
    return field.text();
}

void MergeCatalogueRow(rtf::RichTextBox &box, db::Recordset *rs, const CatalogueWords &words,
                       CatalogueCodes codes) {
    const int prefixes = codes == CatalogueCodes::All ? 4 : 2;
    // A column whose name the template does not hold has no code there: it is not read, so a
    // report's header merge leaves the report's rows to read only the columns they print.
    // Looked for in the text folded once: a case-blind search of the whole text for each of the
    // catalogue's columns would fold it again for every one of them.
    const QString text = box.Text().toCaseFolded();
    for (int i = 1; i <= gFieldCount; ++i) {
        const QString &name = gFieldName[i];
        if (name.isEmpty() || !text.contains(name.toCaseFolded())) continue;
        QString value;
        try {
            value = mergedValue(rs, name);
        } catch (const db::Error &) {
            // A column that cannot be read merges empty; the others go on.
        }
        if (words) value = words(name, value);
        static const char *const kPrefixes[] = {"%", "%$", "%@", "%&"};
        for (int p = 0; p < prefixes; ++p)
            ReplaceCodes(QString::fromLatin1(kPrefixes[p]) + name, QString(value), mergeAsIs, box);
    }
}

bool LoadFormTemplate(rtf::RichTextBox &box, const QString &file) {
    const QString path = sideFilePath(gFormsPath, file);
    if (IsPlainFileName(file) && QFileInfo(path).isFile() && box.LoadFile(path)) return true;
    ui::MsgBox(QCoreApplication::translate("RecordWindow", "The form %1 could not be read.")
                       .arg(QDir::toNativeSeparators(path)) +
                   QLatin1Char('\n') +
                   QCoreApplication::translate("RecordWindow", "Nothing was printed."),
               ui::vbExclamation);
    return false;
}

void MergeRecordHeader(rtf::RichTextBox &box) {
    MergeDateCodes(box);
    ReplaceCodes(QStringLiteral("%mh"), QString(gHeaderRTF), mergeAsIs, box);
    ReplaceCodes(QStringLiteral("%sh"), QString(gPassText), mergeAsIs, box);
    MergeAddressCodes(box);
}

void MergeCurrentRecord(rtf::RichTextBox &box, db::DataControl &data) {
    MergeRecordHeader(box);
    db::Recordset *rs = data.hasOpenRecordset() ? &data.Recordset() : nullptr;
    gRS = rs;
    QString key = QStringLiteral("0-0-0-0-0-0-0-0");
    if (rs) {
        try {
            key = currentSBL(*rs);
        } catch (const db::Error &) {
        }
    }
    ReplaceCodes(QStringLiteral("%sbl"), mysbl2SBL(key), mergeAsIs, box);
    ui::DoEvents();
    MergeCatalogueRow(box, rs);
}

} // namespace records
