#include "records/notapplicabledate.h"

#include "core/texthelpers.h"
#include "core/vbformat.h"

#include <QDateTime>

QString insDateText(const QVariant &value) {
    QDate date;
    if (value.typeId() == QMetaType::QDate)
        date = value.toDate();
    else if (value.typeId() == QMetaType::QDateTime)
        date = value.toDateTime().date();
    else if (const auto parsed = VbDateValue(value.toString()))
        date = parsed->date();
    if (!date.isValid() || date == kNoDate) return kNotApplicable;
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

QDate insDateFromText(const QString &text) {
    const QString typed = text.trimmed();
    if (typed.compare(kNotApplicable, Qt::CaseInsensitive) == 0 || typed.isEmpty()) return kNoDate;
    // A year of one or two digits is widened by the date rule of typed dates; a four-digit
    // year stays as typed.
    const QString widened = FormatDate(typed);
    auto parsed = VbDateValue(widened.isEmpty() ? typed : widened);
    if (!parsed && !widened.isEmpty()) parsed = VbDateValue(typed);
    return parsed ? parsed->date() : kNoDate;
}
