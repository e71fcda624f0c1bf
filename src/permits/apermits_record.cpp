// Showing the current permit on the "Detail " tab, and the permit type and use lists.
#include "permits/apermits.h"

#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "core/texthelpers.h"
#include "core/vbformat.h"
#include "platform/rtf/textsupport.h"
#include "records/textbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>

void APermits::movedbintofields() {
    LoadPermitFieldCatalogue();
    for (int i = 1; i <= 61; ++i) {
        const int box = gFieldBox[i];
        if (box <= 0 || box >= int(Text1.size()) || !Text1[size_t(box)]) continue;
        QString value = getdata(gFieldName[i]);
        if (box == 2) {
            const QString sud = getdata(QStringLiteral("SUD"));
            if (sud != QLatin1String("0") && !sud.isEmpty()) value += QLatin1Char('.') + sud;
        }
        if (box == 11) value = Format(value, QStringLiteral("######.#0"));
        Text1[size_t(box)]->setText(value);
    }
    Check1->setChecked(Val(getdata(QStringLiteral("MM2"))) > 0);
    Text2->setText(getdata(QStringLiteral("RFEE")));

    const QString filed = getdata(QStringLiteral("VD3"));
    const QDate filedDate = IsDate(filed)
                                ? QDate::fromString(FormatDate(filed), QStringLiteral("MM/dd/yyyy"))
                                : QDate();
    DTPicker1->setDate(filedDate.isValid() ? filedDate : QDate::currentDate());
    Text1[8]->setText(FormatDate(getdata(QStringLiteral("VD5"))));
    Text1[13]->setText(FormatDate(getdata(QStringLiteral("VD4"))));

    Check3->setChecked(getdata(QStringLiteral("VIOLOPEN")) == QLatin1String("C"));
    Combo1->setCurrentText(Text1[32]->text());
    Combo2->setCurrentText(Text1[33]->text());
    Combo3->setCurrentText(Text1[39]->text());

    const QString link = getdata(QStringLiteral("LINK02"));
    Check2->setChecked(link.startsWith(QLatin1Char('|')));
    Text4->setText(link.mid(1).trimmed());
    Text5->setText(getdata(QStringLiteral("MATL")).trimmed());

    loadPermitInsurance();
    loadPermitContacts();
}

namespace {

// A list file of the database folder into the combo: a short line gives its first 10
// characters; a long one is taken as several items ended by bare line feeds, each whole. Lines
// end in CR LF or CR, as the file was written. A file that cannot be read leaves the combo.
void fillChoiceList(QComboBox *combo, const QString &fileName) {
    QFile file(sideFilePath(gDataPath, fileName));
    if (!file.open(QIODevice::ReadOnly)) return;
    QString text = rtf::decodeText(file.readAll());
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    // The file's last line end adds no item.
    if (text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n'))) text.chop(1);
    combo->clear();
    if (text.isEmpty() && file.size() == 0) return;
    for (const QString &line : text.split(QLatin1Char('\r'))) {
        if (line.size() < 21)
            combo->addItem(line.left(10));
        else
            for (const QString &piece : line.split(QLatin1Char('\n')))
                combo->addItem(piece);
    }
}

} // namespace

void APermits::loadTypeUseLists() {
    fillChoiceList(Combo1, QStringLiteral("pt.txt"));
    fillChoiceList(Combo2, QStringLiteral("pu.txt"));
}
