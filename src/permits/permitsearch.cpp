// The permit search by example.
#include "permits/permitscreen.h"
#include "records/examplesearch.h"

#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/vbformat.h"

namespace {

// Text that VbDateValue cannot read gives a null QDate.
QDate dateOf(const QString &text) {
    const auto when = VbDateValue(text.trimmed());
    return when ? when->date() : QDate();
}

} // namespace

QString permitSearchSQL(const PermitScreen &s) {
    // Comes first because the loop below reads gFieldName and gFieldBox.
    LoadPermitFieldCatalogue();
    records::ExampleSearch search;
    search.contains(QStringLiteral("PERMIT"), s.text1[1].trimmed());
    search.contains(QStringLiteral("USEBLDG"), s.combo1);
    search.contains(QStringLiteral("PRMFOR"), s.combo2);

    // The Section box gives SEC, and SUD when it holds a "." with text after it.
    QString section = s.text1[2].trimmed();
    QString sud;
    // Splits at the first dot, copying the tail before truncate drops it: "12.3" gives SEC 12 and
    // SUD 3, while "12." leaves SUD empty.
    if (const qsizetype dot = section.indexOf(QLatin1Char('.')); dot >= 0) {
        sud = section.mid(dot + 1);
        section.truncate(dot);
    }
    for (int i = 2; i <= 57; ++i) {
        const QString &column = gFieldName[i];
        const int box = gFieldBox[i];
        QString value;
        // Tested before the box number, so SUD gets the part after the dot whatever box the
        // catalogue gives it.
        if (column == QLatin1String("SUD"))
            value = sud;
        else if (box == 2)
            value = section;
        else if (box > 0 && box < int(s.text1.size()))
            value = s.text1[size_t(box)].trimmed();
        else
            continue;
        // The parcel key parts match whole; everything else by containing the text.
        if (i >= 8 && i <= 13)
            search.equals(column, value);
        else
            search.contains(column, value);
    }

    // Only a full check narrows the search; a partial one, which writePermitRow stores as 2, adds
    // no condition.
    if (s.check1 == Qt::Checked) search.equals(QStringLiteral("MM2"), QStringLiteral("1"));
    // writePermitRow starts LINK02 with "|" when check2 is set, so this finds those rows; when
    // unset, it adds no condition.
    if (s.check2) search.contains(QStringLiteral("LINK02"), QStringLiteral("|"));
    search.contains(QStringLiteral("LINK02"), s.text4.trimmed());
    search.contains(QStringLiteral("MATL"), s.text5.trimmed());
    if (gDate1Changed) search.onDate(QStringLiteral("VD3"), s.filed);
    if (gByRange) search.between(QStringLiteral("VD3"), dateOf(s.pass1), dateOf(s.pass2));
    if (gDate2Changed) search.onDate(QStringLiteral("VD4"), dateOf(s.text1[13]));
    return search.query(QStringLiteral("BLDGPERM"), QStringLiteral("PERMIT"));
}
