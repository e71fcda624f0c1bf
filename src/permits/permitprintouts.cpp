/*
 * Decides what a picked printout type prints with, and converts insurance dates between stored
 * values and box text. ReadCustomPrintouts supplies the user's own entries and customTemplateFor
 * finds the template of one by name; permitPrintKind sorts the fixed types, and permitPageSetup
 * turns the kind into a template and page. permitPrintKind does not return kCustomForm, so the
 * caller has to recognise a custom entry itself. Nothing is shown to the user here: trouble with
 * the list file comes back as texts in the list.
 */
#include "permits/permitprintouts.h"

#include "core/sidefiles.h"
#include "core/texthelpers.h"
#include "core/vbformat.h"

#include <QDateTime>
#include <QObject>

// Real date values are used directly and anything else is parsed from its text, so a column
// holding dates as text reads the same way.
QString insDateText(const QVariant &value) {
    QDate date;
    if (value.typeId() == QMetaType::QDate)
        date = value.toDate();
    else if (value.typeId() == QMetaType::QDateTime)
        date = value.toDateTime().date();
    else if (const auto parsed = VbDateValue(value.toString()))
        date = parsed->date();
    // An unreadable value prints like the "no date" mark. insDateFromText turns that text back
    // into kNoDate, so a date box left alone keeps its meaning.
    if (!date.isValid() || date == kNoDate) return kNotApplicable;
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

QDate insDateFromText(const QString &text) {
    const QString typed = text.trimmed();
    if (typed.compare(kNotApplicable, Qt::CaseInsensitive) == 0 || typed.isEmpty()) return kNoDate;
    // A year of one or two digits is widened by the date rule of typed dates; a four-digit
    // year stays as typed.
    const QString widened = FormatDate(typed);
    // The typed text is parsed when FormatDate gives nothing, and once more when the widened form
    // does not parse.
    auto parsed = VbDateValue(widened.isEmpty() ? typed : widened);
    if (!parsed && !widened.isEmpty()) parsed = VbDateValue(typed);
    return parsed ? parsed->date() : kNoDate;
}

CustomPrintoutList ReadCustomPrintouts(const QString &formsFolder) {
    CustomPrintoutList list;
    // A folder without the file is an ordinary case and reports no problem.
    if (!sideFileExists(formsFolder, QStringLiteral("pcustom.txt"))) return list;
    const auto lines = readSideFile(sideFilePath(formsFolder, QStringLiteral("pcustom.txt")));
    if (!lines || lines->isEmpty()) return list;
    const int announced = ToInt(Val(lines->first()));
    // A negative count is treated as zero entries.
    int count = qMax(0, announced);
    if (count > kMaxCustomPrintouts) {
        list.problems << QObject::tr(
                             "pcustom.txt lists %1 printouts; only the first %2 are offered.")
                             .arg(count)
                             .arg(kMaxCustomPrintouts);
        count = kMaxCustomPrintouts;
    }
    for (int i = 1; i <= count; ++i) {
        const qsizetype nameLine = 2 * i - 1;
        if (nameLine + 1 >= lines->size()) {
            list.problems << QObject::tr("pcustom.txt ends after %1 of its %2 printouts.")
                                 .arg(i - 1)
                                 .arg(announced);
            break;
        }
        const CustomPrintout entry{lines->at(nameLine).trimmed(),
                                   lines->at(nameLine + 1).trimmed()};
        // A template stays inside the forms folder: no folders, "..", wildcards or controls.
        if (!IsPlainFileName(entry.file)) {
            list.problems << QObject::tr("The printout \"%1\" names the template \"%2\", which "
                                         "is not a file of the forms folder; it is not offered.")
                                 .arg(entry.name, entry.file);
            // Only this entry is dropped; the pairs after it are still read.
            continue;
        }
        list.entries << entry;
    }
    return list;
}

const QStringList &fixedPrintoutTypes() {
    static const QStringList types{
        QStringLiteral("Building Permit"),   QStringLiteral("Expiring Permit"),
        QStringLiteral("Expired Permit"),    QStringLiteral("Permit Notice"),
        QStringLiteral("Blank Red Ball"),    QStringLiteral("Label for Mailing"),
        QStringLiteral("Disapproval Notice")};
    return types;
}

QString customTemplateFor(const QList<CustomPrintout> &entries, const QString &printType) {
    QString file;
    // The loop runs to the end, so of two entries with the same name the later one wins. Only the
    // entry's name is put in capitals, so printType must arrive in capitals already.
    for (const CustomPrintout &e : entries)
        if (e.name.toUpper() == printType) file = e.file;
    return file;
}

// The match is on capitals, so "EXPIRING PERMIT" gives kExpiryNotice, while "BUILDING PERMIT"
// falls through to kPermitForm. A custom entry whose name starts with one of these codes would be
// taken for a fixed type, so custom names have to be looked up first.
int permitPrintKind(const QString &printType) {
    const QString head = printType.left(3);
    if (head == QLatin1String("LAB")) return kLabelPrint;
    if (head == QLatin1String("EXP")) return kExpiryNotice;
    if (head == QLatin1String("BLA")) return kRedBall;
    if (head == QLatin1String("PER")) return kPermitNotice;
    if (head == QLatin1String("DIS")) return kDisapproval;
    return kPermitForm;
}

PermitPageSetup permitPageSetup(int kind, const QString &printType, const QString &customFile) {
    PermitPageSetup setup;
    switch (kind) {
    case kExpiryNotice:
        // Any text other than this exact one gets the expiring notice.
        setup.templateFile = printType == QLatin1String("EXPIRED PERMIT")
                                 ? QStringLiteral("expired.rtf")
                                 : QStringLiteral("expiring.rtf");
        break;
    case kPermitNotice:
    case kRedBall:
        setup.templateFile =
            kind == kPermitNotice ? QStringLiteral("pnotice.rtf") : QStringLiteral("predball.rtf");
        setup.landscape = true;
        setup.fixedMargins = true;
        setup.mayEdit = false;
        break;
    case kDisapproval:
        setup.templateFile = QStringLiteral("disapproval.rtf");
        break;
    case kCustomForm:
        setup.templateFile = customFile;
        break;
    // kLabelPrint has no case of its own and lands here together with kPermitForm.
    default:
        setup.templateFile = QStringLiteral("bldgperm.rtf");
        break;
    }
    return setup;
}
